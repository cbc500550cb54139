/*
 * Puts together the document, its view and a window for the tests, and supplies the small database
 * they read. The constructor leaves the index unloaded; a test calls WriteStandardDatabase, or
 * adds its own entries and calls ReloadIndex, before it asks Entry for a mineral. Messages are
 * recorded instead of shown, together with the state of the screen at that moment.
 */
#include "DocFixture.h"

#include "docview/CWaitDlg.h"

#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The application goes away after the last test, so Qt and fontconfig release what they hold.
class ApplicationEnvironment final : public ::testing::Environment {
public:
    void TearDown() override { delete QApplication::instance(); }
};

// The initializer registers the environment before main runs the tests. gtest owns the object and
// deletes it, so nothing here may.
const ::testing::Environment* const s_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void RecordingMessages::Show(std::string_view text, std::string_view caption, MessageIcon icon) {
    // Cursor and dialog are read during the call, since both may be gone by the time a test looks
    // at the record.
    const CWaitDlg* dialog = m_pDoc != nullptr ? m_pDoc->GetActiveWaitDialog() : nullptr;
    m_shown.push_back({std::string(text), std::string(caption), icon,
                       QApplication::overrideCursor() != nullptr,
                       dialog != nullptr && dialog->isVisible()});
}

DocFixture::DocFixture(std::string converterFolder)
    : m_converters(std::move(converterFolder)),
      m_docTypes([this](std::string_view name) { return m_converters.IsPresent(name); }) {
    m_docTypes.SetConverters(&m_converters);
    // Has to precede the widgets below, as Qt cannot create a QWidget without an application.
    EnsureApplication();
    ReportContext context{m_index,    m_history,     m_settings,    m_messages,
                          m_docTypes, m_typeOptions, m_startOptions};
    m_pDoc = std::make_unique<COrvane32Doc>(context);
    m_pDoc->SetStatusDisplay(&m_status);
    m_messages.m_pDoc = m_pDoc.get();
    m_pWindow = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_pWindow.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is the parent and deletes the view, so m_pView must not be used after the window
    // is gone.
    m_pView = new COrvane32View(*m_pDoc, m_pWindow.get());
    layout->addWidget(m_pView);
    m_pView->SetBeeper([] {});
    m_pWindow->resize(700, 500);
}

DocFixture::~DocFixture() {
    // The window goes first because it takes the view with it, and the view was built on the
    // document.
    m_pWindow.reset();
    m_pDoc.reset();
}

void DocFixture::WriteStandardDatabase() {
    m_db.AddMineral("Albite", "#Formula:\n\\NaAlSi^3O^8\n#Hardness:\n/6-6.5\n"
                              "Albite is a plagioclase feldspar.\n");
    m_db.AddSynonym("Amethyst", "Quartz");
    m_db.AddMineral("Calcite", "#Formula:\n\\CaCO^3\nCalcite fizzes in acid.\n");
    m_db.AddMineral("Quartz",
                    "#Formula:\n\\SiO^2\n#Hardness:\n/7\n#Occurrence:\n/Everywhere\n"
                    "Quartz often grows with Albite and Calcite, near Rose Quartz veins.\n"
                    "#Localities:\n/Tsumeb, Otavi, Namibia\n/Dolomites, Italy\n");
    m_db.AddMineral("Rose Quartz", "Pink Quartz, coloured by Zzyzx traces.\n", false);
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Quartz");
    m_db.AddLocality("Namibia, Otavi, Tsumeb", "Calcite", true);
    m_db.AddLocality("Italy, Dolomites", "Albite");
    ReloadIndex();
}

void DocFixture::ReloadIndex() {
    // Done before the reload, which replaces the entries that the history may point to.
    m_history.ResetEntryPointers();
    if (!m_index.Reload(nullptr)) {
        throw std::runtime_error("fixture index did not load");
    }
}

const IndexEntry& DocFixture::Entry(const char* name) const {
    const IndexEntry* entry = m_index.Find(name);
    if (entry == nullptr) {
        // ASSERT cannot be used in a function that returns a value; gtest reports the exception as
        // a failure of the test.
        throw std::runtime_error(std::string("no entry ") + name);
    }
    return *entry;
}

std::string DocFixture::ViewText() const {
    return m_pView->document()->toPlainText().toStdString();
}
