// The transport under faults at the wire: connections that close, reset or
// fall silent, answers framed every way a server may frame them, broken
// answers, and the limits. Calls that get no complete answer fail as
// TransportError, an action reaches the server exactly once, and the access
// token never shows.
#include "services/auth_service.h"
#include "services/backend.h"
#include "services/backend_requests.h"
#include "support/await_task.h"
#include "support/connect_proxy.h"
#include "support/error_class.h"
#include "support/test_https_server.h"
#include "util/json_writer.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>

Q_DECLARE_METATYPE(HttpRequest)
Q_DECLARE_METATYPE(ScriptedResponse)
Q_DECLARE_METATYPE(TransportError::Delivery)

namespace {

using Ending = ScriptedResponse::Ending;
using Framing = ScriptedResponse::Framing;
using namespace std::chrono_literals;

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

// "ok: " and the body, or the error's class and text.
QString outcomeOf(Backend &backend, const HttpRequest &request) {
    try {
        return QStringLiteral("ok: ") + QString::fromUtf8(awaitTask(backend.send(request)).body);
    } catch (const Error &error) {
        return errorClassName(error) + QStringLiteral(": ") + error.text();
    }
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

HttpRequest samplePatch() {
    JsonObjectWriter body;
    body.add(u"currentPassword", u"a").add(u"newPassword", u"b");
    return authorizedPatchJson(token, "/api/mobile/users/password", body);
}

const QByteArray ok = "HTTP/1.1 200 OK\r\n";

ScriptedResponse withHeader(ScriptedResponse response, QByteArray name, QByteArray value) {
    response.headers.append({std::move(name), std::move(value)});
    return response;
}

// The answer's body in pieces some time apart.
ScriptedResponse inPieces(QByteArray body, int pieces, std::chrono::milliseconds gap) {
    ScriptedResponse response = ScriptedResponse::json(200, std::move(body));
    response.pieces = pieces;
    response.pieceGap = gap;
    return response;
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
        QVERIFY2(
            error.text().startsWith(QLatin1String("Could not reach the backend: TLS handshake failed: ")),
            qPrintable(error.text()));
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
        Backend backend(withShortInactivityLimit(server.backendSettings()));
        const TransportError error = transportErrorOf(backend, samplePost());
        QCOMPARE(error.text(), QStringLiteral("The backend sent nothing for 1 s"));
        QCOMPARE(server.requests().size(), 1);
    }

    void givesUpOnAConnectionThatNeverStartsTls() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        Backend backend(withShortInactivityLimit(TestHttpsServer::backendSettingsFor(silent.serverPort())));
        QCOMPARE(transportErrorOf(backend, sampleGet()).text(),
                 QStringLiteral("The backend sent nothing for 1 s"));
    }

    void reachesABackendByItsHostName() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, "{}"));
        BackendSettings settings = server.backendSettings();
        settings.apiBaseUrl = QStringLiteral("https://localhost:%1").arg(server.port());
        Backend backend(settings);
        QCOMPARE(outcomeOf(backend, sampleGet()), QStringLiteral("ok: {}"));
    }

    void failsWhenNothingListens() {
        Backend backend(TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()));
        const TransportError error = transportErrorOf(backend, sampleGet());
        QVERIFY2(error.text().startsWith(QLatin1String("Could not reach the backend: ")),
                 qPrintable(error.text()));
        verifyTokenAbsent(error);
    }

    void runsLaterCallsOnTheSameBackendAfterAFailure() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::stall());
        server.enqueue(ScriptedResponse::json(200, R"({"ok":true})"));
        Backend backend(withShortInactivityLimit(server.backendSettings()));
        transportErrorOf(backend, sampleGet());
        QCOMPARE(awaitTask(backend.send(sampleGet())).body, QByteArray(R"({"ok":true})"));
    }

    // What the server does when a request comes on a connection that carried
    // one before; requests on fresh connections are answered.
    void sendsAnActionExactlyOnceWhateverTheConnectionDoes_data() {
        QTest::addColumn<HttpRequest>("request");
        QTest::addColumn<ScriptedResponse>("onEveryConnection");
        QTest::addColumn<ScriptedResponse>("onAReusedConnection");
        QTest::addColumn<QString>("outcome");
        const ScriptedResponse answer = ScriptedResponse::json(200, "{}");
        const QString cutShort = QStringLiteral(
            "TransportError: The backend closed the connection before its answer was complete");
        const QList<std::pair<const char *, HttpRequest>> actions{{"POST", samplePost()},
                                                                  {"PATCH", samplePatch()}};
        for (const auto &[method, request] : actions) {
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", method, what);
            };
            row("server closes a kept connection on reading")
                << request << answer << ScriptedResponse::closeAfter() << QStringLiteral("ok: {}");
            row("server resets a kept connection on reading")
                << request << answer << ScriptedResponse::closeAfter({}, Ending::Reset)
                << QStringLiteral("ok: {}");
            row("closed after reading") << request << ScriptedResponse::closeAfter() << answer << cutShort;
            row("closed after reading, without TLS close_notify")
                << request << ScriptedResponse::closeAfter({}, Ending::CloseWithoutTlsNotify) << answer
                << cutShort;
            row("reset after reading")
                << request << ScriptedResponse::closeAfter({}, Ending::Reset) << answer << cutShort;
            row("closed in the head")
                << request << ScriptedResponse::closeAfter(ok + "Content-Le") << answer << cutShort;
            row("closed in the body")
                << request << ScriptedResponse::closeAfter(ok + "Content-Length: 100\r\n\r\n{\"a\"") << answer
                << cutShort;
        }
    }
    void sendsAnActionExactlyOnceWhateverTheConnectionDoes() {
        QFETCH(HttpRequest, request);
        QFETCH(ScriptedResponse, onEveryConnection);
        QFETCH(ScriptedResponse, onAReusedConnection);
        QFETCH(QString, outcome);
        TestHttpsServer server;
        server.setHandler([&](const RecordedRequest &received) {
            if (received.method == "GET")
                return ScriptedResponse::json(200, "{}");
            return received.earlierOnConnection > 0 ? onAReusedConnection : onEveryConnection;
        });
        Backend backend(server.backendSettings());
        // A GET first leaves a connection that the action could have reused.
        awaitTask(backend.send(sampleGet()));
        const QString got = outcomeOf(backend, request);
        QVERIFY2(!got.contains(token), qPrintable(got));
        QCOMPARE(got, outcome);
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(server.requests().last().method, request.method);
        QCOMPARE(server.requests().last().earlierOnConnection, 0);
    }

    // A GET is sent again, once, on a fresh connection when the kept one died
    // before any byte of the answer came; never after that.
    void retriesAGetOnlyWhenNoAnswerByteCame_data() {
        QTest::addColumn<ScriptedResponse>("onAReusedConnection");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("requests");
        QTest::newRow("closed on reading") << ScriptedResponse::closeAfter() << QStringLiteral("ok: {}") << 3;
        QTest::newRow("reset on reading")
            << ScriptedResponse::closeAfter({}, Ending::Reset) << QStringLiteral("ok: {}") << 3;
        QTest::newRow("closed in the head")
            << ScriptedResponse::closeAfter(ok + "Content-Le")
            << QStringLiteral(
                   "TransportError: The backend closed the connection before its answer was complete")
            << 2;
    }
    void retriesAGetOnlyWhenNoAnswerByteCame() {
        QFETCH(ScriptedResponse, onAReusedConnection);
        QFETCH(QString, outcome);
        QFETCH(int, requests);
        TestHttpsServer server;
        server.setHandler([&](const RecordedRequest &received) {
            return received.earlierOnConnection > 0 ? onAReusedConnection : ScriptedResponse::json(200, "{}");
        });
        Backend backend(server.backendSettings());
        awaitTask(backend.send(sampleGet()));
        QCOMPARE(outcomeOf(backend, sampleGet()), outcome);
        QCOMPARE(server.requests().size(), requests);
    }

    // A kept connection may hold the token; the next session's calls go on new ones.
    void signingOutClosesTheKeptConnections() {
        TestHttpsServer server;
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
        Backend backend(server.backendSettings());
        AuthService auth(backend);
        awaitTask(backend.send(sampleGet()));
        awaitTask(auth.logout(token));
        awaitTask(backend.send(sampleGet()));
        QList<int> connections;
        for (const RecordedRequest &request : server.requests())
            connections.append(request.connection);
        QCOMPARE(connections, (QList<int>{0, 1, 2}));
    }

    // A GET still running when the connections are closed ends on its own, and
    // its connection is closed after it.
    void closesAConnectionInUseOnceItsCallHasEnded() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, R"({"late":true})").heldBack());
        Backend backend(server.backendSettings());
        QCoro::Task<HttpResponse> running = backend.send(sampleGet());
        QTRY_COMPARE(server.requests().size(), 1);
        backend.closeKeptConnections();
        server.releaseHeld();
        QCOMPARE(awaitTask(std::move(running)).body, QByteArray(R"({"late":true})"));
        server.enqueue(ScriptedResponse::json(200, "{}"));
        awaitTask(backend.send(sampleGet()));
        QCOMPARE(server.requests().last().connection, 1);
    }

    void keepsConnectionsForGetsOnlyAndNeverReusesAnAction() {
        TestHttpsServer server;
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
        Backend backend(server.backendSettings());
        for (const HttpRequest &request :
             {sampleGet(), samplePost(), sampleGet(), samplePatch(), sampleGet()})
            awaitTask(backend.send(request));
        QList<int> connections;
        for (const RecordedRequest &request : server.requests())
            connections.append(request.connection);
        // The GETs share the first connection; each action has one of its own.
        QCOMPARE(connections, (QList<int>{0, 1, 0, 2, 0}));
    }

    void readsEveryWayOfFramingAnAnswer_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        const QByteArray body = R"({"leads":[{"id":"L-1","city":"Pune"},{"id":"L-2","city":"Mysuru"}]})";
        QTest::newRow("content length") << ScriptedResponse::framed(Framing::ContentLength, body);
        QTest::newRow("chunked") << ScriptedResponse::framed(Framing::Chunked, body);
        QTest::newRow("until the connection closes") << ScriptedResponse::framed(Framing::UntilClose, body);
        QTest::newRow("HTTP/1.0") << ScriptedResponse::framed(Framing::Http10UntilClose, body);
        QTest::newRow("gzip") << ScriptedResponse::compressed("gzip", body);
        QTest::newRow("deflate") << ScriptedResponse::compressed("deflate", body);
        QTest::newRow("bare line feeds") << ScriptedResponse::rawBytes(
            "HTTP/1.1 200 OK\nContent-Length: " + QByteArray::number(body.size()) + "\n\n" + body);
        QTest::newRow("a header folded over two lines")
            << ScriptedResponse::rawBytes(ok + "X-Note: first\r\n  second\r\nContent-Length: " +
                                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QTest::newRow("transfer codings over two lines") << ScriptedResponse::rawBytes(
            ok + "Transfer-Encoding: \r\nTransfer-Encoding: chunked\r\n\r\n" +
            QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n");
        QTest::newRow("framing headers in capitals") << ScriptedResponse::rawBytes(
            ok + "TRANSFER-ENCODING: CHUNKED\r\n\r\n" + QByteArray::number(body.size(), 16) + "\r\n" + body +
            "\r\n0\r\n\r\n");
        QTest::newRow("interim answer first")
            << ScriptedResponse::rawBytes("HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: " +
                                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }
    void readsEveryWayOfFramingAnAnswer() {
        QFETCH(ScriptedResponse, answer);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        QCOMPARE(
            outcomeOf(backend, sampleGet()),
            QStringLiteral(R"(ok: {"leads":[{"id":"L-1","city":"Pune"},{"id":"L-2","city":"Mysuru"}]})"));
    }

    void neverTakesABrokenAnswerForAComplete_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("error");
        const QString cutShort =
            QStringLiteral("The backend closed the connection before its answer was complete");
        const QString notHttp = QStringLiteral("The backend's answer is not valid HTTP: ");
        const QString tooLarge =
            QStringLiteral("The backend's answer is larger than the limit of 1000 bytes");
        QTest::newRow("shorter than its length")
            << ScriptedResponse::closeAfter(ok + "Content-Length: 10\r\n\r\n{}") << cutShort;
        QTest::newRow("shorter than its length, without TLS close_notify")
            << ScriptedResponse::closeAfter(ok + "Content-Length: 10\r\n\r\n{}",
                                            Ending::CloseWithoutTlsNotify)
            << cutShort;
        QTest::newRow("chunks cut short")
            << ScriptedResponse::closeAfter(ok + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n") << cutShort;
        QTest::newRow("until close, without TLS close_notify")
            << ScriptedResponse::closeAfter(ok + "Connection: close\r\n\r\n{}", Ending::CloseWithoutTlsNotify)
            << cutShort;
        QTest::newRow("until close, reset")
            << ScriptedResponse::closeAfter(ok + "Connection: close\r\n\r\n{}", Ending::Reset) << cutShort;
        // Fields that libcurl does not take as framing, though a lenient reading
        // of the head would: the answer runs until the connection ends, which
        // here is cut after 13 bytes without TLS close_notify.
        const QList<std::pair<const char *, QByteArray>> oddFraming{
            {"length with a blank before the colon", "Content-Length : 40\r\n"},
            {"chunks with a blank before the colon", "Transfer-Encoding : chunked\r\n"},
            {"length folded into the field before", "X-Note: a\r\n Content-Length: 40\r\n"},
            {"chunks folded into the field before", "X-Note: a\r\n Transfer-Encoding: chunked\r\n"}};
        for (const auto &[what, fields] : oddFraming)
            QTest::addRow("%s, cut without TLS close_notify", what)
                << ScriptedResponse::closeAfter(ok + fields + "\r\n" + "{\"leads\":[{\"i",
                                                Ending::CloseWithoutTlsNotify)
                << cutShort;
        QTest::newRow("two different lengths")
            << ScriptedResponse::rawBytes(ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x")
            << notHttp;
        QTest::newRow("not HTTP") << ScriptedResponse::closeAfter("SSH-2.0-OpenSSH\r\n\r\n") << notHttp;
        QTest::newRow("broken gzip") << withHeader(ScriptedResponse::json(200, "not gzip at all"),
                                                   "Content-Encoding", "gzip")
                                     << notHttp;
        QTest::newRow("announced length over the limit")
            << ScriptedResponse::json(200, QByteArray(1001, ' ')) << tooLarge;
        QTest::newRow("chunks over the limit")
            << ScriptedResponse::framed(Framing::Chunked, QByteArray(1001, ' ')) << tooLarge;
        QTest::newRow("until close over the limit")
            << ScriptedResponse::framed(Framing::UntilClose, QByteArray(1001, ' ')) << tooLarge;
        QTest::newRow("gzip decoding to over the limit")
            << ScriptedResponse::compressed("gzip", QByteArray(100'000, ' ')) << tooLarge;
    }
    void neverTakesABrokenAnswerForAComplete() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, error);
        TestHttpsServer server;
        server.enqueue(answer);
        BackendSettings settings = server.backendSettings();
        settings.answerSizeLimit = 1000;
        Backend backend(settings);
        const QString got = outcomeOf(backend, sampleGet());
        QVERIFY2(got.startsWith(QStringLiteral("TransportError: ") + error), qPrintable(got));
        QVERIFY2(!got.contains(token), qPrintable(got));
    }

    // One limit at a time is made short; the other stays as long as in production.
    void holdsAnAnswerToTheTimeLimits_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("shortDeadline"); // else a short inactivity limit
        QTest::addColumn<QString>("outcome");
        QTest::newRow("slow pieces, each gap under the inactivity limit")
            << inPieces(R"({"leads":[]})", 4, 400ms) << false << QStringLiteral(R"(ok: {"leads":[]})");
        QTest::newRow("one gap over the inactivity limit")
            << inPieces(R"({"leads":[]})", 2, 1500ms) << false
            << QStringLiteral("TransportError: The backend sent nothing for 1 s");
        QTest::newRow("trickling past the deadline")
            << inPieces(QByteArray(38, ' ') + "{}", 20, 200ms) << true
            << QStringLiteral("TransportError: The backend did not finish its answer within 2 s");
    }
    void holdsAnAnswerToTheTimeLimits() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, shortDeadline);
        QFETCH(QString, outcome);
        TestHttpsServer server;
        server.enqueue(answer);
        BackendSettings settings = server.backendSettings();
        if (shortDeadline)
            settings.callDeadline = 2s;
        else
            settings = withShortInactivityLimit(settings);
        Backend backend(settings);
        QCOMPARE(outcomeOf(backend, sampleGet()), outcome);
    }

    void takesAnAnswerOfExactlyTheSizeLimit_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::newRow("content length") << ScriptedResponse::json(200, QByteArray(1000, ' '));
        QTest::newRow("gzip") << ScriptedResponse::compressed("gzip", QByteArray(1000, ' '));
    }
    void takesAnAnswerOfExactlyTheSizeLimit() {
        QFETCH(ScriptedResponse, answer);
        TestHttpsServer server;
        server.enqueue(answer);
        BackendSettings settings = server.backendSettings();
        settings.answerSizeLimit = 1000;
        Backend backend(settings);
        QCOMPARE(awaitTask(backend.send(sampleGet())).body.size(), 1000);
    }

    void reachesTheBackendThroughTheProxyTheEnvironmentNames_data() {
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<int>("tunnels");
        QTest::newRow("through the proxy") << QByteArray() << 1;
        QTest::newRow("no_proxy names the backend") << QByteArray("127.0.0.1") << 0;
    }
    void reachesTheBackendThroughTheProxyTheEnvironmentNames() {
        QFETCH(QByteArray, noProxy);
        QFETCH(int, tunnels);
        ConnectProxy proxy;
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, "{}"));
        qputenv("https_proxy", proxy.url().toLatin1());
        qputenv("no_proxy", noProxy);
        const auto restore = qScopeGuard([] {
            qunsetenv("https_proxy");
            qunsetenv("no_proxy");
        });
        Backend backend(server.backendSettings());
        QCOMPARE(outcomeOf(backend, samplePost()), QStringLiteral("ok: {}"));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().header("Authorization"), "Bearer " + token.toUtf8());
        QCOMPARE(proxy.connectHeads().size(), tunnels);
        for (const QByteArray &head : proxy.connectHeads()) {
            const QByteArray requestLine =
                "CONNECT 127.0.0.1:" + QByteArray::number(server.port()) + " HTTP/1.1\r\n";
            QVERIFY2(head.startsWith(requestLine), head.constData());
            QVERIFY2(!head.contains(token.toUtf8()) && !head.contains("Authorization"), head.constData());
        }
    }

    void followsNoRedirect_data() {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("to http") << QStringLiteral("http");
        QTest::newRow("to https") << QStringLiteral("https");
    }
    void followsNoRedirect() {
        QFETCH(QString, scheme);
        QTcpServer elsewhere;
        QVERIFY(elsewhere.listen(QHostAddress::LocalHost, 0));
        TestHttpsServer server;
        const QString location =
            QStringLiteral("%1://127.0.0.1:%2/steal").arg(scheme).arg(elsewhere.serverPort());
        server.enqueue(
            withHeader(ScriptedResponse::json(302, R"({"error":"Moved"})"), "Location", location.toLatin1()));
        Backend backend(server.backendSettings());
        QCOMPARE(awaitTask(backend.send(sampleGet())).status, 302);
        QCoreApplication::processEvents();
        QVERIFY(!elsewhere.hasPendingConnections());
        QCOMPARE(server.requests().size(), 1);
    }

    // Whether the backend may hold a request that got no complete answer: not when
    // no connection was made, TLS failed or less than the whole body was written;
    // it may once the whole request went out, whatever became of the answer.
    void tellsWhetherTheRequestLeft_data() {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<TransportError::Delivery>("delivery");
        const auto notSent = TransportError::Delivery::NotSent;
        const auto maybe = TransportError::Delivery::MaybeReceived;
        const ScriptedResponse answer = ScriptedResponse::json(200, "{}");
        QTest::newRow("nothing listens") << "closed port" << answer << 0 << notSent;
        QTest::newRow("no TLS, only silence") << "silent" << answer << 0 << notSent;
        QTest::newRow("refused certificate") << "untrusted" << answer << 0 << notSent;
        QTest::newRow("reset before the body was written")
            << "resets on heads" << answer << (32 << 20) << notSent;
        QTest::newRow("reset after reading")
            << "test server" << ScriptedResponse::closeAfter({}, Ending::Reset) << 0 << maybe;
        QTest::newRow("closed after reading")
            << "test server" << ScriptedResponse::closeAfter() << 0 << maybe;
        QTest::newRow("closed in the body")
            << "test server" << ScriptedResponse::closeAfter(ok + "Content-Length: 100\r\n\r\n{") << 0
            << maybe;
        QTest::newRow("silent after reading") << "test server" << ScriptedResponse::stall() << 0 << maybe;
        QTest::newRow("a long body read, then reset")
            << "test server" << ScriptedResponse::closeAfter({}, Ending::Reset) << (4 << 20) << maybe;
    }
    void tellsWhetherTheRequestLeft() {
        QFETCH(QString, backend);
        QFETCH(ScriptedResponse, answer);
        QFETCH(int, bodyBytes);
        QFETCH(TransportError::Delivery, delivery);
        TestHttpsServer server(backend == u"untrusted" ? TestHttpsServer::Certificate::Untrusted
                                                       : TestHttpsServer::Certificate::Trusted);
        server.enqueue(answer);
        if (backend == u"resets on heads")
            server.resetOnRequestHeads();
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        const quint16 port = backend == u"closed port" ? TestHttpsServer::closedPort()
                             : backend == u"silent"    ? silent.serverPort()
                                                       : server.port();
        Backend transport(withShortInactivityLimit(TestHttpsServer::backendSettingsFor(port)));
        HttpRequest request = samplePost();
        if (bodyBytes > 0)
            request.body = QByteArray(bodyBytes, ' ');
        const TransportError error = transportErrorOf(transport, request);
        QCOMPARE(error.delivery(), delivery);
        QCOMPARE(server.requests().size(), delivery == TransportError::Delivery::NotSent ? 0 : 1);
    }
};

QTEST_GUILESS_MAIN(TestBackendTransport)
#include "tst_backend_transport.moc"
