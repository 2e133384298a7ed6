// The user account calls against the test backend.
#include "services/backend.h"
#include "services/user_service.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"

#include <QTest>

namespace {

const QString token = QStringLiteral("t-1");
const QByteArray bearer = "Bearer t-1";

// Runs one call by its name: "profile" or "password".
void run(UserService &service, const QString &call) {
    if (call == u"profile")
        awaitTask(service.getCurrentUser(token));
    else
        awaitTask(service.changePassword(token, QStringLiteral("n3w")));
}

} // namespace

class TestUserService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fetchesTheUserFromTheInnerObject() {
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, R"({"success":true,"user":)" + telecallerUserJson() +
                                                       R"(,"permissions":["x"]})"));
        Backend backend(server.backendSettings());
        UserService service(backend);
        QCOMPARE(awaitTask(service.getCurrentUser(token)), telecallerUser());
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest("GET", "/api/mobile/users/me", {{"Authorization", bearer}})});
    }

    // The password goes as typed: blanks kept, JSON escapes only where JSON needs them.
    void changesThePasswordWithExactlyOneKey() {
        TestHttpsServer server;
        // The body of a 200 answer is not read, so an HTML page does no harm.
        server.enqueue(ScriptedResponse::withContentType(200, "text/html", "<html>changed</html>"));
        Backend backend(server.backendSettings());
        UserService service(backend);
        awaitTask(service.changePassword(token, QStringLiteral(" pä\"ss\\word ")));
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest(
                     "PATCH", "/api/mobile/users/password",
                     {{"Content-Type", "application/json; charset=utf-8"}, {"Authorization", bearer}},
                     QByteArray("{\"newPassword\":\" p\xC3\xA4\\\"ss\\\\word \"}"))});
    }

    void failsWithTheErrorOfTheAnswer_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("errorClass");
        QTest::addColumn<QString>("text"); // null: the parser's own wording, not compared
        const QString profile = QStringLiteral("profile");
        const QString password = QStringLiteral("password");
        const QString service = QStringLiteral("ServiceError");
        const QString decode = QStringLiteral("JsonDecodeError");
        const QString type = QStringLiteral("JsonTypeError");
        const QString unauthorized = QStringLiteral("Exception: UNAUTHORIZED");
        const ScriptedResponse htmlPage =
            ScriptedResponse::withContentType(500, "text/html", "<html>oops</html>");

        QTest::newRow("profile, 401 with a reason")
            << profile << ScriptedResponse::json(401, R"({"error":"Token expired"})") << service
            << unauthorized;
        QTest::newRow("profile, 401 with an HTML page")
            << profile << ScriptedResponse::withContentType(401, "text/html", "<html>401</html>") << service
            << unauthorized;
        QTest::newRow("profile, 500 with a reason")
            << profile << ScriptedResponse::json(500, R"({"error":"User not found"})") << service
            << QStringLiteral("Exception: User not found");
        QTest::newRow("profile, 500 {}") << profile << ScriptedResponse::json(500, "{}") << service
                                         << QStringLiteral("Exception: Failed to fetch user profile");
        QTest::newRow("profile, 201 with a valid body")
            << profile << ScriptedResponse::json(201, R"({"user":)" + telecallerUserJson() + "}") << service
            << QStringLiteral("Exception: Failed to fetch user profile");
        QTest::newRow("profile, 500 HTML page") << profile << htmlPage << decode << QString();
        QTest::newRow("profile, 200 HTML page")
            << profile << ScriptedResponse::withContentType(200, "text/html", "<html>hi</html>") << decode
            << QString();
        QTest::newRow("profile, 200 JSON array")
            << profile << ScriptedResponse::json(200, "[" + telecallerUserJson() + "]") << type
            << QStringLiteral(
                   "Unreadable answer from the backend: it should be a JSON object but is an array");
        QTest::newRow("profile, 200 the user record itself, not inside \"user\"")
            << profile << ScriptedResponse::json(200, telecallerUserJson()) << type
            << QStringLiteral(
                   "Unreadable answer from the backend: \"user\" should be an object but is missing");
        QTest::newRow("profile, 200 user as a text")
            << profile << ScriptedResponse::json(200, R"({"user":"U1"})") << type
            << QStringLiteral(
                   "Unreadable answer from the backend: \"user\" should be an object but is a text");
        QTest::newRow("profile, 200 user without isActive")
            << profile
            << ScriptedResponse::json(
                   200,
                   R"({"user":{"id":"U1","email":"a@b.c","name":"A","role":"TELECALLER","roleId":"R3"}})")
            << type << QStringLiteral("Unreadable user: \"isActive\" should be true or false but is missing");

        QTest::newRow("password, 401 with a reason")
            << password << ScriptedResponse::json(401, R"({"error":"Password too weak"})") << service
            << unauthorized;
        QTest::newRow("password, 400 with a reason")
            << password << ScriptedResponse::json(400, R"({"error":"Password too short"})") << service
            << QStringLiteral("Exception: Password too short");
        QTest::newRow("password, 400 {}") << password << ScriptedResponse::json(400, "{}") << service
                                          << QStringLiteral("Exception: Failed to change password");
        QTest::newRow("password, 201 {}") << password << ScriptedResponse::json(201, "{}") << service
                                          << QStringLiteral("Exception: Failed to change password");
        QTest::newRow("password, 204 without a body")
            << password << ScriptedResponse::json(204, "") << decode
            << QStringLiteral("The backend's answer is empty, not JSON");
        QTest::newRow("password, 500 HTML page") << password << htmlPage << decode << QString();
        QTest::newRow("password, 500 JSON array")
            << password << ScriptedResponse::json(500, R"(["Failed"])") << type
            << QStringLiteral(
                   "Unreadable answer from the backend: it should be a JSON object but is an array");
    }
    void failsWithTheErrorOfTheAnswer() {
        QFETCH(QString, call);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, errorClass);
        QFETCH(QString, text);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        UserService service(backend);
        const auto failure = failureOf([&] { run(service, call); });
        QVERIFY(failure);
        QCOMPARE(failure->errorClass, errorClass);
        if (!text.isNull())
            QCOMPARE(failure->text, text);
    }
};

QTEST_GUILESS_MAIN(TestUserService)
#include "tst_user_service.moc"
