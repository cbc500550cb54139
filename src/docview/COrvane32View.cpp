#include "COrvane32View.h"

#include "database/MineralIndex.h"
#include "docview/AnsiQString.h"
#include "docview/CEmbeddedItem.h"
#include "docview/COrvane32Doc.h"
#include "docview/DocTypeOptions.h"
#include "docview/FindTextDialog.h"
#include "docview/RangeRendering.h"
#include "docview/ScopedWaitCursor.h"
#include "docview/ViewClipboard.h"
#include "docview/ViewCommandRouter.h"
#include "formats/ProgressDisplay.h"
#include "platform/AppSettings.h"
#include "platform/TrimWhitespace.h"
#include "reports/ReportMessages.h"
#include "resourceids/ResourceIds.h"
#include "richtext/qt/DisplayBreaks.h"
#include "richtext/qt/ParagraphFlowLayout.h"
#include "richtext/qt/RichTextOps.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Where a "-(...)" or "-[...]" suffix that starts at `pos` ends, or -1: many species names
// carry one ("Agardite-(Ce)"), and word selection stops at the hyphen.
int NameSuffixEnd(const QTextDocument& doc, int pos) {
    constexpr int kMaxSuffix = 24;
    if (doc.characterAt(pos) != QLatin1Char('-')) {
        return -1;
    }
    const QChar open = doc.characterAt(pos + 1);
    const QChar close = open == QLatin1Char('(')   ? QLatin1Char(')')
                        : open == QLatin1Char('[') ? QLatin1Char(']')
                                                   : QChar();
    if (close.isNull()) {
        return -1;
    }
    for (int i = pos + 2; i < pos + kMaxSuffix; ++i) {
        const QChar c = doc.characterAt(i);
        if (c == close) {
            return i > pos + 2 ? i + 1 : -1;
        }
        if (c.isNull() || c == QChar::ParagraphSeparator || IsBlank(c)) {
            return -1;
        }
    }
    return -1;
}

} // namespace

COrvane32View::COrvane32View(COrvane32Doc& doc, QWidget* parent)
    : QTextEdit(parent), m_pDoc(&doc),
      m_menuRunner([](QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }),
      m_beeper([] { QApplication::beep(); }) {
    setObjectName("COrvane32View");
    // The text keeps a fixed distance from the left and top edges; the left strip is the
    // selection bar.
    setViewportMargins(kInsetLeft, kInsetTop, 0, 0);
    document()->setDocumentMargin(0);
    // A report's arrival must not change the width the text is laid out in: a scroll bar that
    // appeared with it would make the whole text be laid out twice.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);

    m_bAutoWordSelection = doc.Context().m_settings.m_nWordSel != 0;
    m_rcMargin = doc.Context().m_settings.m_rcPageMargin;
    m_cfTextDefault = MakeCharFormat(QString::fromLatin1(kTextDefaultFace), kDefaultHeightTwips);
    m_cfRichDefault = MakeCharFormat(QString::fromLatin1(kRichDefaultFace), kDefaultHeightTwips);
    m_pfDefault = ReadBlockFormat(textCursor());
    m_pfDefault.clearProperty(QTextFormat::TabPositions);

    m_nWordWrap = kWrapToWindow;
    ApplyWrapMode();
    connect(document(), &QTextDocument::contentsChanged, this, &COrvane32View::OnTextChanged);
    doc.AttachView(this);
}

COrvane32View::~COrvane32View() {
    if (m_pDoc) {
        m_pDoc->DetachView(this);
    }
    // An update still owed is carried out now.
    if (m_updateTimer.isActive()) {
        m_updateTimer.stop();
        if (m_bUpdatePending) {
            m_bUpdatePending = false;
            emit itemsUpdateDue();
        }
    }
}

COrvane32Doc* COrvane32View::GetDocument() const {
    return m_pDoc;
}

void COrvane32View::LoadReportIntoView(std::string rtf) {
    QTextDocument* fresh = ReadFreshDocument([&rtf](QTextDocument& doc, const ShownFormat& shown) {
        LoadRtfIntoDocumentUsingUp(doc, rtf, shown);
    });
    ReplaceDocument(fresh, true);
    MakeReadOnly();
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
}

void COrvane32View::LoadRtfIntoFreshDocument(std::string_view rtf) {
    ReplaceDocument(ReadFreshDocument([rtf](QTextDocument& doc, const ShownFormat& shown) {
                        LoadRtfIntoDocument(doc, rtf, shown);
                    }),
                    false);
}

QTextDocument* COrvane32View::ReadFreshDocument(
    const std::function<void(QTextDocument&, const ShownFormat&)>& read) {
    // Read into a document of its own and then shown whole: read into the shown document, a
    // long text would be laid out while it is read and again afterwards, where a document
    // shown complete is laid out once, from the top, as far as it is painted.
    const QTextDocument* shown = document();
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentMargin(shown->documentMargin());
    fresh->setDefaultFont(shown->defaultFont());
    fresh->setDefaultTextOption(shown->defaultTextOption());
    // The text is read in the look it is shown with, so that no format is set twice.
    const DisplayLook look = Look();
    ShownFormat shownFormat;
    if (!look.IsPlain()) {
        shownFormat = [look](const QTextCharFormat& cf) { return ShownCharFormat(cf, look); };
    }
    read(*fresh, shownFormat);
    NoteDisplayLook(*fresh, look);
    // What was just read is nobody's edit.
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);
    return fresh;
}

void COrvane32View::ReplaceDocument(QTextDocument* replacement, bool bReport) {
    QPointer<QTextDocument> previous = document();
    const QFont font = replacement->defaultFont();
    // Laid out once, at the view's width: a document with no page size yet is not laid out
    // when the view takes it, only when the view gives it its width. Unwrapped lines are the
    // exception: the view takes its width from whether the first layout found centred or
    // right-aligned lines.
    if (lineWrapMode() != QTextEdit::NoWrap) {
        replacement->setPageSize(QSizeF(0, 0));
    }
    // A report is read, not edited, and a long one is mostly off screen: where it is a plain
    // flow of paragraphs, only what is near the screen keeps its line layout.
    if (bReport && ParagraphFlowLayout::Suits(*replacement)) {
        replacement->setDocumentLayout(new ParagraphFlowLayout(replacement));
    }
    setDocument(replacement);
    if (replacement->defaultFont() != font) {
        replacement->setDefaultFont(font);
    }
    connect(replacement, &QTextDocument::contentsChanged, this, &COrvane32View::OnTextChanged);
    // The control deletes its own first document; later ones belong to the view. Taking a
    // long report apart costs as much as a good part of building one: it is done once the
    // new one is on screen.
    if (previous && previous->parent() == this) {
        previous->disconnect(this);
        previous->deleteLater();
    }
    OnTextChanged();
}

void COrvane32View::MakeReadOnly() {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Every load ends here: the new text takes the zoom and the palette.
    RefreshLook();
}

namespace {
constexpr double kZoomSteps[] = {0.5, 0.67, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
}

DisplayLook COrvane32View::Look() const {
    return DisplayLook::FromPalette(palette(), m_dZoom);
}

void COrvane32View::RefreshLook() {
    ApplyDisplayLook(*document(), Look());
}

std::unique_ptr<ScopedLoadedLook> COrvane32View::LoadedLook() {
    return std::make_unique<ScopedLoadedLook>(*document(), Look());
}

void COrvane32View::SetZoom(double dZoom) {
    dZoom = std::clamp(dZoom, kMinZoom, kMaxZoom);
    if (dZoom == m_dZoom) {
        return;
    }
    m_dZoom = dZoom;
    RefreshLook();
}

void COrvane32View::ZoomIn() {
    for (double dStep : kZoomSteps) {
        if (dStep > m_dZoom + 0.001) {
            SetZoom(dStep);
            return;
        }
    }
}

void COrvane32View::ZoomOut() {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
        if (*it < m_dZoom - 0.001) {
            SetZoom(*it);
            return;
        }
    }
}

void COrvane32View::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        const int nDelta = event->angleDelta().y();
        if (nDelta > 0) {
            ZoomIn();
        } else if (nDelta < 0) {
            ZoomOut();
        }
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void COrvane32View::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        RefreshLook();
    }
}

void COrvane32View::DeleteContents(bool plainText) {
    // An empty text has nothing to take apart: clearing it would only lay it out again, at
    // start-up in a face looked up through the fallbacks for nothing. Its formats and undo
    // steps go below either way.
    if (!document()->isEmpty()) {
        clear();
    }
    ApplyDefaultFormat(plainText);
}

void COrvane32View::ApplyDefaultFormat(bool plainText) {
    const QTextCharFormat& cf = plainText ? m_cfTextDefault : m_cfRichDefault;
    ::ApplyDefaultFormat(*document(), cf, m_pfDefault);
    QTextCursor start(document());
    setTextCursor(start);
    setCurrentCharFormat(cf);
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

bool COrvane32View::HasOnlyDefaultTextFormat() const {
    return DocumentHasOnlyFormat(*document(), m_cfTextDefault, m_pfDefault);
}

std::string COrvane32View::GetSelectedAnsiText() const {
    QString text = TextWithoutDisplayBreaks(textCursor());
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return QStringToAnsi(text);
}

void COrvane32View::ExtendOverNameSuffix(QTextCursor& cursor) const {
    const int nEnd = NameSuffixEnd(*document(), cursor.selectionEnd());
    if (nEnd < 0 || !m_pDoc) {
        return;
    }
    QTextCursor longer(document());
    longer.setPosition(cursor.selectionStart());
    longer.setPosition(nEnd, QTextCursor::KeepAnchor);
    const std::string name = QStringToAnsi(longer.selectedText());
    if (m_pDoc->Context().m_index.Find(TrimWhitespace(name)) != nullptr) {
        cursor = longer;
    }
}

const IndexEntry* COrvane32View::LookupSelection() const {
    if (!m_pDoc) {
        return nullptr;
    }
    const std::string text = GetSelectedAnsiText();
    const std::string_view name = TrimWhitespace(text);
    if (name.empty()) {
        return nullptr;
    }
    return m_pDoc->Context().m_index.Find(name);
}

void COrvane32View::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The word under the mouse, with a name suffix the index knows, and the blanks after it,
    // as the user sees it selected.
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        ExtendOverNameSuffix(cursor);
        while (!cursor.atEnd() && IsBlank(document()->characterAt(cursor.position()))) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
        setTextCursor(cursor);
    }
    if (const IndexEntry* entry = LookupSelection(); entry != nullptr && m_pDoc) {
        m_pDoc->ShowMineralReport(*entry);
    }
}

bool COrvane32View::event(QEvent* event) {
    // Presses in the left strip reach the widget itself, not its viewport: the selection bar.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const QRect bar(contentsRect().left(), viewport()->geometry().top(),
                        viewport()->geometry().left() - contentsRect().left(),
                        viewport()->geometry().height());
        if (mouse->button() == Qt::LeftButton && bar.contains(pos)) {
            QTextCursor cursor = cursorForPosition(QPoint(0, pos.y() - viewport()->y()));
            cursor.movePosition(QTextCursor::StartOfLine);
            cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
            if (cursor.atBlockEnd() && !cursor.atEnd()) {
                cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            }
            setTextCursor(cursor);
            setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return QTextEdit::event(event);
}

void COrvane32View::mousePressEvent(QMouseEvent* event) {
    // The mouse's own back and forward buttons walk the session's reports.
    if (event->button() == Qt::BackButton || event->button() == Qt::ForwardButton) {
        const int id = event->button() == Qt::BackButton ? ID_REPORT_BACK : ID_REPORT_FORWARD;
        if (m_pRouter != nullptr && m_pRouter->IsCommandEnabled(id)) {
            m_pRouter->RunCommand(id);
        }
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
    m_nWordAnchor = -1;
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        m_nWordAnchor = textCursor().position();
    }
}

void COrvane32View::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    if (!m_bAutoWordSelection || m_nWordAnchor < 0 || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // Once a drag leaves the word it started in, it selects whole words.
    QTextCursor anchorWord(document());
    anchorWord.setPosition(m_nWordAnchor);
    anchorWord.select(QTextCursor::WordUnderCursor);
    const int pos = textCursor().position();
    if (pos >= anchorWord.selectionStart() && pos <= anchorWord.selectionEnd()) {
        return;
    }
    QTextCursor posWord(document());
    posWord.setPosition(pos);
    posWord.select(QTextCursor::WordUnderCursor);
    QTextCursor cursor(document());
    if (pos > m_nWordAnchor) {
        cursor.setPosition(anchorWord.selectionStart());
        cursor.setPosition(posWord.hasSelection() ? posWord.selectionEnd() : pos,
                           QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(anchorWord.selectionEnd());
        cursor.setPosition(posWord.hasSelection() ? posWord.selectionStart() : pos,
                           QTextCursor::KeepAnchor);
    }
    setTextCursor(cursor);
}

void COrvane32View::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        QTextCursor end = textCursor();
        end.setPosition(end.selectionEnd());
        ShowContextMenuAt(cursorRect(end).topLeft());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void COrvane32View::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenuAt(event->pos());
    event->accept();
}

void COrvane32View::ShowContextMenuAt(const QPoint& viewportPos) {
    QMenu* menu = CreateContextMenu();
    if (menu == nullptr) {
        return;
    }
    m_menuRunner(*menu, viewport()->mapToGlobal(viewportPos));
    delete menu;
}

// The context menu "TEXT_POPUP" (menu 152).
QMenu* COrvane32View::CreateContextMenu() {
    if (m_pDoc && m_pDoc->IsInPlaceActive()) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName("TEXT_POPUP");
    auto add = [this, menu](int id, const char* text) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setData(id);
        if (id == ID_EDIT_COPY) {
            action->setEnabled(textCursor().hasSelection());
            connect(action, &QAction::triggered, this, &QTextEdit::copy);
        } else {
            action->setEnabled(m_pRouter != nullptr && m_pRouter->IsCommandEnabled(id));
            connect(action, &QAction::triggered, this, [this, id] {
                if (m_pRouter != nullptr && m_pRouter->IsCommandEnabled(id)) {
                    m_pRouter->RunCommand(id);
                }
            });
        }
        return action;
    };
    add(ID_EDIT_COPY, "&Copy");
    menu->addSeparator();
    add(ID_SHOW_HIGHLIGHTED_MINERAL, "Examine Highlighted Mineral");
    add(ID_SHOW_HIGHLIGHTED_LOCALITY, "Show Highlighted &Locality");
    // No object of the text is selected that could have
    // properties or verbs: the verb placeholder reads "&Object", disabled.
    QAction* properties = menu->addAction("Object P&roperties");
    properties->setData(ID_OLE_EDIT_PROPERTIES);
    properties->setEnabled(false);
    QAction* verbs = menu->addAction("&Object");
    verbs->setData(ID_OBJECT_VERB_PLACEHOLDER);
    verbs->setEnabled(false);
    return menu;
}

void COrvane32View::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    setViewportMargins(kInsetLeft, kInsetTop, 0, 0);
}

void COrvane32View::ApplyWrapMode() {
    switch (m_nWordWrap) {
    case kWrapNone:
        setLineWrapMode(QTextEdit::NoWrap);
        break;
    case kWrapToRuler:
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(PrintedLinePixels());
        break;
    default:
        setLineWrapMode(QTextEdit::WidgetWidth);
        break;
    }
}

int COrvane32View::PrintedLinePixels() const {
    const int32_t widthTwips = PrintedLineTwips(m_sizePaper.width(), m_rcMargin);
    return std::max(1, SaturateToInt32(int64_t{widthTwips} * logicalDpiX() / 1440));
}

void COrvane32View::WrapChanged() {
    ProgressDisplay* status = m_pDoc ? m_pDoc->GetStatusDisplay() : nullptr;
    // An empty text re-wraps at once, as the new document at start-up does; there the first
    // wait cursor would cost more than the re-wrap, loading the cursor from its theme.
    std::optional<ScopedWaitCursor> wait;
    if (!document()->isEmpty()) {
        wait.emplace();
    }
    if (status != nullptr) {
        status->ShowMessageText(kFormatting);
    }
    ApplyWrapMode();
    if (status != nullptr) {
        status->ShowIdleText();
    }
}

void COrvane32View::OnTextChanged() {
    m_updateTimer.start(kUpdateDelayMs, this);
    m_bUpdatePending = true;
}

void COrvane32View::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_updateTimer.timerId()) {
        QTextEdit::timerEvent(event);
        return;
    }
    m_updateTimer.stop();
    if (m_bUpdatePending) {
        m_bUpdatePending = false;
        emit itemsUpdateDue();
    }
}

void COrvane32View::OnEditFind() {
    if (!m_pFindDialog) {
        m_pFindDialog = new FindTextDialog(this);
        connect(
            m_pFindDialog, &FindTextDialog::findNext, this,
            [this](const QString& text, QTextDocument::FindFlags flags) { FindText(text, flags); });
    }
    const QTextCursor cursor = textCursor();
    QString text = m_strLastFind;
    if (cursor.hasSelection() && !cursor.selectedText().contains(QChar::ParagraphSeparator)) {
        text = TextWithoutDisplayBreaks(cursor);
    }
    m_pFindDialog->SetFindText(text);
    m_nInitialSearchPos = -1;
    m_pFindDialog->show();
    m_pFindDialog->raise();
    m_pFindDialog->activateWindow();
}

void COrvane32View::OnEditRepeat() {
    if (m_strLastFind.isEmpty()) {
        OnEditFind();
        return;
    }
    FindText(m_strLastFind, m_lastFindFlags);
}

bool COrvane32View::FindText(const QString& text, QTextDocument::FindFlags flags) {
    if (text.isEmpty()) {
        return false;
    }
    if (text != m_strLastFind || flags != m_lastFindFlags) {
        m_nInitialSearchPos = -1;
    }
    m_strLastFind = text;
    m_lastFindFlags = flags;
    const QTextCursor current = textCursor();
    const bool backward = flags.testFlag(QTextDocument::FindBackward);
    if (m_nInitialSearchPos < 0) {
        m_nInitialSearchPos = backward ? current.selectionEnd() : current.selectionStart();
    }
    QTextCursor found = document()->find(text, current, flags);
    if (found.isNull() && !backward && m_nInitialSearchPos > 0) {
        // Once round from the top, as far as where the search began.
        found = document()->find(text, 0, flags);
        if (!found.isNull() && found.selectionEnd() > m_nInitialSearchPos) {
            found = QTextCursor();
        }
        m_nInitialSearchPos = 0;
    }
    if (found.isNull()) {
        m_nInitialSearchPos = -1;
        OnTextNotFound();
        return false;
    }
    setTextCursor(found);
    return true;
}

void COrvane32View::OnTextNotFound() {
    Beep();
    if (m_pDoc) {
        m_pDoc->Context().m_messages.Show(kFinishedSearching, COrvane32Doc::kAppName,
                                          MessageIcon::Information);
    }
    Beep();
}

void COrvane32View::Beep() {
    if (m_beeper) {
        m_beeper();
    }
}

void COrvane32View::OnAppExit() {
    document()->setModified(false);
    if (QWidget* main = window(); main != nullptr && main != this) {
        main->close();
    }
}

RangeLayoutParams COrvane32View::RangeLayout() const {
    RangeLayoutParams params;
    params.m_nWordWrap = m_nWordWrap;
    // The client area of the control: what the text is laid out in plus its left inset.
    params.m_nClientWidthPx = viewport()->width() + kInsetLeft;
    params.m_nDpiX = logicalDpiX();
    params.m_nDpiY = logicalDpiY();
    params.m_nPaperWidthTwips = m_sizePaper.width();
    params.m_nMarginLeftTwips = m_rcMargin.left;
    params.m_nMarginRightTwips = m_rcMargin.right;
    params.m_bHorzScrollBar = horizontalScrollBar()->isVisible();
    return params;
}

qreal COrvane32View::PictureRatio() const {
    return devicePixelRatioF() > 1.0 ? 2.0 : 1.0;
}

QMimeData* COrvane32View::createMimeDataFromSelection() const {
    // The hook reads the view as it is; it changes nothing.
    auto& self = const_cast<COrvane32View&>(*this);
    // Copied as built: the zoom and the palette are the view's alone.
    const auto loaded = self.LoadedLook();
    if (m_pDoc) {
        if (QMimeData* data = CreateRangeClipboardData(self, textCursor())) {
            return data;
        }
    }
    return QTextEdit::createMimeDataFromSelection();
}

bool COrvane32View::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(CEmbeddedItem::kEmbeddedObjectMime) || source->hasFormat("text/rtf") ||
           source->hasFormat("application/rtf") || source->hasText();
}

void COrvane32View::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly()) {
        return;
    }
    if (PasteEmbeddedObject(*this, *source)) {
        return;
    }
    for (const char* type : {"text/rtf", "application/rtf"}) {
        if (source->hasFormat(type)) {
            const QByteArray rtf = source->data(type);
            QTextCursor cursor = textCursor();
            if (InsertRtfAtCursor(cursor, std::string_view(rtf.constData(), rtf.size()))) {
                setTextCursor(cursor);
                return;
            }
        }
    }
    if (source->hasText()) {
        insertPlainText(source->text());
    }
}
