/*
 * Checks that settings survive being written to an INI file. In most tests one store writes inside
 * an inner scope and is destroyed there, then a second store on the same path reads the values
 * back. The application settings and the recent file list go through that same store type, loading
 * from it and saving to it. The last test lowers the process's file size limit so that a sync
 * fails. The environment variable and the limit belong to the whole process, so guard objects put
 * them back at the end of their scope, even after a failed assertion.
 */
#include "app/QtSettingsStore.h"
#include "app/RecentFileList.h"

#include "platform/AppSettings.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include <sys/resource.h>

namespace {
// Points the user's configuration folder at a temporary one for one test.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::filesystem::path& dir) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer be valid after the setenv below.
        if (const char* p = std::getenv("XDG_CONFIG_HOME")) {
            m_strOld = p;
            m_bHadOld = true;
        }
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~ScopedConfigHome() {
        // A variable that was not set before is removed again, not left empty, since code reading
        // it can tell the two apart.
        if (m_bHadOld) {
            setenv("XDG_CONFIG_HOME", m_strOld.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

private:
    std::string m_strOld;
    bool m_bHadOld = false;
};
} // namespace

TEST(QtSettingsStoreTest, LivesInTheConfigFolderAndKeepsKinds) {
    TempDir dir;
    ScopedConfigHome home(dir.Path());
    const QString strPath = QtSettingsStore::DefaultPath();
    EXPECT_EQ(strPath.toStdString(), (dir.Path() / "Varnelhouse/Orvane32.ini").string());
    {
        QtSettingsStore store(strPath);
        store.WriteInt("Options", "MinsPerList", 250);
        // Zero bytes and 0xFF bytes are both in the sample, so a store that cut the data at the
        // first zero or treated it as text would fail the comparison.
        store.WriteBinary("Options", "FrameRect", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
        // C3 A9 is one accented letter in UTF-8; it must come back as the same two bytes.
        store.WriteString("Recent File List", "File1", "/home/u/Gem\xC3\xA9.rtf");
    }
    QtSettingsStore store(strPath);
    EXPECT_EQ(store.ReadInt("Options", "MinsPerList"), 250);
    EXPECT_EQ(store.ReadBinary("Options", "FrameRect"),
              (std::vector<unsigned char>{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(store.ReadString("Recent File List", "File1"), "/home/u/Gem\xC3\xA9.rtf");
    EXPECT_FALSE(store.ReadInt("Options", "Missing"));
    // A value of the wrong kind reads as missing.
    EXPECT_FALSE(store.ReadBinary("Options", "MinsPerList"));

    // The raw text is read as well, since a round trip alone would also pass with other section or
    // key names. "@ByteArray(" is the form in which QSettings writes a byte array to an INI file.
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Options]"));
    EXPECT_TRUE(text.contains("MinsPerList=250"));
    EXPECT_TRUE(text.contains("FrameRect=@ByteArray("));
}

TEST(QtSettingsStoreTest, FirstExitWritesEveryOptionsValue) {
    TempDir dir;
    const QString strPath = QString::fromStdString((dir.Path() / "Orvane32.ini").string());
    {
        // Nothing is stored yet, so Load has only the defaults and the screen size to work from.
        // Save must then write out every key listed below, not just those that differ from a
        // default.
        QtSettingsStore empty(strPath);
        AppSettings settings;
        settings.Load(empty, SettingsDefaults{}, 1280, 800);
        settings.Save(empty);
    }
    QtSettingsStore store(strPath);
    for (const char* key :
         {"WordSel", "Units", "Maximized", "NumberOfLocalities", "NumberOfIMAEntries",
          "NumberOfSynonyms", "ShowVars", "ShowSyns", "MinsPerList"}) {
        EXPECT_TRUE(store.ReadInt("Options", key).has_value()) << key;
    }
    EXPECT_EQ(store.ReadBinary("Options", "FrameRect")->size(), 16u);
    EXPECT_EQ(store.ReadBinary("Options", "PageMargin")->size(), 16u);
    EXPECT_EQ(store.ReadInt("Options", "NumberOfLocalities"),
              SettingsDefaults{}.m_nNumberOfLocalities);
}

TEST(RecentFileListTest, KeepsFourMostRecentAndThePreviewSetting) {
    TempDir dir;
    const QString strPath = QString::fromStdString((dir.Path() / "Orvane32.ini").string());
    {
        QtSettingsStore store(strPath);
        store.WriteString("Recent File List", "File1", "/a.rtf");
        store.WriteString("Recent File List", "File2", "/b.rtf");
        store.WriteInt("Settings", "PreviewPages", 2);
        RecentFileList list;
        list.Load(store);
        // Starting from /a, /b, the list becomes /c, /a, /b, then /A.RTF, /c, /b. Adding /d and /e
        // puts both in front, and /b drops off the end as the fifth entry. The newer spelling
        // /A.RTF replaces /a.rtf.
        list.Add("/c.rtf");
        list.Add("/A.RTF"); // the same file: moves up, no second entry
        list.Add("/d.rtf");
        list.Add("/e.rtf");
        list.Save(store);
    }
    QtSettingsStore store(strPath);
    RecentFileList list;
    list.Load(store);
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/e.rtf", "/d.rtf", "/A.RTF", "/c.rtf"}));
    EXPECT_EQ(list.m_nPreviewPages, 2);
}

namespace {
// Makes every write to a file fail past `nBytes` (EFBIG), as a full disk does, for one scope.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t nBytes) {
        // The signal is ignored before the limit drops. By default SIGXFSZ ends the process; when
        // it is ignored, the write returns an error that the store can report.
        m_pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // The limit goes back first, while the signal is still ignored, so no write in between can
        // end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_pOldHandler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_pOldHandler)(int) = nullptr;
};
} // namespace

// A write that fails part-way leaves the settings written before whole; once writing works
// again the new values arrive.
TEST(QtSettingsStoreTest, FailedWriteKeepsTheOldFile) {
    // A limit of 0 fails at the first byte, while 100 and 3000 let part of the file through before
    // failing.
    for (const rlim_t nFailAt : {rlim_t{0}, rlim_t{100}, rlim_t{3000}}) {
        SCOPED_TRACE(nFailAt);
        TempDir dir;
        const QString strPath = QString::fromStdString((dir.Path() / "Orvane32.ini").string());
        {
            QtSettingsStore store(strPath);
            // Lines such as "Value399=399" add up to nearly 5000 bytes, which puts all three
            // limits inside the file. The size check below guards this.
            for (int i = 0; i < 400; ++i) {
                store.WriteInt("Options", "Value" + std::to_string(i), i);
            }
            ASSERT_TRUE(store.Sync());
        }
        const std::string before = ReadFileBytes(dir.Path() / "Orvane32.ini");
        ASSERT_GT(before.size(), 3000u);

        QtSettingsStore store(strPath);
        store.WriteString("Tip", "TimeStamp", std::string(2000, 'x'));
        {
            // The limit covers the whole process, so it lasts only for this one sync; the checks
            // after it run with normal writing.
            ScopedFileSizeLimit full(nFailAt);
            EXPECT_FALSE(store.Sync());
        }
        const std::string after = ReadFileBytes(dir.Path() / "Orvane32.ini");
        // Comparing inside EXPECT_TRUE keeps a failure message to the two sizes instead of
        // printing both files.
        EXPECT_TRUE(after == before) << after.size() << " bytes where " << before.size() << " were";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file is left behind";

        // The same store object syncs again without a second WriteString, so the failed sync must
        // have kept the pending value. Value399 shows that the old keys are still there beside the
        // new one.
        ASSERT_TRUE(store.Sync());
        QtSettingsStore reread(strPath);
        EXPECT_EQ(reread.ReadString("Tip", "TimeStamp"), std::string(2000, 'x'));
        EXPECT_EQ(reread.ReadInt("Options", "Value399"), 399);
    }
}
