// The lead queries against the test backend: the requests, the two working
// lists cut from the user's leads, the follow-up day rule and the failures.
#include "services/backend.h"
#include "services/lead_service.h"
#include "support/await_task.h"
#include "support/error_class.h"
#include "support/refusals.h"
#include "support/scoped_time_zone.h"
#include "support/test_https_server.h"

#include <QTest>

namespace {

// The expected header "Bearer t-1" in sendsOneBareGetPerQuery spells this value out again, so the
// two have to change together.
const QString token = QStringLiteral("t-1");

// A local date and time of day.
using Moment = std::pair<QDate, QTime>;

// The arguments are spliced into the text as they are, without JSON escaping, so an id, status or
// date holding a quote or a backslash would break the body.
QByteArray leadJson(const QByteArray &id, const QByteArray &status = "NEW",
                    const QByteArray &updatedAt = "2025-03-01T09:00:00.000Z") {
    return R"({"id":")" + id + R"(","firstName":"Ravi","lastName":"Kumar","mobile":"9845000001","status":")" +
           status + R"(","createdAt":"2025-02-01T09:00:00.000Z","updatedAt":")" + updatedAt + R"("})";
}

// An empty list joins to nothing and gives {"leads":[]}, a readable answer that holds no leads.
QByteArray leadsBody(const QByteArrayList &leads) {
    return R"({"leads":[)" + leads.join(',') + "]}";
}

// A lead whose "id" is missing, so that Lead::fromJson refuses it.
const QByteArray leadWithoutId =
    R"({"firstName":"Ravi","lastName":"Kumar","mobile":"1","status":"CONVERTED","createdAt":"2025-02-01","updatedAt":"2025-02-01"})";

// Runs one query by its name; the lead of getLeadById comes back as a list of one.
QList<Lead> run(LeadService &service, const QString &query, const QString &id = QStringLiteral("L-1")) {
    // The names compared here are the same strings the data rows put in their "query" column, so a
    // new query needs a branch here as well as its rows. A failed query leaves this function as an
    // exception, which failureOf and QVERIFY_THROWS_EXCEPTION depend on.
    if (query == u"my leads")
        return awaitTask(service.getMyLeads(token));
    if (query == u"assigned")
        return awaitTask(service.getAssignedLeads(token));
    if (query == u"follow-up")
        return awaitTask(service.getFollowUpLeads(token));
    if (query == u"lead by id")
        return {awaitTask(service.getLeadById(token, id))};
    // Aborts the whole test program, so a mistyped name in a row cannot pass for a query that
    // found no leads.
    qFatal("unknown query %s", qPrintable(query));
}

// Keeps the order and any duplicates, so comparing the result with a list of ids also checks the
// order in which the service returns the leads.
QStringList idsOf(const QList<Lead> &leads) {
    QStringList ids;
    for (const Lead &lead : leads)
        ids.append(lead.id);
    return ids;
}

} // namespace

class TestLeadService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each query: the request it sends, and the text it fails with when the
    // backend refuses without a reason.
    void sendsOneBareGetPerQuery_data() {
        // The rows serve two tests. sendsOneBareGetPerQuery reads "target" and leaves "fallback"
        // alone, while failsAQueryUnlessTheAnswerIs200 does the opposite.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("fallback");
        const QByteArray myLeads = "/api/mobile/leads/my-leads";
        const QString leadsFallback = QStringLiteral("Failed to fetch leads");
        const QString leadFallback = QStringLiteral("Failed to fetch lead");
        // All three list queries expect the same target, because the assigned and follow-up lists
        // are cut from the user's leads after the answer has arrived, not by the backend. Their id
        // stays empty, as run() passes it on only for "lead by id".
        QTest::newRow("my leads") << QStringLiteral("my leads") << QString() << myLeads << leadsFallback;
        QTest::newRow("assigned") << QStringLiteral("assigned") << QString() << myLeads << leadsFallback;
        QTest::newRow("follow-up") << QStringLiteral("follow-up") << QString() << myLeads << leadsFallback;
        QTest::newRow("lead by id") << QStringLiteral("lead by id") << QStringLiteral("L-1")
                                    << QByteArray("/api/mobile/leads/L-1") << leadFallback;
        // Left bare, the slash would add a path segment, the question mark would start a query and
        // the hash a fragment, so the request would ask for something other than this id.
        QTest::newRow("id with /, ?, # and a blank stays one segment")
            << QStringLiteral("lead by id") << QStringLiteral("a/b?c#d e")
            << QByteArray("/api/mobile/leads/a%2Fb%3Fc%23d%20e") << leadFallback;
        // The letter ë goes out as its two UTF-8 bytes, C3 AB. The percent sign itself becomes
        // %25, so "%41" is sent as "%2541" and decodes back to "%41" instead of turning into "A".
        QTest::newRow("id with non-ASCII letters and %")
            << QStringLiteral("lead by id") << QStringLiteral("zoë%41")
            << QByteArray("/api/mobile/leads/zo%C3%AB%2541") << leadFallback;
    }
    void sendsOneBareGetPerQuery() {
        QFETCH(QString, query);
        QFETCH(QString, id);
        QFETCH(QByteArray, target);
        TestHttpsServer server;
        // The answer has to fit the query: a single lead is read from the object "lead", the lists
        // from the array "leads". The lead carries the row's own id, so the odd characters are
        // also checked on their way back.
        server.enqueue(ScriptedResponse::json(
            200, query == u"lead by id" ? QByteArray(R"({"lead":)" + leadJson(id.toUtf8()) + "}")
                                        : leadsBody({})));
        Backend backend(server.backendSettings());
        LeadService service(backend);
        const QList<Lead> leads = run(service, query, id);
        // The list queries were answered with no leads, so only the single lead has an id to
        // compare.
        if (query == u"lead by id")
            QCOMPARE(idsOf(leads), QStringList{id});
        // The whole list of requests is compared, so a second request fails the row just as a
        // wrong target or header does.
        QCOMPARE(server.requests(),
                 QList{server.expectedRequest("GET", target, {{"Authorization", "Bearer t-1"}})});
    }

    // A 401 to any lead query ends the session.
    void failsAQueryUnlessTheAnswerIs200_data() { sendsOneBareGetPerQuery_data(); }
    void failsAQueryUnlessTheAnswerIs200() {
        QFETCH(QString, query);
        QFETCH(QString, id);
        QFETCH(QString, fallback);
        // The result of run() is dropped, since only the exception it lets through matters here.
        verifyRefusals(fallback, true, [&](Backend &backend) {
            LeadService service(backend);
            run(service, query, id);
        });
    }

    // The expected ids are positions: the status at index i belongs to lead "L" followed by i.
    // NEW, FOLLOW_UP, CONTACTED become L0, L1 and L2, of which L0 and L2 are assigned and L1 is a
    // follow-up.
    void cutsTheWorkingListsFromTheUsersLeads_data() {
        QTest::addColumn<QByteArrayList>("statuses");
        QTest::addColumn<QStringList>("assigned");
        QTest::addColumn<QStringList>("followUp");
        QTest::newRow("no leads") << QByteArrayList{} << QStringList{} << QStringList{};
        QTest::newRow("NEW, FOLLOW_UP, CONTACTED") << QByteArrayList{"NEW", "FOLLOW_UP", "CONTACTED"}
                                                   << QStringList{"L0", "L2"} << QStringList{"L1"};
        QTest::newRow("lower and mixed case") << QByteArrayList{"contacted", "Follow_Up", "new"}
                                              << QStringList{"L0", "L2"} << QStringList{"L1"};
        // Case is the one difference the match forgives. "NEW " keeps its trailing blank and
        // "FOLLOW UP" its inner one, so neither matches. All six leads, even the one with an empty
        // status, must still be read and appear under "my leads".
        QTest::newRow("other codes and near misses")
            << QByteArrayList{"CONVERTED", "LOST", "NEW ", "FOLLOW UP", "FOLLOWUP", ""} << QStringList{}
            << QStringList{};
    }
    void cutsTheWorkingListsFromTheUsersLeads() {
        QFETCH(QByteArrayList, statuses);
        QFETCH(QStringList, assigned);
        QFETCH(QStringList, followUp);
        QByteArrayList leads;
        QStringList all;
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            all.append(QStringLiteral("L%1").arg(i));
            // All leads share the default updatedAt, so the status alone separates them here; the
            // day rule has its own test below.
            leads.append(leadJson(all.last().toUtf8(), statuses.at(i)));
        }
        TestHttpsServer server;
        // A handler gives the same answer to every request, where one queued answer would serve
        // only the first of the three queries. It holds "leads" by reference, which works because
        // "leads" is declared before the server and outlives it.
        server.setHandler(
            [&](const RecordedRequest &) { return ScriptedResponse::json(200, leadsBody(leads)); });
        Backend backend(server.backendSettings());
        LeadService service(backend);
        QCOMPARE(idsOf(run(service, QStringLiteral("my leads"))), all);
        QCOMPARE(idsOf(run(service, QStringLiteral("assigned"))), assigned);
        QCOMPARE(idsOf(run(service, QStringLiteral("follow-up"))), followUp);
        // One request per query: the second and third lists are fetched anew, not cut from the
        // leads the first query brought.
        QCOMPARE(server.requests().size(), 3);
    }

    // "now" is a local date and time of day, taken in the row's zone.
    void keepsFollowUpsDueByTheirOwnCalendarDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<Moment>("now");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("updatedAt");
        QTest::addColumn<bool>("due");
        const QByteArray india = "Asia/Kolkata";
        const Moment morning(QDate(2025, 3, 5), QTime(10, 0));
        QTest::newRow("yesterday 23:59 local")
            << india << morning << QByteArray("FOLLOW_UP") << QByteArray("2025-03-04T23:59:00") << true;
        QTest::newRow("today at midnight")
            << india << morning << QByteArray("FOLLOW_UP") << QByteArray("2025-03-05T00:00:00") << true;
        // The lead's time lies almost fourteen hours after "now" and it is still due, because days
        // are compared and not instants. The next row moves it one millisecond on, to the 6th, and
        // it is no longer due.
        QTest::newRow("later today than now")
            << india << morning << QByteArray("FOLLOW_UP") << QByteArray("2025-03-05T23:59:59.999") << true;
        QTest::newRow("tomorrow at midnight")
            << india << morning << QByteArray("FOLLOW_UP") << QByteArray("2025-03-06T00:00:00") << false;
        // A bare date counts as that very day, here the 5th, so it is due like a timestamp of
        // today.
        QTest::newRow("a date without time, today")
            << india << morning << QByteArray("FOLLOW_UP") << QByteArray("2025-03-05") << true;
        QTest::newRow("last year") << india << morning << QByteArray("FOLLOW_UP")
                                   << QByteArray("2024-12-31T12:00:00Z") << true;
        QTest::newRow("lower-case status")
            << india << morning << QByteArray("follow_up") << QByteArray("2025-03-04T10:00:00") << true;
        // The day alone would make this lead due; both the status and the day have to fit.
        QTest::newRow("due date, but another status")
            << india << morning << QByteArray("CONTACTED") << QByteArray("2025-03-04T10:00:00") << false;
        // UTC fields decide: 23:30 UTC on 4 March is already 5 March in India, yet its day is the 4th.
        QTest::newRow("UTC timestamp keeps its UTC day, east of UTC")
            << india << Moment(QDate(2025, 3, 5), QTime(0, 30)) << QByteArray("FOLLOW_UP")
            << QByteArray("2025-03-04T23:30:00Z") << true;
        // 01:00 on the 6th at +05:30 is 19:30 UTC on the 5th. The UTC day is the one compared with
        // the local date, the 5th, so the lead is due although India's calendar would put it on
        // the 6th.
        QTest::newRow("offset timestamp of local tomorrow, yet of today in UTC")
            << india << Moment(QDate(2025, 3, 5), QTime(23, 0)) << QByteArray("FOLLOW_UP")
            << QByteArray("2025-03-06T01:00:00+05:30") << true;
        // 03:00 UTC on 6 March lies an hour in the past at 20:00 on 5 March in California.
        const QByteArray california = "America/Los_Angeles";
        QTest::newRow("past, but on the next UTC day, west of UTC")
            << california << Moment(QDate(2025, 3, 5), QTime(20, 0)) << QByteArray("FOLLOW_UP")
            << QByteArray("2025-03-06T03:00:00Z") << false;
        // Local midnight comes five hours after the lead's instant, which was 19:00 on the 5th in
        // California. Only now does the local date equal the lead's UTC day, the 6th.
        QTest::newRow("the same, once the local date reaches that day")
            << california << Moment(QDate(2025, 3, 6), QTime(0, 0)) << QByteArray("FOLLOW_UP")
            << QByteArray("2025-03-06T03:00:00Z") << true;
        // Kiritimati is 14 hours ahead of UTC, so "now" is 18:00 UTC on the 4th and the lead lies
        // 26 hours in the future. It is due all the same, since its UTC day and the local date are
        // both the 5th.
        QTest::newRow("far east, a UTC timestamp later today")
            << QByteArray("Pacific/Kiritimati") << Moment(QDate(2025, 3, 5), QTime(8, 0))
            << QByteArray("FOLLOW_UP") << QByteArray("2025-03-05T20:00:00Z") << true;
        // São Paulo skipped midnight on 4 November 2018: the day began at 01:00.
        const QByteArray saoPaulo = "America/Sao_Paulo";
        const Moment gapDay(QDate(2018, 11, 4), QTime(10, 0));
        QTest::newRow("now on a day without midnight, updated the day before")
            << saoPaulo << gapDay << QByteArray("FOLLOW_UP") << QByteArray("2018-11-03T23:00:00") << true;
        // 00:30 falls into the skipped hour and never occurred on a local clock, yet the lead must
        // still be read and count as due.
        QTest::newRow("now on a day without midnight, updated that day")
            << saoPaulo << gapDay << QByteArray("FOLLOW_UP") << QByteArray("2018-11-04T00:30:00") << true;
        QTest::newRow("now on a day without midnight, updated the next day")
            << saoPaulo << gapDay << QByteArray("FOLLOW_UP") << QByteArray("2018-11-05T00:00:00Z") << false;
        QTest::newRow("updated on a day without midnight, now the day before")
            << saoPaulo << Moment(QDate(2018, 11, 3), QTime(23, 0)) << QByteArray("FOLLOW_UP")
            << QByteArray("2018-11-04T12:00:00") << false;
    }
    void keepsFollowUpsDueByTheirOwnCalendarDay() {
        QFETCH(QByteArray, zone);
        // The alias Moment is needed here: written out, the comma inside std::pair<QDate, QTime>
        // would split the macro's arguments.
        QFETCH(Moment, now);
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, updatedAt);
        QFETCH(bool, due);
        // The zone has to be set before localNow is built, because Qt::LocalTime is resolved in
        // the zone then in force. The object stays in scope until the query has been compared, so
        // the service works in the same zone.
        ScopedTimeZone timeZone(zone);
        const QDateTime localNow(now.first, now.second, Qt::LocalTime);
        // Stops a row whose moment gives no valid date and time before its outcome could be
        // mistaken for one of the day rule.
        QVERIFY(localNow.isValid());
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, leadsBody({leadJson("L0", status, updatedAt)})));
        Backend backend(server.backendSettings());
        // The second argument is the clock the service asks for "now". A fixed one keeps the rows
        // independent of the day and hour on which the test runs.
        LeadService service(backend, [localNow] { return localNow; });
        QCOMPARE(idsOf(run(service, QStringLiteral("follow-up"))), due ? QStringList{"L0"} : QStringList{});
    }

    // A 200 answer that does not hold what the query reads.
    void failsOnAnAnswerItCannotRead_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const QString list = QStringLiteral("my leads");
        const QString one = QStringLiteral("lead by id");
        const QString leadWithoutIdText =
            QStringLiteral("Unreadable lead: \"id\" should be a text but is missing");
        const QByteArray goodLead = leadJson("L1");

        QTest::newRow("list, a JSON array")
            << list << QByteArray("[" + goodLead + "]")
            << QStringLiteral(
                   "Unreadable answer from the backend: it should be a JSON object but is an array");
        QTest::newRow("list, without leads")
            << list << QByteArray(R"({"lead":{}})")
            << QStringLiteral(
                   "Unreadable answer from the backend: \"leads\" should be an array but is missing");
        QTest::newRow("list, leads null")
            << list << QByteArray(R"({"leads":null})")
            << QStringLiteral("Unreadable answer from the backend: \"leads\" should be an array but is null");
        QTest::newRow("list, leads an object")
            << list << QByteArray(R"({"leads":{"0":)" + goodLead + "}}")
            << QStringLiteral(
                   "Unreadable answer from the backend: \"leads\" should be an array but is an object");
        // Elements are counted from zero, so the text "L2" in second place is reported as element
        // 1.
        QTest::newRow("list, an element that is no object")
            << list << QByteArray(R"({"leads":[)" + goodLead + R"(,"L2"]})")
            << QStringLiteral("Unreadable answer from the backend: element 1 of \"leads\" should be an "
                              "object but is a text");
        // One unreadable lead fails the whole query; the good leads on either side of it are not
        // returned as a partial list.
        QTest::newRow("list, one unreadable lead among good ones")
            << list << leadsBody({goodLead, leadWithoutId, leadJson("L3")}) << leadWithoutIdText;
        // The broken lead has the status CONVERTED, which the assigned list would drop anyway. The
        // failure shows that every lead is read before the list is cut.
        QTest::newRow("assigned, an unreadable lead the list would leave out")
            << QStringLiteral("assigned") << leadsBody({goodLead, leadWithoutId}) << leadWithoutIdText;
        // The body is a good answer to a list query, but "leads" cannot stand in for the "lead"
        // that this query reads.
        QTest::newRow("one, without lead")
            << one << leadsBody({goodLead})
            << QStringLiteral(
                   "Unreadable answer from the backend: \"lead\" should be an object but is missing");
        QTest::newRow("one, lead an array")
            << one << QByteArray(R"({"lead":[)" + goodLead + "]}")
            << QStringLiteral(
                   "Unreadable answer from the backend: \"lead\" should be an object but is an array");
        QTest::newRow("one, unreadable lead")
            << one << QByteArray(R"({"lead":)" + leadWithoutId + "}") << leadWithoutIdText;
    }
    void failsOnAnAnswerItCannotRead() {
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        TestHttpsServer server;
        server.enqueue(ScriptedResponse::json(200, body));
        Backend backend(server.backendSettings());
        LeadService service(backend);
        // Nothing comes back when the call succeeds, so the check below has to come before the
        // failure is dereferenced.
        const auto failure = failureOf([&] { run(service, query); });
        QVERIFY(failure);
        // The class is checked beside the text, so a refusal by the backend or a failed connection
        // cannot pass for a reading error.
        QCOMPARE(failure->errorClass, QStringLiteral("JsonTypeError"));
        QCOMPARE(failure->text, text);
    }

    // Nothing listens on the port, so the query fails before there is an answer to read.
    void passesATransportFailureOnUnchanged() {
        Backend backend(TestHttpsServer::backendSettingsFor(TestHttpsServer::closedPort()));
        LeadService service(backend);
        QVERIFY_THROWS_EXCEPTION(TransportError, run(service, QStringLiteral("follow-up")));
    }
};

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestLeadService)
#include "tst_lead_service.moc"
