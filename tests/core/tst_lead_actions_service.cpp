// The lead actions and the reference queries of their dialogs against the test backend.
#include "services/backend.h"
#include "services/lead_actions_service.h"
#include "support/await_task.h"
#include "support/date_time_fixtures.h"
#include "support/error_class.h"
#include "support/refusals.h"
#include "support/test_https_server.h"

#include <QRegularExpression>
#include <QTest>

using namespace lead_actions;

namespace {

const QString token = QStringLiteral("t-1");
const QByteArray bearer = "Bearer t-1";

// The arguments every action is sent with. The reason is sent untrimmed and
// unchanged; only JSON's own escapes apply.
const QString leadId = QStringLiteral("L/1 ?");
const QString reason = QStringLiteral("  Call back \"after\" Diwali — ₹5000 ");
// Not a raw string: moc loses its way in a raw string that holds \".
const QByteArray reasonJson = "\"  Call back \\\"after\\\" Diwali — ₹5000 \"";

// 1 April 2025 at 09:05 local time, as the dialogs give it.
QDateTime pickedDate() {
    return local(2025, 4, 1, 9, 5);
}

void runAction(LeadActionsService &service, const QString &action) {
    const QString location = QStringLiteral("WL-2");
    const QString user = QStringLiteral("U-3");
    if (action == u"reassignToSupervisor")
        awaitTask(service.reassignToSupervisor(token, leadId, location, user, reason, pickedDate()));
    else if (action == u"reassignToSenior")
        awaitTask(service.reassignToSenior(token, leadId, location, user, reason, pickedDate()));
    else if (action == u"reassignForFieldVisit")
        awaitTask(service.reassignForFieldVisit(token, leadId, location, user, reason, pickedDate()));
    else if (action == u"markAsLost")
        awaitTask(service.markAsLost(token, leadId, reason, pickedDate()));
    else if (action == u"markAsConverted")
        awaitTask(service.markAsConverted(token, leadId, reason, QStringLiteral("LT-4")));
    else if (action == u"markAsConverted without loan type")
        awaitTask(service.markAsConverted(token, leadId, reason));
    else if (action == u"addToFollowUp")
        awaitTask(service.addToFollowUp(token, leadId, reason, pickedDate()));
    else
        qFatal("unknown action %s", qPrintable(action));
}

QString describe(const WorkLocation &location) {
    return location.id + u'|' + location.name + u'|' + location.address.value_or(QStringLiteral("(none)"));
}

QString describe(const LocationUser &user) {
    return user.id + u'|' + user.name + u'|' + user.role;
}

QString describe(const LoanType &loanType) {
    return loanType.id + u'|' + loanType.name + u'|' +
           loanType.description.value_or(QStringLiteral("(none)")) + u'|' +
           (loanType.isActive ? u"active" : u"inactive");
}

template <typename Record> QStringList describe(const QList<Record> &records) {
    QStringList descriptions;
    for (const Record &record : records)
        descriptions.append(describe(record));
    return descriptions;
}

// The arguments of the users query; a null role is none.
struct UsersQuery {
    QString workLocationId = QStringLiteral("12");
    QString role;
    QStringList roles;
};

// Runs one reference query by its name and describes the records it yields.
QStringList runQuery(Backend &backend, const QString &query, const UsersQuery &users = {}) {
    LeadActionsService actions(backend);
    LoanTypesService loanTypes(backend);
    if (query == u"work locations")
        return describe(awaitTask(actions.getWorkLocations(token)));
    if (query == u"users")
        return describe(awaitTask(actions.getUsersByLocation(
            token, users.workLocationId, users.role.isNull() ? std::nullopt : std::optional(users.role),
            users.roles)));
    if (query == u"loan types")
        return describe(awaitTask(loanTypes.getLoanTypes(token)));
    qFatal("unknown query %s", qPrintable(query));
}

} // namespace

Q_DECLARE_METATYPE(UsersQuery)

class TestLeadActionsService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each action: its path, its body, and the text it fails with when the
    // backend refuses without a reason.
    void postsEachActionWithItsKeysInOrder_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fallback");
        const QByteArray lead = R"({"leadId":"L/1 ?",)";
        const QByteArray date = R"("2025-04-01T09:05:00.000")";
        QTest::newRow("reassign to supervisor")
            << QStringLiteral("reassignToSupervisor")
            << QByteArray("/api/mobile/leads/actions/reassign-to-supervisor")
            << QByteArray(lead + R"("workLocationId":"WL-2","supervisorId":"U-3","reason":)" + reasonJson +
                          R"(,"assignmentDate":)" + date + "}")
            << QStringLiteral("Failed to reassign to supervisor");
        QTest::newRow("reassign to senior")
            << QStringLiteral("reassignToSenior")
            << QByteArray("/api/mobile/leads/actions/reassign-to-senior")
            << QByteArray(lead + R"("workLocationId":"WL-2","seniorId":"U-3","reason":)" + reasonJson +
                          R"(,"assignmentDate":)" + date + "}")
            << QStringLiteral("Failed to reassign to senior");
        QTest::newRow("reassign for field visit")
            << QStringLiteral("reassignForFieldVisit")
            << QByteArray("/api/mobile/leads/actions/reassign-field-visit")
            << QByteArray(lead + R"("workLocationId":"WL-2","assignedToId":"U-3","reason":)" + reasonJson +
                          R"(,"visitDate":)" + date + "}")
            << QStringLiteral("Failed to reassign for field visit");
        QTest::newRow("mark as lost")
            << QStringLiteral("markAsLost") << QByteArray("/api/mobile/leads/actions/mark-lost")
            << QByteArray(lead + R"("reason":)" + reasonJson + R"(,"availableDate":)" + date + "}")
            << QStringLiteral("Failed to mark as lost");
        QTest::newRow("mark as converted with a loan type")
            << QStringLiteral("markAsConverted") << QByteArray("/api/mobile/leads/actions/mark-converted")
            << QByteArray(lead + R"("remark":)" + reasonJson + R"(,"loanTypeId":"LT-4"})")
            << QStringLiteral("Failed to mark as converted");
        QTest::newRow("mark as converted without a loan type")
            << QStringLiteral("markAsConverted without loan type")
            << QByteArray("/api/mobile/leads/actions/mark-converted")
            << QByteArray(lead + R"("remark":)" + reasonJson + "}")
            << QStringLiteral("Failed to mark as converted");
        QTest::newRow("add to follow-up")
            << QStringLiteral("addToFollowUp") << QByteArray("/api/mobile/leads/actions/add-to-followup")
            << QByteArray(lead + R"("reason":)" + reasonJson + R"(,"followUpDate":)" + date + "}")
            << QStringLiteral("Failed to add to follow-up");
    }
    void postsEachActionWithItsKeysInOrder() {
        QFETCH(QString, action);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        TestHttpsServer server;
        // Status 200 is done; its body is not read, so a page that is no JSON does no harm.
        server.enqueue(ScriptedResponse::withContentType(200, "text/html", "<html>done</html>"));
        Backend backend(server.backendSettings());
        LeadActionsService service(backend);
        runAction(service, action);
        QCOMPARE(
            server.requests(),
            QList{server.expectedRequest(
                "POST", path,
                {{"Content-Type", "application/json; charset=utf-8"}, {"Authorization", bearer}}, body)});
    }

    // A 401 is one refusal more to an action, not the end of the session.
    void failsAnActionUnlessTheAnswerIs200_data() { postsEachActionWithItsKeysInOrder_data(); }
    void failsAnActionUnlessTheAnswerIs200() {
        QFETCH(QString, action);
        QFETCH(QString, fallback);
        verifyRefusals(fallback, false, [&](Backend &backend) {
            LeadActionsService service(backend);
            runAction(service, action);
        });
    }

    void sendsEachReferenceQueryAsABareGet_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<UsersQuery>("users");
        QTest::addColumn<QByteArray>("target");
        const QByteArray byLocation = "/api/mobile/leads/users-by-location?workLocationId=12";
        QTest::newRow("work locations") << QStringLiteral("work locations") << UsersQuery{}
                                        << QByteArray("/api/mobile/leads/work-locations");
        QTest::newRow("loan types") << QStringLiteral("loan types") << UsersQuery{}
                                    << QByteArray("/api/mobile/loan-types");
        QTest::newRow("users, no role") << QStringLiteral("users") << UsersQuery{} << byLocation;
        QTest::newRow("users, roles joined by an encoded comma")
            << QStringLiteral("users")
            << UsersQuery{QStringLiteral("12"), QString(), {"FIELD_AGENT", "SENIOR"}}
            << QByteArray(byLocation + "&roles=FIELD_AGENT%2CSENIOR");
        QTest::newRow("users, roles win over role")
            << QStringLiteral("users")
            << UsersQuery{QStringLiteral("12"), QStringLiteral("SUPERVISOR"), {"SENIOR"}}
            << QByteArray(byLocation + "&roles=SENIOR");
        QTest::newRow("users, one role and no roles")
            << QStringLiteral("users") << UsersQuery{QStringLiteral("12"), QStringLiteral("SUPERVISOR"), {}}
            << QByteArray(byLocation + "&role=SUPERVISOR");
        QTest::newRow("users, text that needs encoding")
            << QStringLiteral("users")
            << UsersQuery{QStringLiteral("North Zone/2&x=ü"), QStringLiteral("a+b c"), {}}
            << QByteArray("/api/mobile/leads/users-by-location?workLocationId=North+Zone%2F2%26x%3D%C3%BC"
                          "&role=a%2Bb+c");
    }
    void sendsEachReferenceQueryAsABareGet() {
        QFETCH(QString, query);
        QFETCH(UsersQuery, users);
        QFETCH(QByteArray, target);
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, R"({"locations":[],"users":[],"items":[]})"));
        Backend backend(server.backendSettings());
        QCOMPARE(runQuery(backend, query, users), QStringList());
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest("GET", target, {{"Authorization", bearer}})});
    }

    void readsTheReferenceListsInTheBackendsOrder_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("work locations, address present, missing and null")
            << QStringLiteral("work locations")
            << QByteArray(R"({"count":3,"locations":[{"id":"W2","name":"Pune","address":"FC Road"},)"
                          R"({"id":"W1","name":"Agra"},{"id":"W3","name":"Goa","address":null}]})")
            << QStringList{"W2|Pune|FC Road", "W1|Agra|(none)", "W3|Goa|(none)"};
        QTest::newRow("work locations, empty")
            << QStringLiteral("work locations") << QByteArray(R"({"locations":[]})") << QStringList{};
        QTest::newRow("users, an empty role kept")
            << QStringLiteral("users")
            << QByteArray(R"({"users":[{"id":"U2","name":"Ravi","role":"SENIOR","email":"r@x.in"},)"
                          R"({"id":"U1","name":"Asha","role":""}]})")
            << QStringList{"U2|Ravi|SENIOR", "U1|Asha|"};
        QTest::newRow("loan types, only the active ones")
            << QStringLiteral("loan types")
            << QByteArray(
                   R"({"items":[{"id":"L1","name":"Home","isActive":true,"description":"Up to 20 years"},)"
                   R"({"id":"L2","name":"Gold","isActive":false},{"id":"L3","name":"Car"},)"
                   R"({"id":"L4","name":"Personal","isActive":null,"description":null}],"total":4})")
            << QStringList{"L1|Home|Up to 20 years|active", "L3|Car|(none)|active",
                           "L4|Personal|(none)|active"};
    }
    void readsTheReferenceListsInTheBackendsOrder() {
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, records);
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, body));
        Backend backend(server.backendSettings());
        QCOMPARE(runQuery(backend, query), records);
    }

    void failsAReferenceQuery_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("errorClass");
        QTest::addColumn<QString>("text"); // null: the parser's own wording, not compared
        const QString locations = QStringLiteral("work locations");
        const QString users = QStringLiteral("users");
        const QString loanTypes = QStringLiteral("loan types");
        const QString service = QStringLiteral("ServiceError");
        const QString type = QStringLiteral("JsonTypeError");
        const QString wrapped = QStringLiteral("Exception: Error fetching work locations: ");
        const ScriptedResponse htmlPage =
            ScriptedResponse::withContentType(500, "text/html", "<html>oops</html>");
        const ScriptedResponse expired = ScriptedResponse::json(401, R"({"error":"Token expired"})");

        QTest::newRow("locations, 200 without locations")
            << locations << ScriptedResponse::json(200, R"({"items":[]})") << service
            << wrapped + QStringLiteral("Exception: No locations data in response");
        QTest::newRow("locations, 200 locations null")
            << locations << ScriptedResponse::json(200, R"({"locations":null})") << service
            << wrapped + QStringLiteral("Exception: No locations data in response");
        QTest::newRow("locations, 200 locations an object")
            << locations << ScriptedResponse::json(200, R"({"locations":{}})") << service
            << wrapped + QStringLiteral("Unreadable answer from the backend: \"locations\" should be an "
                                        "array but is an object");
        QTest::newRow("locations, 200 one bad entry")
            << locations
            << ScriptedResponse::json(200,
                                      R"({"locations":[{"id":"W1","name":"Pune"},{"id":2,"name":"Agra"}]})")
            << service
            << wrapped + QStringLiteral("Unreadable work location: \"id\" should be a text but is a number");
        QTest::newRow("locations, 200 JSON array")
            << locations << ScriptedResponse::json(200, R"([{"id":"W1","name":"Pune"}])") << service
            << wrapped +
                   QStringLiteral(
                       "Unreadable answer from the backend: it should be a JSON object but is an array");
        QTest::newRow("locations, 500 with the raw body")
            << locations << htmlPage << service
            << wrapped + QStringLiteral("Exception: Failed to load work locations: 500 - <html>oops</html>");
        QTest::newRow("locations, 401 like any refusal")
            << locations << expired << service
            << wrapped + QStringLiteral(
                             "Exception: Failed to load work locations: 401 - {\"error\":\"Token expired\"}");
        QTest::newRow("locations, 201 with a valid body")
            << locations << ScriptedResponse::json(201, R"({"locations":[]})") << service
            << wrapped + QStringLiteral("Exception: Failed to load work locations: 201 - {\"locations\":[]}");

        QTest::newRow("users, 401 like any refusal")
            << users << expired << service << QStringLiteral("Exception: Failed to load users");
        QTest::newRow("users, 500 HTML page, not read")
            << users << htmlPage << service << QStringLiteral("Exception: Failed to load users");
        QTest::newRow("users, 201 with a valid body")
            << users << ScriptedResponse::json(201, R"({"users":[]})") << service
            << QStringLiteral("Exception: Failed to load users");
        QTest::newRow("users, 200 without users")
            << users << ScriptedResponse::json(200, "{}") << type
            << QStringLiteral(
                   "Unreadable answer from the backend: \"users\" should be an array but is missing");
        QTest::newRow("users, 200 users null")
            << users << ScriptedResponse::json(200, R"({"users":null})") << type
            << QStringLiteral("Unreadable answer from the backend: \"users\" should be an array but is null");
        QTest::newRow("users, 200 one bad entry")
            << users
            << ScriptedResponse::json(
                   200, R"({"users":[{"id":"U1","name":"Asha","role":"SENIOR"},{"id":"U2","name":"Ravi"}]})")
            << type << QStringLiteral("Unreadable location user: \"role\" should be a text but is missing");
        QTest::newRow("users, 200 HTML page")
            << users << ScriptedResponse::withContentType(200, "text/html", "<html>hi</html>")
            << QStringLiteral("JsonDecodeError") << QString();

        QTest::newRow("loan types, 401 like any refusal")
            << loanTypes << expired << service << QStringLiteral("Exception: Failed to load loan types");
        QTest::newRow("loan types, 204 without a body")
            << loanTypes << ScriptedResponse::json(204, "") << service
            << QStringLiteral("Exception: Failed to load loan types");
        QTest::newRow("loan types, 200 items a text")
            << loanTypes << ScriptedResponse::json(200, R"({"items":"none"})") << type
            << QStringLiteral(
                   "Unreadable answer from the backend: \"items\" should be an array but is a text");
        QTest::newRow("loan types, 200 a bad entry that would be left out")
            << loanTypes
            << ScriptedResponse::json(
                   200,
                   R"({"items":[{"id":"L1","name":"Home"},{"id":"L2","name":"Gold","isActive":false,"description":12}]})")
            << type
            << QStringLiteral(
                   "Unreadable loan type: \"description\" should be a text or null but is a number");
    }
    void failsAReferenceQuery() {
        QFETCH(QString, query);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, errorClass);
        QFETCH(QString, text);
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        const auto failure = failureOf([&] { runQuery(backend, query); });
        QVERIFY(failure);
        QCOMPARE(failure->errorClass, errorClass);
        if (!text.isNull())
            QCOMPARE(failure->text, text);
    }

    // Only the work locations query wraps a backend out of reach in a message of its own.
    // libcurl's text tells how long the attempt took, which differs from call to call.
    void passesATransportFailureOnUnwrappedButForWorkLocations() {
        Backend backend(TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()));
        LeadActionsService service(backend);
        const auto withoutTime = [](QString text) {
            return text.replace(QRegularExpression(QStringLiteral(" after \\d+ ms")), QString());
        };
        const auto direct = failureOf([&] { runAction(service, QStringLiteral("markAsLost")); });
        QVERIFY(direct);
        QCOMPARE(direct->errorClass, QStringLiteral("TransportError"));
        const QString unreachable = withoutTime(direct->text);
        for (const QString &query : {QStringLiteral("users"), QStringLiteral("loan types")}) {
            const auto failure = failureOf([&] { runQuery(backend, query); });
            QVERIFY(failure);
            QCOMPARE(failure->errorClass, direct->errorClass);
            QCOMPARE(withoutTime(failure->text), unreachable);
        }
        const auto wrapped = failureOf([&] { runQuery(backend, QStringLiteral("work locations")); });
        QVERIFY(wrapped);
        QCOMPARE(wrapped->errorClass, QStringLiteral("ServiceError"));
        QCOMPARE(withoutTime(wrapped->text),
                 QStringLiteral("Exception: Error fetching work locations: ") + unreachable);
    }
};

QTEST_GUILESS_MAIN(TestLeadActionsService)
#include "tst_lead_actions_service.moc"
