#pragma once

#include "platform/AppSettings.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include "docview/DisplayLook.h"
#include "richtext/qt/ShownFormat.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class COrvane32Doc;
class FindTextDialog;
struct RangeLayoutParams;
class QMenu;
class QTextCursor;
class QPrinter;
struct PrintContext;
class ViewCommandRouter;
class IndexEntry;

// The single view of the report document: a read-only rich-text control that shows the
// reports and opened files, looks up a double-clicked word in the mineral index, and keeps
// its default formats, text inset, word wrap and find.
class COrvane32View final : public QTextEdit {
    Q_OBJECT

public:
    static constexpr int kInsetLeft = 15;
    static constexpr int kInsetTop = 5;
    static constexpr int kUpdateDelayMs = 1000;
    static constexpr const char* kRichDefaultFace = "Times New Roman"; // string 109
    static constexpr const char* kTextDefaultFace = "Courier New";     // string 111
    static constexpr int kDefaultHeightTwips = 200;
    static constexpr const char* kFormatting = "Formatting... Please Wait."; // string 115
    static constexpr const char* kFinishedSearching =
        "Orvane32 has finished searching the document."; // string 164

    // Shows a menu at a global position; replaced in tests so nothing blocks.
    using MenuRunner = std::function<void(QMenu& menu, const QPoint& globalPos)>;

    explicit COrvane32View(COrvane32Doc& doc, QWidget* parent = nullptr);
    ~COrvane32View() override;

    COrvane32Doc* GetDocument() const;

    // Replaces the whole content with the report's RTF, then makes the text read-only. The
    // text is used up as it is read, so that a long report is not held twice meanwhile.
    void LoadReportIntoView(std::string rtf);
    // Shows `rtf` as the whole content, read into a new document first (an opened file).
    void LoadRtfIntoFreshDocument(std::string_view rtf);
    // The user can select and copy, by mouse and keyboard, but not edit.
    void MakeReadOnly();
    // The document was emptied: clear the text and undo, then the default formats.
    void DeleteContents(bool plainText);
    void ApplyDefaultFormat(bool plainText);
    // The whole text carries only the plain-text defaults and no object.
    bool HasOnlyDefaultTextFormat() const;

    const QTextCharFormat& RichDefaultFormat() const { return m_cfRichDefault; }
    const QTextCharFormat& TextDefaultFormat() const { return m_cfTextDefault; }
    const QTextBlockFormat& DefaultParagraphFormat() const { return m_pfDefault; }

    // The selected text in Windows-1252, and the entry it names once trimmed (or null).
    std::string GetSelectedAnsiText() const;
    const IndexEntry* LookupSelection() const;

    int GetWordWrap() const { return m_nWordWrap; }
    void SetWordWrap(int mode) { m_nWordWrap = mode; }
    // Wraps anew by the current mode, telling the user in the status bar.
    void WrapChanged();

    // Printing: Print (the print dialog first), Print Direct (none), Print Preview with the
    // margin guides, and Page Setup, which changes the margins and the paper.
    void SetPrintContext(PrintContext* pContext) { m_pPrint = pContext; }
    // Both return false when nothing was printed (cancelled or failed).
    bool OnFilePrint();
    bool OnFilePrintDirect();
    void OnFilePrintPreview();
    void OnFilePageSetup();
    // The page loop over the view's text onto a printer the caller set up; pages printed.
    int PrintPages(QPrinter& printer, bool bPreview) const;
    // The printer may have changed: the paper anew, and a re-wrap when wrapping to it.
    void OnPrinterChanged();
    bool IsPrintJobActive() const { return m_bPrintJobActive; }
    // The system's settings changed in `strSection`; "windows" (any case) holds the default
    // printer, which is taken anew unless a print job is running.
    void OnSettingChange(const QString& strSection);
    // Left, top, right, bottom in twips; the paper in twips (Letter without a printer).
    const Rect32& GetMargins() const { return m_rcMargin; }
    void SetMargins(const Rect32& rcMargin) { m_rcMargin = rcMargin; }
    QSize GetPaperSizeTwips() const { return m_sizePaper; }

    // Find (Ctrl+F) and Find Next: the dialog, and one search from the selection onwards.
    void OnEditFind();
    void OnEditRepeat();
    bool FindText(const QString& text, QTextDocument::FindFlags flags);
    // Find needs text to search; Find Next also a text searched for before.
    bool CanFind() const { return !document()->isEmpty(); }
    bool CanFindNext() const { return CanFind() && !m_strLastFind.isEmpty(); }

    // Exit: nothing shown is to be saved; then the main window closes.
    void OnAppExit();

    void SetCommandRouter(ViewCommandRouter* router) { m_pRouter = router; }
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    void SetBeeper(std::function<void()> beeper) { m_beeper = std::move(beeper); }
    void SetAutoWordSelection(bool on) { m_bAutoWordSelection = on; }
    bool GetAutoWordSelection() const { return m_bAutoWordSelection; }
    bool IsUpdatePending() const { return m_bUpdatePending; }

    // How a copied range is laid out as this view shows it, and the ratio its picture is
    // drawn at: 2 on a high-DPI screen, else 1.
    RangeLayoutParams RangeLayout() const;
    qreal PictureRatio() const;

    // Zoom of the shown text, 0.5 to 3; the document keeps its loaded sizes for saving,
    // copying and printing (LoadedLook).
    double Zoom() const { return m_dZoom; }
    void SetZoom(double dZoom);
    void ZoomIn();
    void ZoomOut();
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 3.0;
    // How the text is shown now: the zoom and, from the palette, dark or light.
    DisplayLook Look() const;
    // The document exactly as loaded while the returned guard lives.
    std::unique_ptr<ScopedLoadedLook> LoadedLook();

    // Builds the context menu the view would show now, or null while an object is active.
    QMenu* CreateContextMenu();

signals:
    // The document's items are due for their delayed update.
    void itemsUpdateDue();

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // Copy and drag: the one clipboard hook. Paste, where the text is editable: the
    // program's own object inserts its text once; otherwise rich text before plain text.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void OnTextChanged();
    // Shows the document with the current look.
    void RefreshLook();
    // A new document (the view its parent) holding what `read` reads into it in the current
    // look.
    QTextDocument*
    ReadFreshDocument(const std::function<void(QTextDocument&, const ShownFormat&)>& read);
    // Shows `replacement` (made with the view as its parent) in place of the current document;
    // a report is laid out for reading only.
    void ReplaceDocument(QTextDocument* replacement, bool bReport);
    void ShowContextMenuAt(const QPoint& viewportPos);
    // A double-click selected a word: take in a directly following name suffix when the
    // index knows the longer name.
    void ExtendOverNameSuffix(QTextCursor& cursor) const;
    void ApplyWrapMode();
    // The printed line width (paper less the side margins) in screen pixels.
    int PrintedLinePixels() const;
    void Beep();
    void OnTextNotFound();
    bool RunPrintJob(bool bShowDialog);
    int RunDialog(QDialog& dialog) const;
    bool RunSystemPageSetup();
    void RunMarginsDialog();

    QPointer<COrvane32Doc> m_pDoc;
    QTextCharFormat m_cfRichDefault;
    QTextCharFormat m_cfTextDefault;
    QTextBlockFormat m_pfDefault;
    QBasicTimer m_updateTimer;
    bool m_bUpdatePending = false;
    bool m_bAutoWordSelection = true;
    int m_nWordWrap = 0;
    double m_dZoom = 1.0;
    Rect32 m_rcMargin;
    QSize m_sizePaper{12240, 15840};
    bool m_bPrintJobActive = false;
    PrintContext* m_pPrint = nullptr;
    int m_nWordAnchor = -1;       // where a drag that selects whole words started
    int m_nInitialSearchPos = -1; // a search that found nothing wraps round once to here
    QString m_strLastFind;
    QTextDocument::FindFlags m_lastFindFlags;
    QPointer<FindTextDialog> m_pFindDialog;
    ViewCommandRouter* m_pRouter = nullptr;
    MenuRunner m_menuRunner;
    std::function<void()> m_beeper;
};
