// One running program per user: a later start finds the first and asks for its window.
#include "app/single_instance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); }

    void aLaterStartAsksTheRunningOneForItsWindow() {
        SingleInstance running(socketPath());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        QVERIFY(running.claim());
        SingleInstance later(socketPath());
        QVERIFY(!later.claim());
        QTRY_COMPARE(asked.size(), 1);
        SingleInstance another(socketPath());
        QVERIFY(!another.claim());
        QTRY_COMPARE(asked.size(), 2);
    }

    void startsAfterTheRunningOneEnded() {
        {
            SingleInstance ended(socketPath());
            QVERIFY(ended.claim());
        }
        SingleInstance next(socketPath());
        QVERIFY(next.claim());
        SingleInstance later(socketPath());
        QVERIFY(!later.claim());
    }

    // A program that did not end cleanly leaves its socket file behind.
    void startsOverASocketFileLeftBehind() {
        QFile leftBehind(socketPath());
        QVERIFY(leftBehind.open(QIODevice::WriteOnly));
        leftBehind.close();
        SingleInstance next(socketPath());
        QSignalSpy asked(&next, &SingleInstance::activationRequested);
        QVERIFY(next.claim());
        SingleInstance later(socketPath());
        QVERIFY(!later.claim());
        QTRY_COMPARE(asked.size(), 1);
    }

    // Only the user may connect: nobody else may raise the window or fill the socket.
    void theSocketIsTheUsersAlone() {
        SingleInstance running(socketPath());
        QVERIFY(running.claim());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(socketPath()) & others, QFile::Permissions());
    }

    // Whoever connects without the request (another program, a port scan) is ignored.
    void otherTalkOnTheSocketIsIgnored() {
        SingleInstance running(socketPath());
        QSignalSpy asked(&running, &SingleInstance::activationRequested);
        QVERIFY(running.claim());
        QLocalSocket stranger;
        stranger.connectToServer(socketPath());
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write("hello\n");
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(asked.size(), 0);
    }

private:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("instance.socket")); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
