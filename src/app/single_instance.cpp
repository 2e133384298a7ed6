#include "app/single_instance.h"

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
    // Two starts at the same moment take turns, so that only one of them listens.
    QLockFile turn(m_socketPath + QStringLiteral(".lock"));
    turn.lock();
    if (askRunningInstance())
        return false;
    listen();
    return true;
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

void SingleInstance::listen() {
    // Nobody answered: a socket file still there was left by a program that
    // did not end cleanly.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    // Should listening fail, this start still runs; only later starts go unnoticed.
    m_server->listen(m_socketPath);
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
