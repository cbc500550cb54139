#pragma once

class COrvane32View;
class QMimeData;
class QTextCursor;

// The view's clipboard hook: what goes to the clipboard (or a drag) for a copied range. Null
// when the range is one object on its own: the text control's own data goes then.
QMimeData* CreateRangeClipboardData(COrvane32View& view, const QTextCursor& range);

// Paste of an object of the program's own class: its rich text replaces the selection, once.
// False when the data holds no such object (or one of another class), or it offers the
// text-and-objects form, which the control pastes itself.
bool PasteEmbeddedObject(COrvane32View& view, const QMimeData& data);
