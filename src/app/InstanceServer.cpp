#include "InstanceServer.h"

#include "InstanceFolder.h"
#include "InstanceProtocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

InstanceServer::InstanceServer(ShowsFile fnShowsFile, BringToFront fnBringToFront, QObject* pParent)
    : QObject(pParent), m_fnShowsFile(std::move(fnShowsFile)),
      m_fnBringToFront(std::move(fnBringToFront)), m_pServer(new QLocalServer(this)),
      m_pRelisten(new QTimer(this)) {
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    m_pRelisten->setInterval(kRelistenIntervalMs);
    connect(m_pRelisten, &QTimer::timeout, this, [this] {
        if (!m_pServer->isListening()) {
            StartListening();
        }
    });
}

InstanceServer::~InstanceServer() {
    m_pServer->close();
    if (!m_strSocketPath.isEmpty()) {
        QFile::remove(m_strSocketPath);
    }
}

bool InstanceServer::Listen(const QString& strFolder) {
    m_strFolder = strFolder;
    if (!StartListening()) {
        return false;
    }
    m_pRelisten->start();
    return true;
}

bool InstanceServer::StartListening() {
    const QString strPath =
        InstanceFolder::SocketPathFor(m_strFolder, QCoreApplication::applicationPid());
    // A socket left under this id by a copy that died is stale by definition.
    QLocalServer::removeServer(strPath);
    if (!m_pServer->listen(strPath)) {
        return false;
    }
    m_strSocketPath = strPath;
    return true;
}

void InstanceServer::OnNewConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        if (!InstanceProtocol::PeerIsSameUser(*pSocket)) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        // A peer that never finishes its question is dropped after the answer time, or
        // sooner when too many such peers wait.
        QTimer::singleShot(InstanceProtocol::kAnswerTimeoutMs * 4, pSocket,
                           [pSocket] { pSocket->abort(); });
        if (static_cast<int>(m_lstOpen.size()) >= kMaxOpenQuestions) {
            QLocalSocket* pOldest = m_lstOpen.front();
            Forget(pOldest);
            pOldest->abort();
            pOldest->deleteLater();
        }
        m_lstOpen.push_back(pSocket);
        connect(pSocket, &QLocalSocket::disconnected, this, [this, pSocket] { Forget(pSocket); });
        connect(pSocket, &QObject::destroyed, this, [this, pSocket] { Forget(pSocket); });
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { OnReadyRead(pSocket); });
        if (pSocket->bytesAvailable() > 0) {
            OnReadyRead(pSocket);
        }
    }
}

void InstanceServer::Forget(QLocalSocket* pSocket) {
    std::erase(m_lstOpen, pSocket);
}

void InstanceServer::OnReadyRead(QLocalSocket* pSocket) {
    QByteArray buffered = pSocket->property("question").toByteArray();
    buffered += pSocket->readAll();
    QString strPath;
    bool bMalformed = false;
    if (!InstanceProtocol::ParseQuestion(buffered, strPath, bMalformed)) {
        if (bMalformed) {
            pSocket->abort();
        } else {
            pSocket->setProperty("question", buffered);
        }
        return;
    }
    const bool bShows = m_fnShowsFile && m_fnShowsFile(strPath);
    Forget(pSocket);
    pSocket->write(bShows ? "1\n" : "0\n");
    pSocket->flush();
    pSocket->disconnectFromServer();
    // The asking copy cannot raise another program's window; the copy that answers does.
    if (bShows && m_fnBringToFront) {
        m_fnBringToFront();
    }
}
