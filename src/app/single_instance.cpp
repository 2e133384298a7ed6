#include "app/single_instance.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <utility>

namespace {

const QByteArray activateRequest = "activate\n";
// Local sockets answer at once; these only bound a peer that hangs.
constexpr int socketWaitMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {}

QString SingleInstance::defaultSocketPath() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/tolvane-telecaller.socket");
}

bool SingleInstance::claim() {
    // The usual start: nobody listens and nothing was left behind, so the name is
    // free and binding it is the claim, with nothing written to disk.
    if (listen())
        return true;
    // Someone listens, or a program that did not end cleanly left its socket file.
    // Starts that get here at the same moment take turns, so that only one of them
    // takes the name over.
    QLockFile turn(m_socketPath + QStringLiteral(".lock"));
    turn.lock();
    if (askRunningInstance())
        return false;
    QLocalServer::removeServer(m_socketPath);
    // A start that came without taking turns may have bound the name since; should
    // listening fail otherwise, this start still runs and only later starts go
    // unnoticed.
    return listen() || !askRunningInstance();
}

bool SingleInstance::askRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(socketWaitMs))
        return false;
    socket.write(activateRequest);
    socket.waitForBytesWritten(socketWaitMs);
    socket.disconnectFromServer();
    return true;
}

// Binding fails while the socket file exists. (With socket options Qt would bind
// elsewhere and move the file into place over any other, so the owner-only access
// is given by hand afterwards; the runtime directory is the user's alone anyway.)
bool SingleInstance::listen() {
    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    }
    if (!m_server->listen(m_socketPath))
        return false;
    QFile::setPermissions(m_socketPath, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

void SingleInstance::readRequest() {
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(*socket); });
        answer(*socket);
    }
}

void SingleInstance::answer(QLocalSocket &socket) {
    if (!socket.canReadLine())
        return;
    if (socket.readLine() == activateRequest)
        Q_EMIT activationRequested();
    socket.disconnectFromServer();
}
