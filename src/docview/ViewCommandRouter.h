#pragma once

// The frame's side of the commands the view's context menu carries: the menu asks whether each
// is enabled before it opens, and hands a chosen one over. A disabled command does nothing.
class ViewCommandRouter {
public:
    virtual ~ViewCommandRouter() = default;
    virtual bool IsCommandEnabled(int commandId) = 0;
    virtual void RunCommand(int commandId) = 0;
};
