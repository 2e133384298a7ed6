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
};

QTEST_GUILESS_MAIN(TestTransportModule)
#include "tst_transport_module.moc"
