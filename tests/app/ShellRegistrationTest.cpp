/*
 * Checks the registration entries that the program keeps in a class store file. They come from two
 * tables: values of the first are written only where they are missing or empty, so changes made by
 * hand stay, while values of the second are written anew when they differ. The tests work first on
 * the text expansion, then on WriteShellEntries with a store of its own, and last on whole program
 * starts, where a task does the work and must be finished before the file is compared. Expected
 * gives the full contents for a program path, and Stored reads back what is on disk.
 */
#include "app/ShellRegistration.h"
#include "app/COrvane32App.h"
#include "app/ShellRegistrationTask.h"

#include "GuiTestApplication.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include <map>
#include <string>

namespace {

constexpr const char* kId = "Orvane32.Document.1";
const std::string kClsid = std::string("CLSID\\") + "{23FDCC30-CCA3-3014-92E7-002A00324959}";

// The program text is inserted as given, so a caller whose path has a space passes it already in
// quotes. The "%1" to "%4" left in the commands are literal text in the store.
std::map<std::string, std::string> Expected(const std::string& program) {
    const std::string id = kId;
    return {
        {id, "Orvane32 Document"},
        {id + "\\Insertable", ""},
        {id + "\\protocol\\StdFileEditing\\verb\\0", "&Edit"},
        {id + "\\CLSID", "{23FDCC30-CCA3-3014-92E7-002A00324959}"},
        {id + "\\protocol\\StdFileEditing\\server", program},
        {id + "\\shell\\open\\command", program + " \"%1\""},
        {id + "\\shell\\print\\command", program + " /p \"%1\""},
        {id + "\\shell\\printto\\command", program + " /pt \"%1\" \"%2\" \"%3\" \"%4\""},
        {kClsid, "Orvane32 Document"},
        {kClsid + "\\Verb\\0", "&Edit,0,2"},
        {kClsid + "\\Verb\\1", "&Open,0,2"},
        {kClsid + "\\Insertable", ""},
        {kClsid + "\\MiscStatus", "0"},
        {kClsid + "\\ProgID", id},
        {kClsid + "\\InprocHandler32", "ole32.dll"},
        {kClsid + "\\LocalServer32", program},
        {kClsid + "\\AuxUserType\\2", "Orvane32 Document"},
        {kClsid + "\\AuxUserType\\3", "Orvane32"},
        {kClsid + "\\DefaultIcon", program + ",1"},
    };
}

// A database folder with the start-up article, so no start stops at a message.
void WriteStartupArticle(TempDir& dir) {
    dir.WriteFile("Articles/Introduction.rtf", "{\\rtf1\\ansi Welcome.\\par}");
}

std::map<std::string, std::string> Stored(const QString& path) {
    // A new store object loads the file, so a value that was set but never saved does not count.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    ClassStore store(path);
    EXPECT_TRUE(store.Load());
    return store.Keys();
}

TEST(ShellRegistration, ExpansionOfArgumentsAndPercentSigns) {
    // The arguments count from one: %1 is "{id}" and %6 is "App".
    const ShellArguments args = {"{id}", "Type.1", "/bin/x", "New", "Name", "App"};
    // A doubled percent sign gives a single one and is used up before the next is looked at:
    // "%%%4" is "%" followed by argument 4, "%New". A percent sign with no matching argument, such
    // as %7, %0 or one at the end, stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"%2\\shell", "Type.1\\shell"},
        {"%3 \"%%1\"", "/bin/x \"%1\""},
        {"%1%6", "{id}App"},
        {"%%%4", "%New"},
        {"100% and %7 and %0", "100% and %7 and %0"},
        {"end %", "end %"},
    };
    for (const auto& [text, expanded] : cases) {
        EXPECT_EQ(ExpandShellText(text, args), expanded) << text;
    }
}

TEST(ShellRegistration, FirstRunWritesBothTablesAndLaterRunsOnlyTheSecond) {
    TempDir dir;
    const QString path = QPath(dir.Path() / "data/Orvane32/classes.ini");
    ClassStore first(path);
    WriteShellEntries(first, "/usr/bin/orvane32");
    EXPECT_EQ(Stored(path), Expected("/usr/bin/orvane32"));

    // By hand: a first-table value changed, another emptied, a second-table value changed.
    ClassStore edited(path);
    ASSERT_TRUE(edited.Load());
    edited.SetDefaultValue(kClsid + "\\Verb\\0", "&Change,0,2");
    // An emptied value counts as missing, so the second run is expected to bring back "0", while
    // the changed verb above is kept.
    edited.SetDefaultValue(kClsid + "\\MiscStatus", "");
    edited.SetDefaultValue(kClsid + "\\ProgID", "Other.Document");
    ASSERT_TRUE(edited.Save());

    ClassStore second(path);
    // The space in this path makes the registration put quotes around the program, and the
    // expected entries carry them too, as in "/opt/orvane 32/bin/orvane32",1 for the icon.
    WriteShellEntries(second, "/opt/orvane 32/bin/orvane32");
    auto expected = Expected("\"/opt/orvane 32/bin/orvane32\"");
    expected[kClsid + "\\Verb\\0"] = "&Change,0,2";
    for (const char* key : {"", "\\Insertable", "\\protocol\\StdFileEditing\\verb\\0"}) {
        expected[kId + std::string(key)] = Expected("")[kId + std::string(key)];
    }
    EXPECT_EQ(Stored(path), expected);
}

TEST(ShellRegistration, AStoreThatCannotBeWrittenIsLeftAsItWasAndTheProgramStarts) {
    EnsureApplication();
    TempDir dir;
    // A plain file stands where the store's path needs a folder, so creating that folder fails for
    // any user, even one whom permissions would not stop.
    dir.WriteFile("file", "not a folder");
    const QString unwritable = QPath(dir.Path() / "file/Orvane32/classes.ini");
    ClassStore store(unwritable);
    WriteShellEntries(store, "/usr/bin/orvane32");
    EXPECT_FALSE(QFile::exists(unwritable));

    WriteStartupArticle(dir);
    TempDir config;
    COrvane32App::Environment env;
    env.m_strSettingsPath = QPath(config.Path() / "Orvane32.ini");
    env.m_strInstanceFolder = QPath(config.Path() / "sockets");
    env.m_strClassStorePath = unwritable;
    env.m_bShowTipAtStartup = false;
    // Declared before the app, so the app is destroyed first, while this folder is still the
    // current one.
    ScopedCurrentDir cwd(dir.Path());
    COrvane32App app(env);
    EXPECT_TRUE(app.InitInstance({}));
    app.ExitInstance();
}

// The start-up runs the registration on its own thread and it is done by the exit. The third
// start finds the store up to date and leaves it alone.
TEST(ShellRegistration, EachStartRegistersAndTheSecondChangesOnlyTheSecondTable) {
    EnsureApplication();
    TempDir dir;
    WriteStartupArticle(dir);
    TempDir config;
    COrvane32App::Environment env;
    env.m_strSettingsPath = QPath(config.Path() / "Orvane32.ini");
    env.m_strInstanceFolder = QPath(config.Path() / "sockets");
    env.m_strClassStorePath = QPath(config.Path() / "data/Orvane32/classes.ini");
    env.m_bShowTipAtStartup = false;
    ScopedCurrentDir cwd(dir.Path());
    const std::string program =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    // Kept across the runs: the edit after the first run changes this map, and the later runs are
    // compared with the changed one.
    auto expected = Expected(program);
    const QByteArray storePath = QFile::encodeName(env.m_strClassStorePath);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Dated far back: a store written again would carry the time of writing.
        constexpr time_t kOldTime = 1000;
        if (run == 2) {
            const timespec times[2] = {{kOldTime, 0}, {kOldTime, 0}};
            // Done before the app exists, so any write by the third start would replace this time.
            ASSERT_EQ(::utimensat(AT_FDCWD, storePath.constData(), times, 0), 0);
        }
        COrvane32App app(env);
        ASSERT_TRUE(app.InitInstance({}));
        // A loaded machine may run the low-priority thread late, not never.
        ASSERT_NE(app.ShellRegistration(), nullptr);
        // Waiting comes before the exit and the comparison; otherwise the file might be read
        // before the thread has written it.
        EXPECT_TRUE(app.ShellRegistration()->WaitFinished(60000));
        app.ExitInstance();
        EXPECT_EQ(Stored(env.m_strClassStorePath), expected);
        if (run == 2) {
            struct stat st {};
            ASSERT_EQ(::stat(storePath.constData(), &st), 0);
            EXPECT_EQ(st.st_mtim.tv_sec, kOldTime) << "a store already up to date was written";
        }
        if (run == 0) {
            ClassStore edited(env.m_strClassStorePath);
            ASSERT_TRUE(edited.Load());
            edited.SetDefaultValue(kClsid, "Kept");
            // Only "Kept" goes into the expected map. This value belongs to the second table, so
            // the next start must put the program path back over "replaced".
            edited.SetDefaultValue(kClsid + "\\LocalServer32", "replaced");
            ASSERT_TRUE(edited.Save());
            expected[kClsid] = "Kept";
        }
    }
}

} // namespace
