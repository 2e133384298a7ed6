// What the backend client puts on the wire, as the test server receives it.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/url_encoding.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/test_https_server.h"
#include "util/json_writer.h"

#include <QTest>

// Sends requests through a real Backend to a local HTTPS test server and compares what the server
// recorded with bytes written out by hand. The tests cover headers and bodies, joining the base
// address with the path, escaping in path and query, connection reuse, and calls that must fail.
// Qt Test runs a slot once per row of its _data partner. A test that sends builds its own server,
// so counts of requests and handshakes start at zero. The metatype declarations let these types be
// data columns read back with QFETCH.
Q_DECLARE_METATYPE(HttpRequest)
Q_DECLARE_METATYPE(HttpHeaders)
Q_DECLARE_METATYPE(QueryParameters)

namespace {

const QString token = QStringLiteral("tok-123");

// Needs a server that has recorded nothing yet, since the count afterwards must be exactly one.
// The answer is queued before the call starts so that it is ready when the request arrives. A
// wrong count throws because QCOMPARE, which does a bare return on failure, cannot be used in a
// function that returns a value.
RecordedRequest sendTo(TestHttpsServer &server, const HttpRequest &request) {
    server.enqueue(ScriptedResponse::json(200, "{}"));
    Backend backend(server.backendSettings());
    awaitTask(backend.send(request));
    if (server.requests().size() != 1)
        throw std::runtime_error("the server did not receive exactly one request");
    return server.requests().first();
}

// The record is returned by value, so it outlives the server, which is destroyed here.
RecordedRequest sendAndRecord(const HttpRequest &request) {
    TestHttpsServer server;
    return sendTo(server, request);
}

// Mixes quotes, URL delimiters, accented letters and an emoji outside the 16-bit range, so damage
// to the encoding on the way shows up. Expected bodies come from this same writer, so the
// comparison checks the transfer and not the JSON escaping itself.
JsonObjectWriter sampleBody() {
    JsonObjectWriter body;
    body.add(u"leadId", u"L/1 ?#").add(u"reason", u"Zoë — ₹ 5000 😀 \"quoted\"");
    return body;
}

} // namespace

class TestBackendWire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix the differences between the kinds of call: only the sign-in POST lacks
    // Authorization, the GET has no Content-Type, and the sign-out POST names JSON without a
    // charset. Content-Type is listed before Authorization because the order is compared too.
    void sendsExactlyTheHeadersAndBodyOfEachKindOfCall_data() {
        QTest::addColumn<HttpRequest>("request");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<HttpHeaders>("headers");
        QTest::addColumn<QByteArray>("body");
        const QByteArray bearer = "Bearer " + token.toUtf8();
        const QByteArray jsonBody = "application/json; charset=utf-8";
        const QByteArray path = "/api/mobile/x";
        QTest::newRow("authorized GET") << authorizedGet(token, path) << QByteArray("GET")
                                        << HttpHeaders{{"Authorization", bearer}} << QByteArray();
        QTest::newRow("sign-in POST") << postJson(path, sampleBody()) << QByteArray("POST")
                                      << HttpHeaders{{"Content-Type", jsonBody}} << sampleBody().bytes();
        QTest::newRow("authorized POST")
            << authorizedPostJson(token, path, sampleBody()) << QByteArray("POST")
            << HttpHeaders{{"Content-Type", jsonBody}, {"Authorization", bearer}} << sampleBody().bytes();
        QTest::newRow("authorized PATCH")
            << authorizedPatchJson(token, path, sampleBody()) << QByteArray("PATCH")
            << HttpHeaders{{"Content-Type", jsonBody}, {"Authorization", bearer}} << sampleBody().bytes();
        QTest::newRow("sign-out POST without body")
            << authorizedPost(token, path) << QByteArray("POST")
            << HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", bearer}} << QByteArray();
    }
    void sendsExactlyTheHeadersAndBodyOfEachKindOfCall() {
        QFETCH(HttpRequest, request);
        QFETCH(QByteArray, method);
        QFETCH(HttpHeaders, headers);
        // An empty byte array here cannot tell a missing body from an empty one, so request.body
        // decides below whether the expectation carries a body at all.
        QFETCH(QByteArray, body);
        TestHttpsServer server;
        const RecordedRequest received = sendTo(server, request);
        // Exactly these headers in this order: only the framing around ours.
        QCOMPARE(received, server.expectedRequest(method, "/api/mobile/x", headers,
                                                  request.body ? std::optional(body) : std::nullopt));
    }

    void putsThePathOfTheBaseAddressFirstWithOneSlashBetween_data() {
        QTest::addColumn<QString>("basePath");
        QTest::addColumn<QByteArray>("target");
        // The explicit QByteArray matters: Qt Test stores a bare string literal as a QString,
        // which would not match the column type.
        QTest::newRow("none") << QString() << QByteArray("/api/mobile/x?a=1");
        QTest::newRow("only a slash") << QStringLiteral("/") << QByteArray("/api/mobile/x?a=1");
        // The escape must arrive as written: %20 may become neither a blank nor %2520.
        QTest::newRow("prefix") << QStringLiteral("/tenant%20one")
                                << QByteArray("/tenant%20one/api/mobile/x?a=1");
        QTest::newRow("prefix ending in a slash")
            << QStringLiteral("/tenant%20one/") << QByteArray("/tenant%20one/api/mobile/x?a=1");
        // All trailing slashes of the base go, not just one: "/a/b//" and "/api/mobile/x" join to
        // "/a/b/api/mobile/x".
        QTest::newRow("two levels, two slashes")
            << QStringLiteral("/a/b//") << QByteArray("/a/b/api/mobile/x?a=1");
    }
    void putsThePathOfTheBaseAddressFirstWithOneSlashBetween() {
        QFETCH(QString, basePath);
        QFETCH(QByteArray, target);
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, "{}"));
        BackendSettings settings = server.backendSettings();
        settings.apiBaseUrl += basePath;
        Backend backend(settings);
        awaitTask(backend.send(authorizedGet(token, "/api/mobile/x", "a=1")));
        QCOMPARE(server.requests().first().target, target);
    }

    void sendsNoCredentialsFromTheBaseAddress() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, "{}"));
        BackendSettings settings = server.backendSettings();
        settings.apiBaseUrl.insert(int(qstrlen("https://")), QStringLiteral("user:pass@"));
        Backend backend(settings);
        awaitTask(backend.send(authorizedGet(token, "/api/mobile/x")));
        // The bearer token must be the only header beyond framing, so user:pass may neither
        // replace it nor add a second one. The extra parentheses keep the commas inside the braces
        // from splitting the macro's arguments.
        QCOMPARE(server.requests().first().headersBeyondFraming(),
                 (HttpHeaders{{"Authorization", "Bearer " + token.toUtf8()}}));
    }

    void refusesLimitsThatAreNotPositive_data() {
        QTest::addColumn<qint64>("deadlineSeconds");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<QString>("setting");
        // Each row breaks one limit and leaves the other usable, so the setting named in the error
        // can only come from the broken one. Zero is the boundary case. The LL suffix gives the
        // literals the qint64 type of the columns, which Qt Test checks when the row is filled.
        QTest::newRow("deadline") << 0LL << 1000LL << QStringLiteral("backend/callDeadlineSeconds");
        QTest::newRow("size limit") << 60LL << -1LL << QStringLiteral("backend/answerSizeLimitMiB");
    }
    void refusesLimitsThatAreNotPositive() {
        QFETCH(qint64, deadlineSeconds);
        QFETCH(qint64, sizeLimit);
        QFETCH(QString, setting);
        TestHttpsServer server;
        BackendSettings settings = server.backendSettings();
        settings.callDeadline = std::chrono::seconds(deadlineSeconds);
        settings.answerSizeLimit = sizeLimit;
        // Built outside the try block: construction has to accept the bad limits, and the error is
        // expected from the call.
        Backend backend(settings);
        try {
            awaitTask(backend.send(authorizedGet(token, "/api/mobile/x")));
            QFAIL("the call went through");
        } catch (const ConfigurationError &error) {
            QVERIFY2(error.text().contains(setting), qPrintable(error.text()));
        }
        // Zero handshakes shows that the limits are checked before a connection is secured, not
        // after an answer arrives.
        QCOMPARE(server.handshakesStarted(), 0);
    }

    void reusesOneConnectionForGetsAcrossCalls() {
        TestHttpsServer server;
        // A handler answers any number of requests, so the loop needs no answer queued per call.
        server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
        Backend backend(server.backendSettings());
        for (int call = 0; call < 4; ++call)
            awaitTask(backend.send(authorizedGet(token, "/api/mobile/x")));
        QCOMPARE(server.requests().size(), 4);
        // Four requests over one connection and one handshake. This holds because a single Backend
        // lives across the loop and each call finishes before the next starts.
        QCOMPARE(server.connectionsTaken(), 1);
        QCOMPARE(server.handshakesStarted(), 1);
    }

    void runsCallsSideBySide() {
        TestHttpsServer server;
        // The answer echoes the target, which lets the test tell whose answer a call received.
        server.setHandler([](const RecordedRequest &request) {
            return ScriptedResponse::json(200, "{\"target\":\"" + request.target + "\"}");
        });
        Backend backend(server.backendSettings());
        QCoro::Task<HttpResponse> first = backend.send(authorizedGet(token, "/first"));
        QCoro::Task<HttpResponse> second = backend.send(authorizedGet(token, "/second"));
        // Both calls are started before either is awaited, and the later one is awaited first, so
        // answers handed out in the wrong order would show. Tasks can only be moved, hence
        // std::move.
        QCOMPARE(awaitTask(std::move(second)).body, QByteArray(R"({"target":"/second"})"));
        QCOMPARE(awaitTask(std::move(first)).body, QByteArray(R"({"target":"/first"})"));
        QCOMPARE(server.requests().size(), 2);
    }

    void keepsALeadIdInsideItsPathSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target");
        const QByteArray leads = "/api/mobile/leads/";
        QTest::newRow("plain") << QStringLiteral("L-1_a.b~c") << leads + "L-1_a.b~c";
        QTest::newRow("slash") << QStringLiteral("a/b") << leads + "a%2Fb";
        QTest::newRow("question mark and hash") << QStringLiteral("a?b#c") << leads + "a%3Fb%23c";
        QTest::newRow("blank") << QStringLiteral("a b") << leads + "a%20b";
        QTest::newRow("percent sign") << QStringLiteral("100%") << leads + "100%25";
        // Input is always taken as raw text, never as already encoded: the percent sign of "a%2Fb"
        // becomes %25, giving "a%252Fb". Otherwise this id and "a/b" would yield the same target.
        QTest::newRow("already encoded look") << QStringLiteral("a%2Fb") << leads + "a%252Fb";
        QTest::newRow("sub-delimiters") << QStringLiteral("a+b;c=d,e&f") << leads + "a%2Bb%3Bc%3Dd%2Ce%26f";
        // Three dots are an ordinary name; only one or two dots form a special segment, and those
        // are refused in refusesADotSegment.
        QTest::newRow("dots within") << QStringLiteral("...") << leads + "...";
        // Escapes are made from UTF-8 bytes: ë gives C3 AB and the rupee sign gives E2 82 B9.
        QTest::newRow("non-ASCII") << QStringLiteral("Zoë-₹") << leads + "Zo%C3%AB-%E2%82%B9";
    }
    void keepsALeadIdInsideItsPathSegment() {
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        const RecordedRequest received =
            sendAndRecord(authorizedGet(token, "/api/mobile/leads/" + percentEncodedPathSegment(id)));
        QCOMPARE(received.target, target);
    }

    // Escaping cannot help here, because %2E means the same as a dot in a URL. With "..",
    // "/api/mobile/leads/.." would resolve to "/api/mobile/", so the encoder throws instead.
    void refusesADotSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("one dot") << QStringLiteral(".");
        QTest::newRow("two dots") << QStringLiteral("..");
    }
    void refusesADotSegment() {
        QFETCH(QString, id);
        QVERIFY_THROWS_EXCEPTION(RequestError, percentEncodedPathSegment(id));
    }

    void refusesAHeaderValueWithALineBreak() {
        TestHttpsServer server;
        Backend backend(server.backendSettings());
        // Written out unchanged, the line break would end the Authorization header and make the
        // rest of the token a header of its own. The check spans building and sending the request,
        // so either step may refuse it.
        QVERIFY_THROWS_EXCEPTION(
            RequestError, awaitTask(backend.send(authorizedGet(u"tok\r\nX-Injected: 1", "/api/mobile/x"))));
        QVERIFY(server.requests().isEmpty());
    }

    void sendsTheQueryByteForByte_data() {
        QTest::addColumn<QueryParameters>("parameters");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("roles joined by a comma")
            << QueryParameters{{"workLocationId", "12"}, {"roles", "FIELD_AGENT,SENIOR"}}
            << QByteArray("workLocationId=12&roles=FIELD_AGENT%2CSENIOR");
        // In a query a blank becomes "+", unlike the %20 used in a path segment, so a literal plus
        // must become %2B to stay distinct.
        QTest::newRow("blank and plus")
            << QueryParameters{{"workLocationId", "a b+c"}} << QByteArray("workLocationId=a+b%2Bc");
        QTest::newRow("unreserved stay")
            << QueryParameters{{"role", "A-z.0_9~"}} << QByteArray("role=A-z.0_9~");
        QTest::newRow("delimiters in a value") << QueryParameters{{"workLocationId", "a&b=c?d#e/f"}}
                                               << QByteArray("workLocationId=a%26b%3Dc%3Fd%23e%2Ff");
        // Stricter than HTML form encoding, which leaves the asterisk alone: here it becomes %2A.
        // The tilde, which form encoding escapes, stays as it is in the row for unreserved
        // characters.
        QTest::newRow("percent and other bytes")
            << QueryParameters{{"workLocationId", "50%!*'()@:$;[]"}}
            << QByteArray("workLocationId=50%25%21%2A%27%28%29%40%3A%24%3B%5B%5D");
        QTest::newRow("non-ASCII") << QueryParameters{{"workLocationId", "Pune ü"}}
                                   << QByteArray("workLocationId=Pune+%C3%BC");
    }
    void sendsTheQueryByteForByte() {
        QFETCH(QueryParameters, parameters);
        QFETCH(QByteArray, query);
        // Checks the encoder alone first. If this passes and the comparison below fails, the query
        // was changed while being sent.
        QCOMPARE(encodedQuery(parameters), query);
        const RecordedRequest received = sendAndRecord(
            authorizedGet(token, "/api/mobile/leads/users-by-location", encodedQuery(parameters)));
        QCOMPARE(received.target, "/api/mobile/leads/users-by-location?" + query);
    }

    // Every row but the last uses the server's own CA file, so the address is what gets refused;
    // the last row pairs a good address with a file that cannot be read. A value of only blanks
    // counts as not configured.
    void refusesUnusableSettingsWithoutSendingAnything_data() {
        QTest::addColumn<QString>("apiBaseUrl");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("textPart");
        // %1 stands for the test server's host and port.
        QTest::newRow("http") << QStringLiteral("http://%1") << TestHttpsServer::caCertificatesFile()
                              << QStringLiteral("must start with \"https://\"");
        QTest::newRow("no scheme") << QStringLiteral("%1") << TestHttpsServer::caCertificatesFile()
                                   << QStringLiteral("must start with \"https://\"");
        QTest::newRow("none configured") << QString() << TestHttpsServer::caCertificatesFile()
                                         << QStringLiteral("No backend is configured");
        QTest::newRow("only blanks") << QStringLiteral("  ") << TestHttpsServer::caCertificatesFile()
                                     << QStringLiteral("No backend is configured");
        QTest::newRow("no host") << QStringLiteral("https://") << TestHttpsServer::caCertificatesFile()
                                 << QStringLiteral("is not a valid address");
        QTest::newRow("missing CA file")
            << QStringLiteral("https://%1") << QStringLiteral("/nonexistent/ca.pem")
            << QStringLiteral("No PEM certificate could be read");
    }
    void refusesUnusableSettingsWithoutSendingAnything() {
        QFETCH(QString, apiBaseUrl);
        QFETCH(QString, caFile);
        QFETCH(QString, textPart);
        TestHttpsServer server;
        BackendSettings settings = server.backendSettings();
        if (apiBaseUrl.contains(QLatin1String("%1")))
            apiBaseUrl = apiBaseUrl.arg(server.baseUrl().mid(int(qstrlen("https://"))));
        settings.apiBaseUrl = apiBaseUrl;
        settings.extraCaCertificatesFile = caFile;
        Backend misconfigured(settings);
        try {
            awaitTask(misconfigured.send(authorizedGet(token, "/api/mobile/x")));
            QFAIL("the call went through");
        } catch (const Error &error) {
            // Catching the base class and comparing the name makes an error of the wrong class
            // report what it was.
            QCOMPARE(errorClassName(error), QStringLiteral("ConfigurationError"));
            QVERIFY2(error.text().contains(textPart), qPrintable(error.text()));
        }
        // A well configured call afterwards is the only one the server sees.
        Backend backend(server.backendSettings());
        awaitTask(backend.send(authorizedGet(token, "/api/mobile/y")));
        // A handshake begun by the refused call would push this above one, even if no request had
        // followed it.
        QCOMPARE(server.handshakesStarted(), 1);
        QCOMPARE(server.requests().size(), 1);
    }
};

// Provides the event loop the network calls need without requiring a display. The moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBackendWire)
#include "tst_backend_wire.moc"
