// The lead details screen against the test backend: the rows a lead gives, copying,
// calling, timestamps by their own fields, failures that lead home, and reloads.
#include "context/paths.h"
#include "leads/lead_actions.h"
#include "leads/lead_colours.h"
#include "screens/lead_details_screen.h"
#include "style/theme.h"
#include "support/json_fixtures.h"
#include "support/late_answers.h"
#include "support/lead_fixtures.h"
#include "support/picker_answers.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "widgets/avatar.h"
#include "widgets/info_row.h"
#include "widgets/pill.h"
#include "widgets/selector.h"
#include "widgets/selector_row.h"
#include "widgets/text_area.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The standard lead with every optional key the details show.
QJsonObject fullLead() {
    // The two optional fields that matter most for the row tests are the timestamps: one in the
    // afternoon and one in the morning, so that the rows have to show both "03:30 PM" and "09:05
    // AM".
    QJsonObject lead = leadJson("L-1", "FOLLOW_UP");
    lead.insert("email", "ravi.kumar@example.com");
    lead.insert("secondaryMobile", "9845000002");
    lead.insert("address", "12 MG Road, Shivajinagar");
    lead.insert("pincode", "411005");
    lead.insert("currentOwnerName", "Asha Rao");
    lead.insert("currentOwnerRole", "FIELD_AGENT");
    lead.insert("createdAt", "2025-03-05T15:30:00Z");
    lead.insert("updatedAt", "2025-03-06T09:05:00Z");
    return lead;
}

// The screen, shown, once its first load has ended.
std::unique_ptr<LeadDetailsScreen> openedScreen(ScreenHarness &harness, const QString &leadId = "L-1") {
    // The first load has ended by the time this returns, so the caller must have signed in and
    // queued the lead's answer, or set a handler, beforehand.
    auto screen = std::make_unique<LeadDetailsScreen>(harness.context, leadId);
    screen->resize(1000, 900);
    screen->show();
    // The helpers that return a value stop with qFatal, because QVERIFY leaves a function by a
    // plain return and so fits only void ones. A qFatal ends the whole test program, not just the
    // running test.
    if (!QTest::qWaitFor([&screen] { return !screen->isLoading(); }))
        qFatal("the first load of the lead never ended");
    return screen;
}

// Opens the screen on a lead the backend answers with. The sign-in has to come first, as a screen
// without a token asks the backend for nothing, and the answer has to be queued before the screen
// opens and fetches it. It uses up one queued answer, so answers a test queues afterwards serve
// the later requests.
std::unique_ptr<LeadDetailsScreen> openedWith(ScreenHarness &harness, const QJsonObject &lead) {
    harness.signIn();
    harness.server.enqueue(ScriptedResponse::json(200, leadAnswer(lead)));
    return openedScreen(harness);
}

// The rows of the details shown now, in order.
QList<InfoRow *> rowsShown(const LeadDetailsScreen &screen) {
    // Looked up anew on each call, as a reload can put new widgets in place of the old ones; do
    // not keep the pointers across a reload.
    return screen.findChild<QScrollArea *>()->widget()->findChildren<InfoRow *>();
}

// Each row as "Section / Label: value", with " (copy)" when a click copies it.
QStringList rowTexts(const LeadDetailsScreen &screen) {
    QStringList texts;
    // The section's name is read from the row's direct parent, so a row put into a further
    // container inside its section would lose it here. An empty value that can be copied gives
    // "Address:  (copy)" with two spaces, one from each side of the missing value.
    for (const InfoRow *row : rowsShown(screen))
        texts.append(row->parentWidget()->accessibleName() + " / " + row->label() + ": " + row->value() +
                     (row->isCopyable() ? " (copy)" : ""));
    return texts;
}

// Presses `button` by the keyboard: the pull-to-refresh scroller of the details
// holds a mouse press back and hands it later to whatever is under the pointer then.
void press(QAbstractButton *button) {
    // Space clicks a focused button through its key press and release, which pass the scroller by.
    // The button must exist: a null pointer from buttonNamed() is not caught here.
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
}

// The first row with the label wins, whatever its section, so labels have to be unique across the
// sections shown. A missing row ends the program, so callers can use the result unchecked.
InfoRow *rowLabelled(const LeadDetailsScreen &screen, const QString &label) {
    for (InfoRow *row : rowsShown(screen))
        if (row->label() == label)
            return row;
    qFatal("no row labelled %s", qPrintable(label));
}

// What a backend in good health answers the details and the action dialogs, with
// every action refused as busy.
ScriptedResponse busyForActions(const RecordedRequest &request) {
    // The query is cut off first, so that the exact comparisons below hold for requests with
    // parameters too.
    const QByteArray path = request.target.split('?').first();
    const auto ok = [](QByteArray body) { return ScriptedResponse::json(200, std::move(body)); };
    // Answers for whichever lead is asked: a path ending in "/L-2" gives the id "L-2", and the
    // lead carries it. The "L-" in the prefix keeps the work locations, the users and the actions,
    // which lie under the same path, out of this branch.
    if (path.startsWith("/api/mobile/leads/L-"))
        return ok(leadAnswer(leadJson(QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1)))));
    // Two entries in each list, because fillIn() picks the entry at index 1 of each selector.
    if (path == "/api/mobile/loan-types")
        return ok(R"({"items":[{"id":"LT-1","name":"Home Loan"},{"id":"LT-2","name":"Gold Loan"}]})");
    if (path == "/api/mobile/leads/work-locations")
        return ok(R"({"locations":[{"id":"WL-1","name":"Pune Central"},{"id":"WL-2","name":"Nashik"}]})");
    if (path == "/api/mobile/leads/users-by-location")
        return ok(R"({"users":[{"id":"U-8","name":"Asha Rao","role":"SENIOR"},)"
                  R"({"id":"U-9","name":"Vikram Shah","role":"SENIOR"}]})");
    // Everything not named above lands here, the posted actions among them. The text is what
    // enteredInputStaysWithTheLead() waits for in the notification.
    return ScriptedResponse::json(503, R"({"error":"Service busy"})");
}

// Only a visible dialog counts: one that was closed may still be a child of the screen under the
// same name. Gives null when none is open, which lets callers wait for a dialog to open as well as
// to close.
QDialog *shownDialog(const QWidget &over, const QString &name) {
    for (QDialog *dialog : over.findChildren<QDialog *>(name))
        if (dialog->isVisible())
            return dialog;
    return nullptr;
}

// Presses the action's button in the panel and waits for its dialog.
QDialog *openAction(const LeadDetailsScreen &screen, const QString &button, const QString &dialogName) {
    // The panel and the button must both exist at this moment, so after an action or a reload wait
    // until the panel is there and has stopped loading.
    press(buttonNamed(*screen.actionPanel(), button));
    QDialog *dialog = nullptr;
    // The condition also stores the dialog it finds, so the one returned is the one that ended the
    // wait.
    if (!QTest::qWaitFor([&] { return (dialog = shownDialog(screen, dialogName)) != nullptr; }))
        qFatal("the dialog %s did not open", qPrintable(dialogName));
    return dialog;
}

// Everything a dialog shows as entered: the text, each selector's choice, the date row.
QString entriesShown(const QDialog *dialog) {
    // A dialog must have a text area, while selectors and a date row are optional. The parts are
    // joined in a fixed order, text first and date last, so two openings of the same dialog can be
    // compared as plain strings.
    QStringList shown{dialog->findChild<TextArea *>()->text()};
    for (const Selector *selector : dialog->findChildren<Selector *>())
        shown.append(selector->currentText());
    if (const auto *row = dialog->findChild<SelectorRow *>())
        shown.append(row->rowText());
    return shown.join(" | ");
}

// Picks the date (and time) through the dialog's own pickers, three days ahead.
void pickDate(QDialog *dialog, bool withTimeOfDay) {
    auto *row = dialog->findChild<SelectorRow *>();
    // The row's text from before is the only sign that the choice has arrived: the wait at the end
    // needs a date that reads differently from what the row showed at first.
    const QString before = row->rowText();
    QTest::mouseClick(row, Qt::LeftButton);
    // Tried again until a picker is open to accept. Counting from today keeps the date ahead of
    // the day the test runs on.
    if (!QTest::qWaitFor([&] { return acceptOpenDatePicker(dialog, QDate::currentDate().addDays(3)); }))
        qFatal("no date picker");
    // The time is asked for only after the date was accepted, so the two waits cannot change
    // places.
    if (withTimeOfDay && !QTest::qWaitFor([&] { return acceptOpenTimePicker(dialog, QTime(11, 15)); }))
        qFatal("no time picker");
    if (!QTest::qWaitFor([&] { return row->rowText() != before; }))
        qFatal("the date did not show");
}

// Fills the dialog in as a telecaller would: every selector's second entry (the
// users once the location's have come), a text, a date.
void fillIn(QDialog *dialog) {
    // The order of the selectors matters: the users' list fills only once a location has been
    // picked, so the location has to come first and each selector is waited for just before its
    // own pick.
    const QList<Selector *> selectors = dialog->findChildren<Selector *>();
    for (Selector *selector : selectors) {
        if (!QTest::qWaitFor([selector] { return selector->count() > 1; }))
            qFatal("the selector offers too little");
        // Emits the signal of a user's pick directly, which spares the test opening the list and
        // hitting an entry.
        Q_EMIT selector->activated(1);
    }
    // Two lines, so that a line break has to survive being kept and shown again.
    dialog->findChild<TextArea *>()->textEdit()->setPlainText("Asked to call\nafter salary day");
    // The conversion dialog is filled in without a date, the postpone dialog with a date alone,
    // and the others with a date and a time. Calling pickDate() on a dialog without a date row
    // would use a null pointer.
    if (dialog->objectName() != u"conversionDialog")
        pickDate(dialog, dialog->objectName() != u"postponeDialog");
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in _data. Every test builds its own ScreenHarness, so no answers, notifications or locations
// pass from one to the next. The harness is declared before the screen, and so outlives it, as the
// screen is built on the harness's context.
class TestLeadDetailsScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFollowTheLead_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QStringList>("rows");
        const QString contact = "Contact Information / ";
        const QString address = "Address Information / ";
        const QString additional = "Additional Information / ";
        // The address and timestamp rows are the same in the first four cases, so only the rows a
        // case is about are spelled out there.
        const QStringList addressRows{address + "Address: 12 MG Road, Shivajinagar (copy)",
                                      address + "City: Pune", address + "State: Maharashtra",
                                      address + "Pincode: 411005"};
        const QStringList timestamps{additional + "Created At: Mar 05, 2025 03:30 PM",
                                     additional + "Last Updated: Mar 06, 2025 09:05 AM"};
        QTest::newRow("every key") << fullLead()
                                   << QStringList{contact + "Mobile: 9845000001 (copy)",
                                                  contact + "Secondary Mobile: 9845000002 (copy)",
                                                  contact + "Email: ravi.kumar@example.com (copy)"} +
                                          addressRows +
                                          QStringList{additional + "Current Owner: Asha Rao",
                                                      additional + "Owner Role: FIELD_AGENT"} +
                                          timestamps;
        // QJsonValue() and QJsonValue::Null are the same JSON null in two spellings. A null e-mail
        // or second number takes its row away altogether, without leaving an empty one.
        QTest::newRow("no e-mail, no second number")
            << withKey(withKey(fullLead(), "email", QJsonValue()), "secondaryMobile", QJsonValue::Null)
            << QStringList{contact + "Mobile: 9845000001 (copy)"} + addressRows +
                   QStringList{additional + "Current Owner: Asha Rao",
                               additional + "Owner Role: FIELD_AGENT"} +
                   timestamps;
        // With "secondaryMobile" null the number is taken from "secondaryPhone", and the row keeps
        // its usual label.
        QTest::newRow("second number under secondaryPhone")
            << withKey(withKey(fullLead(), "secondaryMobile", QJsonValue()), "secondaryPhone",
                       "020 2612 0000")
            << QStringList{contact + "Mobile: 9845000001 (copy)",
                           contact + "Secondary Mobile: 020 2612 0000 (copy)",
                           contact + "Email: ravi.kumar@example.com (copy)"} +
                   addressRows +
                   QStringList{additional + "Current Owner: Asha Rao",
                               additional + "Owner Role: FIELD_AGENT"} +
                   timestamps;
        // The two owner rows differ: without a name the owner's row stays and says "Not assigned",
        // without a role the role's row goes.
        QTest::newRow("no owner, no role")
            << withKey(withKey(fullLead(), "currentOwnerName", QJsonValue()), "currentOwnerRole",
                       QJsonValue())
            << QStringList{contact + "Mobile: 9845000001 (copy)",
                           contact + "Secondary Mobile: 9845000002 (copy)",
                           contact + "Email: ravi.kumar@example.com (copy)"} +
                   addressRows + QStringList{additional + "Current Owner: Not assigned"} + timestamps;
        // Unlike the contact rows, the address rows stay when they have nothing to show: the empty
        // address can still be copied and the pincode is blank. The owner and both dates come from
        // the plain leadJson() lead, which has no owner and other timestamps than fullLead().
        QTest::newRow("empty address and no pincode")
            << withKey(withKey(leadJson("L-1"), "address", ""), "pincode", QJsonValue::Null)
            << QStringList{contact + "Mobile: 9845000001 (copy)",
                           address + "Address:  (copy)",
                           address + "City: Pune",
                           address + "State: Maharashtra",
                           address + "Pincode: ",
                           additional + "Current Owner: Not assigned",
                           additional + "Created At: Feb 01, 2025 09:00 AM",
                           additional + "Last Updated: Mar 01, 2025 09:00 AM"};
    }
    void rowsFollowTheLead() {
        QFETCH(QJsonObject, lead);
        QFETCH(QStringList, rows);
        ScreenHarness harness;
        auto screen = openedWith(harness, lead);
        // Compares the complete list, so a row too many, a missing one or a changed order fails as
        // well as a wrong value.
        QCOMPARE(rowTexts(*screen), rows);
    }

    void headerShowsNameAndStatus() {
        ScreenHarness harness;
        // The lower-case first name tells two rules apart: the avatar's initial is put in upper
        // case, while the name itself is shown as it was sent.
        auto screen = openedWith(harness, withKey(fullLead(), "firstName", "ravi"));
        const Avatar *avatar = screen->findChild<Avatar *>();
        QCOMPARE(avatar->look().initial, "R");
        QVERIFY(showsText(*screen, "ravi Kumar"));
        const Pill *status = screen->findChild<Pill *>();
        QCOMPARE(status->text(), "Follow Up");
        // fromRgba() keeps the alpha of the colour, which QColor's constructor from a QRgb would
        // drop, so the comparison covers the alpha too.
        QCOMPARE(status->color(), QColor::fromRgba(leadColours::status(u"FOLLOW_UP")));
        QCOMPARE(status->backgroundOpacity(), 0.15);
    }

    // A click on the row, or Space with the focus on it.
    void copyableRowsCopyTheirValue_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Mobile") << fullLead() << "Mobile" << false << "9845000001";
        QTest::newRow("Secondary Mobile") << fullLead() << "Secondary Mobile" << false << "9845000002";
        QTest::newRow("Email") << fullLead() << "Email" << false << "ravi.kumar@example.com";
        QTest::newRow("Address") << fullLead() << "Address" << false << "12 MG Road, Shivajinagar";
        // A null address still has its row, and a click on it counts as a copy of an empty text.
        QTest::newRow("empty Address")
            << withKey(fullLead(), "address", QJsonValue()) << "Address" << false << "";
        QTest::newRow("Email by keyboard") << fullLead() << "Email" << true << "ravi.kumar@example.com";
    }
    void copyableRowsCopyTheirValue() {
        QFETCH(QJsonObject, lead);
        QFETCH(QString, label);
        QFETCH(bool, byKeyboard);
        QFETCH(QString, copied);
        ScreenHarness harness;
        auto screen = openedWith(harness, lead);
        InfoRow *row = rowLabelled(*screen, label);
        // The accessible name joins label and value, so a screen reader gets both; for the empty
        // address it ends in ": ".
        QCOMPARE(row->accessibleName(), label + ": " + copied);
        if (byKeyboard) {
            row->setFocus();
            QTest::keyClick(row, Qt::Key_Space);
        } else {
            QTest::mouseClick(row, Qt::LeftButton);
        }
        // One entry exactly: the click copies once. For the empty address this is a list holding
        // one empty text, which differs from an empty list.
        QCOMPARE(harness.clipboard.copied, QStringList{copied});
        // The phone rows copy when clicked; calling is left to their buttons and the shortcut.
        QVERIFY(harness.urlOpener.opened.isEmpty());
        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification &shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, label + " copied to clipboard");
        // No background of its own, unlike the failures, which carry theme::failure.
        QCOMPARE(shown.background, std::nullopt);
        QCOMPARE(shown.durationMs, 4000);
    }

    void otherRowsIgnoreClicks() {
        ScreenHarness harness;
        auto screen = openedWith(harness, fullLead());
        // These are all the rows fullLead() gives that cannot be copied; a new row of that kind
        // belongs in this list.
        for (const QString label :
             {"City", "State", "Pincode", "Current Owner", "Owner Role", "Created At", "Last Updated"}) {
            InfoRow *row = rowLabelled(*screen, label);
            QTest::mouseClick(row, Qt::LeftButton);
            // The key goes straight to the row, though the focus could not get there by Tab, so
            // this also covers a row that would handle keys regardless of its focus policy.
            QTest::keyClick(row, Qt::Key_Return);
            QVERIFY2(row->focusPolicy() == Qt::NoFocus, qPrintable(label));
        }
        // Checked after the loop, for the clicks and keys on all the rows together.
        QVERIFY(harness.clipboard.copied.isEmpty());
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    // Asia/Kolkata, where the tests run, is 5:30 ahead of UTC: nothing may shift by it.
    void timestampsShowTheirOwnFields_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        // Shown in local time this would read 09:00 PM, five and a half hours later.
        QTest::newRow("UTC afternoon") << "2025-03-05T15:30:00Z"
                                       << "Mar 05, 2025 03:30 PM";
        QTest::newRow("no zone") << "2025-03-05T09:05:00"
                                 << "Mar 05, 2025 09:05 AM";
        // An offset is worked into UTC: 15:30 less 5:30 is 10:00. A text without a zone, as in the
        // case above, keeps its fields as they stand.
        QTest::newRow("offset, shown in UTC") << "2025-03-05T15:30:00+05:30"
                                              << "Mar 05, 2025 10:00 AM";
        // Midnight and noon are the edges of the 12-hour clock: hour 0 has to show as 12 AM and
        // hour 12 as 12 PM. The fraction of a second must not disturb the reading.
        QTest::newRow("midnight") << "2025-12-31T00:00:00.000Z"
                                  << "Dec 31, 2025 12:00 AM";
        QTest::newRow("noon") << "2025-07-04T12:00:00Z"
                              << "Jul 04, 2025 12:00 PM";
    }
    void timestampsShowTheirOwnFields() {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        ScreenHarness harness;
        auto screen = openedWith(harness, withKey(fullLead(), "createdAt", createdAt));
        QCOMPARE(rowLabelled(*screen, "Created At")->value(), shown);
    }

    // The notification comes first, then the way home.
    void failedFetchGoesHome_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("404 with the backend's text")
            << ScriptedResponse::json(404, R"({"error":"Lead not found"})") << "Lead not found";
        QTest::newRow("404 without text") << ScriptedResponse::json(404, "{}") << "Failed to fetch lead";
        // An answer with status 200 can fail too: the lead lacks its "firstName", and the reader's
        // own text is what gets shown.
        QTest::newRow("a lead that cannot be read")
            << ScriptedResponse::json(200, R"({"lead":{"id":"L-1"}})")
            << R"(Unreadable lead: "firstName" should be a text but is missing)";
    }
    void failedFetchGoesHome() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QString, text);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(answer);
        // Stays -1 if the screen never leaves, so the test can tell that from leaving before
        // anything was shown, which would give 0.
        qsizetype notificationsWhenLeaving = -1;
        // Connected before the screen opens, as the load fails and the location changes while
        // openedScreen() is still waiting.
        connect(&harness.navigator, &Navigator::locationChanged, this,
                [&] { notificationsWhenLeaving = harness.notifier.shown.size(); });
        auto screen = openedScreen(harness);
        QCOMPARE(harness.navigator.currentLocation(), paths::home);
        // One notification was already there at the moment of leaving, which proves the order; the
        // line after it proves that no second one followed.
        QCOMPARE(notificationsWhenLeaving, 1);
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text, text);
        QCOMPARE(harness.notifier.shown.first().background, std::optional(QColor::fromRgba(theme::failure)));
        // Failing to get a lead does not end the session; compare
        // refusedSessionIsLeftToTheWindow(), where a 401 does.
        QVERIFY(harness.auth.isAuthenticated());
        QVERIFY(!screen->lead());
    }

    // A refused session ends; the window tells of it and the guard leaves the screen.
    void refusedSessionIsLeftToTheWindow() {
        ScreenHarness harness;
        harness.signIn();
        // The queue is served in order: the lead's request gets the 401, and the sign-out that
        // follows from it gets the second answer. Without that one the sign-out would have no
        // scripted answer.
        harness.server.enqueue(ScriptedResponse::json(401, R"({"error":"Token expired"})"));
        harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        // Set up before the screen opens, since the session can expire during the first load.
        QSignalSpy expired(&harness.auth, &AuthProvider::sessionExpired);
        auto screen = openedScreen(harness);
        // Waited for, because the end of the load need not be the end of the sign-out.
        QTRY_COMPARE(expired.count(), 1);
        QVERIFY(!harness.auth.isAuthenticated());
        // The screen itself stays silent, otherwise the user would be told twice.
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    // A failed reload keeps the lead it had, and still leaves.
    void failedReloadKeepsTheLeadAndGoesHome() {
        ScreenHarness harness;
        auto screen = openedWith(harness, fullLead());
        // Queued only now: the first answer went to the load inside openedWith(), so this one
        // meets the reload.
        harness.server.enqueue(ScriptedResponse::json(500, R"({"error":"Database unavailable"})"));
        awaitTask(screen->loadLead());
        QCOMPARE(harness.notifier.shown.last().text, "Database unavailable");
        QCOMPARE(harness.navigator.currentLocation(), paths::home);
        // The lead is still there after the failure, in contrast to a failed first load, which
        // leaves none.
        QCOMPARE(screen->lead()->id, "L-1");
    }

    void actionCompleteLoadsTheLeadAgain() {
        ScreenHarness harness;
        auto screen = openedWith(harness, fullLead());
        // A QPointer turns null when its widget is deleted, so the wait below can see the old
        // panel go without touching freed memory.
        const QPointer<QWidget> formerPanelSlot = screen->actionPanel();
        QVERIFY(formerPanelSlot);
        harness.server.enqueue(
            ScriptedResponse::json(200, leadAnswer(withKey(fullLead(), "status", "CONVERTED"))));

        // The three checks that follow run before control returns to the event loop, so the answer
        // cannot have arrived yet: the screen has to switch to its progress display within this
        // very call.
        screen->onActionComplete();
        QVERIFY(screen->isLoading());
        QVERIFY(showsProgress(*screen));
        QVERIFY(!screen->findChild<QScrollArea *>()->isVisible());

        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->lead()->status, "CONVERTED");
        // Waited for separately, as the old widgets may be deleted only after the load has ended.
        QTRY_VERIFY(!formerPanelSlot);
        QVERIFY(screen->actionPanel()->isVisible());
        const QList<Pill *> labels = screen->findChildren<Pill *>();
        // A single pill shows that the new header took the old one's place and does not stand
        // beside it.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), "Converted");
        // The first load and one reload; a completed action must not fetch the lead twice.
        QCOMPARE(harness.server.requests().size(), 2);
        QCOMPARE(harness.server.requests().last().target, QByteArray("/api/mobile/leads/L-1"));
    }

    // What was entered in an action's dialog shows again when the same action is
    // opened again on the same lead, after a refusal or a cancel; never on another
    // lead, whose screen starts afresh.
    void enteredInputStaysWithTheLead_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<bool>("submitted");
        // Six actions on four dialogs: the three reassignments share one dialog name, so each has
        // to keep its input through its own button. With a refused and a cancelled row for each,
        // this gives twelve cases.
        const std::pair<const char *, const char *> actions[] = {
            {"Add to Follow-up", "followUpDialog"},   {"Mark as Converted", "conversionDialog"},
            {"Mark as Postponed", "postponeDialog"},  {"Reassign for Field Visit", "reassignDialog"},
            {"Reassign to Senior", "reassignDialog"}, {"Reassign to Supervisor", "reassignDialog"}};
        for (const auto &[button, dialogName] : actions) {
            QTest::addRow("%s, refused", button) << button << dialogName << true;
            QTest::addRow("%s, cancelled", button) << button << dialogName << false;
        }
    }
    void enteredInputStaysWithTheLead() {
        QFETCH(QString, button);
        QFETCH(QString, dialogName);
        QFETCH(bool, submitted);
        ScreenHarness harness;
        harness.signIn();
        // A handler in place of queued answers, because the dialogs fetch their lists again as
        // they are reopened, and the requests differ from action to action.
        harness.server.setHandler(busyForActions);
        auto screen = openedScreen(harness, "L-1");

        QDialog *dialog = openAction(*screen, button, dialogName);
        // The lists have to be in before the empty state is noted, as that text is compared later
        // with the other lead's dialog. The other two dialogs are not waited for.
        if (dialogName == u"conversionDialog" || dialogName == u"reassignDialog")
            QTRY_VERIFY(dialog->findChildren<Selector *>().first()->count() > 1);
        const QString empty = entriesShown(dialog);
        fillIn(dialog);
        const QString entered = entriesShown(dialog);
        // Guards the comparisons below: had the filling-in changed nothing, they would pass
        // without proving anything.
        QVERIFY(entered != empty);
        if (submitted) {
            QTest::mouseClick(buttonNamed(*dialog, "Submit"), Qt::LeftButton);
            QTRY_VERIFY(!harness.notifier.shown.isEmpty() &&
                        harness.notifier.shown.last().text == "Service busy");
            // The panel goes on loading for a while after a refusal; its button is pressed again
            // only when that is over.
            QTRY_VERIFY(!screen->actionPanel()->isLoading());
        } else {
            QTest::mouseClick(buttonNamed(*dialog, "Cancel"), Qt::LeftButton);
        }

        // Opened again, then cancelled and opened once more.
        for (int opening = 0; opening < 2; ++opening) {
            // The former dialog has to be closed first, or openAction() could find it and take it
            // for the new one.
            QTRY_VERIFY(!shownDialog(*screen, dialogName));
            dialog = openAction(*screen, button, dialogName);
            // Tried repeatedly, because a choice can show again only once its list has been
            // fetched anew.
            QTRY_COMPARE(entriesShown(dialog), entered);
            QTest::mouseClick(buttonNamed(*dialog, "Cancel"), Qt::LeftButton);
        }
        qsizetype actionsSent = 0;
        // Adds 1 for each POST, as a true comparison counts as 1. A refused case sends its action
        // once and a cancelled one never; showing the input again must not send it a second time.
        for (const RecordedRequest &request : harness.server.requests())
            actionsSent += request.method == "POST";
        QCOMPARE(actionsSent, submitted ? 1 : 0);

        // Opened while the first screen still lives on the same harness. Input kept for the action
        // alone, and not for the lead, would show up here. shownDialog() searches below the given
        // screen only, so the two screens' dialogs do not mix.
        auto otherLead = openedScreen(harness, "L-2");
        dialog = openAction(*otherLead, button, dialogName);
        QTRY_COMPARE(entriesShown(dialog), empty);
        QTest::mouseClick(buttonNamed(*dialog, "Cancel"), Qt::LeftButton);
    }

    // After an answer lost on its way back, the lead shows as the panel fetched it;
    // where it could not be fetched, the lead shown stays and the screen too.
    void lostAnswerShowsTheLeadAsChecked_data() {
        QTest::addColumn<ScriptedResponse>("leadAfterwards");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("notice");
        // In each case the status is the one the screen has to end up with: the fetched lead's
        // where the check succeeds, and the first load's "New" where it fails.
        QTest::newRow("recorded") << ScriptedResponse::json(200, leadAnswer(leadJson("L-1", "CONVERTED")))
                                  << "Converted"
                                  << "The backend recorded it: the lead is now Converted.";
        QTest::newRow("not recorded")
            << ScriptedResponse::json(200, leadAnswer(leadJson("L-1", "NEW"))) << "New"
            << "It was not recorded; you can try again.";
        QTest::newRow("lead not fetched")
            << ScriptedResponse::json(500, R"({"error":"Database unavailable"})") << "New"
            << "Could not check whether it was recorded (Database unavailable); reload the lead before "
               "trying again.";
    }
    void lostAnswerShowsTheLeadAsChecked() {
        QFETCH(ScriptedResponse, leadAfterwards);
        QFETCH(QString, status);
        QFETCH(QString, notice);
        ScreenHarness harness;
        auto screen = openedWith(harness, leadJson("L-1", "NEW"));
        // The queue follows the requests: the loan types when the dialog opens, then the action,
        // whose connection is reset before anything of an answer is sent, then the panel's check
        // on the lead. Changing the order would give an answer to the wrong request.
        harness.server.enqueue(
            ScriptedResponse::json(200, R"({"items":[{"id":"LT-1","name":"Home Loan"}]})"));
        harness.server.enqueue(ScriptedResponse::closeAfter({}, ScriptedResponse::Ending::Reset));
        harness.server.enqueue(leadAfterwards);
        QDialog *dialog = openAction(*screen, "Mark as Converted", "conversionDialog");
        auto *loanTypes = dialog->findChild<Selector *>();
        // One loan type was sent and two entries are expected, so one entry is the selector's own;
        // a count above 1 therefore means that the list has arrived.
        QTRY_COMPARE(loanTypes->count(), 2);
        Q_EMIT loanTypes->activated(0);
        dialog->findChild<TextArea *>()->textEdit()->setPlainText("Signed");
        QTest::mouseClick(buttonNamed(*dialog, "Submit"), Qt::LeftButton);
        // The notice that is checked below is the second of two, so the test waits for both.
        QTRY_COMPARE(harness.notifier.shown.size(), 2);
        // The panel may be replaced when the lead is shown anew, so it is asked for on each try
        // and may be null in between.
        QTRY_VERIFY(screen->actionPanel() && !screen->actionPanel()->isLoading());

        QCOMPARE(harness.notifier.shown.last().text, notice);
        QCOMPARE(harness.server.requests().size(), 4);
        QCOMPARE(harness.server.requests().at(2).target, "/api/mobile/leads/actions/mark-converted");
        QCOMPARE(harness.server.requests().at(3).target, "/api/mobile/leads/L-1");
        // Even a failed check does not lead home, unlike a failed loadLead(), since the user still
        // has to read the notice and decide.
        QVERIFY(harness.navigator.currentLocation().isEmpty());
        // The former header's pill may outlive the switch for a moment; once a single one is left,
        // findChild() can only give the current one.
        QTRY_COMPARE(screen->findChildren<Pill *>().size(), 1);
        QCOMPARE(screen->findChild<Pill *>()->text(), status);
        QCOMPARE(screen->lead()->statusDisplayName(), status);
    }

    void withoutTokenTheLeadIsNotFound() {
        ScreenHarness harness;
        // Opened without signIn(): the load ends with no request made, the text stands in the
        // screen itself, and nothing leads home as it would after a 404 from the backend.
        auto screen = openedScreen(harness);
        QVERIFY(showsText(*screen, "Lead not found"));
        QVERIFY(harness.server.requests().isEmpty());
        QVERIFY(harness.navigator.currentLocation().isEmpty());
    }

    // Each number that can be called has its button; the mobile's names the key.
    void callButtonsStandBesideTheNumbers_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QStringList>("tips");
        // The tips are listed for the mobile first and the second number after it; an empty text
        // means that the number has no button.
        QTest::newRow("both numbers")
            << fullLead() << QStringList{"Call 9845000001 (Ctrl+Enter)", "Call 9845000002"};
        QTest::newRow("written with +91 and a landline")
            << withKey(withKey(fullLead(), "mobile", "+91 98450 00001"), "secondaryMobile", "020 2612 0000")
            << QStringList{"Call +91 98450 00001 (Ctrl+Enter)", "Call 020 2612 0000"};
        QTest::newRow("no second number") << withKey(fullLead(), "secondaryMobile", QJsonValue())
                                          << QStringList{"Call 9845000001 (Ctrl+Enter)", ""};
        // The second number's tip stays without the shortcut although the mobile has no button:
        // the keys belong to the mobile and do not pass on to the other number.
        QTest::newRow("a mobile with letters")
            << withKey(fullLead(), "mobile", "not given") << QStringList{"", "Call 9845000002"};
        // An extension makes a text uncallable, even though a complete number stands before it.
        QTest::newRow("an empty mobile, a second number with an extension")
            << withKey(withKey(fullLead(), "mobile", ""), "secondaryMobile", "020 2612 0000 ext 4")
            << QStringList{"", ""};
    }
    void callButtonsStandBesideTheNumbers() {
        QFETCH(QJsonObject, lead);
        QFETCH(QStringList, tips);
        ScreenHarness harness;
        auto screen = openedWith(harness, lead);
        QStringList shown;
        for (const QString name : {"Call Mobile", "Call Secondary Mobile"}) {
            QAbstractButton *call = buttonNamed(*screen, name);
            // A missing button gives a null QString, which compares equal to the "" in the
            // expected tips.
            shown.append(call ? call->toolTip() : QString());
            if (call)
                QCOMPARE(call->text(), "Call");
        }
        QCOMPARE(shown, tips);
    }

    // A click on a "Call" button, or Ctrl+Enter (on the main keys or the keypad)
    // for the mobile, wherever the focus is on the screen.
    void callingOpensTheTelLink_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("link");
        // Written with a plus, spaces and a hyphen: in the link the plus and the digits stay, a
        // leading 0 among them, and the separators go.
        const QJsonObject spaced =
            withKey(withKey(fullLead(), "mobile", "+91 98450 00001"), "secondaryMobile", "020-2612 0000");
        QTest::newRow("mobile's button") << spaced << "Call Mobile"
                                         << "tel:+919845000001";
        QTest::newRow("second number's button") << spaced << "Call Secondary Mobile"
                                                << "tel:02026120000";
        QTest::newRow("Ctrl+Return") << spaced << "Ctrl+Return"
                                     << "tel:+919845000001";
        QTest::newRow("Ctrl+Enter on the keypad") << spaced << "Ctrl+Enter"
                                                  << "tel:+919845000001";
        // The Email row copies its value on a key press of its own, so the shortcut has to win
        // there; the empty clipboard at the end of the test shows that it does.
        QTest::newRow("Ctrl+Return on the Email row")
            << withKey(fullLead(), "mobile", "098450 00001") << "Ctrl+Return on Email"
            << "tel:09845000001";
    }
    void callingOpensTheTelLink() {
        QFETCH(QJsonObject, lead);
        QFETCH(QString, gesture);
        QFETCH(QString, link);
        ScreenHarness harness;
        auto screen = openedWith(harness, lead);
        // Shortcuts work only in the active window, so without this wait the key could be lost.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // The cases that start with "Call " are the accessible names of the buttons; the others
        // name a key and, for one, the row that has the focus.
        if (gesture.startsWith("Call ")) {
            press(buttonNamed(*screen, gesture));
        } else {
            QWidget *focus = gesture.endsWith("on Email")
                                 ? static_cast<QWidget *>(rowLabelled(*screen, "Email"))
                                 : screen.get();
            focus->setFocus();
            // Qt has two codes for this key: Key_Return on the main keys and Key_Enter on the
            // keypad. Both have to be bound.
            QTest::keyClick(focus, gesture.startsWith("Ctrl+Enter") ? Qt::Key_Enter : Qt::Key_Return,
                            Qt::ControlModifier);
        }
        QCOMPARE(harness.urlOpener.opened, QList<QUrl>{QUrl(link)});
        QVERIFY(harness.clipboard.copied.isEmpty());
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    // Where the desktop has no program for tel: links, the number is copied instead.
    void withoutACallingAppTheNumberIsCopied() {
        ScreenHarness harness;
        // The opener now reports that nothing handled the link, though it still records what it
        // was asked to open.
        harness.urlOpener.handled = false;
        auto screen = openedWith(harness, withKey(fullLead(), "secondaryMobile", "020 2612 0000"));
        press(buttonNamed(*screen, "Call Secondary Mobile"));
        // The link is tried first and the copy is what follows. The link holds the bare digits,
        // while the clipboard gets the number as it is written on the row, spaces included.
        QCOMPARE(harness.urlOpener.opened, QList<QUrl>{QUrl("tel:02026120000")});
        QCOMPARE(harness.clipboard.copied, QStringList{"020 2612 0000"});
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text,
                 "No calling app is set up on this desktop, so Secondary Mobile was copied to the clipboard");
    }

    // Ctrl+Enter on a mobile that is no number calls nothing and says why.
    void aMobileThatIsNoNumberIsNotCalled() {
        ScreenHarness harness;
        // Such a mobile has no "Call" button, yet the shortcut still answers, so that the key
        // press does not go by without a word.
        auto screen = openedWith(harness, withKey(fullLead(), "mobile", "98450 ext 1"));
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QTest::keyClick(screen.get(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(harness.urlOpener.opened.isEmpty());
        QVERIFY(harness.clipboard.copied.isEmpty());
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text, "Mobile cannot be called: it is not a phone number");
    }

    // The details of L-2, opened from a list of three: Ctrl+Down and Ctrl+Up open
    // its neighbours there, and past either end a notice says there is none.
    void ctrlDownAndUpStepThroughTheList_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("notice");
        const QStringList three{"L-1", "L-2", "L-3"};
        QTest::newRow("next") << three << int(Qt::Key_Down) << "/leads/L-3"
                              << "";
        QTest::newRow("previous") << three << int(Qt::Key_Up) << "/leads/L-1"
                                  << "";
        // The slash inside the id is encoded, or it would be read as a further part of the path.
        QTest::newRow("next with an id to encode")
            << QStringList{"L-2", "a/b"} << int(Qt::Key_Down) << "/leads/a%2Fb"
            << "";
        QTest::newRow("none after the last") << QStringList{"L-1", "L-2"} << int(Qt::Key_Down) << ""
                                             << "No next lead in this list";
        QTest::newRow("none before the first") << QStringList{"L-2", "L-3"} << int(Qt::Key_Up) << ""
                                               << "No previous lead in this list";
        // An empty list takes the same way as the end of a list, with the same notice.
        QTest::newRow("not opened from a list") << QStringList{} << int(Qt::Key_Down) << ""
                                                << "No next lead in this list";
    }
    void ctrlDownAndUpStepThroughTheList() {
        QFETCH(QStringList, list);
        QFETCH(int, key);
        QFETCH(QString, location);
        QFETCH(QString, notice);
        ScreenHarness harness;
        harness.signIn();
        // indexOf() gives the place the lead was opened from, for instance 1 in the list of three.
        // For the empty list it gives -1, so open() has to accept that too.
        harness.composition.browsedList.open(list, list.indexOf("L-2"));
        harness.server.enqueue(ScriptedResponse::json(200, leadAnswer(leadJson("L-2"))));
        auto screen = openedScreen(harness, "L-2");
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // The focus is put on a row inside the scroll area, where Ctrl+Down could also be taken
        // for scrolling; the key then goes to whichever widget really has the focus.
        rowLabelled(*screen, "Mobile")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(harness.navigator.currentLocation(), location);
        // A step that succeeds is silent, and one past the end leaves the location empty, so each
        // case shows either a new location or a notice.
        QCOMPARE(harness.notifier.shown.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty())
            QCOMPARE(harness.notifier.shown.first().text, notice);
    }

    // Stepping on counts from the lead opened last, also where an id stands twice.
    void steppingTwiceGoesTwoRows() {
        ScreenHarness harness;
        harness.signIn();
        // Opened at index 2, the second "L-1". A step down from there gives "L-3"; looking the id
        // up from the start would find index 0 and give "L-2".
        harness.composition.browsedList.open({"L-1", "L-2", "L-1", "L-3"}, 2);
        harness.server.enqueue(ScriptedResponse::json(200, leadAnswer(leadJson("L-1"))));
        auto screen = openedScreen(harness, "L-1");
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QTest::keyClick(screen.get(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(harness.navigator.currentLocation(), "/leads/L-3");
        // The key press moved the list's place to index 3, so one step back gives the "L-1" at
        // index 2, and another gives the "L-2" at index 1. Had the place gone back to the first
        // "L-1", there would be nothing before it.
        QCOMPARE(harness.composition.browsedList.step("L-3", -1), std::optional<QString>("L-1"));
        QCOMPARE(harness.composition.browsedList.step("L-1", -1), std::optional<QString>("L-2"));
    }

    void backKeysGoHome_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    }
    void backKeysGoHome() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ScreenHarness harness;
        auto screen = openedWith(harness, fullLead());
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // With the focus on a row, not on the screen itself, the keys have to work from inside the
        // details as well.
        rowLabelled(*screen, "Email")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(harness.navigator.currentLocation(), paths::home);
    }

    void backArrowGoesHome() {
        ScreenHarness harness;
        auto screen = openedWith(harness, fullLead());
        QAbstractButton *back = buttonNamed(*screen, "Back");
        QVERIFY(back);
        back->click();
        QCOMPARE(harness.navigator.currentLocation(), paths::home);
    }

    // The answer arrives once the screen has gone: nothing shows, a failure no longer
    // leads home, and only a refused session ends.
    void loadEndingAfterTheScreenIsGoneChangesNothing_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("endsTheSession");
        QTest::newRow("the lead") << ScriptedResponse::json(200, leadAnswer(fullLead())) << false;
        QTest::newRow("404") << ScriptedResponse::json(404, R"({"error":"Lead not found"})") << false;
        QTest::newRow("session expiry") << sessionRefusal() << true;
    }
    void loadEndingAfterTheScreenIsGoneChangesNothing() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, endsTheSession);
        ScreenHarness harness;
        // Made before the sign-in and never shown, so the one request counted below is that of the
        // explicit loadLead(): without a token the screen asks for nothing.
        auto screen = std::make_unique<LeadDetailsScreen>(harness.context, "L-1");
        harness.signIn();
        harness.server.setHandler(answeringLate(answer));
        QCoro::Task<> load = screen->loadLead();
        // The request has to have reached the server before the screen goes, or there would be no
        // late answer to test.
        QTRY_COMPARE(harness.server.requests().size(), 1);
        // Takes over both the screen and the running load, so neither may be used after this line.
        endCallAfterItsOwnerIsGone(harness.server, std::move(screen), std::move(load));
        verifyLateAnswerChangedNothing(harness, endsTheSession);
    }
};

// Supplies main() with the application object that the widgets need. The .moc include after it is
// required because the class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(TestLeadDetailsScreen)
#include "tst_lead_details_screen.moc"
