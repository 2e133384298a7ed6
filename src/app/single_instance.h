#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// One running program per user. The first start listens on a local socket in
// the user's runtime directory; a later start finds it there, asks it to bring
// its window to the front and ends, so that no second session is opened.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `socketPath`: where the running instance listens; for the program,
    // defaultSocketPath().
    explicit SingleInstance(QString socketPath, QObject *parent = nullptr);

    // True when this is the one instance, from now on listening for later
    // starts. False when another instance answered: it has been asked to come
    // to the front, and this start should end.
    bool claim();

    static QString defaultSocketPath();

Q_SIGNALS:
    // A later start asked for the window.
    void activationRequested();

private:
    bool askRunningInstance();
    bool listen();
    void readRequest();
    void answer(QLocalSocket &socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
