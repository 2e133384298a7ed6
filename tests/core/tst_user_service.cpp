// The user account calls against the test backend.
#include "services/backend.h"
#include "services/user_service.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/refusals.h"
#include "support/session_fixtures.h"
#include "support/test_https_server.h"

#include <QTest>

namespace {

// The service is given the bare token, and the backend must see it behind "Bearer ", so these two
// constants change together.
const QString token = QStringLiteral("t-1");
const QByteArray bearer = "Bearer t-1";

// Runs one call by its name: "profile" or "password".
void run(UserService &service, const QString &call) {
    // Every name other than "profile" takes the second branch, so a further call needs a branch
    // here as well as a row in the data.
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
        // The answer is queued before the call is made. Its "permissions" key sits beside the user
        // and must not disturb the reading.
        server.enqueue(ScriptedResponse::json(200, R"({"success":true,"user":)" + telecallerUserJson() +
                                                       R"(,"permissions":["x"]})"));
        Backend backend(server.backendSettings());
        UserService service(backend);
        QCOMPARE(awaitTask(service.getCurrentUser(token)), telecallerUser());
        // The whole list is compared, so a repeated or additional request fails the test too.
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
        // In the expected body the ä becomes the two UTF-8 bytes C3 A4, the quote and the
        // backslash each gain one backslash, and the blanks at both ends stay.
        awaitTask(service.changePassword(token, QStringLiteral(" pä\"ss\\word ")));
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest(
                     "PATCH", "/api/mobile/users/password",
                     {{"Content-Type", "application/json; charset=utf-8"}, {"Authorization", bearer}},
                     QByteArray("{\"newPassword\":\" p\xC3\xA4\\\"ss\\\\word \"}"))});
    }

    // A 401 to either call ends the session.
    void failsACallUnlessTheAnswerIs200_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("profile") << QStringLiteral("profile")
                                 << QStringLiteral("Failed to fetch user profile");
        QTest::newRow("password") << QStringLiteral("password")
                                  << QStringLiteral("Failed to change password");
    }
    void failsACallUnlessTheAnswerIs200() {
        QFETCH(QString, call);
        QFETCH(QString, fallback);
        // The service is made inside the callback because the backend is handed in by
        // verifyRefusals and is known only there.
        verifyRefusals(fallback, true, [&](Backend &backend) {
            UserService service(backend);
            run(service, call);
        });
    }

    // A 200 answer that does not hold the user where the profile is read from.
    void failsOnAProfileItCannotRead_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The first three rows fail before a user record is read and the last one fails inside it,
        // which the opening words of the expected texts tell apart.
        QTest::newRow("a JSON array")
            << QByteArray("[" + telecallerUserJson() + "]")
            << QStringLiteral(
                   "Unreadable answer from the backend: it should be a JSON object but is an array");
        // Every user field is present here but one level too high, and the reader must not fall
        // back to the outer object.
        QTest::newRow("the user record itself, not inside \"user\"")
            << telecallerUserJson()
            << QStringLiteral(
                   "Unreadable answer from the backend: \"user\" should be an object but is missing");
        QTest::newRow("user as a text")
            << QByteArray(R"({"user":"U1"})")
            << QStringLiteral(
                   "Unreadable answer from the backend: \"user\" should be an object but is a text");
        // The other five required keys are present, so "isActive" is the only one left to complain
        // about. The absent phone and work location are optional and go unmentioned.
        QTest::newRow("user without isActive")
            << QByteArray(
                   R"({"user":{"id":"U1","email":"a@b.c","name":"A","role":"TELECALLER","roleId":"R3"}})")
            << QStringLiteral("Unreadable user: \"isActive\" should be true or false but is missing");
    }
    void failsOnAProfileItCannotRead() {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, body));
        Backend backend(server.backendSettings());
        UserService service(backend);
        // The call is awaited inside the callback, so that a failure raised while the answer is
        // being read is caught there as well.
        const auto failure = failureOf([&] { awaitTask(service.getCurrentUser(token)); });
        // A failed QVERIFY leaves the function, so the lines below do not look into an empty
        // failure.
        QVERIFY(failure);
        // The status was 200, so the class shows that the reading failed and not that the backend
        // refused the call.
        QCOMPARE(failure->errorClass, QStringLiteral("JsonTypeError"));
        QCOMPARE(failure->text, text);
    }
};

QTEST_GUILESS_MAIN(TestUserService)
#include "tst_user_service.moc"
