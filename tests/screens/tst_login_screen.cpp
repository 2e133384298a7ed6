// The sign-in screen: form checks on submit, what reaches the backend, and how
// each outcome shows.
#include "context/paths.h"
#include "screens/home_screen.h"
#include "screens/login_screen.h"
#include "style/theme.h"
#include "support/accessibility.h"
#include "support/program_window.h"
#include "support/unreachable_backend.h"
#include "widgets/filled_button.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Stands for a form that passes the checks: it has an @ and no blanks around it. The tests of
// failed sign-ins compare the field with it afterwards.
const QString address = QStringLiteral("asha@tolvane.test");
// Seven characters, over the minimum of six. A shorter value would stop the sign-in tests at the
// form, before a request is sent.
const QString password = QStringLiteral("secret1");

// Types into both fields as a user would.
void fillIn(LoginScreen &screen, const QString &email, const QString &secret) {
    // The keys go to the line edit inside each field and add to what it holds, so this expects
    // empty fields. An empty string types nothing.
    QTest::keyClicks(screen.emailField()->lineEdit(), email);
    QTest::keyClicks(screen.passwordField()->lineEdit(), secret);
}

// Takes the first filled button found, so a second one on the screen could make the tests press
// the wrong control.
FilledButton *loginButton(LoginScreen &screen) {
    return screen.findChild<FilledButton *>();
}

// Buttons that Qt itself puts into a line edit for its actions are tool buttons too, but take no
// focus. The toggle can be reached by Tab, and that tells it apart. The result is null when there
// is no such button.
QToolButton *visibilityToggle(LoginScreen &screen) {
    for (QToolButton *button : screen.passwordField()->lineEdit()->findChildren<QToolButton *>())
        if (button->focusPolicy() != Qt::NoFocus)
            return button;
    return nullptr;
}

} // namespace

// Where the form alone matters, a test builds the LoginScreen directly. Where the way to another
// screen or staying on this one matters, it starts a ProgramWindow, which chooses the screen to
// show.
class TestLoginScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Messages appear only on submit, and a failed check sends nothing.
    void checksTheFormOnSubmit_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailMessage");
        QTest::addColumn<QString>("passwordMessage");
        const QString enterEmail = QStringLiteral("Please enter your email");
        const QString validEmail = QStringLiteral("Please enter a valid email");
        const QString enterPassword = QStringLiteral("Please enter your password");
        const QString tooShort = QStringLiteral("Password must be at least 6 characters");
        QTest::newRow("both empty") << QString() << QString() << enterEmail << enterPassword;
        // Blanks count as something typed, so the message asks for a valid address and not for an
        // address.
        QTest::newRow("address of blanks only")
            << QStringLiteral("   ") << password << validEmail << QString();
        QTest::newRow("address without @")
            << QStringLiteral("asha.tolvane.test") << password << validEmail << QString();
        QTest::newRow("password of 5 characters")
            << address << QStringLiteral("12345") << QString() << tooShort;
        // Five blanks are neither an empty password nor trimmed to one: they count as five
        // characters, one short of six.
        QTest::newRow("password of 5 blanks") << address << QStringLiteral("     ") << QString() << tooShort;
        QTest::newRow("only the password wrong") << address << QString() << QString() << enterPassword;
    }
    void checksTheFormOnSubmit() {
        QFETCH(QString, email);
        // The fetched value hides the file's constant of the same name, so from here on password
        // means the one of the data row.
        QFETCH(QString, password);
        QFETCH(QString, emailMessage);
        QFETCH(QString, passwordMessage);
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        QSignalSpy session(&harness.auth, &AuthProvider::changed);
        fillIn(screen, email, password);
        // Checked after typing and before the click: a faulty entry must not bring up a message
        // while the user is still at it.
        QCOMPARE(screen.emailField()->errorText(), QString());
        QCOMPARE(screen.passwordField()->errorText(), QString());

        loginButton(screen)->click();

        QCOMPARE(screen.emailField()->errorText(), emailMessage);
        QCOMPARE(screen.passwordField()->errorText(), passwordMessage);
        QVERIFY(!screen.isLoading());
        // A sign-in would have notified at once.
        QCOMPARE(session.count(), 0);
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    // A message stays until the next submit, which clears what was fixed.
    void messagesChangeOnlyOnSubmit() {
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        // Submitting the empty form sets both messages. awaitTask lets the attempt finish before
        // typing goes on.
        awaitTask(screen.handleLogin());
        QTest::keyClicks(screen.emailField()->lineEdit(), address);
        QCOMPARE(screen.emailField()->errorText(), QStringLiteral("Please enter your email"));
        // The second submit checks the whole form anew: the address now passes and loses its
        // message, while the password, still empty, keeps its own.
        awaitTask(screen.handleLogin());
        QCOMPARE(screen.emailField()->errorText(), QString());
        QCOMPARE(screen.passwordField()->errorText(), QStringLiteral("Please enter your password"));
    }

    // The address goes without its surrounding blanks, the password exactly as
    // typed (six characters with its blanks); the guard then shows the home screen.
    void signsInWithTheTrimmedAddressAndThePasswordAsTyped() {
        ScreenHarness harness;
        ProgramWindow program(harness);
        program.start();
        LoginScreen *screen = program.screen<LoginScreen>();
        QVERIFY(screen);
        harness.server.enqueue(ScriptedResponse::json(200, signInAnswer()));
        fillIn(*screen, QStringLiteral("  ") + address + QStringLiteral("  "), QStringLiteral(" pa 1 "));

        loginButton(*screen)->click();
        // Checked straight after the click, before the event loop can deliver the answer. The
        // button must be disabled and busy from the first moment, or a second click could start
        // another sign-in.
        QVERIFY(screen->isLoading());
        QVERIFY(!loginButton(*screen)->isEnabled());
        QVERIFY(loginButton(*screen)->isBusy());

        QTRY_COMPARE(program.location(), paths::home);
        // The first request is the sign-in; the home screen's load may have added others by now.
        // The body shows the address without its blanks and the password with them.
        QCOMPARE(harness.server.requests().first(),
                 harness.server.expectedRequest(
                     "POST", "/api/mobile/auth/login/mobile",
                     {{"Content-Type", "application/json; charset=utf-8"}},
                     QByteArray(R"({"email":"asha@tolvane.test","password":" pa 1 "})")));
        // The token and the user must be in the storage as well as in the provider.
        QCOMPARE(awaitTask(harness.storage.getAccessToken()), QStringLiteral("tok-42"));
        QCOMPARE(awaitTask(harness.storage.getUser()), telecallerUser());
        QCOMPARE(harness.auth.user(), telecallerUser());
        // The home screen's own load ends before the test does.
        QTRY_VERIFY(!program.screen<HomeScreen>()->isLoading());
    }

    void showsWhySignInFailed_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("text");
        // The backend accepts this sign-in with 200; it is the program that turns the role away.
        QTest::newRow("supervisor") << ScriptedResponse::json(200, signInAnswer("SUPERVISOR"))
                                    << QStringLiteral("Only telecallers can access this application. Please "
                                                      "use the mobile app for other roles.");
        QTest::newRow("backend's reason")
            << ScriptedResponse::json(401, R"({"error":"Invalid email or password"})")
            << QStringLiteral("Invalid email or password");
        QTest::newRow("no reason") << ScriptedResponse::json(500, "{}") << QStringLiteral("Login failed");
        // The word "Exception: " at the front of the backend's own text is taken off as well, so
        // the user reads just "locked".
        QTest::newRow("reason holding the prefix twice")
            << ScriptedResponse::json(400, R"({"error":"Exception: locked"})") << QStringLiteral("locked");
    }
    void showsWhySignInFailed() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, text);
        ScreenHarness harness;
        ProgramWindow program(harness);
        program.start();
        // The QPointer turns null if the program window destroys the screen, so the comparison
        // further down cannot be made against a dangling pointer.
        QPointer<LoginScreen> screen = program.screen<LoginScreen>();
        harness.server.enqueue(answer);
        fillIn(*screen, address, password);

        loginButton(*screen)->click();
        QTRY_VERIFY(!screen->isLoading());

        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.background, QColor::fromRgba(theme::failure));
        QCOMPARE(shown.durationMs, 4000);
        QVERIFY(shown.floating);
        // The same screen object must still be showing. A fresh one in its place would have lost
        // the address and password checked below, which the user needs in order to try again.
        QCOMPARE(program.screen<LoginScreen>(), screen.data());
        QVERIFY(loginButton(*screen)->isEnabled());
        QVERIFY(!loginButton(*screen)->isBusy());
        QCOMPARE(screen->emailField()->text(), address);
        QCOMPARE(screen->passwordField()->text(), password);
        QVERIFY(!harness.auth.isAuthenticated());
        // This matters most for the supervisor, where the answer was a successful one: nothing
        // from it may stay behind as a session.
        QCOMPARE(awaitTask(harness.storage.getAccessToken()), std::nullopt);
    }

    void showsThatTheBackendCannotBeReached() {
        ScreenHarness harness;
        // This backend shares the harness's storage but brings its own auth and services, so the
        // harness's scripted server takes no part. The composition is built on it and must be
        // declared after it.
        UnreachableBackend down(harness.storage);
        AppComposition composition(down.auth, down.services, harness.navigator, harness.desktop(),
                                   harness.clock);
        LoginScreen screen(composition.context);
        fillIn(screen, address, password);
        awaitTask(screen.handleLogin());
        QCOMPARE(harness.notifier.shown.size(), 1);
        // Only the beginning is compared, since the rest is the network's own wording and may
        // differ between systems. The full text is printed if the check fails.
        QVERIFY2(
            harness.notifier.shown.first().text.startsWith(QLatin1String("Could not reach the backend: ")),
            qPrintable(harness.notifier.shown.first().text));
        QCOMPARE(harness.notifier.shown.first().background, QColor::fromRgba(theme::failure));
        QVERIFY(!screen.isLoading());
    }

    // Enter in the password field signs in, and does nothing more while that runs.
    void enterStartsOneSignInAtATime() {
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        // The backend takes its time to refuse.
        ScriptedResponse refusal = ScriptedResponse::json(401, R"({"error":"Invalid credentials"})");
        // Half a second keeps the first sign-in running while the next two keys arrive. With an
        // immediate answer the test could pass without the guard ever being needed.
        refusal.delay = std::chrono::milliseconds(500);
        harness.server.enqueue(refusal);
        fillIn(screen, address, password);
        QLineEdit *passwordEdit = screen.passwordField()->lineEdit();

        QTest::keyClick(passwordEdit, Qt::Key_Return);
        QVERIFY(screen.isLoading());
        QTest::keyClick(passwordEdit, Qt::Key_Return);
        // Return and the keypad's Enter are different keys in Qt, so both are tried.
        QTest::keyClick(passwordEdit, Qt::Key_Enter);

        QTRY_VERIFY(!screen.isLoading());
        // One request and one message for three key presses: the later ones were dropped, not put
        // off until the first had ended.
        QCOMPARE(harness.server.requests().size(), 1);
        QCOMPARE(harness.notifier.shown.size(), 1);
    }

    // Tab walks the form in order; Enter in the address moves on to the password.
    void keyboardFollowsTheForm() {
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QLineEdit *emailEdit = screen.emailField()->lineEdit();
        QLineEdit *passwordEdit = screen.passwordField()->lineEdit();
        emailEdit->setFocus();
        // With the password still empty, a submit here would only bring up messages. Enter
        // therefore moves the focus on and starts nothing.
        QTest::keyClick(emailEdit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), passwordEdit);
        QVERIFY(!screen.isLoading());

        // The toggle has its place between the password and the button, under the name it bears
        // while the password is hidden.
        QCOMPARE(tabOrderFrom(emailEdit),
                 QStringList({"Email Address", "Password", "Show password", "Login"}));
    }

    void visibilityToggleShowsAndHidesThePassword() {
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        QLineEdit *passwordEdit = screen.passwordField()->lineEdit();
        QToolButton *toggle = visibilityToggle(screen);
        QVERIFY(screen.obscurePassword());
        QCOMPARE(passwordEdit->echoMode(), QLineEdit::Password);
        // The name says what a click will do and not what the state is: "Show password" while it
        // is hidden. It has to change together with the echo mode, or a screen reader would
        // announce the opposite.
        QCOMPARE(toggle->accessibleName(), QStringLiteral("Show password"));

        toggle->click();
        QVERIFY(!screen.obscurePassword());
        QCOMPARE(passwordEdit->echoMode(), QLineEdit::Normal);
        QCOMPARE(toggle->accessibleName(), QStringLiteral("Hide password"));
        QCOMPARE(toggle->toolTip(), QStringLiteral("Hide password"));

        toggle->click();
        QCOMPARE(passwordEdit->echoMode(), QLineEdit::Password);
    }

    void showsItsTextsAndNamesEveryControl() {
        ScreenHarness harness;
        LoginScreen screen(harness.context);
        QStringList texts;
        for (const QLabel *label : screen.findChildren<QLabel *>())
            texts.append(label->text());
        // The texts are looked up among all labels of the screen, so their order and layout may
        // change without failing the test.
        for (const QString &text :
             {QStringLiteral("Tolvane FinCorp"), QStringLiteral("Telecaller Desktop Application"),
              QStringLiteral("For other roles, please use the mobile application"),
              QStringLiteral("Email Address"), QStringLiteral("Password")})
            QVERIFY2(texts.contains(text), qPrintable(text));
        QCOMPARE(screen.emailField()->lineEdit()->placeholderText(), QStringLiteral("Enter your email"));
        QCOMPARE(screen.passwordField()->lineEdit()->placeholderText(),
                 QStringLiteral("Enter your password"));
        QCOMPARE(loginButton(screen)->text(), QStringLiteral("Login"));
        // The helper lists the controls without an accessible name; a control added without one
        // makes the list non-empty and fails here.
        QCOMPARE(unnamedControls(&screen), QStringList());
    }
};

QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
