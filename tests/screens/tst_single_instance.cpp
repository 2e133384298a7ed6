// One running program per user: a later start finds the first and asks for its window,
// the first holds its claim for its whole run, and without a usable runtime folder
// the claim moves to a folder of the program's own.
#include "app/single_instance.h"
#include "support/scoped_environment.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What happens to the first start while a second one runs.
enum class Moment { WhileTheFirstSetsUp, AfterTheFirstsSocketFileWasRemoved };

// How the program's own runtime folder is found.
enum class FallbackFolder { Missing, Private, OpenToOthers, ALinkToAPrivateOne, AnotherUsers };

} // namespace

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

    // A second start in the moment between the first one's claim and its listening,
    // or after its socket file is gone, ends; the first runs on, and its socket
    // file stays: the next start still reaches it.
    void theFirstStartHoldsItsClaimForItsWholeRun_data() {
        QTest::addColumn<Moment>("moment");
        QTest::newRow("while the first sets up") << Moment::WhileTheFirstSetsUp;
        QTest::newRow("after the first's socket file was removed")
            << Moment::AfterTheFirstsSocketFileWasRemoved;
    }
    void theFirstStartHoldsItsClaimForItsWholeRun() {
        QFETCH(Moment, moment);
        SingleInstance first(socketPath());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        std::optional<bool> secondClaimed;
        auto startASecond = [&] {
            SingleInstance second(socketPath());
            secondClaimed = second.claim();
        };
        if (moment == Moment::WhileTheFirstSetsUp)
            first.beforeListening = startASecond;
        QVERIFY(first.claim());
        if (moment == Moment::AfterTheFirstsSocketFileWasRemoved) {
            QVERIFY(QFile::remove(socketPath()));
            startASecond();
        }
        QCOMPARE(secondClaimed, false);

        if (moment == Moment::WhileTheFirstSetsUp) {
            QVERIFY(QFile::exists(socketPath()));
            SingleInstance third(socketPath());
            QVERIFY(!third.claim());
            QTRY_COMPARE(asked.size(), 1);
        }
    }

    // The program's own folder stands in for a runtime folder that cannot be used
    // (here one open to others, with Qt's stand-in taken too), made for the user
    // alone, and said so; one that is not the user's alone is never used.
    void theRuntimeFolderFallsBackToAPrivateFolderOfOurOwn_data() {
        QTest::addColumn<FallbackFolder>("fallback");
        QTest::addColumn<bool>("used");
        QTest::newRow("missing, so made") << FallbackFolder::Missing << true;
        QTest::newRow("already there, private") << FallbackFolder::Private << true;
        QTest::newRow("open to others") << FallbackFolder::OpenToOthers << false;
        QTest::newRow("a link to a private folder") << FallbackFolder::ALinkToAPrivateOne << false;
        QTest::newRow("another user's") << FallbackFolder::AnotherUsers << false;
    }
    void theRuntimeFolderFallsBackToAPrivateFolderOfOurOwn() {
        QFETCH(FallbackFolder, fallback);
        QFETCH(bool, used);
        const QTemporaryDir dir;
        const QString temporary = dir.filePath(QStringLiteral("tmp"));
        const QString openRuntime = dir.filePath(QStringLiteral("runtime"));
        const QString qtsStandIn =
            temporary + QStringLiteral("/runtime-") + QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
        const QString ours = temporary + QStringLiteral("/tolvane-telecaller-%1").arg(getuid());
        for (const QString &folder : {temporary, openRuntime, qtsStandIn})
            QVERIFY(QDir().mkpath(folder));
        chmod(QFile::encodeName(openRuntime).constData(), 0755);
        chmod(QFile::encodeName(qtsStandIn).constData(), 0755);
        switch (fallback) {
        case FallbackFolder::Missing:
            break;
        case FallbackFolder::Private:
            QCOMPARE(mkdir(QFile::encodeName(ours).constData(), 0700), 0);
            break;
        case FallbackFolder::OpenToOthers:
            QCOMPARE(mkdir(QFile::encodeName(ours).constData(), 0700), 0);
            chmod(QFile::encodeName(ours).constData(), 0755);
            break;
        case FallbackFolder::ALinkToAPrivateOne:
            QCOMPARE(mkdir(QFile::encodeName(dir.filePath("elsewhere")).constData(), 0700), 0);
            QVERIFY(QFile::link(dir.filePath("elsewhere"), ours));
            break;
        case FallbackFolder::AnotherUsers:
            QCOMPARE(mkdir(QFile::encodeName(ours).constData(), 0700), 0);
            if (chown(QFile::encodeName(ours).constData(), getuid() + 1, getgid()) != 0)
                QSKIP("cannot give a folder to another user here");
            break;
        }
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", QFile::encodeName(openRuntime));
        ScopedEnvironment tmp("TMPDIR", QFile::encodeName(temporary));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("wrong permissions on runtime directory"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("wrong permissions on runtime directory"));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QRegularExpression::escape(
                used
                    ? QStringLiteral("no usable runtime folder (XDG_RUNTIME_DIR); using %1 instead").arg(ours)
                    : QStringLiteral("%1 is not a folder of this user's alone").arg(ours))));

        const QString socket = SingleInstance::defaultSocketPath();

        if (!used) {
            QVERIFY(socket.isEmpty());
            return;
        }
        QCOMPARE(socket, ours + QStringLiteral("/tolvane-telecaller.socket"));
        struct stat status {};
        QCOMPARE(lstat(QFile::encodeName(ours).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0700u);
        SingleInstance running(socket);
        QVERIFY(running.claim());
        SingleInstance later(socket);
        QVERIFY(!later.claim());
    }

private:
    QString socketPath() const { return m_dir.filePath(QStringLiteral("instance.socket")); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
