#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QLocalSocket;

// One running program per user. The claim is a lock on a file beside the socket,
// held for the whole run, so that no later start can take the place of the one
// running, not even one that comes while it is still setting up. The socket only
// carries a later start's request: it finds the running program there, asks it to
// bring its window to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath`: where the running instance listens, for the program
    // defaultSocketPath(); the lock is the same path with ".lock" added.
    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);
    // Stops listening before the claim is given up, so that the socket file
    // removed is never another instance's.
    ~SingleInstance() override;

    // True when this is the one instance, from now on listening for later starts
    // (also when the claim cannot be made at all: the program then runs without
    // it, and says so on standard error). False when another instance holds the
    // claim: it has been asked to come to the front, and this start should end.
    bool claim();

    // In the user's runtime folder, or, where the desktop gives none that can be
    // used, in a folder of the program's own that only the user can enter (said on
    // standard error). Empty when neither can be used.
    static QString defaultSocketPath();

    // Runs after the claim is taken and before listening begins; tests start
    // another instance in that moment.
    std::function<void()> beforeListening;

Q_SIGNALS:
    // A later start asked for the window.
    void activationRequested();

private:
    enum class Lock { Taken, HeldByAnother, Unavailable };

    Lock takeLock();
    void askRunningInstance();
    void listen();
    void readRequest();
    void answer(QLocalSocket &socket);

    QString m_socketPath;
    // The open lock file, -1 while no claim is held.
    int m_lockFd = -1;
    QLocalServer *m_server = nullptr;
};
