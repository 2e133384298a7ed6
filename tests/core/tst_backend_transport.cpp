// Calls that get no complete answer fail as TransportError, send nothing they
// should not, and never show the access token.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/test_https_server.h"
#include "util/json_writer.h"

#include <QTcpServer>
#include <QTest>

Q_DECLARE_METATYPE(HttpRequest)

namespace {

const QString token = QStringLiteral("secret-token-4711");

QStringList loggedMessages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message) {
    loggedMessages.append(message);
}

// The TransportError the call fails with; any other outcome fails the test.
TransportError transportErrorOf(Backend &backend, const HttpRequest &request) {
    try {
        awaitTask(backend.send(request));
    } catch (const TransportError &error) {
        return error;
    } catch (const Error &error) {
        const QString got = errorClassName(error) + QStringLiteral(": ") + error.text();
        throw std::runtime_error("expected a TransportError, got " + got.toStdString());
    }
    throw std::runtime_error("expected a TransportError, but the call succeeded");
}

void verifyTokenAbsent(const Error &error) {
    QVERIFY2(!error.text().contains(token), qPrintable(error.text()));
    QVERIFY(!QByteArray(error.what()).contains(token.toUtf8()));
}

HttpRequest sampleGet() {
    return authorizedGet(token, "/api/mobile/leads/my-leads");
}

HttpRequest samplePost() {
    JsonObjectWriter body;
    body.add(u"leadId", u"L-1").add(u"reason", u"busy");
    return authorizedPostJson(token, "/api/mobile/leads/actions/mark-lost", body);
}

} // namespace

class TestBackendTransport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(recordMessage); }

    void cleanup() {
        for (const QString &message : std::as_const(loggedMessages))
            QVERIFY2(!message.contains(token), qPrintable(message));
        loggedMessages.clear();
    }

    void refusesEveryUntrustworthyCertificateBeforeSendingAnything_data() {
        QTest::addColumn<TestHttpsServer::Certificate>("certificate");
        QTest::addColumn<QString>("reason");
        QTest::newRow("self-signed") << TestHttpsServer::Certificate::Untrusted
                                     << QStringLiteral("self-signed");
        QTest::newRow("expired") << TestHttpsServer::Certificate::Expired << QStringLiteral("expired");
        QTest::newRow("wrong host") << TestHttpsServer::Certificate::WrongHost << QStringLiteral("host name");
    }
    void refusesEveryUntrustworthyCertificateBeforeSendingAnything() {
        QFETCH(TestHttpsServer::Certificate, certificate);
        QFETCH(QString, reason);
        TestHttpsServer server(certificate);
        server.enqueue(ScriptedResponse::json(200, "{}"));
        Backend backend(server.backendSettings());
        const TransportError error = transportErrorOf(backend, samplePost());
        QVERIFY2(error.text().contains(reason, Qt::CaseInsensitive), qPrintable(error.text()));
        verifyTokenAbsent(error);
        QVERIFY(server.handshakesStarted() > 0);
        QCOMPARE(server.bytesReceived(), 0);
        QVERIFY(server.requests().isEmpty());
    }

    void trustsOnlyTheSystemRootsWithoutTheExtraCa() {
        TestHttpsServer server;
        BackendSettings settings = server.backendSettings();
        settings.extraCaCertificatesFile.clear();
        Backend backend(settings);
        verifyTokenAbsent(transportErrorOf(backend, sampleGet()));
        QCOMPARE(server.bytesReceived(), 0);
    }

    void givesUpOnABackendThatTakesTheRequestAndFallsSilent() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::stall());
        Backend backend(server.backendSettings());
        const TransportError error = transportErrorOf(backend, samplePost());
        QCOMPARE(error.text(), QStringLiteral("The backend sent nothing for 1 s"));
        QCOMPARE(server.requests().size(), 1);
    }

    void givesUpOnAConnectionThatNeverStartsTls() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Backend backend(TestHttpsServer::backendSettingsFor(silent.serverPort()));
        QCOMPARE(transportErrorOf(backend, sampleGet()).text(),
                 QStringLiteral("The backend sent nothing for 1 s"));
    }

    void failsOnAConnectionClosedEarlyAndSendsTheRequestOnlyOnce_data() {
        QTest::addColumn<HttpRequest>("request");
        QTest::addColumn<QByteArray>("bytesBeforeClose");
        QTest::newRow("GET, nothing answered") << sampleGet() << QByteArray();
        QTest::newRow("POST, nothing answered") << samplePost() << QByteArray();
        QTest::newRow("GET, body cut short")
            << sampleGet() << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"leads\":[");
        QTest::newRow("GET, head cut short") << sampleGet() << QByteArray("HTTP/1.1 200 OK\r\nContent-Le");
    }
    void failsOnAConnectionClosedEarlyAndSendsTheRequestOnlyOnce() {
        QFETCH(HttpRequest, request);
        QFETCH(QByteArray, bytesBeforeClose);
        TestHttpsServer server;
        server.setHandler(
            [&](const RecordedRequest &) { return ScriptedResponse::closeAfter(bytesBeforeClose); });
        Backend backend(server.backendSettings());
        verifyTokenAbsent(transportErrorOf(backend, request));
        QCOMPARE(server.requests().size(), 1);
    }

    void failsWhenNothingListens() {
        Backend backend(TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()));
        const TransportError error = transportErrorOf(backend, sampleGet());
        QVERIFY2(error.text().contains(QLatin1String("refused")), qPrintable(error.text()));
        verifyTokenAbsent(error);
    }

    void runsLaterCallsOnTheSameBackendAfterAFailure() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::stall());
        server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
        Backend backend(server.backendSettings());
        transportErrorOf(backend, sampleGet());
        QCOMPARE(awaitTask(backend.send(sampleGet())).body, QByteArray(R"({"ok":true})"));
    }
};

QTEST_GUILESS_MAIN(TestBackendTransport)
#include "tst_backend_transport.moc"
