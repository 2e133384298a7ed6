// The whole program against the sandbox backend built from this tree: sign in
// through the sign-in screen, count and list the leads, open one, postpone it
// through the real dialog and picker, sign out.
#include "context/paths.h"
#include "leads/lead_actions.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "screens/home_screen.h"
#include "screens/lead_details_screen.h"
#include "screens/login_screen.h"
#include "support/picker_answers.h"
#include "support/program_window.h"
#include "support/sandbox_backend.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "widgets/filled_button.h"
#include "widgets/selector_row.h"
#include "widgets/text_area.h"
#include "widgets/text_field.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

// One long test in which each step builds on the last: the session comes from the sign-in, the
// expected list sizes from the home screen, and the lead to open from the assigned list. A failed
// check leaves the test at once, so no later step runs on a state that was not reached.
class TestDemoBackendFlow : public QObject {
    Q_OBJECT

    SandboxBackend sandbox;

private Q_SLOTS:
    // When this check fails, Qt Test does not run the test functions at all.
    void initTestCase() { QVERIFY(sandbox.isListening()); }

    void aTelecallerWorksThroughTheLeads() {
        Backend backend(sandbox.settings());
        BackendServices services(backend);
        StorageService storage;
        // Storage is emptied before the program starts, so a session left by an earlier run cannot
        // skip the sign-in screen.
        awaitTask(storage.clearAll());
        AuthProvider auth(storage, services.auth);
        RecordingNotifier notifier;
        RecordingClipboard clipboard;
        RecordingUrlOpener urlOpener;
        MemoryPreferences preferences;
        const Clock clock = systemNow;
        ProgramWindow program(auth, services, {notifier, clipboard, urlOpener, preferences}, clock);
        program.window.resize(1280, 800);
        program.window.show();
        program.start();

        auto *login = program.screen<LoginScreen>();
        QVERIFY(login);
        // The blanks around the address are deliberate: signing in has to work in spite of them.
        login->emailField()->lineEdit()->setText(QStringLiteral("  telecaller@tolvane.test "));
        login->passwordField()->lineEdit()->setText(QStringLiteral("demo1234"));
        QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
        // The retrying macros keep the event loop running while they wait, here for up to 20,000
        // ms, which lets the network calls make progress.
        QTRY_COMPARE_WITH_TIMEOUT(program.location(), paths::home, 20000);
        QVERIFY(awaitTask(storage.getAccessToken()).has_value());

        auto *home = program.screen<HomeScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 20000);
        // No notice may have shown by now, and if one has, its text becomes the failure message.
        // value(0) also works on an empty list, where first() would not.
        QVERIFY2(notifier.shown.isEmpty(), qPrintable(notifier.shown.value(0).text));
        QVERIFY(home->assignedCount() > 0);
        QVERIFY(home->followUpCount() > 0);
        // Both counts are kept before the home screen is left, because each list opened below must
        // hold exactly as many leads.
        const int assignedCount = home->assignedCount();
        const int followUpCount = home->followUpCount();

        program.window.navigator().go(paths::assignedLeads);
        auto *assigned = program.screen<AssignedLeadsScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!assigned->isLoading(), 20000);
        QCOMPARE(assigned->leads().size(), assignedCount);
        // A copy, since the lead is still needed after the program has moved on from this list.
        const Lead first = assigned->leads().first();

        program.window.navigator().go(paths::followUpLeads);
        auto *followUps = program.screen<FollowUpLeadsScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!followUps->isLoading(), 20000);
        QCOMPARE(followUps->leads().size(), followUpCount);

        program.window.navigator().go(paths::leadDetails(first.id));
        auto *details = program.screen<LeadDetailsScreen>();
        QVERIFY(details);
        QTRY_VERIFY_WITH_TIMEOUT(!details->isLoading(), 20000);
        QVERIFY(details->lead().has_value());
        QCOMPARE(details->lead()->id, first.id);
        QCOMPARE(details->lead()->fullName(), first.fullName());

        // The telecaller postpones the lead: the dialog, its date picker, Submit.
        QAbstractButton *postpone = buttonNamed(*details->actionPanel(), QStringLiteral("Mark as Postponed"));
        // The button may lie below the visible part of the scroll area, so it is brought into view
        // before the click.
        details->findChild<QScrollArea *>()->ensureWidgetVisible(postpone);
        QTest::mouseClick(postpone, Qt::LeftButton);
        QDialog *dialog = nullptr;
        // The assignment sits inside the condition, so every retry searches again and the pointer
        // ends up holding the dialog that was found.
        QTRY_VERIFY((dialog = details->findChild<QDialog *>(QStringLiteral("postponeDialog"))));
        dialog->findChild<TextArea *>()->textEdit()->setPlainText(QStringLiteral("Client is travelling"));
        QTest::mouseClick(dialog->findChild<SelectorRow *>(), Qt::LeftButton);
        QTRY_VERIFY(openPicker(dialog, QStringLiteral("datePicker")));
        // The day the calendar opens on is used as the answer, so the test holds no fixed date and
        // works on whatever day it runs.
        const QDate offered =
            openPicker(dialog, QStringLiteral("datePicker"))->findChild<QCalendarWidget *>()->selectedDate();
        QVERIFY(acceptOpenDatePicker(dialog, offered));
        QTRY_VERIFY(dialog->findChild<SelectorRow *>()->rowText().startsWith(QStringLiteral("Available: ")));
        QTest::mouseClick(buttonNamed(*dialog, QStringLiteral("Submit")), Qt::LeftButton);
        // The count covers the whole run, so exactly one also means that no earlier step has
        // raised a notice.
        QTRY_COMPARE_WITH_TIMEOUT(notifier.shown.size(), 1, 20000);
        QCOMPARE(notifier.shown.first().text, QStringLiteral("Lead marked as postponed successfully"));
        // The new status may reach the screen later than the notice, so it is retried. A postponed
        // lead has the status "LOST".
        QTRY_COMPARE_WITH_TIMEOUT(details->lead()->status, QStringLiteral("LOST"), 20000);
        QTRY_VERIFY(!details->isLoading());

        // The logout is awaited to its end, which is why the location and the storage can be
        // compared without retrying.
        awaitTask(auth.logout());
        QCOMPARE(program.location(), paths::login);
        QCOMPARE(awaitTask(storage.getAccessToken()), std::nullopt);
    }
};

QTEST_MAIN(TestDemoBackendFlow)
#include "tst_demo_backend_flow.moc"
