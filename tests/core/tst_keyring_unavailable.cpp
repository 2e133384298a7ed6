#include "providers/auth_provider.h"
#include "services/backend.h"
#include "services/storage_service.h"
#include "support/await_task.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"
#include "util/error.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

// Runs with no reachable session bus, so no keyring: the program must fail
// clearly and at once (long before the two minutes it waits for a locked
// keyring), and never fall back to storing the token in the clear.
class TestKeyringUnavailable : public QObject {
    Q_OBJECT

    StorageService storage;
    Backend backend{TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort())};
    AuthService authService{backend};

    static bool anyFileUnderHomeContains(const QByteArray &needle) {
        QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void savingTheTokenFailsClearlyAndWritesNothing() {
        const QByteArray token = "secret-token-4711";
        try {
            awaitTask(storage.saveAccessToken(QString::fromLatin1(token)));
            QFAIL("saving the token should fail without a keyring");
        } catch (const StorageError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("keyring")), qPrintable(error.text()));
            QVERIFY(!error.text().contains(QString::fromLatin1(token)));
        }
        QVERIFY(!anyFileUnderHomeContains(token));
    }

    // Signed out for this run; the stored record stays for a start that finds the keyring.
    void startingWithAStoredUserButNoKeyringStartsSignedOut() {
        awaitTask(storage.saveUser(telecallerUser()));
        AuthProvider auth(storage, authService);
        QSignalSpy notifications(&auth, &AuthProvider::changed);
        QVERIFY_THROWS_EXCEPTION(StorageError, awaitTask(auth.init()));
        QVERIFY(!auth.isAuthenticated());
        QCOMPARE(awaitTask(storage.getUser()), telecallerUser());
        QCOMPARE(notifications.count(), 2);
    }
};

int main(int argc, char *argv[]) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tolvane-test-bus");
    QCoreApplication app(argc, argv);
    TestKeyringUnavailable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyring_unavailable.moc"
