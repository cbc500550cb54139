#include "app/InstanceClient.h"
#include "app/InstanceFolder.h"
#include "app/InstanceProtocol.h"

#include "GuiTestApplication.h"
#include "TempDir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A running copy in another process that shows `strShown`.
class Peer {
public:
    Peer(const QString& strFolder, const QString& strShown) {
        m_process.start(QCoreApplication::applicationDirPath() + "/instance_peer",
                        {strFolder, strShown});
        m_bReady = m_process.waitForStarted(5000) && WaitForLine("ready");
    }
    ~Peer() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool Ready() const { return m_bReady; }
    bool WaitForLine(const QByteArray& line) {
        QElapsedTimer timer;
        timer.start();
        while (!m_output.contains(line + "\n") && timer.elapsed() < 5000) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        return m_output.contains(line + "\n");
    }

private:
    QProcess m_process;
    QByteArray m_output;
    bool m_bReady = false;
};

// A socket file with nobody listening, as a copy that crashed leaves behind.
void MakeStaleSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    close(fd);
}
} // namespace

TEST(InstanceFolderTest, FolderIsPrivateToTheUser) {
    TempDir dir;
    const QString strFolder = QPath(dir.Path() / "Orvane32Class");
    ASSERT_TRUE(InstanceFolder::Prepare(strFolder));
    struct stat st {};
    ASSERT_EQ(stat(strFolder.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Opened up by someone: closed again.
    chmod(strFolder.toLocal8Bit().constData(), 0777);
    ASSERT_TRUE(InstanceFolder::Prepare(strFolder));
    ASSERT_EQ(stat(strFolder.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link in its place is not trusted.
    const QString strLink = QPath(dir.Path() / "linked");
    ASSERT_EQ(symlink(strFolder.toLocal8Bit().constData(), strLink.toLocal8Bit().constData()), 0);
    EXPECT_FALSE(InstanceFolder::Prepare(strLink));
}

TEST(InstanceFolderTest, RuntimeFolderOrAPerUserFolderUnderTmp) {
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(InstanceFolder::DefaultPath(), "/run/user/4242/Orvane32Class");
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceFolder::DefaultPath(), QString("/tmp/Orvane32Class-%1").arg(getuid()));
    if (!old.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", old);
    }
}

TEST(InstanceProtocolTest, QuestionFormat) {
    const QByteArray q = InstanceProtocol::MakeQuestion("/data/Articles/Introduction.rtf");
    EXPECT_EQ(q, QByteArray("Orvane32OpenMessage\n/data/Articles/Introduction.rtf\n"));
    QString strPath;
    bool bMalformed = false;
    EXPECT_TRUE(InstanceProtocol::ParseQuestion(q, strPath, bMalformed));
    EXPECT_EQ(strPath, "/data/Articles/Introduction.rtf");
    EXPECT_FALSE(InstanceProtocol::ParseQuestion(q.left(25), strPath, bMalformed));
    EXPECT_FALSE(bMalformed);
    EXPECT_FALSE(InstanceProtocol::ParseQuestion("Hello\n/x\n", strPath, bMalformed));
    EXPECT_TRUE(bMalformed);
}

TEST(SingleInstanceTest, SecondStartWithTheShownFileHandsOverInAnyCaseOrForm) {
    EnsureApplication();
    TempDir dir;
    const QString strFolder = QPath(dir.Path() / "sockets");
    ASSERT_TRUE(InstanceFolder::Prepare(strFolder));
    const auto shown = dir.WriteFile("db/Articles/Introduction.rtf", "{\\rtf1 }");
    Peer peer(strFolder, QPath(shown));
    ASSERT_TRUE(peer.Ready());
    EXPECT_TRUE(InstanceClient::AnyRunningInstance(strFolder));

    // The full path in other case.
    EXPECT_TRUE(InstanceClient::HandOverToRunningInstance(strFolder, QPath(shown).toUpper()));
    EXPECT_TRUE(peer.WaitForLine("front"));
    // A relative path from the database folder.
    const QString strOld = QDir::currentPath();
    QDir::setCurrent(QPath(dir.Path() / "db"));
    EXPECT_TRUE(InstanceClient::HandOverToRunningInstance(strFolder, "articles/INTRODUCTION.rtf"));
    EXPECT_TRUE(InstanceClient::HandOverToRunningInstance(
        strFolder, "./Articles/../Articles/Introduction.rtf"));
    QDir::setCurrent(strOld);

    // Another file, or none: this start runs beside the other one.
    EXPECT_FALSE(
        InstanceClient::HandOverToRunningInstance(strFolder, QPath(dir.Path() / "other.rtf")));
    EXPECT_FALSE(InstanceClient::HandOverToRunningInstance(strFolder, QString()));
}

TEST(SingleInstanceTest, StaleSocketsAreRemovedAndSilentCopiesCountAsNo) {
    EnsureApplication();
    TempDir dir;
    const QString strFolder = QPath(dir.Path() / "sockets");
    ASSERT_TRUE(InstanceFolder::Prepare(strFolder));
    const std::string strStale = (dir.Path() / "sockets" / "99999999.sock").string();
    MakeStaleSocket(strStale);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(strStale)));

    // A copy that accepts the connection but never answers: its loop is not running.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(strFolder + "/1.sock"));

    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(InstanceClient::HandOverToRunningInstance(strFolder, "/any/file.rtf"));
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_GE(timer.elapsed(), 400);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(strStale)));
    EXPECT_TRUE(QFileInfo::exists(strFolder + "/1.sock"));
}
