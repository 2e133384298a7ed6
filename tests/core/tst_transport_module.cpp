// libcurl comes with the transport module at the first backend call, not with
// the program: the sign-in screen is drawn without it.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/transport_module.h"
#include "support/await_task.h"
#include "support/loaded_libraries.h"
#include "support/test_https_server.h"

#include <QFileInfo>
#include <QTest>

class TestTransportModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsLibcurlAtTheFirstCallThatGoesOut() {
        const QString libcurl = QStringLiteral("/libcurl.so");
        const QString token = QStringLiteral("token");
        QVERIFY(QFileInfo::exists(transportModule::path()));
        QVERIFY(!isLoaded(libcurl));

        // A call that cannot go out loads nothing.
        BackendSettings noAddress;
        noAddress.apiBaseUrl.clear();
        Backend unconfigured(noAddress);
        QVERIFY_THROWS_EXCEPTION(ConfigurationError,
                                 awaitTask(unconfigured.send(authorizedGet(token, "/x"))));
        QVERIFY(!isLoaded(libcurl));

        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, "{}"));
        server.enqueue(ScriptedResponse::json(200, "{}"));
        Backend backend(server.backendSettings());
        QVERIFY(!isLoaded(libcurl));
        QCOMPARE(awaitTask(backend.send(authorizedGet(token, "/x"))).status, 200);
        QVERIFY(isLoaded(libcurl));
        QVERIFY(isLoaded(QFileInfo(transportModule::path()).fileName()));

        // A second backend finds the module loaded.
        Backend second(server.backendSettings());
        QCOMPARE(awaitTask(second.send(authorizedGet(token, "/x"))).status, 200);
        QCOMPARE(transportModule::callsInFlight(), std::size_t{0});
    }

    // A module built for another interface is refused as it is loaded, with the
    // reason, rather than failing at its first call.
    void refusesAModuleThatDoesNotFit_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        const QString noVersion =
            QStringLiteral(" does not serve version %1 of the program's module interface")
                .arg(TOLVANE_TRANSPORT_ABI_VERSION);
        const QString otherVersion = QStringLiteral(TOLVANE_UNFIT_MODULE_OTHER_VERSION);
        const QString anyVersion = QStringLiteral(TOLVANE_UNFIT_MODULE_ANY_VERSION);
        const QString noEntry = QStringLiteral(TOLVANE_UNFIT_MODULE_NO_ENTRY);
        QTest::newRow("no entry point")
            << noEntry << noEntry + QStringLiteral(" has no entry point named " TOLVANE_TRANSPORT_ENTRY_NAME);
        QTest::newRow("another version only") << otherVersion << otherVersion + noVersion;
        QTest::newRow("a table of another version") << anyVersion << anyVersion + noVersion;
    }
    void refusesAModuleThatDoesNotFit() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QVERIFY(QFileInfo::exists(file));
        try {
            transportModule::loadTable(file);
            QFAIL("The module was taken");
        } catch (const ConfigurationError &error) {
            const QString text = QStringLiteral("The program's network module could not be loaded: ");
            QVERIFY2(error.message().startsWith(text) && error.message().contains(reason),
                     qPrintable(error.message()));
        }
        QVERIFY(!isLoaded(file));
    }
};

QTEST_GUILESS_MAIN(TestTransportModule)
#include "tst_transport_module.moc"
