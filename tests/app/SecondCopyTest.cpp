// Two real copies of the program: a second start that names the file the first one shows ends
// and leaves the first in front; a start with another file runs beside it.
#include "app/InstanceClient.h"

#include "FixtureDatabase.h"
#include "GuiTestApplication.h"
#include "TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {
QString ProgramPath() {
    // The test binary and the program share the build's bin folder.
    const QString strSelf = QFile::symLinkTarget("/proc/self/exe");
    return QFileInfo(strSelf).absolutePath() + "/orvane32";
}

class Copy {
public:
    Copy(const QProcessEnvironment& env, const QString& strCwd, const QStringList& args) {
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(strCwd);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(ProgramPath(), args);
        m_process.waitForStarted(5000);
    }
    ~Copy() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool Finished(int nMs) { return m_process.waitForFinished(nMs); }
    int ExitCode() const { return m_process.exitCode(); }
    bool Running() const { return m_process.state() == QProcess::Running; }
    void Terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }

private:
    QProcess m_process;
};
} // namespace

TEST(SecondCopyTest, SecondStartWithTheShownFileEndsAndOthersRunBeside) {
    ASSERT_TRUE(QFileInfo::exists(ProgramPath())) << ProgramPath().toStdString();
    TempDir db;
    FixtureDatabase fixture(db);
    fixture.AddMineral("Quartz", "#Formula:\n\\SiO_2\n");
    db.WriteFile("Articles/Introduction.rtf", "{\\rtf1\\ansi Welcome.\\par}");
    TempDir home;
    // No tip of the day: nothing modal in the way.
    home.WriteFile("config/Varnelhouse/Orvane32.ini", "[Tip]\nStartUp=1\n");
    std::filesystem::create_directories(home.Path() / "runtime");
    std::filesystem::permissions(home.Path() / "runtime", std::filesystem::perms::owner_all);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", QPath(home.Path() / "config"));
    env.insert("XDG_RUNTIME_DIR", QPath(home.Path() / "runtime"));
    env.insert("XDG_DATA_HOME", QPath(home.Path() / "data"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString strFolder = QPath(home.Path() / "runtime/Orvane32Class");
    const QString strDb = QPath(db.Path());

    Copy first(env, strDb, {});
    // Ready once it answers yes for its introduction.
    QElapsedTimer timer;
    timer.start();
    bool bReady = false;
    while (!bReady && timer.elapsed() < 15000 && first.Running()) {
        bReady = InstanceClient::HandOverToRunningInstance(
            strFolder, QPath(db.Path() / "Articles/Introduction.rtf"));
        if (!bReady) {
            QThread::msleep(100);
        }
    }
    ASSERT_TRUE(bReady);

    // Relative and in other case, from the database folder.
    Copy second(env, strDb, {"articles/INTRODUCTION.RTF"});
    ASSERT_TRUE(second.Finished(10000));
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_TRUE(first.Running());

    Copy third(env, strDb, {"Articles/Other.rtf"});
    EXPECT_FALSE(third.Finished(2000));
    EXPECT_TRUE(third.Running());
    third.Terminate();
    EXPECT_TRUE(third.Finished(10000));

    first.Terminate();
    ASSERT_TRUE(first.Finished(10000));
    EXPECT_EQ(first.ExitCode(), 0);
    // The orderly end wrote the settings back and removed the socket.
    const std::string ini = ReadFileBytes(home.Path() / "config/Varnelhouse/Orvane32.ini");
    EXPECT_NE(ini.find("[Options]"), std::string::npos);
    EXPECT_NE(ini.find("NumberOfIMAEntries="), std::string::npos);
    EXPECT_TRUE(QDir(strFolder).entryList(QDir::System | QDir::Files).isEmpty());
}
