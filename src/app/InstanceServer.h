#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// The answering side of the single-instance question: a socket in the instance folder that
// tells another copy of this user whether the active document shows a given file.
class InstanceServer final : public QObject {
    Q_OBJECT
public:
    using ShowsFile = std::function<bool(const QString& strFullPath)>;
    using BringToFront = std::function<void()>;

    InstanceServer(ShowsFile fnShowsFile, BringToFront fnBringToFront, QObject* pParent = nullptr);
    ~InstanceServer() override;
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Listens in the folder (prepared by the caller) under this process's id.
    bool Listen(const QString& strFolder);
    QString SocketPath() const { return m_strSocketPath; }

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* pSocket);

    ShowsFile m_fnShowsFile;
    BringToFront m_fnBringToFront;
    QLocalServer* m_pServer;
    QString m_strSocketPath;
};
