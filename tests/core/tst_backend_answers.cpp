// How the backend client reads answers: charsets, statuses and JSON shapes.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/test_https_server.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QString fallback = QStringLiteral("Failed to do it");
const QString sessionEnds = QStringLiteral(" (the session ends)");

// How a call sees the backend's answer: "ok: " and the compact object, or the
// error's class and text form, marked where the refusal ends the session. Where a
// 401 ends the session the call asks throwIfUnauthorized first; elsewhere a 401 is
// a refusal like any other.
QString outcomeOf(const HttpResponse &response, bool unauthorizedEndsSession) {
    try {
        if (unauthorizedEndsSession)
            throwIfUnauthorized(response);
        throwUnlessOk(response, fallback);
        return QStringLiteral("ok: ") +
               QString::fromUtf8(QJsonDocument(jsonObjectFrom(response)).toJson(QJsonDocument::Compact));
    } catch (const Error &error) {
        const auto *refusal = dynamic_cast<const ServiceError *>(&error);
        const bool endsSession = refusal && refusal->refusesSession();
        return errorClassName(error) + QStringLiteral(": ") + error.text() +
               (endsSession ? sessionEnds : QString());
    }
}

// An expected outcome ending in "..." is a prefix; the parser's own words follow it.
bool matches(const QString &outcome, const QString &expected) {
    return expected.endsWith(QLatin1String("...")) ? outcome.startsWith(expected.chopped(3))
                                                   : outcome == expected;
}

ScriptedResponse withHeader(ScriptedResponse response, QByteArray name, QByteArray value) {
    response.headers.append({std::move(name), std::move(value)});
    return response;
}

} // namespace

class TestBackendAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesTheBodyByItsCharset_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text"); // null: the bytes are invalid in that charset
        const QString zoe = QStringLiteral("Zoë");
        const QString mojibake = QStringLiteral("ZoÃ«");
        QTest::newRow("UTF-8") << QByteArray("application/json; charset=utf-8") << QByteArray("Zo\xC3\xAB")
                               << zoe;
        QTest::newRow("UTF-8, name in capitals, quoted")
            << QByteArray("application/json;charset=\"UTF-8\"") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("UTF-8, charset not first")
            << QByteArray("text/plain; format=flowed; Charset=utf-8") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("UTF-8, invalid byte")
            << QByteArray("application/json; charset=utf-8") << QByteArray("Zo\xFF") << QString();
        QTest::newRow("UTF-8, sequence cut off at the end")
            << QByteArray("text/plain; charset=utf-8") << QByteArray("Zo\xC3") << QString();
        QTest::newRow("UTF-8, overlong form")
            << QByteArray("text/plain; charset=utf-8") << QByteArray("\xC0\xAF") << QString();
        QTest::newRow("UTF-8, surrogate")
            << QByteArray("text/plain; charset=utf-8") << QByteArray("\xED\xA0\x80") << QString();
        QTest::newRow("ISO-8859-1") << QByteArray("text/plain; charset=ISO-8859-1") << QByteArray("Zo\xEB")
                                    << zoe;
        QTest::newRow("ISO-8859-1 wins over JSON's UTF-8")
            << QByteArray("application/json; charset=iso-8859-1") << QByteArray("Zo\xC3\xAB") << mojibake;
        QTest::newRow("US-ASCII") << QByteArray("application/json; charset=US-ASCII")
                                  << QByteArray("{\"a\":1}") << QStringLiteral("{\"a\":1}");
        QTest::newRow("US-ASCII alias")
            << QByteArray("text/plain; charset=ascii") << QByteArray("Zo") << QStringLiteral("Zo");
        QTest::newRow("US-ASCII, byte above 0x7F")
            << QByteArray("application/json; charset=us-ascii") << QByteArray("Zo\xEB") << QString();
        QTest::newRow("no charset, JSON")
            << QByteArray("application/json") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("no charset, JSON in capitals")
            << QByteArray("Application/JSON") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("no charset, JSON, invalid byte")
            << QByteArray("application/json") << QByteArray("Zo\xEB") << QString();
        QTest::newRow("no charset, HTML") << QByteArray("text/html") << QByteArray("Zo\xC3\xAB") << mojibake;
        QTest::newRow("no content type") << QByteArray() << QByteArray("Zo\xEB") << zoe;
        QTest::newRow("no charset, problem+json")
            << QByteArray("application/problem+json") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("no charset, vendor +json with a parameter")
            << QByteArray("application/vnd.tolvane.v1+JSON; version=1") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("no charset, a type that only contains json")
            << QByteArray("application/jsonp") << QByteArray("Zo\xC3\xAB") << mojibake;
        QTest::newRow("utf8 without the hyphen")
            << QByteArray("text/plain; charset=utf8") << QByteArray("Zo\xC3\xAB") << zoe;
        QTest::newRow("UTF-8 byte-order mark skipped")
            << QByteArray("application/json; charset=utf-8") << QByteArray("\xEF\xBB\xBFZo\xC3\xAB") << zoe;
        QTest::newRow("byte-order mark without a charset")
            << QByteArray("application/json") << QByteArray("\xEF\xBB\xBF{}") << QStringLiteral("{}");
        QTest::newRow("unknown charset")
            << QByteArray("application/json; charset=koi8-r") << QByteArray("Zo\xC3\xAB") << mojibake;
    }
    void decodesTheBodyByItsCharset() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        const HttpResponse response{200, contentType, body};
        if (text.isNull())
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, response.text());
        else
            QCOMPARE(response.text(), text);
    }

    // What a reader that checks UTF-8 itself as it reads is given; null: it fails as text() does.
    void givesTheBodyInUtf8ToReadersThatCheckIt_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("utf8");
        const QByteArray json = "application/json";
        QTest::newRow("UTF-8, as it is") << json << QByteArray("Zo\xC3\xAB") << QByteArray("Zo\xC3\xAB");
        QTest::newRow("UTF-8, its byte-order mark dropped")
            << json << QByteArray("\xEF\xBB\xBF{}") << QByteArray("{}");
        QTest::newRow("UTF-8, an invalid byte left for the reader")
            << json << QByteArray("Zo\xFF") << QByteArray("Zo\xFF");
        QTest::newRow("ISO-8859-1, written in UTF-8") << QByteArray("application/json; charset=iso-8859-1")
                                                      << QByteArray("Zo\xEB") << QByteArray("Zo\xC3\xAB");
        QTest::newRow("no charset, HTML")
            << QByteArray("text/html") << QByteArray("Zo\xC3\xAB") << QByteArray("Zo\xC3\x83\xC2\xAB");
        QTest::newRow("US-ASCII") << QByteArray("application/json; charset=us-ascii") << QByteArray("{}")
                                  << QByteArray("{}");
        QTest::newRow("US-ASCII, byte above 0x7F")
            << QByteArray("application/json; charset=us-ascii") << QByteArray("Zo\xEB") << QByteArray();
    }
    void givesTheBodyInUtf8ToReadersThatCheckIt() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, utf8);
        const HttpResponse response{200, contentType, body};
        if (utf8.isNull())
            QVERIFY_THROWS_EXCEPTION(JsonDecodeError, response.utf8());
        else
            QCOMPARE(response.utf8(), utf8);
    }

    void carriesStatusContentTypeAndBodyFromTheWire() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::withContentType(503, "text/plain; charset=iso-8859-1", "Zo\xEB"));
        Backend backend(server.backendSettings());
        const HttpResponse response = awaitTask(backend.send(authorizedGet(u"t", "/api/mobile/x")));
        QCOMPARE(response.status, 503);
        QCOMPARE(response.contentType, QByteArray("text/plain; charset=iso-8859-1"));
        QCOMPARE(response.body, QByteArray("Zo\xEB"));
        QCOMPARE(response.text(), QStringLiteral("Zoë"));
    }

    // Every call's refusals are read by this one rule, so each service suite
    // checks only its own fallback text and what a 401 means to it.
    void takesOnlyStatus200AsSuccess_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("outcome");
        // Where a 401 ends the session; null: the same outcome.
        QTest::addColumn<QString>("sessionOutcome");
        const auto json = ScriptedResponse::json;
        const auto html = [](int status) {
            return ScriptedResponse::withContentType(status, "text/html", "<html>oops</html>");
        };
        const QString refused = QStringLiteral("ServiceError: Exception: ");
        const QString unauthorized = refused + QStringLiteral("UNAUTHORIZED") + sessionEnds;
        const QString notJson = QStringLiteral("JsonDecodeError: The backend's answer is not JSON: ...");
        const QString empty = QStringLiteral("JsonDecodeError: The backend's answer is empty, not JSON");
        const QString notAnObject = QStringLiteral(
            "JsonTypeError: Unreadable answer from the backend: it should be a JSON object but is ");
        QTest::newRow("200 object") << json(200, R"({"b":2,"a":1})") << QStringLiteral(R"(ok: {"a":1,"b":2})")
                                    << QString();
        QTest::newRow("200 array") << json(200, "[{}]") << notAnObject + QStringLiteral("an array")
                                   << QString();
        QTest::newRow("200 empty") << json(200, "") << empty << QString();
        QTest::newRow("200 HTML page") << html(200) << notJson << QString();
        QTest::newRow("201 with a reason") << json(201, R"({"error":"Created, oddly"})")
                                           << refused + QStringLiteral("Created, oddly") << QString();
        QTest::newRow("201 with what a 200 would carry")
            << json(201, R"({"leads":[]})") << refused + fallback << QString();
        QTest::newRow("204 no content") << json(204, "") << empty << QString();
        QTest::newRow("302 is not followed")
            << withHeader(json(302, "{}"), "Location", "/elsewhere") << refused + fallback << QString();
        QTest::newRow("400 with a reason") << json(400, R"({"error":"Reason is required"})")
                                           << refused + QStringLiteral("Reason is required") << QString();
        QTest::newRow("400 empty object") << json(400, "{}") << refused + fallback << QString();
        QTest::newRow("400 reason null") << json(400, R"({"error":null})") << refused + fallback << QString();
        QTest::newRow("400 reason not a text")
            << json(400, R"({"error":{"code":"UNAUTHORIZED"}})")
            << refused + QStringLiteral(R"({"code":"UNAUTHORIZED"})") + sessionEnds << QString();
        QTest::newRow("400, the reason names an invalid token")
            << json(400, R"({"error":"Invalid token given"})")
            << refused + QStringLiteral("Invalid token given") + sessionEnds << QString();
        QTest::newRow("400, the reason names a refused token in lower case only")
            << json(400, R"({"error":"token expired; unauthorized"})")
            << refused + QStringLiteral("token expired; unauthorized") << QString();
        QTest::newRow("400 HTML page") << html(400) << notJson << QString();
        QTest::newRow("400 array") << json(400, R"(["error"])") << notAnObject + QStringLiteral("an array")
                                   << QString();
        QTest::newRow("400 text") << json(400, R"("Bad")") << notAnObject + QStringLiteral("a text")
                                  << QString();
        QTest::newRow("400 two values")
            << json(400, "{},{}")
            << QStringLiteral("JsonDecodeError: The backend's answer is not one JSON value") << QString();
        QTest::newRow("401 with a reason")
            << json(401, R"({"error":"Token expired"})")
            << refused + QStringLiteral("Token expired") + sessionEnds << unauthorized;
        QTest::newRow("401 with a reason and a challenge")
            << withHeader(json(401, R"({"error":"Invalid token"})"), "WWW-Authenticate", "Bearer")
            << refused + QStringLiteral("Invalid token") + sessionEnds << unauthorized;
        QTest::newRow("401 empty object") << json(401, "{}") << refused + fallback << unauthorized;
        QTest::newRow("401 HTML page") << html(401) << notJson << unauthorized;
        QTest::newRow("403 HTML page") << html(403) << notJson << QString();
        QTest::newRow("407 from the backend itself")
            << json(407, R"({"error":"Odd"})") << refused + QStringLiteral("Odd") << QString();
        QTest::newRow("418") << json(418, R"({"error":"Teapot"})") << refused + QStringLiteral("Teapot")
                             << QString();
        QTest::newRow("500 with a reason") << json(500, R"({"error":"Database unavailable"})")
                                           << refused + QStringLiteral("Database unavailable") << QString();
        QTest::newRow("500 empty object") << json(500, "{}") << refused + fallback << QString();
        QTest::newRow("500 null") << json(500, "null") << notAnObject + QStringLiteral("null") << QString();
        QTest::newRow("500 HTML page") << html(500) << notJson << QString();
        QTest::newRow("500 JSON array")
            << json(500, R"([{"error":"x"}])") << notAnObject + QStringLiteral("an array") << QString();
        QTest::newRow("503 with a reason")
            << json(503, R"({"error":"Down"})") << refused + QStringLiteral("Down") << QString();
    }
    void takesOnlyStatus200AsSuccess() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, outcome);
        QFETCH(QString, sessionOutcome);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        const HttpResponse response = awaitTask(backend.send(authorizedGet(u"t", "/api/mobile/x")));
        QCOMPARE(server.requests().size(), 1);
        const QString refusal = outcomeOf(response, false);
        QVERIFY2(matches(refusal, outcome), qPrintable(refusal));
        const QString sessionEnd = outcomeOf(response, true);
        QVERIFY2(matches(sessionEnd, sessionOutcome.isNull() ? outcome : sessionOutcome),
                 qPrintable(sessionEnd));
    }
};

QTEST_GUILESS_MAIN(TestBackendAnswers)
#include "tst_backend_answers.moc"
