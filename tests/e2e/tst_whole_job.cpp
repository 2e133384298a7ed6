// The whole job in the program's real window, composed as the program composes it
// (real keyring, snack bar, clipboard), against the sandbox backend running as a
// process of its own over TLS. What the backend holds is read from its store.
#include "context/paths.h"
#include "screens/assigned_leads_screen.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "screens/profile_screen.h"
#include "support/await_task.h"
#include "support/sandbox_backend.h"
#include "support/started_program.h"
#include "tour/gestures.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTest>

#include <memory>

using namespace gestures;

namespace {

// The address and the id belong to the same account: the first signs in through the window, the
// second picks that account's rows in the store.
const QString telecallerEmail = QStringLiteral("telecaller@tolvane.test");
const QString telecallerId = QStringLiteral("USR-0001");
const QString demoPassword = QStringLiteral("demo1234");

// Signs in through the sign-in screen and waits for the home screen's counts.
HomeScreen *signInToHome(Program &program, const QString &password) {
    // These helpers report a wait that ran out by throwing, so callers run this inside
    // QVERIFY_THROWS_NO_EXCEPTION.
    waitForScreen<LoginScreen>(program.window);
    signIn(program.window, telecallerEmail, password);
    auto *home = waitForScreen<HomeScreen>(program.window);
    waitUntil([home] { return !home->isLoading(); }, QStringLiteral("the home screen counts the leads"));
    return home;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and one backend serves all of them except
// the token expiry test, which starts its own. Changes therefore last from test to test: leads
// that were acted on stay changed, and so does the password. Only what the program stores on the
// desktop is cleared in between.
class TestWholeJob : public QObject {
    Q_OBJECT

    SandboxBackend backend;
    // What the shared backend accepts at the moment. aPasswordChange updates it, so tests that
    // sign in to that backend use this and not demoPassword.
    QString password = demoPassword;

private Q_SLOTS:
    void initTestCase() { QVERIFY(backend.isListening()); }

    // Each run starts with nothing stored, as on a fresh desktop.
    void init() {
        // Qt Test calls init before every test function and again before every data row, so each
        // of the action rows has to sign in anew.
        StorageService storage;
        awaitTask(storage.clearAll());
    }

    void aSupervisorIsTurnedAway() {
        auto program = startedProgram(backend.settings());
        // The macro turns an exception into a failed check that leaves the test, where otherwise
        // it would escape from the test function.
        QVERIFY_THROWS_NO_EXCEPTION(waitForScreen<LoginScreen>(program->window));
        QVERIFY_THROWS_NO_EXCEPTION(
            signIn(program->window, QStringLiteral("supervisor@tolvane.test"), demoPassword));
        QVERIFY_THROWS_NO_EXCEPTION(waitForNotice(
            program->window, QStringLiteral("Only telecallers can access this application. Please use the "
                                            "mobile app for other roles.")));
        QCOMPARE(program->location(), paths::login);
        // Being turned away must leave no token behind, or the next start could find a session.
        QCOMPARE(awaitTask(program->storage.getAccessToken()), std::nullopt);
    }

    void theHomeCountsMatchTheStore() {
        // ISO dates have a fixed width with the largest unit first, so the query can compare them
        // as text: a day ending in "-09" sorts before one ending in "-10" of the same month.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Counted by SQL in the store and not through the program, so the two figures are reached
        // independently. Both new and contacted leads count as assigned.
        const int assigned =
            backend
                .storeValue(QStringLiteral("SELECT count(*) FROM leads WHERE current_owner_id = ? "
                                           "AND status IN ('NEW', 'CONTACTED')"),
                            {telecallerId})
                .toInt();
        // Due: a follow-up last updated today or earlier, by the timestamp's own calendar day.
        const int dueFollowUps =
            backend
                .storeValue(
                    QStringLiteral("SELECT count(*) FROM leads WHERE current_owner_id = ? AND status = "
                                   "'FOLLOW_UP' AND substr(updated_at, 1, 10) <= ?"),
                    {telecallerId, today})
                .toInt();
        // Two zeros would compare as equal and prove nothing, so the store must hold leads of both
        // kinds.
        QVERIFY(assigned > 0 && dueFollowUps > 0);

        auto program = startedProgram(backend.settings());
        // Declared outside the macro because the macro runs its argument in a block of its own.
        HomeScreen *home = nullptr;
        QVERIFY_THROWS_NO_EXCEPTION(home = signInToHome(*program, password));
        // signInToHome has already waited for loading to end, so the counts are final and need no
        // retry.
        QCOMPARE(home->assignedCount(), assigned);
        QCOMPARE(home->followUpCount(), dueFollowUps);
        QCOMPARE(notice(program->window), QString());
    }

    void eachActionChangesWhatTheBackendHolds_data() {
        // An index into leadActions(), so a change in the order of that list has to be followed
        // here.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("ownerRoles");
        const QStringList telecaller{QStringLiteral("TELECALLER")};
        // Qt Test turns the plain literals into QString to fit the column types.
        QTest::newRow("follow-up") << 0 << "ADD_TO_FOLLOW_UP"
                                   << "FOLLOW_UP" << telecaller;
        QTest::newRow("converted") << 1 << "MARK_CONVERTED"
                                   << "CONVERTED" << telecaller;
        // What the screen calls postponing is held by the backend as a lost lead.
        QTest::newRow("postponed") << 2 << "MARK_LOST"
                                   << "LOST" << telecaller;
        // The three reassignments leave the status at "NEW" and change the owner instead. A field
        // visit may go to either of two roles, which is why this column is a list.
        QTest::newRow("field visit") << 3 << "REASSIGN_FIELD_VISIT"
                                     << "NEW"
                                     << QStringList{QStringLiteral("FIELD_AGENT"), QStringLiteral("SENIOR")};
        QTest::newRow("senior") << 4 << "REASSIGN_TO_SENIOR"
                                << "NEW" << QStringList{QStringLiteral("SENIOR")};
        QTest::newRow("supervisor") << 5 << "REASSIGN_TO_SUPERVISOR"
                                    << "NEW" << QStringList{QStringLiteral("SUPERVISOR")};
    }
    // Each action on a new lead of its own, through its dialog; the backend's store
    // holds the outcome and the reason typed, and the lead shows it after the reload.
    void eachActionChangesWhatTheBackendHolds() {
        QFETCH(int, action);
        QFETCH(QString, event);
        QFETCH(QString, status);
        QFETCH(QStringList, ownerRoles);
        // Every row uses up the lead it takes: the first three change its status and the last
        // three its owner, so it no longer matches this query. Six rows thus need six new leads,
        // and ordering by id makes the choice repeatable.
        const QVariantList newLeads = backend.storeColumn(
            QStringLiteral("SELECT id FROM leads WHERE current_owner_id = ? AND status = 'NEW' ORDER BY id"),
            {telecallerId});
        QVERIFY(!newLeads.isEmpty());
        const QString leadId = newLeads.first().toString();

        auto program = startedProgram(backend.settings());
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*program, password));
        program->window.navigator().go(paths::leadDetails(leadId));
        auto *details = program->screen<LeadDetailsScreen>();
        QVERIFY(details);
        const LeadAction &chosen = leadActions().at(action);
        QDialog *dialog = nullptr;
        QVERIFY_THROWS_NO_EXCEPTION(dialog = fillInAction(*details, chosen));
        QVERIFY_THROWS_NO_EXCEPTION(submitAction(program->window, *details, dialog, chosen));

        // The store is read once, without retrying, so submitAction must not return before the
        // backend has carried out the action.
        QCOMPARE(
            backend.storeValue(QStringLiteral("SELECT status FROM leads WHERE id = ?"), {leadId}).toString(),
            status);
        // Exactly one event is expected, so an action sent twice would give 2 and fail. The query
        // also asks that the telecaller is the actor and that the reason typed has arrived.
        QCOMPARE(backend
                     .storeValue(QStringLiteral("SELECT count(*) FROM lead_events WHERE lead_id = ? AND "
                                                "action = ? AND actor_id = ? AND reason <> ''"),
                                 {leadId, event, telecallerId})
                     .toInt(),
                 1);
        // The role is looked up through the lead's current owner. If no user matched, the text
        // would be empty, which no row lists, and the check below would fail.
        const QString ownerRole =
            backend
                .storeValue(
                    QStringLiteral("SELECT u.role FROM leads l JOIN users u ON u.id = l.current_owner_id "
                                   "WHERE l.id = ?"),
                    {leadId})
                .toString();
        QVERIFY2(ownerRoles.contains(ownerRole), qPrintable(ownerRole));

        const Lead &shown = *details->lead();
        QCOMPARE(shown.id, leadId);
        QCOMPARE(shown.status, status);
        // Compared with the owner found in the store and not with the row's list, since a field
        // visit allows two roles and the screen must show the actual one.
        QCOMPARE(shown.currentOwnerRole.value_or(QString()), ownerRole);
        // False for the first three rows, where the telecaller keeps the lead, and true for the
        // three reassignments. A missing flag counts as false.
        QCOMPARE(shown.isReassigned.value_or(false), ownerRole != u"TELECALLER");
    }

    // The new password opens the next session; the old one no longer does.
    void aPasswordChange() {
        const QString newPassword = QStringLiteral("harbour-lights-7");
        auto program = startedProgram(backend.settings());
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*program, password));
        QVERIFY_THROWS_NO_EXCEPTION(click(*program->screen<HomeScreen>(), QStringLiteral("Profile")));
        ProfileScreen *profile = nullptr;
        QVERIFY_THROWS_NO_EXCEPTION(profile = waitForScreen<ProfileScreen>(program->window));
        QDialog *dialog = nullptr;
        QVERIFY_THROWS_NO_EXCEPTION(dialog = fillInNewPassword(*profile, newPassword));
        QVERIFY_THROWS_NO_EXCEPTION(submitNewPassword(*profile, dialog));
        QCOMPARE(notice(program->window), QStringLiteral("Password changed successfully"));
        // Recorded as soon as the change is confirmed, so that later tests can still sign in if
        // one of the checks below fails.
        password = newPassword;

        QVERIFY_THROWS_NO_EXCEPTION(
            confirmLogOut(program->window, askToLogOut(*profile, QStringLiteral("Logout"))));
        // There is no wait for the sign-in screen here, so confirmLogOut has to return with that
        // screen already showing.
        QVERIFY_THROWS_NO_EXCEPTION(signIn(program->window, telecallerEmail, demoPassword));
        QVERIFY_THROWS_NO_EXCEPTION(
            waitForNotice(program->window, QStringLiteral("Invalid email or password")));
        QCOMPARE(program->location(), paths::login);
        // Signs in from the same window right after the refused attempt, so that refusal must
        // leave the screen usable.
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*program, newPassword));
    }

    // Signing out ends the session everywhere: the sign-in screen shows and
    // nothing is left in the keyring or the session file.
    void signingOut() {
        auto program = startedProgram(backend.settings());
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*program, password));
        // The token has to be there first, otherwise finding none after the logout would say
        // nothing.
        QVERIFY(awaitTask(program->storage.getAccessToken()).has_value());
        QVERIFY_THROWS_NO_EXCEPTION(confirmLogOut(
            program->window, askToLogOut(*program->screen<HomeScreen>(), QStringLiteral("Logout"))));
        QCOMPARE(program->location(), paths::login);
        QCOMPARE(awaitTask(program->storage.getAccessToken()), std::nullopt);
        // The user record is read separately from the token, so removing one does not prove that
        // the other is gone.
        QVERIFY(!awaitTask(program->storage.getUser()).has_value());
    }

    // A second start finds the session the first one stored and opens on the home
    // screen, where the backend still takes its token.
    void aRestartFindsTheStoredSession() {
        auto first = startedProgram(backend.settings());
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*first, password));
        // The first program is destroyed without a logout before the second is made, so the
        // session can pass between them only through what was stored.
        first.reset();

        auto second = startedProgram(backend.settings());
        HomeScreen *home = nullptr;
        // Nobody signs in here: reaching the home screen at all shows that the stored session was
        // picked up.
        QVERIFY_THROWS_NO_EXCEPTION(home = waitForScreen<HomeScreen>(second->window));
        QCOMPARE(second->location(), paths::home);
        QVERIFY_THROWS_NO_EXCEPTION(waitUntil([home] { return !home->isLoading(); },
                                              QStringLiteral("the home screen counts the leads")));
        // A count above zero has to come from the backend, so it shows that the stored token was
        // accepted and not merely found.
        QVERIFY(home->assignedCount() > 0);
        QCOMPARE(notice(second->window), QString());
    }

    // A token that runs out while the telecaller works ends on the sign-in screen.
    void aTokenExpiringMidSession() {
        // Long enough to sign in and load the home screen, yet short enough to wait out.
        const int lifetimeSeconds = 3;
        SandboxBackend shortLived({QStringLiteral("--token-lifetime"), QString::number(lifetimeSeconds)});
        QVERIFY(shortLived.isListening());
        auto program = startedProgram(shortLived.settings());
        // This backend has a store of its own that aPasswordChange did not touch, so the demo
        // password is right here whatever the member holds.
        QVERIFY_THROWS_NO_EXCEPTION(signInToHome(*program, demoPassword));
        QVERIFY(!program->screen<HomeScreen>()->isLoading());
        // One second more than the lifetime, (3 + 1) * 1000 = 4000 ms. The token was issued before
        // the home screen loaded, so it has run out by the end of the wait.
        QTest::qWait((lifetimeSeconds + 1) * 1000);

        // Opening the list makes the program ask the backend again, now with the expired token.
        QVERIFY_THROWS_NO_EXCEPTION(click(*program->screen<HomeScreen>(), QStringLiteral("Assigned Leads")));
        QVERIFY_THROWS_NO_EXCEPTION(
            waitForNotice(program->window, QStringLiteral("Session expired. Please login again.")));
        QVERIFY_THROWS_NO_EXCEPTION(waitForScreen<LoginScreen>(program->window));
        QCOMPARE(program->location(), paths::login);
        // The expired token must be gone from storage too, or the next start would pick it up
        // again.
        QCOMPARE(awaitTask(program->storage.getAccessToken()), std::nullopt);
    }
};

// A real window where there is a display; the offscreen platform elsewhere.
int main(int argc, char *argv[]) {
    // Qt chooses its platform while QApplication is being constructed, so the variable has to be
    // set before that. This is why the test has a main of its own and not QTEST_MAIN.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestWholeJob test;
    // qExec returns 0 when every test passed, and that becomes the exit status of the process.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_whole_job.moc"
