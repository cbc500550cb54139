#pragma once

class QDialog;

// Runs a dialog modally and returns its result. The program uses exec(); tests drive the
// dialog without blocking through a runner of their own.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int Run(QDialog& dialog) = 0;
};

class ExecDialogRunner final : public DialogRunner {
public:
    int Run(QDialog& dialog) override;
};
