// What a failed call's error says it is, whichever class carries it: its kind,
// the status of the answer it came from, and how far its request got; that an
// error told in other words still says the same.
#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "services/url_encoding.h"
#include "support/await_task.h"
#include "support/test_https_server.h"

#include <QTest>

#include <functional>
#include <optional>

namespace {

// One way for a call to fail, against the test's server.
using FailingCall = std::function<void(TestHttpsServer &)>;

const QString fallback = QStringLiteral("Failed to do it");

// Reads `answer` as every call does; where a 401 ends the session, as the calls
// that give it that meaning do.
FailingCall answered(const ScriptedResponse &answer, bool unauthorizedEndsSession = false) {
    // Captures copies, because the table row is built long before the test runs the call and the
    // arguments are gone by then. The first step that throws decides the kind the test sees, so
    // the order of the steps matters.
    return [answer, unauthorizedEndsSession](TestHttpsServer &server) {
        // Scripted before the request goes out, so that the answer is ready when the server reads
        // it.
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        const HttpResponse response = awaitTask(backend.send(authorizedGet(u"t", "/api/mobile/x")));
        // Has to come before throwUnlessOk: without this step the same 401 comes out as Refused,
        // not SessionRefused.
        if (unauthorizedEndsSession)
            throwIfUnauthorized(response);
        throwUnlessOk(response, fallback);
        // Only the throw counts here; the object itself is dropped. This is where an answer that
        // is valid JSON but no object, such as an array, has to fail.
        const QJsonObject object = jsonObjectFrom(response);
        Q_UNUSED(object);
    };
}

// Sends a POST, which no transport may repeat on its own, with these settings.
FailingCall sentWith(const std::function<BackendSettings(const TestHttpsServer &)> &settings) {
    // The settings function is kept and run later, since the server it reads from does not exist
    // while the rows are being built.
    return [settings](TestHttpsServer &server) {
        Backend backend(settings(server));
        awaitTask(backend.send(authorizedPost(u"t", "/api/mobile/x")));
    };
}

} // namespace

// These stand at global scope, outside the unnamed namespace, because the macro specialises a Qt
// template. They let the table columns and QFETCH carry the types.
Q_DECLARE_METATYPE(FailingCall)
Q_DECLARE_METATYPE(ErrorKind)
Q_DECLARE_METATYPE(std::optional<int>)

class TestErrorKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tellsWhatEachFailureIs_data() {
        QTest::addColumn<FailingCall>("call");
        QTest::addColumn<ErrorKind>("kind");
        QTest::addColumn<std::optional<int>>("status");
        // What a caller that sent an action may conclude of it.
        QTest::addColumn<bool>("notSent");
        // Not the opposite of notSent: both are false once an answer has arrived. In the rows
        // without a status exactly one of the two is true.
        QTest::addColumn<bool>("answerLost");
        const auto json = ScriptedResponse::json;
        const auto html = [](int status) {
            return ScriptedResponse::withContentType(status, "text/html", "<html>oops</html>");
        };
        const auto none = std::optional<int>();
        QTest::newRow("401 where it ends the session")
            << answered(json(401, R"({"error":"Nope"})"), true) << ErrorKind::SessionRefused
            << std::optional(401) << false << false;
        QTest::newRow("401 elsewhere, a refusal like any other")
            << answered(json(401, R"({"error":"Nope"})")) << ErrorKind::Refused << std::optional(401) << false
            << false;
        QTest::newRow("400 with a reason") << answered(json(400, R"({"error":"Reason is required"})"))
                                           << ErrorKind::Refused << std::optional(400) << false << false;
        QTest::newRow("503 with a reason") << answered(json(503, R"({"error":"Down"})")) << ErrorKind::Refused
                                           << std::optional(503) << false << false;
        QTest::newRow("500 without a reason, the fallback")
            << answered(json(500, "{}")) << ErrorKind::Refused << std::optional(500) << false << false;
        // The second way to SessionRefused: the reason's wording is enough, with a status other
        // than 401 and without the flag that gives a 401 that meaning.
        QTest::newRow("400, the reason names an invalid token")
            << answered(json(400, R"({"error":"Invalid token given"})")) << ErrorKind::SessionRefused
            << std::optional(400) << false << false;
        QTest::newRow("200 HTML page")
            << answered(html(200)) << ErrorKind::Reader << std::optional(200) << false << false;
        // The status alone does not choose the kind. The 503 above carries a JSON object and is
        // Refused; this 502 carries a page that cannot be read as one and is Reader, with its
        // status still kept.
        QTest::newRow("502 HTML page")
            << answered(html(502)) << ErrorKind::Reader << std::optional(502) << false << false;
        // The byte 0xFF cannot occur in UTF-8, so the body fails as text, whatever JSON it might
        // have held.
        QTest::newRow("404, bytes invalid in its charset")
            << answered(ScriptedResponse::withContentType(404, "application/json", "Zo\xFF"))
            << ErrorKind::Reader << std::optional(404) << false << false;
        QTest::newRow("200 array") << answered(json(200, "[{}]")) << ErrorKind::Reader << std::optional(200)
                                   << false << false;
        QTest::newRow("400 text") << answered(json(400, R"("Bad")")) << ErrorKind::Reader
                                  << std::optional(400) << false << false;
        // Leaves the running server aside and aims at a closed port, so no connection opens and
        // nothing can have been sent.
        const FailingCall nothingListens = sentWith([](const TestHttpsServer &) {
            return TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort());
        });
        const FailingCall closedAfterReading = [](TestHttpsServer &server) {
            server.enqueue(ScriptedResponse::closeAfter());
            // std::function also takes a pointer to a member function; it calls backendSettings on
            // the server passed in.
            const FailingCall send = sentWith(&TestHttpsServer::backendSettings);
            send(server);
        };
        // Starts from working settings and changes only the address, so nothing else can account
        // for the error.
        const FailingCall plainHttp = sentWith([](const TestHttpsServer &server) {
            BackendSettings settings = server.backendSettings();
            settings.apiBaseUrl = QStringLiteral("http://127.0.0.1/api");
            return settings;
        });
        // Dots are not changed by percent-encoding, and ".." in a URL path means the parent
        // folder, so it cannot travel as plain data. The throw comes before there is a request,
        // hence notSent without the server playing a part.
        const FailingCall dotDot = [](TestHttpsServer &) {
            const QByteArray segment = percentEncodedPathSegment(u"..");
            Q_UNUSED(segment);
        };
        QTest::newRow("nothing listens") << nothingListens << ErrorKind::Transport << none << true << false;
        QTest::newRow("closed after reading the request")
            << closedAfterReading << ErrorKind::Transport << none << false << true;
        QTest::newRow("an address that is not https")
            << plainHttp << ErrorKind::Configuration << none << true << false;
        QTest::newRow("a path segment of \"..\"") << dotDot << ErrorKind::Request << none << true << false;
    }
    void tellsWhatEachFailureIs() {
        QFETCH(FailingCall, call);
        QFETCH(ErrorKind, kind);
        QFETCH(std::optional<int>, status);
        QFETCH(bool, notSent);
        QFETCH(bool, answerLost);
        // A new server for each row, so no scripted answer is left over for the next one.
        TestHttpsServer server;
        try {
            call(server);
            // QFAIL returns from the function, so a call that throws nothing cannot pass by
            // skipping the checks in the handler.
            QFAIL("the call went through");
        } catch (const Error &error) {
            // The backend's refusals, and only they, are ServiceErrors of their own.
            QCOMPARE(dynamic_cast<const ServiceError *>(&error) != nullptr,
                     kind == ErrorKind::Refused || kind == ErrorKind::SessionRefused);
            QCOMPARE(error.kind(), kind);
            QCOMPARE(error.httpStatus(), status);
            QCOMPARE(wasNotSent(error), notSent);
            QCOMPARE(answerWasLost(error), answerLost);

            // Told in other words, it is still what it was.
            const ServiceError wrapped(QStringLiteral("While doing it: "), error);
            QCOMPARE(wrapped.text(), QStringLiteral("Exception: While doing it: ") + error.text());
            // The wrapper is a ServiceError even around a transport error, so from here on the
            // class no longer tells a backend refusal from other failures. Only what was carried
            // over from the inner error does.
            QCOMPARE(wrapped.kind(), kind);
            QCOMPARE(wrapped.httpStatus(), status);
            // Follows the kind, not the status: a 401 of kind Refused gives false.
            QCOMPARE(wrapped.refusesSession(), kind == ErrorKind::SessionRefused);
            QCOMPARE(wasNotSent(wrapped), notSent);
            QCOMPARE(answerWasLost(wrapped), answerLost);
        }
    }
};

QTEST_GUILESS_MAIN(TestErrorKinds)
#include "tst_error_kinds.moc"
