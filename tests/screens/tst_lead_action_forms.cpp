// The logic of the lead-action dialogs without their widgets: validation on
// Submit, the result each gives, the pickers' ranges and the reference queries.
#include "leads/conversion_form.h"
#include "leads/reassign_form.h"
#include "leads/schedule_form.h"
#include "services/backend.h"
#include "services/lead_actions_service.h"
#include "style/theme.h"
#include "support/await_task.h"
#include "support/calls_in_flight.h"
#include "support/date_time_fixtures.h"
#include "support/dialog_results.h"
#include "support/scripted_toolkit.h"
#include "support/test_https_server.h"

#include <QTest>

#include <memory>

// QTest keeps data columns as Qt meta-types and checks the type again in QFETCH, so the types used
// as columns below are declared to that system.
Q_DECLARE_METATYPE(std::optional<QDate>)
Q_DECLARE_METATYPE(std::optional<QTime>)
Q_DECLARE_METATYPE(ScriptedResponse)
Q_DECLARE_METATYPE(std::optional<ScheduleForm::Submission>)
Q_DECLARE_METATYPE(std::optional<ConversionInput>)
Q_DECLARE_METATYPE(std::optional<ReassignInput>)
Q_DECLARE_METATYPE(ReassignmentKind)

// What the schedule form handed back on Submit, for QCOMPARE to show; outside the
// anonymous namespace, where QCOMPARE looks for it.
static QString describe(const ScheduleForm::Submission &submission) {
    // Both fields are printed, so a failed comparison shows whether the reason or the date
    // differs.
    return QStringLiteral("reason=") + submission.reason + QStringLiteral("; date=") +
           describeDateTime(submission.date);
}

namespace {

// 7 March 2025, 16:45 local time: the clock every form here reads.
QDateTime pinnedNow() {
    return local(2025, 3, 7, 16, 45);
}

// The data rows carry the kind as text. Any name other than "follow-up" gives the postpone kind,
// so a new row must spell "follow-up" exactly to test that one.
const ScheduleForm::Kind &scheduleKind(const QString &name) {
    return name == u"follow-up" ? ScheduleForm::followUp : ScheduleForm::postpone;
}

// What a form showed after Submit: its field messages and its notifications.
QStringList noticesOf(const ScriptedToolkit &toolkit) {
    // Keeps the order in which the notifications were shown. One with a background colour gets its
    // name appended, as in "Please select visit date & time [coloured #f44336]"; one without stays
    // bare text, so comparing the lists also checks the colour.
    QStringList texts;
    for (const Notification &notification : toolkit.shown)
        texts.append(notification.text + (notification.background ? QStringLiteral(" [coloured ") +
                                                                        notification.background->name() + u']'
                                                                  : QString()));
    return texts;
}

// Tests refer to these by index as well as by id: index 0 is WL-1 and index 1 is WL-2. Changing
// the order breaks the rows that expect a given index.
const QByteArray twoLocations =
    R"({"locations":[{"id":"WL-1","name":"Pune & Camp"},{"id":"WL-2","name":"Nashik"}]})";

// The prefix goes into both ids, so usersJson("U") gives U-1 and U-2. Different prefixes let a
// test tell which of two answers filled the list.
QByteArray usersJson(const QString &prefix) {
    return QStringLiteral(R"({"users":[{"id":"%1-1","name":"Asha Rao","role":"SUPERVISOR"},)"
                          R"({"id":"%1-2","name":"Vikram & Sons","role":"SENIOR"}]})")
        .arg(prefix)
        .toUtf8();
}

// Everything a reassign form needs, with a local HTTPS server in place of the real one. The form
// is built but nothing is requested until a test calls load() or loadWorkLocations().
struct ReassignFixture {
    explicit ReassignFixture(ReassignmentKind kind = ReassignmentKind::Supervisor)
        : form(toolkit, service, QStringLiteral("tok-9"), kind) {}
    // The destructor body runs before any member is destroyed, so calls still under way can finish
    // while the server, the backend and the form exist.
    ~ReassignFixture() { letCallsInFlightEnd(); }

    // The work locations answered with `answer`, and the form past its loading state.
    void load(ScriptedResponse answer) {
        // The answer has to be queued before the request is made, since loadWorkLocations() is
        // awaited on the very next line.
        server.enqueue(std::move(answer));
        awaitTask(form.loadWorkLocations());
    }

    // The order of these members matters. Each is built from those above it: the backend takes the
    // server's settings, the service takes the backend, and the form takes the toolkit and the
    // service. Destruction runs the other way, so the form goes before anything it was given.
    TestHttpsServer server;
    Backend backend{server.backendSettings()};
    LeadActionsService service{backend};
    ScriptedToolkit toolkit{pinnedNow()};
    ReassignForm form;
};

// The counterpart for the conversion form, with the same order of members and the same wait in its
// destructor.
struct ConversionFixture {
    ~ConversionFixture() { letCallsInFlightEnd(); }

    TestHttpsServer server;
    Backend backend{server.backendSettings()};
    LoanTypesService service{backend};
    ScriptedToolkit toolkit{pinnedNow()};
    // Held by pointer so that a test can destroy the form early while the server and the toolkit
    // live on, as conversionLoadAnsweringAfterTheFormIsGone() does.
    std::unique_ptr<ConversionForm> form = std::make_unique<ConversionForm>(toolkit, service, "tok-9");
};

} // namespace

// Each private slot is a test; one with a _data partner runs once per row. A test queues the
// picker choices and server answers first, then drives the form, then reads the form's state, the
// requests the server saw and the notifications the toolkit recorded. Toolkits and fixtures are
// built inside each test, so nothing queued or recorded carries over to the next row.
class TestLeadActionForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scheduleSubmit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<std::optional<QDate>>("day");
        QTest::addColumn<std::optional<QTime>>("time");
        QTest::addColumn<std::optional<ScheduleForm::Submission>>("result");
        QTest::addColumn<QString>("reasonError");
        QTest::addColumn<QStringList>("notices");
        const QDate day(2025, 3, 20);
        // Typed empty values are needed because a column accepts only its own type; a bare
        // std::nullopt has the type std::nullopt_t and would not match std::optional<QDate>.
        const std::optional<QDate> noDay;
        const std::optional<QTime> noTime;
        const std::optional<ScheduleForm::Submission> noResult;
        using Submitted = std::optional<ScheduleForm::Submission>;
        // Trimming takes off the two leading spaces and the trailing space and tab, but the line
        // break between the words stays.
        QTest::newRow("follow-up, trimmed reason keeps its inner line break")
            << "follow-up"
            << "  Call back\nafter lunch \t" << std::optional(day) << std::optional(QTime(15, 30))
            << Submitted({"Call back\nafter lunch", local(2025, 3, 20, 15, 30)}) << "" << QStringList{};
        QTest::newRow("follow-up, spaces only") << "follow-up"
                                                << "   " << std::optional(day) << std::optional(QTime(9, 0))
                                                << noResult << "Reason is required" << QStringList{};
        QTest::newRow("follow-up, no date")
            << "follow-up"
            << "Busy" << noDay << noTime << noResult << "" << QStringList{"Please select follow-up date"};
        // One Submit reports both problems, each in its own place: the reason as a field message,
        // the date as a notification. Checking must not stop at the first failure.
        QTest::newRow("follow-up, both missing at once")
            << "follow-up"
            << "" << noDay << noTime << noResult << "Reason is required"
            << QStringList{"Please select follow-up date"};
        // The clock stands at 16:45 and the time picked is 08:00 on the same day. The form passes
        // it on and does not compare it with the clock.
        QTest::newRow("follow-up, a time that has passed today is taken")
            << "follow-up"
            << "x" << std::optional(pinnedNow().date()) << std::optional(QTime(8, 0))
            << Submitted({"x", local(2025, 3, 7, 8, 0)}) << "" << QStringList{};
        // Postponing asks for a day only, so the result carries that day at 00:00 local time.
        QTest::newRow("postpone, midnight of the picked day")
            << "postpone"
            << " Client busy " << std::optional(day) << noTime
            << Submitted({"Client busy", local(2025, 3, 20, 0, 0)}) << "" << QStringList{};
        // Midnight of today already lies before the pinned 16:45, and today is still accepted.
        QTest::newRow("postpone, today")
            << "postpone"
            << "Away" << std::optional(pinnedNow().date()) << noTime
            << Submitted({"Away", local(2025, 3, 7, 0, 0)}) << "" << QStringList{};
        // A reason made only of line breaks and spaces is empty after trimming and counts as
        // missing.
        QTest::newRow("postpone, both missing at once") << "postpone"
                                                        << "\n \n"
                                                        << noDay << noTime << noResult << "Reason is required"
                                                        << QStringList{"Please select available date"};
    }
    void scheduleSubmit() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(std::optional<QDate>, day);
        QFETCH(std::optional<QTime>, time);
        QFETCH(std::optional<ScheduleForm::Submission>, result);
        QFETCH(QString, reasonError);
        QFETCH(QStringList, notices);
        ScriptedToolkit toolkit(pinnedNow());
        ScheduleForm form(scheduleKind(kind), toolkit);
        form.setReason(reason);
        // Rows without a day never open a picker, which leaves the form with no date at Submit.
        // Postpone rows queue an empty time that is not used, because that kind opens no time
        // picker.
        if (day) {
            toolkit.dates.enqueue(day);
            toolkit.times.enqueue(time);
            awaitTask(form.pickDate());
        }
        const std::optional<ScheduleForm::Submission> submitted = form.submit();
        QCOMPARE(submitted, result);
        // Equality of QDateTime values compares the moment, so the same instant expressed in UTC
        // would pass the comparison above. This checks separately that the date is in local time;
        // rows without a result skip it.
        QVERIFY(!submitted || isLocal(submitted->date));
        QCOMPARE(form.reasonError(), reasonError);
        // For rows with an empty list this also proves that no notification was shown.
        QCOMPARE(noticesOf(toolkit), notices);
    }

    // Seconds and fractions of the time picked never reach the result.
    void followUpTimeHasZeroSeconds() {
        ScriptedToolkit toolkit(pinnedNow());
        ScheduleForm form(ScheduleForm::followUp, toolkit);
        toolkit.dates.enqueue(QDate(2025, 3, 8));
        toolkit.times.enqueue(QTime(10, 15, 42, 120));
        awaitTask(form.pickDate());
        // The comparison is exact to the millisecond, so the 42.120 seconds queued above would
        // make it fail if they were kept.
        QCOMPARE(*form.date(), local(2025, 3, 8, 10, 15));
    }

    // Both kinds offer days from today to the same date next year, but open on different ones.
    // Counted from 7 March, tomorrow is the 8th; thirty days ahead is 6 April, as 24 days reach
    // the end of March and 6 remain.
    void pickersOpenOnTheirRanges_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<int>("timePickers");
        QTest::newRow("follow-up: tomorrow, then 10:00") << "follow-up" << QDate(2025, 3, 8) << 1;
        QTest::newRow("postpone: thirty days ahead, no time") << "postpone" << QDate(2025, 4, 6) << 0;
    }
    void pickersOpenOnTheirRanges() {
        QFETCH(QString, kind);
        QFETCH(QDate, initial);
        QFETCH(int, timePickers);
        ScriptedToolkit toolkit(pinnedNow());
        ScheduleForm form(scheduleKind(kind), toolkit);
        toolkit.dates.enqueue(QDate(2025, 3, 9));
        // Queued for both kinds, so that a postpone form which wrongly opened a time picker would
        // get an answer and be caught by the count of requests below.
        toolkit.times.enqueue(QTime(11, 0));
        awaitTask(form.pickDate());
        const QList<ScriptedToolkit::DateRequest> expected{{initial, QDate(2025, 3, 7), QDate(2026, 3, 7)}};
        QCOMPARE(toolkit.dateRequests, expected);
        // With parentheses this builds a list of timePickers copies of 10:00: one for follow-up,
        // an empty list for postpone.
        QCOMPARE(toolkit.timeRequests, QList<QTime>(timePickers, QTime(10, 0)));
    }

    // Dismissing either picker keeps what the row showed; a new choice replaces the
    // old one, and the time picker opens at 10:00 every time.
    void dismissingKeepsTheEarlierChoice() {
        ScriptedToolkit toolkit(pinnedNow());
        ScheduleForm form(ScheduleForm::followUp, toolkit);
        QCOMPARE(form.dateText(), "Select Follow-up Date & Time *");
        toolkit.dates.enqueue(std::nullopt);
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), "Select Follow-up Date & Time *");
        // Dismissing the date picker ends the pick, so the time picker must not open after it.
        QVERIFY(toolkit.timeRequests.isEmpty());
        // Here the day is chosen and the time dismissed. The day alone is not kept: the row goes
        // on showing its prompt.
        toolkit.dates.enqueue(QDate(2025, 3, 8));
        toolkit.times.enqueue(std::nullopt);
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), "Select Follow-up Date & Time *");

        // The 5th lies before the first day offered, 7 March. The scripted picker returns it all
        // the same and the form takes it, so keeping to the range is left to the picker.
        toolkit.dates.enqueue(QDate(2025, 3, 5));
        toolkit.times.enqueue(QTime(15, 30));
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), "Follow-up: Mar 05, 2025 03:30 PM");
        // The same half-finished pick again, now over an existing choice. Neither the new day nor
        // an empty value may replace 5 March, 15:30.
        toolkit.dates.enqueue(QDate(2025, 3, 9));
        toolkit.times.enqueue(std::nullopt);
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), "Follow-up: Mar 05, 2025 03:30 PM");
        toolkit.dates.enqueue(QDate(2025, 3, 9));
        toolkit.times.enqueue(QTime(0, 30));
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), "Follow-up: Mar 09, 2025 12:30 AM");
        // Five picks were made, but the first ended at the date picker, so four time pickers
        // opened. Each opened at 10:00, even after 15:30 had been chosen.
        QCOMPARE(toolkit.timeRequests, QList<QTime>(4, QTime(10, 0)));
    }

    // Fixes the wording and the 12-hour clock, whose edge cases are the hours 0 and 12: 00:30
    // reads 12:30 AM and 12:05 reads 12:05 PM. The postpone row has no time part, so its invalid
    // QTime is never shown.
    void dateRowTexts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("follow-up after noon")
            << "follow-up" << QDate(2025, 3, 5) << QTime(15, 30) << "Follow-up: Mar 05, 2025 03:30 PM";
        QTest::newRow("follow-up half past midnight")
            << "follow-up" << QDate(2025, 3, 5) << QTime(0, 30) << "Follow-up: Mar 05, 2025 12:30 AM";
        QTest::newRow("follow-up five past noon")
            << "follow-up" << QDate(2025, 12, 31) << QTime(12, 5) << "Follow-up: Dec 31, 2025 12:05 PM";
        QTest::newRow("postpone") << "postpone" << QDate(2025, 3, 5) << QTime() << "Available: Mar 05, 2025";
    }
    void dateRowTexts() {
        QFETCH(QString, kind);
        QFETCH(QDate, day);
        QFETCH(QTime, time);
        QFETCH(QString, text);
        ScriptedToolkit toolkit(pinnedNow());
        ScheduleForm form(scheduleKind(kind), toolkit);
        // Until a date is picked the row shows the prompt of its kind.
        QCOMPARE(form.dateText(), scheduleKind(kind).datePrompt);
        toolkit.dates.enqueue(day);
        toolkit.times.enqueue(time);
        awaitTask(form.pickDate());
        QCOMPARE(form.dateText(), text);
    }

    // The choice column holds the value handed to choose(): "not_sure", a loan type id, or an
    // empty string for no choice at all. Values in a row follow the order of the addColumn()
    // calls, with the remark's error last.
    void conversionSubmit_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<std::optional<ConversionInput>>("result");
        QTest::addColumn<QString>("loanTypeError");
        const std::optional<ConversionInput> noResult;
        using Submitted = std::optional<ConversionInput>;
        QTest::addColumn<QString>("remarkError");
        // "Not Sure" is a valid answer and not a missing one: Submit succeeds, and the loan type
        // in the result is std::nullopt instead of the text "not_sure".
        QTest::newRow("not sure gives no loan type")
            << "not_sure"
            << "  Paid the fee\nvia UPI  " << Submitted({"Paid the fee\nvia UPI", std::nullopt}) << ""
            << "";
        QTest::newRow("a loan type gives its id, never its name")
            << "LT-2"
            << "Signed" << Submitted({"Signed", "LT-2"}) << ""
            << "";
        QTest::newRow("nothing chosen") << ""
                                        << "Signed" << noResult << "Loan type is required"
                                        << "";
        QTest::newRow("a remark of spaces") << "LT-1"
                                            << "    " << noResult << ""
                                            << "Remark is required";
        QTest::newRow("both at once") << ""
                                      << "" << noResult << "Loan type is required"
                                      << "Remark is required";
    }
    void conversionSubmit() {
        QFETCH(QString, choice);
        QFETCH(QString, remark);
        QFETCH(std::optional<ConversionInput>, result);
        QFETCH(QString, loanTypeError);
        QFETCH(QString, remarkError);
        ConversionFixture fixture;
        TestHttpsServer &server = fixture.server;
        ScriptedToolkit &toolkit = fixture.toolkit;
        ConversionForm &form = *fixture.form;
        server.enqueue(ScriptedResponse::json(
            200, R"({"items":[{"id":"LT-1","name":"Home Loan"},{"id":"LT-2","name":"Gold & Jewel Loan"}]})"));
        awaitTask(form.loadLoanTypes());
        // Two loan types came from the server and "Not Sure" is added by the form, which makes
        // three. Index 2 is therefore the second loaded type.
        QCOMPARE(form.entries().size(), 3);
        QCOMPARE(form.entries().at(2).label, "Gold & Jewel Loan");
        // An empty choice must leave choose() uncalled, since calling it with an empty string
        // would not be the same as choosing nothing.
        if (!choice.isEmpty())
            form.choose(choice);
        form.setRemark(remark);
        QCOMPARE(form.submit(), result);
        QCOMPARE(form.loanTypeError(), loanTypeError);
        QCOMPARE(form.remarkError(), remarkError);
        // Unlike a missing date in the other forms, both problems here are field messages, so no
        // notification may appear. The single request shows that choosing after a successful load
        // does not load again.
        QVERIFY(toolkit.shown.isEmpty());
        QCOMPARE(server.requests().size(), 1);
    }

    // "Not Sure" is there before and without any loan type; an empty answer is a
    // success and asks for nothing more.
    void conversionWithAnEmptyAnswer() {
        ConversionFixture fixture;
        TestHttpsServer &server = fixture.server;
        ConversionForm &form = *fixture.form;
        QCOMPARE(form.entries().size(), 1);
        QCOMPARE(form.entries().first().label, "Not Sure");
        server.enqueue(ScriptedResponse::json(200, R"({"items":[]})"));
        awaitTask(form.loadLoanTypes());
        // Loaded means that an answer arrived, not that it held entries. If the form judged by the
        // number of loan types, the choice below would start a second request.
        QVERIFY(form.isLoaded());
        form.choose(ConversionForm::notSure);
        // A request that should not happen cannot be waited for, so this leaves time for one to
        // reach the server before the count is checked.
        QTest::qWait(100);
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().target, QByteArray("/api/mobile/loan-types"));
        QCOMPARE(server.requests().first().header("Authorization"), QByteArray("Bearer tok-9"));
    }

    // A failed load says so with the full text form, and any choice while nothing
    // has loaded asks again.
    void conversionRetriesOnChoiceAfterAFailure() {
        ConversionFixture fixture;
        TestHttpsServer &server = fixture.server;
        ScriptedToolkit &toolkit = fixture.toolkit;
        ConversionForm &form = *fixture.form;
        server.enqueue(ScriptedResponse::json(500, R"({"error":"down"})"));
        awaitTask(form.loadLoanTypes());
        // The notice names the failed load twice, the second time behind "Exception: ". The "down"
        // sent by the server does not appear in it.
        QCOMPARE(noticesOf(toolkit),
                 QStringList{"Failed to load loan types: Exception: Failed to load loan types"});
        QVERIFY(!form.isLoaded());

        // The answer is queued before the choice, because choose() itself starts the new load.
        server.enqueue(ScriptedResponse::json(200, R"({"items":[{"id":"LT-1","name":"Home Loan"}]})"));
        form.choose(ConversionForm::notSure);
        // There is no task to await for a load started by choose(), so the state is polled until
        // it changes.
        QTRY_VERIFY(form.isLoaded());
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(form.entries().size(), 2);
        // The choice that set off the retry is still selected after the new list arrives.
        QCOMPARE(*form.selectedValue(), ConversionForm::notSure);
    }

    // A choice entered at an earlier opening is made again only while the loaded
    // loan types still offer it; "Not Sure" always is.
    void conversionRestoresWhatIsStillOffered_data() {
        QTest::addColumn<QString>("drafted");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("chosen");
        const QByteArray both =
            R"({"items":[{"id":"LT-1","name":"Home Loan"},{"id":"LT-2","name":"Gold Loan"}]})";
        QTest::newRow("Not Sure") << "not_sure" << both << "not_sure";
        QTest::newRow("a loan type still offered") << "LT-2" << both << "LT-2";
        QTest::newRow("a loan type withdrawn")
            << "LT-2" << QByteArray(R"({"items":[{"id":"LT-1","name":"Home Loan"}]})") << "";
    }
    void conversionRestoresWhatIsStillOffered() {
        QFETCH(QString, drafted);
        QFETCH(QByteArray, answer);
        QFETCH(QString, chosen);
        ConversionFixture fixture;
        ConversionForm &form = *fixture.form;
        // The first field carries the remark here and the last one the loan type; the date,
        // location and user between them stay empty. Restoring before loading means the choice can
        // be checked only once the list is there.
        form.restore({"Signed", {}, {}, {}, drafted});
        fixture.server.enqueue(ScriptedResponse::json(200, answer));
        awaitTask(form.loadLoanTypes());
        // value_or("") turns "nothing selected" into the empty string that the withdrawn row
        // expects.
        QCOMPARE(form.selectedValue().value_or(""), chosen);
        QCOMPARE(form.remark(), "Signed");
        // The draft follows the selection, so a withdrawn loan type is gone from it too and will
        // not come back at the next opening.
        QCOMPARE(form.draft().loanType.value_or(""), chosen);
    }

    void conversionLoadAnsweringAfterTheFormIsGone() {
        ConversionFixture fixture;
        // The answer is a failure because a failed load is what shows a notification. If the late
        // answer still reached the code that handles it, the toolkit would record one.
        fixture.server.enqueue(ScriptedResponse::json(500, "{}").heldBack());
        fixture.form->loadLoanTypes();
        // The form may go only after its request has reached the server; otherwise the test might
        // not cover an answer that is still outstanding.
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        fixture.form.reset();
        fixture.server.releaseHeld();
        QTest::qWait(200);
        QVERIFY(fixture.toolkit.shown.isEmpty());
    }

    // The location and user entered at an earlier opening are chosen again while
    // they are still offered; the reason and the date at once.
    void reassignRestoresWhatIsStillOffered_data() {
        // The last two columns are positions in the loaded lists, with -1 for nothing selected.
        // WL-2 and U-2 both stand at index 1, while WL-9 and U-7 are in no answer.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("locationIndex");
        QTest::addColumn<int>("userIndex");
        QTest::newRow("both still offered") << "WL-2"
                                            << "U-2" << 1 << 1;
        QTest::newRow("the user gone") << "WL-2"
                                       << "U-7" << 1 << -1;
        QTest::newRow("the location gone") << "WL-9"
                                           << "U-2" << -1 << -1;
    }
    void reassignRestoresWhatIsStillOffered() {
        QFETCH(QString, location);
        QFETCH(QString, user);
        QFETCH(int, locationIndex);
        QFETCH(int, userIndex);
        ReassignFixture fixture;
        const QDateTime date = local(2025, 3, 9, 11, 15);
        fixture.form.restore({"Visit the shop", date, location, user, {}});
        // The reason and the date depend on no list, so they are back before any request is made.
        QCOMPARE(fixture.form.reason(), "Visit the shop");
        QCOMPARE(fixture.form.dateText(), "Mar 09, 2025 11:15 AM");
        fixture.server.enqueue(ScriptedResponse::json(200, twoLocations));
        // Finding the restored location again makes the form ask for its users by itself, so that
        // answer must be ready before the load starts. When the location is gone it stays unused.
        fixture.server.enqueue(ScriptedResponse::json(200, usersJson("U")));
        awaitTask(fixture.form.loadWorkLocations());
        // One request for the locations, and a second for the users only if the location was
        // found. The users query is not awaited directly, hence the polling here and on the next
        // line.
        QTRY_COMPARE(fixture.server.requests().size(), locationIndex < 0 ? 1 : 2);
        QTRY_COMPARE(fixture.form.users().size(), locationIndex < 0 ? 0 : 2);
        QCOMPARE(fixture.form.selectedWorkLocation().value_or(-1), locationIndex);
        QCOMPARE(fixture.form.selectedUser().value_or(-1), userIndex);
        const ActionDraft kept = fixture.form.draft();
        // Ids that are no longer offered drop out of the draft, while the date is kept in every
        // row.
        QCOMPARE(kept.workLocationId.value_or(""), locationIndex < 0 ? "" : location);
        QCOMPARE(kept.userId.value_or(""), userIndex < 0 ? "" : user);
        QCOMPARE(kept.date, std::optional(date));
    }

    void reassignAsksForUsersByItsType_data() {
        // The query column is the part after the location id. A field visit asks for two roles in
        // one "roles" parameter, with the comma sent as %2C; the other kinds send a single "role".
        QTest::addColumn<ReassignmentKind>("kind");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QString>("userLabel");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("field visit") << ReassignmentKind::FieldVisit
                                     << QByteArray("&roles=FIELD_AGENT%2CSENIOR") << "Assign to *"
                                     << "Visit Date & Time *";
        QTest::newRow("senior") << ReassignmentKind::Senior << QByteArray("&role=SENIOR") << "Select User *"
                                << "Assignment Date & Time *";
        QTest::newRow("supervisor") << ReassignmentKind::Supervisor << QByteArray("&role=SUPERVISOR")
                                    << "Select User *"
                                    << "Assignment Date & Time *";
    }
    void reassignAsksForUsersByItsType() {
        QFETCH(ReassignmentKind, kind);
        QFETCH(QByteArray, query);
        QFETCH(QString, userLabel);
        QFETCH(QString, prompt);
        ReassignFixture fixture(kind);
        // The form counts as loading from its construction, before any request is made.
        QVERIFY(fixture.form.isLoading());
        fixture.load(ScriptedResponse::json(200, twoLocations));
        QVERIFY(!fixture.form.isLoading());
        // Loading the locations must not ask for users as well: that query needs a location id,
        // which is known only after a choice.
        QCOMPARE(fixture.server.requests().size(), 1);
        QCOMPARE(fixture.server.requests().first().target, QByteArray("/api/mobile/leads/work-locations"));
        QCOMPARE(fixture.form.userSelectorLabel(), userLabel);
        QCOMPARE(fixture.form.dateText(), prompt);

        fixture.server.enqueue(ScriptedResponse::json(200, usersJson("U")));
        awaitTask(fixture.form.chooseWorkLocation(1));
        QCOMPARE(fixture.server.requests().size(), 2);
        QCOMPARE(fixture.server.requests().last().target,
                 "/api/mobile/leads/users-by-location?workLocationId=WL-2" + query);
        QCOMPARE(fixture.server.requests().last().header("Authorization"), QByteArray("Bearer tok-9"));
        QCOMPARE(fixture.form.users().size(), 2);
        // An entry is the name followed by the role in brackets, with the ampersand left as it
        // came.
        QCOMPARE(ReassignForm::userEntry(fixture.form.users().at(1)), "Vikram & Sons (SENIOR)");
    }

    void reassignWithoutLocations_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("message");
        // An empty list is a successful answer, yet the form has nothing to offer and reports it
        // through the same errorMessage() as a failure. For a refused request the message includes
        // the status and the body, "500 - oops".
        QTest::newRow("none active") << ScriptedResponse::json(200, R"({"locations":[]})")
                                     << "No active work locations found";
        QTest::newRow("refused")
            << ScriptedResponse::json(500, "oops")
            << "Error fetching work locations: Failed to load work locations: 500 - oops";
    }
    void reassignWithoutLocations() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, message);
        ReassignFixture fixture;
        fixture.load(answer);
        QVERIFY(!fixture.form.isLoading());
        QCOMPARE(fixture.form.errorMessage(), message);
        // No fields to check: only the missing date is noticed, in red.
        QCOMPARE(fixture.form.submit(), std::nullopt);
        QCOMPARE(fixture.form.workLocationError(), "");
        // The load error stays inside the form and is not shown as a notification, so the list
        // holds the date notice alone.
        QCOMPARE(noticesOf(fixture.toolkit),
                 QStringList{"Please select assignment date & time [coloured #f44336]"});
    }

    void reassignSubmitWhileLoading() {
        ReassignFixture fixture(ReassignmentKind::FieldVisit);
        // Holding the answer back keeps the form in its loading state while Submit is tried. The
        // load is not awaited, since it could not finish before the release.
        fixture.server.enqueue(ScriptedResponse::json(200, R"({"locations":[]})").heldBack());
        fixture.form.loadWorkLocations();
        QCOMPARE(fixture.form.submit(), std::nullopt);
        QCOMPARE(noticesOf(fixture.toolkit),
                 QStringList{"Please select visit date & time [coloured #f44336]"});
        QTRY_COMPARE(fixture.server.requests().size(), 1);
        // The held answer is let go before the fixture's destructor waits for calls in flight.
        fixture.server.releaseHeld();
    }

    void reassignSubmit_data() {
        // Location and user are list positions, with -1 for no choice. The field errors are listed
        // as location, user, reason.
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<std::optional<ReassignInput>>("result");
        QTest::addColumn<QStringList>("fieldErrors");
        QTest::addColumn<QStringList>("notices");
        const std::optional<ReassignInput> noResult;
        const QStringList valid{"", "", ""};
        const QStringList dateMissing{"Please select assignment date & time [coloured #f44336]"};
        // Position 0 is WL-1 and position 1 is U-2. The result carries these ids, the reason
        // without its outer spaces but with its line break, and the picked day and time.
        QTest::newRow("ids, never names; reason trimmed")
            << 0 << 1 << "  Needs a visit\nto the shop " << true
            << std::optional<ReassignInput>(
                   {"WL-1", "U-2", "Needs a visit\nto the shop", local(2025, 3, 10, 14, 30)})
            << valid << QStringList{};
        // All four problems come out of one Submit: three field messages and, for the date, a red
        // notification.
        QTest::newRow("nothing chosen, no date")
            << -1 << -1 << "" << false << noResult
            << QStringList{"Required", "Required", "Reason is required"} << dateMissing;
        QTest::newRow("all filled, no date: only the notice")
            << 1 << 0 << "x" << false << noResult << valid << dateMissing;
        QTest::newRow("a date and a reason of spaces: only the field message")
            << 1 << 0 << "   " << true << noResult << QStringList{"", "", "Reason is required"}
            << QStringList{};
        // The users were loaded but none was picked. A list with entries does not select its first
        // one.
        QTest::newRow("a location but no user")
            << 0 << -1 << "x" << true << noResult << QStringList{"", "Required", ""} << QStringList{};
    }
    void reassignSubmit() {
        QFETCH(int, location);
        QFETCH(int, user);
        QFETCH(QString, reason);
        QFETCH(bool, withDate);
        QFETCH(std::optional<ReassignInput>, result);
        QFETCH(QStringList, fieldErrors);
        QFETCH(QStringList, notices);
        ReassignFixture fixture;
        fixture.load(ScriptedResponse::json(200, twoLocations));
        // Users exist only for a chosen location, so this comes before chooseUser(), and its
        // answer is queued first. Rows that name a user therefore name a location too.
        if (location >= 0) {
            fixture.server.enqueue(ScriptedResponse::json(200, usersJson("U")));
            awaitTask(fixture.form.chooseWorkLocation(location));
        }
        if (user >= 0)
            fixture.form.chooseUser(user);
        fixture.form.setReason(reason);
        if (withDate) {
            fixture.toolkit.dates.enqueue(QDate(2025, 3, 10));
            fixture.toolkit.times.enqueue(QTime(14, 30));
            awaitTask(fixture.form.pickDateTime());
        }
        const std::optional<ReassignInput> submitted = fixture.form.submit();
        QCOMPARE(submitted, result);
        QVERIFY(!submitted || isLocal(submitted->date));
        // The extra parentheses keep the commas between the braces from splitting the list into
        // several macro arguments.
        QCOMPARE((QStringList{fixture.form.workLocationError(), fixture.form.userError(),
                              fixture.form.reasonError()}),
                 fieldErrors);
        QCOMPARE(noticesOf(fixture.toolkit), notices);
    }

    // The users shown always belong to the location shown: an answer for a location
    // chosen earlier that comes last is dropped.
    void reassignDropsALateUserAnswer() {
        ReassignFixture fixture;
        fixture.load(ScriptedResponse::json(200, twoLocations));
        // The first location's answer is held so that it arrives after the second's. The prefixes
        // FIRST and SECOND show which one filled the list.
        fixture.server.enqueue(ScriptedResponse::json(200, usersJson("FIRST")).heldBack());
        fixture.form.chooseWorkLocation(0);
        // The locations were request one, so the second is the query for location 0. Waiting for
        // it ties the held answer to that query before another is queued.
        QTRY_COMPARE(fixture.server.requests().size(), 2);
        fixture.server.enqueue(ScriptedResponse::json(200, usersJson("SECOND")));
        awaitTask(fixture.form.chooseWorkLocation(1));
        QCOMPARE(fixture.form.users().first().id, "SECOND-1");
        // A user is selected so that a late list which replaced the current one, or cleared the
        // selection, would be noticed.
        fixture.form.chooseUser(0);

        fixture.server.releaseHeld();
        // The late answer should change nothing, so there is no state to wait for; the pause gives
        // it time to arrive.
        QTest::qWait(300);
        QCOMPARE(fixture.form.selectedWorkLocation(), 1);
        QCOMPARE(fixture.form.users().first().id, "SECOND-1");
        QCOMPARE(fixture.form.selectedUser(), 0);
        // An outdated answer is dropped silently, without a notification.
        QVERIFY(fixture.toolkit.shown.isEmpty());
    }

    // Choosing another location forgets the user and the list, even when its own
    // query then fails; the failure says so with the full text form.
    void reassignUserQueryFailure() {
        ReassignFixture fixture;
        fixture.load(ScriptedResponse::json(200, twoLocations));
        fixture.server.enqueue(ScriptedResponse::json(200, usersJson("U")));
        awaitTask(fixture.form.chooseWorkLocation(0));
        // With a user selected and a list loaded, the failing query below has something to clear.
        fixture.form.chooseUser(1);
        fixture.server.enqueue(ScriptedResponse::json(403, R"({"error":"Token expired"})"));
        awaitTask(fixture.form.chooseWorkLocation(1));
        QCOMPARE(fixture.form.selectedWorkLocation(), 1);
        // Keeping the old user would pair someone from location 0 with location 1, so selection
        // and list are emptied although nothing replaces them.
        QCOMPARE(fixture.form.selectedUser(), std::nullopt);
        QVERIFY(fixture.form.users().isEmpty());
        // Neither the status 403 nor the server's "Token expired" appears in the notice.
        QCOMPARE(noticesOf(fixture.toolkit),
                 QStringList{"Failed to load users: Exception: Failed to load users"});
    }

    // The same range as the follow-up form: opening on tomorrow, from today to a year ahead, then
    // a time picker at 10:00. The finished text has no prefix and pads the hour, so 9:05 reads
    // 09:05 AM.
    void reassignPickerRanges() {
        ReassignFixture fixture;
        fixture.toolkit.dates.enqueue(QDate(2025, 3, 8));
        fixture.toolkit.times.enqueue(QTime(9, 5));
        awaitTask(fixture.form.pickDateTime());
        const QList<ScriptedToolkit::DateRequest> expected{
            {QDate(2025, 3, 8), QDate(2025, 3, 7), QDate(2026, 3, 7)}};
        QCOMPARE(fixture.toolkit.dateRequests, expected);
        QCOMPARE(fixture.toolkit.timeRequests, QList<QTime>{QTime(10, 0)});
        QCOMPARE(fixture.form.dateText(), "Mar 08, 2025 09:05 AM");
    }
};

// QTEST_MAIN creates the application object whose events the waits above process. The .moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLeadActionForms)
#include "tst_lead_action_forms.moc"
