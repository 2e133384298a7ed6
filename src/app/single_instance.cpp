#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder (not a link to one) of this user's that nobody else may enter.
bool isOwnPrivateFolder(const QString &path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

QString ownFallbackFolder() {
    const QString path = QDir::tempPath() + QStringLiteral("/tolvane-telecaller-%1").arg(getuid());
    // Made for the user alone; a folder already there must prove to be hers.
    mkdir(QFile::encodeName(path).constData(), 0700);
    if (!isOwnPrivateFolder(path)) {
        qWarning("Tolvane Telecaller Desktop: no usable runtime folder (XDG_RUNTIME_DIR), and %s is not "
                 "a folder of this user's alone; running without the single-instance claim.",
                 qPrintable(path));
        return {};
    }
    qWarning("Tolvane Telecaller Desktop: no usable runtime folder (XDG_RUNTIME_DIR); using %s instead.",
             qPrintable(path));
    return path;
}

// Where the program keeps what lasts one run (the claim and its socket): the
// user's runtime folder. Where the desktop gives none that can be used (no
// XDG_RUNTIME_DIR, or one that is not the user's alone, and Qt's own stand-in
// taken too), a folder of the program's own in the temporary folder, made for the
// user alone and checked to be hers, so that no other user can plant a socket or
// a lock there; the change is said on standard error. Empty when that folder
// cannot be used either.
QString runtimeFolder() {
    const QString desktops = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return desktops.isEmpty() ? ownFallbackFolder() : desktops;
}

const QByteArray activateRequest = "activate\n";
// Local sockets answer at once; these only bound a peer that hangs.
constexpr int socketWaitMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    delete m_server;
    if (m_lockFd >= 0)
        close(m_lockFd);
}

QString SingleInstance::defaultSocketPath() {
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/tolvane-telecaller.socket");
}

bool SingleInstance::claim() {
    const Lock lock = m_socketPath.isEmpty() ? Lock::Unavailable : takeLock();
    if (lock == Lock::HeldByAnother) {
        // The one running may still be setting up and not listen yet; its window
        // comes to the front on its own then.
        askRunningInstance();
        return false;
    }
    if (lock == Lock::Unavailable) {
        qWarning("Tolvane Telecaller Desktop: running without the single-instance claim.");
        return true;
    }
    if (beforeListening)
        beforeListening();
    listen();
    return true;
}

// A lock of the system's on an open file: it lasts as long as this process holds
// the file open and goes with the process however it ends, so nothing is left
// behind to clean up, and nothing is written, let alone synced to disk.
SingleInstance::Lock SingleInstance::takeLock() {
    const QByteArray lockPath = QFile::encodeName(m_socketPath + QStringLiteral(".lock"));
    const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qWarning("Tolvane Telecaller Desktop: cannot open %s: %s", lockPath.constData(), strerror(errno));
        return Lock::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        if (!held)
            qWarning("Tolvane Telecaller Desktop: cannot lock %s: %s", lockPath.constData(), strerror(errno));
        close(fd);
        return held ? Lock::HeldByAnother : Lock::Unavailable;
    }
    m_lockFd = fd;
    return Lock::Taken;
}

void SingleInstance::askRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(socketWaitMs))
        return;
    socket.write(activateRequest);
    socket.waitForBytesWritten(socketWaitMs);
    socket.disconnectFromServer();
}

// Whoever holds the claim owns the socket's name, so a socket file found there
// is one a program that did not end cleanly left behind. Should listening fail,
// this start still runs, and only later starts go unnoticed. (With socket options
// Qt would bind elsewhere and move the file into place, so the owner-only access
// is given by hand afterwards; the folder is the user's alone anyway.)
void SingleInstance::listen() {
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    if (m_server->listen(m_socketPath))
        QFile::setPermissions(m_socketPath, QFile::ReadOwner | QFile::WriteOwner);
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
