#include "app/QtSettingsStore.h"
#include "app/RecentFileList.h"

#include "platform/AppSettings.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Points the user's configuration folder at a temporary one for one test.
class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const std::filesystem::path& dir) {
        if (const char* p = std::getenv("XDG_CONFIG_HOME")) {
            m_strOld = p;
            m_bHadOld = true;
        }
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    }
    ~ScopedConfigHome() {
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
        store.WriteBinary("Options", "FrameRect", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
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
