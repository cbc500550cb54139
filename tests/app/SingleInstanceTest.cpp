#include "app/InstanceClient.h"
#include "app/InstanceFolder.h"
#include "app/InstanceProtocol.h"
#include "app/InstanceServer.h"

#include "GuiTestApplication.h"
#include "TempDir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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

namespace {
// A socket connected to the server at `strSocket`, as another copy would connect; -1 when
// nobody takes the connection.
int ConnectTo(const QString& strSocket) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", strSocket.toLocal8Bit().constData());
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Asks the server in this process, as another copy would, pumping this thread's events while
// the answer is owed. Empty when no socket takes the question or no answer comes.
// `bEndSending` closes the asking side's sending half once the question is out.
QByteArray AskInProcess(const QString& strSocket, const QString& strPath,
                        bool bEndSending = false) {
    const int fd = ConnectTo(strSocket);
    if (fd < 0) {
        return {};
    }
    // The answer is read while this thread pumps the server's events.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    QByteArray answer;
    const QByteArray question = InstanceProtocol::MakeQuestion(strPath);
    if (write(fd, question.constData(), static_cast<size_t>(question.size())) == question.size()) {
        if (bEndSending) {
            shutdown(fd, SHUT_WR);
        }
        QElapsedTimer timer;
        timer.start();
        while (!answer.endsWith('\n') && timer.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            char buffer[8];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n > 0) {
                answer.append(buffer, n);
            }
        }
    }
    close(fd);
    return answer;
}

// Takes every free file handle of this process for one scope.
class ScopedHandleExhaustion {
public:
    ScopedHandleExhaustion() {
        getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = 256;
        setrlimit(RLIMIT_NOFILE, &limit);
        for (int fd; (fd = dup(0)) >= 0;) {
            m_lstHeld.push_back(fd);
        }
    }
    ~ScopedHandleExhaustion() {
        for (const int fd : m_lstHeld) {
            close(fd);
        }
        setrlimit(RLIMIT_NOFILE, &m_old);
    }
    ScopedHandleExhaustion(const ScopedHandleExhaustion&) = delete;
    ScopedHandleExhaustion& operator=(const ScopedHandleExhaustion&) = delete;

private:
    rlimit m_old{};
    std::vector<int> m_lstHeld;
};
// An instance server of this process, listening in a fresh instance folder and answering
// yes for the files `fnShowsFile` accepts.
struct ListeningServer {
    explicit ListeningServer(InstanceServer::ShowsFile fnShowsFile)
        : server(std::move(fnShowsFile), [] {}) {}
    bool Listen() { return InstanceFolder::Prepare(strFolder) && server.Listen(strFolder); }

    TempDir dir;
    const QString strFolder = QPath(dir.Path() / "Orvane32Class");
    InstanceServer server;
};

bool IsShownFile(const QString& strPath) {
    return strPath == "/data/shown.rtf";
}
} // namespace

// A copy may close its sending half right after the question; it is answered all the same,
// and one that ends before asking in full is let go.
TEST(SingleInstanceTest, AQuestionWhoseSenderStopsSendingIsAnswered) {
    EnsureApplication();
    ListeningServer listening(IsShownFile);
    ASSERT_TRUE(listening.Listen());
    InstanceServer& server = listening.server;
    EXPECT_EQ(AskInProcess(server.SocketPath(), "/data/shown.rtf", true), "1\n");
    EXPECT_EQ(AskInProcess(server.SocketPath(), "/data/other.rtf", true), "0\n");

    const int fd = ConnectTo(server.SocketPath());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "Orvane32Open", 12), 12);
    shutdown(fd, SHUT_WR);
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(server.OpenQuestionCount(), 0);
    close(fd);
}

// A connection that cannot be taken for lack of file handles does not end the answering:
// once handles are free again, the hand-over works.
TEST(SingleInstanceTest, AnswersAgainAfterRunningOutOfFileHandles) {
    EnsureApplication();
    ListeningServer listening(IsShownFile);
    ASSERT_TRUE(listening.Listen());
    InstanceServer& server = listening.server;
    ASSERT_EQ(AskInProcess(server.SocketPath(), "/data/shown.rtf"), "1\n");

    const int waiting = ConnectTo(server.SocketPath());
    ASSERT_GE(waiting, 0);
    {
        ScopedHandleExhaustion exhausted;
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    close(waiting);

    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    while (answer.isEmpty() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        answer = AskInProcess(server.SocketPath(), "/data/shown.rtf");
    }
    EXPECT_EQ(answer, "1\n");
}

// Copies that connect and never ask are dropped, oldest first, beyond a few: a flood of them
// cannot take every file handle.
TEST(SingleInstanceTest, SilentConnectionsAreBounded) {
    EnsureApplication();
    ListeningServer listening([](const QString&) { return true; });
    ASSERT_TRUE(listening.Listen());
    InstanceServer& server = listening.server;
    std::vector<int> lstSilent;
    for (int i = 0; i < 3 * InstanceServer::kMaxOpenQuestions; ++i) {
        const int fd = ConnectTo(server.SocketPath());
        ASSERT_GE(fd, 0);
        lstSilent.push_back(fd);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_LE(server.OpenQuestionCount(), InstanceServer::kMaxOpenQuestions);
    }
    EXPECT_EQ(AskInProcess(server.SocketPath(), "/any"), "1\n");
    for (const int fd : lstSilent) {
        close(fd);
    }
}
