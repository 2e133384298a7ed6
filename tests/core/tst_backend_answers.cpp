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

// "ok: " and the compact object, or the error's class and text form.
QString outcomeOf(const HttpResponse &response) {
    try {
        throwUnlessOk(response, fallback);
        return QStringLiteral("ok: ") +
               QString::fromUtf8(QJsonDocument(jsonObjectFrom(response)).toJson(QJsonDocument::Compact));
    } catch (const Error &error) {
        return errorClassName(error) + QStringLiteral(": ") + error.text();
    }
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

    void takesOnlyStatus200AsSuccess_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        // An outcome ending in "..." is a prefix; the parser's own words follow it.
        QTest::addColumn<QString>("outcome");
        const auto json = ScriptedResponse::json;
        const QString notAnObject = QStringLiteral(
            "JsonTypeError: Unreadable answer from the backend: it should be a JSON object but is ");
        QTest::newRow("200 object") << json(200, R"({"b":2,"a":1})")
                                    << QStringLiteral(R"(ok: {"a":1,"b":2})");
        QTest::newRow("200 array") << json(200, "[{}]") << notAnObject + QStringLiteral("an array");
        QTest::newRow("200 empty") << json(200, "")
                                   << QStringLiteral(
                                          "JsonDecodeError: The backend's answer is empty, not JSON");
        QTest::newRow("201 with error") << json(201, R"({"error":"Created, oddly"})")
                                        << QStringLiteral("ServiceError: Exception: Created, oddly");
        QTest::newRow("201 empty object")
            << json(201, "{}") << QStringLiteral("ServiceError: Exception: ") + fallback;
        QTest::newRow("204 no content")
            << json(204, "") << QStringLiteral("JsonDecodeError: The backend's answer is empty, not JSON");
        QTest::newRow("302 is not followed") << withHeader(json(302, "{}"), "Location", "/elsewhere")
                                             << QStringLiteral("ServiceError: Exception: ") + fallback;
        QTest::newRow("400 with error") << json(400, R"({"error":"Reason is required"})")
                                        << QStringLiteral("ServiceError: Exception: Reason is required");
        QTest::newRow("400 empty object")
            << json(400, "{}") << QStringLiteral("ServiceError: Exception: ") + fallback;
        QTest::newRow("400 error null")
            << json(400, R"({"error":null})") << QStringLiteral("ServiceError: Exception: ") + fallback;
        QTest::newRow("400 error not a text")
            << json(400, R"({"error":{"code":"UNAUTHORIZED"}})")
            << QStringLiteral(R"(ServiceError: Exception: {"code":"UNAUTHORIZED"})");
        QTest::newRow("400 HTML") << ScriptedResponse::withContentType(400, "text/html", "<html>Bad</html>")
                                  << QStringLiteral("JsonDecodeError: The backend's answer is not JSON: ...");
        QTest::newRow("400 array") << json(400, R"(["error"])") << notAnObject + QStringLiteral("an array");
        QTest::newRow("400 text") << json(400, R"("Bad")") << notAnObject + QStringLiteral("a text");
        QTest::newRow("400 two values")
            << json(400, "{},{}")
            << QStringLiteral("JsonDecodeError: The backend's answer is not one JSON value");
        QTest::newRow("401 with a challenge")
            << withHeader(json(401, R"({"error":"Invalid token"})"), "WWW-Authenticate", "Bearer")
            << QStringLiteral("ServiceError: Exception: Invalid token");
        QTest::newRow("407 from the backend itself")
            << json(407, R"({"error":"Odd"})") << QStringLiteral("ServiceError: Exception: Odd");
        QTest::newRow("418") << json(418, R"({"error":"Teapot"})")
                             << QStringLiteral("ServiceError: Exception: Teapot");
        QTest::newRow("500 null") << json(500, "null") << notAnObject + QStringLiteral("null");
        QTest::newRow("503 with error")
            << json(503, R"({"error":"Down"})") << QStringLiteral("ServiceError: Exception: Down");
    }
    void takesOnlyStatus200AsSuccess() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, outcome);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        const HttpResponse response = awaitTask(backend.send(authorizedGet(u"t", "/api/mobile/x")));
        if (outcome.endsWith(QLatin1String("...")))
            QVERIFY2(outcomeOf(response).startsWith(outcome.chopped(3)), qPrintable(outcomeOf(response)));
        else
            QCOMPARE(outcomeOf(response), outcome);
        QCOMPARE(server.requests().size(), 1);
    }

    void reads401AsUnauthorizedWithoutTheBody_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error text") << QByteArray(R"({"error":"Token expired"})");
        QTest::newRow("HTML") << QByteArray("<html>401</html>");
    }
    void reads401AsUnauthorizedWithoutTheBody() {
        QFETCH(QByteArray, body);
        try {
            throwIfUnauthorized(HttpResponse{401, "text/html", body});
            QFAIL("401 went through");
        } catch (const ServiceError &error) {
            QCOMPARE(error.message(), QStringLiteral("UNAUTHORIZED"));
        }
        throwIfUnauthorized(HttpResponse{403, "text/html", body});
    }
};

QTEST_GUILESS_MAIN(TestBackendAnswers)
#include "tst_backend_answers.moc"
