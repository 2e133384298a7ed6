// The profile: greeting and details from the session, reloading the user,
// changing the password, sign-out, and outcomes that arrive too late.
#include "context/paths.h"
#include "screens/profile_screen.h"
#include "style/theme.h"
#include "support/accessibility.h"
#include "support/late_answers.h"
#include "support/logout_answers.h"
#include "support/program_window.h"
#include "support/screen_probe.h"
#include "widgets/alert_dialog.h"
#include "widgets/avatar.h"
#include "widgets/filled_button.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QToolButton>

namespace {

const QByteArray profileTarget = "/api/mobile/users/me";
const QByteArray passwordTarget = "/api/mobile/users/password";
const QString sessionExpired = QStringLiteral("Session expired. Please login again.");

// A missing label yields a text that names it, so a failed comparison says which label was absent
// instead of dereferencing null.
QString shownText(const ProfileScreen &screen, const QString &name) {
    const auto *label = screen.findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// True only if the stack's current page is itself a label with exactly this text; a page that
// merely contains such a label gives false. The screen must have a stack, since the result of the
// search is used unchecked.
bool showsPage(const ProfileScreen &screen, const QString &text) {
    const auto *body = screen.findChild<QStackedWidget *>();
    const auto *label = qobject_cast<const QLabel *>(body->currentWidget());
    return label && label->text() == text;
}

// How many pixels of the status mark are drawn in exactly `color`.
int markPixelsIn(const ProfileScreen &screen, QRgb color) {
    // Pixels are matched exactly, so edge pixels blended by smoothing are left out. Callers
    // therefore ask for none or for more than none, not for a certain number.
    const QImage mark = screen.findChild<QLabel *>(QStringLiteral("statusMark"))->pixmap().toImage();
    int count = 0;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x)
            count += mark.pixel(x, y) == color;
    return count;
}

// Gives the first filled button inside the dialog, looked up anew at each call.
FilledButton *changeButton(ProfileScreen &screen) {
    return screen.changePasswordDialog()->findChild<FilledButton *>();
}

// Sends real key events, which add to what the fields already hold, so both should be empty
// beforehand. Blanks are typed like any other character.
void typePasswords(ProfileScreen &screen, const QString &newPassword, const QString &confirmation) {
    QTest::keyClicks(screen.newPasswordField()->lineEdit(), newPassword);
    QTest::keyClicks(screen.confirmPasswordField()->lineEdit(), confirmation);
}

// Puts the fixture's user under a "user" key and swaps the name by plain text replacement. It
// depends on the fixture spelling the name exactly as searched for here; otherwise the answer
// would carry the old name.
QByteArray userAnswer(const QByteArray &name) {
    return R"({"user":)" + telecallerUserJson().replace("Asha Rao", name) + "}";
}

} // namespace

// Each test builds its own ScreenHarness, which supplies the session, scripted server, storage,
// clock and recorded notifications. A lone ProfileScreen on its context is enough for most checks;
// a ProgramWindow is used where the outcome is a change of location. Answers are scripted before
// the call under test, and the tasks it returns are awaited before the outcome is judged. The
// harness is declared ahead of the screen or window so that it is destroyed after it.
class TestProfileScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void greetsByTheHour_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        // The rows sit a minute apart on both sides of noon and of 17:00, and at the two ends of
        // the day: 11:59 is still morning and 12:00 already afternoon, 16:59 still afternoon and
        // 17:00 already evening.
        QTest::newRow("00:00") << QTime(0, 0) << QStringLiteral("Good Morning");
        QTest::newRow("11:59") << QTime(11, 59) << QStringLiteral("Good Morning");
        QTest::newRow("12:00") << QTime(12, 0) << QStringLiteral("Good Afternoon");
        QTest::newRow("16:59") << QTime(16, 59) << QStringLiteral("Good Afternoon");
        QTest::newRow("17:00") << QTime(17, 0) << QStringLiteral("Good Evening");
        QTest::newRow("23:59") << QTime(23, 59) << QStringLiteral("Good Evening");
    }
    void greetsByTheHour() {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        ScreenHarness harness;
        harness.signIn();
        // The clock is replaced before the screen is built, because the labels are read straight
        // after construction with nothing to redraw them.
        harness.clock = [time] { return QDateTime(QDate(2025, 3, 5), time); };
        ProfileScreen screen(harness.context);
        QCOMPARE(screen.getGreeting(), greeting);
        QCOMPARE(shownText(screen, QStringLiteral("greeting")), greeting);
        // The day is padded to two digits, so the 5th appears as "05".
        QCOMPARE(shownText(screen, QStringLiteral("today")), QStringLiteral("Wednesday, March 05, 2025"));
    }

    void showsTheUserOfTheSession_data() {
        QTest::addColumn<User>("user");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("workLocation");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QRgb>("markColor");
        const User full = telecallerUser();
        // Each variant copies the full user and changes only what its row is about, so a failing
        // row points at that detail.
        User bare = full;
        bare.phone.reset();
        bare.workLocation.reset();
        bare.workLocationId.reset();
        User inactive = full;
        inactive.isActive = false;
        User nameless = full;
        // An empty name leaves no letter for the avatar, which then falls back to "U".
        nameless.name.clear();
        User lowerCase = full;
        // The avatar's initial is upper-cased to "Z", while the name label keeps the name as it
        // is.
        lowerCase.name = QStringLiteral("zoë");
        // Underscores are shown as blanks: SENIOR_TELE_CALLER reads "SENIOR TELE CALLER" in both
        // places that show the role.
        lowerCase.role = QStringLiteral("SENIOR_TELE_CALLER");
        QTest::newRow("every detail") << full << "A"
                                      << "TELECALLER"
                                      << "+91 98450 00007"
                                      << "Pune Central"
                                      << "Active" << theme::success;
        QTest::newRow("no phone, no work location") << bare << "A"
                                                    << "TELECALLER"
                                                    << "N/A"
                                                    << "N/A"
                                                    << "Active" << theme::success;
        QTest::newRow("inactive") << inactive << "A"
                                  << "TELECALLER"
                                  << "+91 98450 00007"
                                  << "Pune Central"
                                  << "Inactive" << theme::failure;
        QTest::newRow("empty name") << nameless << "U"
                                    << "TELECALLER"
                                    << "+91 98450 00007"
                                    << "Pune Central"
                                    << "Active" << theme::success;
        QTest::newRow("lower-case name, role with underscores") << lowerCase << "Z"
                                                                << "SENIOR TELE CALLER"
                                                                << "+91 98450 00007"
                                                                << "Pune Central"
                                                                << "Active" << theme::success;
    }
    void showsTheUserOfTheSession() {
        QFETCH(User, user);
        QFETCH(QString, avatar);
        QFETCH(QString, role);
        QFETCH(QString, phone);
        QFETCH(QString, workLocation);
        QFETCH(QString, status);
        QFETCH(QRgb, markColor);
        ScreenHarness harness;
        harness.signIn();
        ProfileScreen screen(harness.context);
        // A change of the session redraws the screen.
        harness.auth.updateUser(user);

        QCOMPARE(shownText(screen, QStringLiteral("userName")), user.name);
        QCOMPARE(shownText(screen, QStringLiteral("roleLine")), role);
        QCOMPARE(screen.findChild<Avatar *>()->look().initial, avatar);
        QCOMPARE(shownText(screen, QStringLiteral("email")), user.email);
        QCOMPARE(shownText(screen, QStringLiteral("roleValue")), role);
        QCOMPARE(shownText(screen, QStringLiteral("phoneValue")), phone);
        QCOMPARE(shownText(screen, QStringLiteral("workLocationValue")), workLocation);
        QCOMPARE(shownText(screen, QStringLiteral("statusValue")), status);
        QVERIFY(markPixelsIn(screen, markColor) > 0);
        // The opposite colour must be absent too. For the inactive user that means some failure
        // pixels and no success pixels, so a mark left over from the active state would be caught.
        QCOMPARE(markPixelsIn(screen, markColor == theme::success ? theme::failure : theme::success), 0);
        // Showing the profile draws on the session alone; the server is asked only on a reload or
        // another action.
        QVERIFY(harness.server.requests().isEmpty());
    }

    void withoutAUserSaysSo() {
        ScreenHarness harness;
        // No signIn comes before this, so the session has no user and the body shows a message
        // page in place of the details.
        ProfileScreen screen(harness.context);
        QVERIFY(showsPage(screen, QStringLiteral("No user data available")));
    }

    void reloadTakesTheFreshUser() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, userAnswer("Asha R. Rao")));
        ProfileScreen screen(harness.context);
        QToolButton *refresh = qobject_cast<QToolButton *>(buttonNamed(screen, QStringLiteral("Refresh")));

        refresh->click();
        // Checked before the event loop has run, so the loading state must begin within the click.
        // The disabled button keeps a second press from starting another reload.
        QVERIFY(screen.isLoading());
        QVERIFY(!refresh->isEnabled());
        QTRY_VERIFY(!screen.isLoading());

        QVERIFY(refresh->isEnabled());
        // The fresh user goes into the session, and the label below follows from there.
        QCOMPARE(harness.auth.user()->name, QStringLiteral("Asha R. Rao"));
        QCOMPARE(shownText(screen, QStringLiteral("userName")), QStringLiteral("Asha R. Rao"));
        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, QStringLiteral("Profile refreshed successfully"));
        QCOMPARE(shown.background, QColor::fromRgba(theme::success));
        QCOMPARE(shown.durationMs, 2000);
        QVERIFY(shown.floating);
        // Comparing the whole list shows that exactly one request was made and that it carried the
        // session's token.
        QCOMPARE(harness.server.requests(),
                 QList({harness.server.expectedRequest("GET", profileTarget,
                                                       {{"Authorization", "Bearer tok-42"}})}));
        // Storage may be written after loading has ended, so it is read again until the new name
        // turns up.
        QTRY_COMPARE(awaitTask(harness.storage.getUser())->name, QStringLiteral("Asha R. Rao"));
    }

    void failedReloadKeepsTheUser() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(500, R"({"error":"User not found"})"));
        ProfileScreen screen(harness.context);
        awaitTask(screen.refreshProfile());
        // Compares the whole user, not just the name: a failed reload must leave every field of
        // the session's user alone.
        QCOMPARE(harness.auth.user(), telecallerUser());
        QCOMPARE(shownText(screen, QStringLiteral("userName")), QStringLiteral("Asha Rao"));
        QCOMPARE(harness.notifier.shown.size(), 1);
        // The text shown is the server's own "error" value, not a general message.
        QCOMPARE(harness.notifier.shown.first().text, QStringLiteral("User not found"));
        QCOMPARE(harness.notifier.shown.first().background, QColor::fromRgba(theme::failure));
        QVERIFY(harness.notifier.shown.first().floating);
        // The loading state has to end on failure too, or the screen would stay busy.
        QVERIFY(!screen.isLoading());
    }

    void refusedReloadEndsOnTheSignInScreen() {
        ScreenHarness harness;
        ProgramWindow program(harness);
        harness.signIn();
        program.start();
        program.window.navigator().go(paths::profile);
        // The dashboard's counts were refused too; only the reload's answer counts here.
        harness.server.setHandler([](const RecordedRequest &request) {
            // Ending the session may send a logout request, which is answered so that the sign-out
            // can finish.
            if (request.target == "/api/mobile/auth/logout")
                return ScriptedResponse::json(200, "{}");
            // This target alone answers 401. Whatever else is requested gets a 500, so the end of
            // the session can be put down to the reload.
            if (request.target == profileTarget)
                return ScriptedResponse::json(401, R"({"error":"Token expired"})");
            return ScriptedResponse::json(500, "{}");
        });
        // The refusal replaces the screen while its own call is still running, so it is held by a
        // QPointer and not used after the await.
        QPointer<ProfileScreen> screen = program.screen<ProfileScreen>();
        QVERIFY(screen);
        awaitTask(screen->refreshProfile());
        QCOMPARE(program.location(), paths::login);
        QVERIFY(!harness.auth.isAuthenticated());
        QVERIFY(!harness.notifier.shown.isEmpty());
        // Earlier requests may have left notifications of their own, so only the last one is
        // compared.
        QCOMPARE(harness.notifier.shown.last().text, sessionExpired);
        QCOMPARE(harness.notifier.shown.last().background, QColor::fromRgba(theme::failure));
    }

    void checksTheNewPasswordBeforeSending_data() {
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // The entries also differ in this row, yet the message is about the missing password:
        // emptiness is checked before the match.
        QTest::newRow("empty, confirmation filled")
            << QString() << QStringLiteral("secret1") << QStringLiteral("Please enter a password");
        // Both entries agree, so only the length can be at fault: 5 characters against a minimum
        // of 6.
        QTest::newRow("5 characters, confirmed") << QStringLiteral("abcde") << QStringLiteral("abcde")
                                                 << QStringLiteral("Password must be at least 6 characters");
        // Blanks do not make up for missing characters: one, two letters and two more come to 5,
        // still under 6.
        QTest::newRow("5 with blanks") << QStringLiteral(" ab  ") << QStringLiteral(" ab  ")
                                       << QStringLiteral("Password must be at least 6 characters");
        // Six characters pass the length check, so this row reaches the comparison, which tells
        // upper from lower case.
        QTest::newRow("differs in letter case") << QStringLiteral("Secret") << QStringLiteral("secret")
                                                << QStringLiteral("Passwords do not match");
        // An empty confirmation has no message of its own; it simply fails to match.
        QTest::newRow("confirmation empty")
            << QStringLiteral("secret1") << QString() << QStringLiteral("Passwords do not match");
    }
    void checksTheNewPasswordBeforeSending() {
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        ScreenHarness harness;
        harness.signIn();
        ProfileScreen screen(harness.context);
        // The task returned here ends when the dialog closes. It is kept so that the test can
        // close the dialog and wait for it before the screen is destroyed.
        auto dialogClosed = screen.showChangePasswordDialog();
        typePasswords(screen, newPassword, confirmation);

        changeButton(screen)->click();

        // Read straight after the click, with no waiting: a rejected entry is reported within the
        // press itself.
        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, message);
        // A message about the entries has no background colour of its own, unlike the success and
        // failure notices from the server calls.
        QCOMPARE(shown.background, std::nullopt);
        QCOMPARE(shown.durationMs, 4000);
        QVERIFY(!shown.floating);
        QVERIFY(!screen.isChangingPassword());
        // The dialog stays open, so the user can correct the entries.
        QVERIFY(screen.changePasswordDialog()->isVisible());
        screen.changePasswordDialog()->reject();
        awaitTask(std::move(dialogClosed));
        // Asked only once the dialog's task has ended, so that its whole life is covered: invalid
        // entries never reach the server.
        QVERIFY(harness.server.requests().isEmpty());
    }

    // Sent exactly as typed, blanks and all; success closes the dialog.
    void changesThePasswordAsTyped() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, R"({"success":true})"));
        ProfileScreen screen(harness.context);
        auto dialogClosed = screen.showChangePasswordDialog();
        QVERIFY(screen.changePasswordDialog()->isVisible());
        typePasswords(screen, QStringLiteral(" new pass "), QStringLiteral(" new pass "));

        // Called directly instead of through the button, so that the test holds the task and can
        // look at the state while the request is under way.
        auto change = screen.handleChangePassword();
        QVERIFY(screen.isChangingPassword());
        QVERIFY(changeButton(screen)->isBusy());
        // click does nothing on a disabled button. Since this one stays enabled while busy, the
        // press below does reach it, and the single request found later shows that it was ignored.
        QVERIFY(changeButton(screen)->isEnabled());
        // A second press while the change runs sends nothing more.
        changeButton(screen)->click();
        awaitTask(std::move(change));
        // Nothing in the test closes the dialog, so this task can end only because the accepted
        // change closed it.
        awaitTask(std::move(dialogClosed));

        QVERIFY(!screen.changePasswordDialog()->isVisible());
        QVERIFY(!screen.isChangingPassword());
        QVERIFY(!changeButton(screen)->isBusy());
        // One request despite two presses. Its body holds the password with the blanks at both
        // ends, and the confirmation is not sent.
        QCOMPARE(harness.server.requests(),
                 QList({harness.server.expectedRequest("PATCH", passwordTarget,
                                                       {{"Content-Type", "application/json; charset=utf-8"},
                                                        {"Authorization", "Bearer tok-42"}},
                                                       QByteArray(R"({"newPassword":" new pass "})"))}));
        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, QStringLiteral("Password changed successfully"));
        QCOMPARE(shown.background, QColor::fromRgba(theme::success));
        // Twice as long on screen as the notice after a reload, which lasts 2000 ms.
        QCOMPARE(shown.durationMs, 4000);
        QVERIFY(shown.floating);
    }

    // A refused change keeps the dialog and its entries; opening it again empties them.
    void failedChangeKeepsTheDialogAndReopeningEmptiesIt() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(400, R"({"error":"Password too weak"})"));
        ProfileScreen screen(harness.context);
        auto dialogClosed = screen.showChangePasswordDialog();
        typePasswords(screen, QStringLiteral("secret1"), QStringLiteral("secret1"));

        // The dialog's own task stays pending across this await: the change ends on its own, and
        // the refused dialog remains open.
        awaitTask(screen.handleChangePassword());

        QVERIFY(screen.changePasswordDialog()->isVisible());
        QCOMPARE(screen.newPasswordField()->text(), QStringLiteral("secret1"));
        QCOMPARE(screen.confirmPasswordField()->text(), QStringLiteral("secret1"));
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text, QStringLiteral("Password too weak"));
        QCOMPARE(harness.notifier.shown.first().background, QColor::fromRgba(theme::failure));
        // The button has to leave its busy state after a refusal, so that another try is possible.
        QVERIFY(!changeButton(screen)->isBusy());

        // Escape dismisses the dialog, which ends the first task; that is awaited before the
        // dialog is opened a second time.
        QTest::keyClick(screen.changePasswordDialog(), Qt::Key_Escape);
        awaitTask(std::move(dialogClosed));
        auto reopened = screen.showChangePasswordDialog();
        QVERIFY(screen.changePasswordDialog()->isVisible());
        // The fields held "secret1" when the dialog was dismissed, so it is the reopening or the
        // dismissal that emptied them.
        QCOMPARE(screen.newPasswordField()->text(), QString());
        QCOMPARE(screen.confirmPasswordField()->text(), QString());
        screen.changePasswordDialog()->reject();
        awaitTask(std::move(reopened));
    }

    void passwordEntriesHideTheirInput() {
        ScreenHarness harness;
        harness.signIn();
        ProfileScreen screen(harness.context);
        // The fields can be reached without opening the dialog, so no task has to be awaited here.
        for (TextField *field : {screen.newPasswordField(), screen.confirmPasswordField()}) {
            QLineEdit *edit = field->lineEdit();
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // The edit passes itself to its style, so a style set on this field alone is honoured.
            // The hint is the Unicode code of the masking character, here U+2022, the bullet.
            QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), 0x2022);
        }
        QCOMPARE(screen.newPasswordField()->lineEdit()->accessibleName(), QStringLiteral("New Password"));
        QCOMPARE(screen.confirmPasswordField()->lineEdit()->accessibleName(),
                 QStringLiteral("Confirm Password"));
    }

    // The answer arrives once the screen has gone: nothing shows and nothing opens.
    // A reload still hands the fresh user to the session, and a refused session ends.
    void callEndingAfterTheScreenWentShowsNothing_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedResponse>("answer");
        // The name the session should hold at the end; an empty one means that it has no user any
        // more.
        QTest::addColumn<QString>("sessionUser");
        const QString reload = QStringLiteral("reload");
        const QString change = QStringLiteral("password change");
        QTest::newRow("reload, the user") << reload << ScriptedResponse::json(200, userAnswer("Asha R. Rao"))
                                          << QStringLiteral("Asha R. Rao");
        QTest::newRow("reload, failure")
            << reload << ScriptedResponse::json(500, R"({"error":"User not found"})")
            << QStringLiteral("Asha Rao");
        // The session ends although the screen that made the call has gone, so clearing it cannot
        // depend on the screen.
        QTest::newRow("reload, session expiry") << reload << sessionRefusal() << QString();
        QTest::newRow("password change, accepted")
            << change << ScriptedResponse::json(200, "{}") << QStringLiteral("Asha Rao");
        QTest::newRow("password change, refused")
            << change << ScriptedResponse::json(400, R"({"error":"Password too weak"})")
            << QStringLiteral("Asha Rao");
        QTest::newRow("password change, session expiry") << change << sessionRefusal() << QString();
    }
    void callEndingAfterTheScreenWentShowsNothing() {
        QFETCH(QString, call);
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, sessionUser);
        ScreenHarness harness;
        harness.signIn();
        harness.server.setHandler(answeringLate(answer));
        // Held by pointer so that it can be destroyed in the middle of the call.
        auto screen = std::make_unique<ProfileScreen>(harness.context);
        // The password is changed from its dialog, which goes with the screen.
        std::optional<QCoro::Task<>> dialogClosed;
        if (call == u"password change") {
            dialogClosed = screen->showChangePasswordDialog();
            typePasswords(*screen, QStringLiteral("secret1"), QStringLiteral("secret1"));
        }
        // Either call runs until it has to wait and hands back a task that outlives the screen.
        QCoro::Task<> running = call == u"reload" ? screen->refreshProfile() : screen->handleChangePassword();
        // The request must have reached the server before the screen goes; otherwise the test
        // could destroy the screen before anything was sent and prove nothing about late answers.
        QTRY_COMPARE(harness.server.requests().size(), 1);
        // The dialog goes with the screen, so its task has to end here as well, and it is awaited
        // before the answer is released.
        screen.reset();
        if (dialogClosed)
            awaitTask(std::move(*dialogClosed));
        harness.server.releaseHeld();
        // The rest of the call runs now, with its screen already destroyed, so it must not touch
        // the screen's members or widgets.
        awaitTask(std::move(running));
        QVERIFY(harness.notifier.shown.isEmpty());
        // No navigation took place in this test, so any location here would have come from the
        // late answer.
        QVERIFY(harness.navigator.currentLocation().isEmpty());
        QCOMPARE(harness.auth.user() ? harness.auth.user()->name : QString(), sessionUser);
    }

    void logoutAsksFirst_data() { addLogoutAnswerRows(); }
    void logoutAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, signsOut);
        ScreenHarness harness;
        ProgramWindow program(harness);
        harness.server.setHandler([](const RecordedRequest &) { return ScriptedResponse::json(200, "{}"); });
        harness.signIn();
        program.start();
        program.window.navigator().go(paths::profile);
        // Signing out replaces the screen, and the QPointer then turns null instead of dangling.
        QPointer<ProfileScreen> screen = program.screen<ProfileScreen>();

        buttonNamed(*screen, QStringLiteral("Logout"))->click();
        QVERIFY(answerLogoutConfirmation(screen, answer));

        if (signsOut) {
            // Signing out takes a request and its answer, so the change of location is waited for.
            QTRY_COMPARE(program.location(), paths::login);
            QVERIFY(!harness.auth.isAuthenticated());
        } else {
            // The confirmation is seen to close first. Checked straight away, the two comparisons
            // below would hold even if a sign-out were still to come.
            QTRY_VERIFY(!openLogoutConfirmation(screen));
            QCOMPARE(program.location(), paths::profile);
            QVERIFY(harness.auth.isAuthenticated());
        }
    }

    // The back arrow, or Alt+Left or Backspace, which press it.
    void backGoesHome_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Key 0 stands for no key at all and makes the test click the button itself.
        QTest::newRow("the arrow") << 0 << int(Qt::NoModifier);
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }
    void backGoesHome() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScreenHarness harness;
        ProgramWindow program(harness);
        // Answers whatever the home screen asks for with an empty list, both at the start and on
        // the way back.
        harness.server.setHandler(
            [](const RecordedRequest &) { return ScriptedResponse::json(200, R"({"leads":[]})"); });
        harness.signIn();
        program.start();
        program.window.navigator().go(paths::profile);
        auto *screen = program.screen<ProfileScreen>();
        QAbstractButton *back = buttonNamed(*screen, QStringLiteral("Back"));
        QCOMPARE(back->toolTip(), QStringLiteral("Back"));
        if (key == 0) {
            back->click();
        } else {
            // Keyboard shortcuts act only in an active window, so the key is held back until the
            // window has become active.
            QVERIFY(QTest::qWaitForWindowActive(&program.window));
            QTest::keyClick(screen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // Compared without waiting: the location has to change within the click or key press.
        QCOMPARE(program.location(), paths::home);
    }

    // Every control has a name, and Tab walks them in order.
    void controlsAreNamedAndInTabOrder() {
        ScreenHarness harness;
        harness.signIn();
        ProfileScreen screen(harness.context);
        QCOMPARE(unnamedControls(&screen), QStringList());
        screen.show();
        // Moving the focus needs an active window, so the screen is shown and waited for first.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // The walk starts at the back button and counts it as the first entry. The password fields
        // are not in the list, as their dialog is not open.
        QCOMPARE(tabOrderFrom(buttonNamed(screen, QStringLiteral("Back"))),
                 QStringList({"Back", "Refresh", "Change Password", "Logout"}));
    }
};

QTEST_MAIN(TestProfileScreen)
#include "tst_profile_screen.moc"
