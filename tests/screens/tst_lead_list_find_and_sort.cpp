// Finding and ordering on the lead lists: the filter and its count, what shows when
// it hides every lead, its keys, ordering by a column's title, and both kept while
// the list reloads and from one screen (and run) to the next; the list as shown
// kept for the details to step through; the keys that go back.
#include "context/paths.h"
#include "leads/browsed_list.h"
#include "leads/lead_list_model.h"
#include "leads/lead_list_view.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "support/date_time_fixtures.h"
#include "support/json_fixtures.h"
#include "support/lead_fixtures.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"
#include "widgets/filter_bar.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Starts from leadJson and lays three fields over it, so whatever a case does not name keeps
// leadJson's value. The cases tell leads apart by name, city and number; the status stays NEW
// unless a case filters by it.
QJsonObject lead(const QString &id, const QString &firstName, const QString &city, const QString &mobile,
                 const QString &status = QStringLiteral("NEW")) {
    return withKey(withKey(withKey(leadJson(id, status), "firstName", firstName), "city", city), "mobile",
                   mobile);
}

// Three leads to call, in the backend's order.
QByteArray threeLeads() {
    // The values are picked so that the orders differ. By name (Asha, José, Ravi) and by city
    // (Aurangabad, Mumbai, Pune) the leads run L-3, L-2, L-1, the reverse of this order. The
    // numbers share the digits 984500000 and end in 1, 2 and 3, but are written in three ways.
    // Changing a value here shifts the expected rows and counts of the cases below.
    return leadsAnswer({lead("L-1", "Ravi", "Pune", "9845000001"),
                        lead("L-2", "José", "Mumbai", "+91 98450 00002", "CONTACTED"),
                        lead("L-3", "Asha", "Aurangabad", "098450 00003")});
}

// Builds, shows and waits for a screen whose first load has an answer ready: the caller queues
// that answer beforehand. The screen works on the harness's context, so the harness has to outlive
// it; the tests declare the harness first for that reason.
template <typename Screen> std::unique_ptr<Screen> opened(ScreenHarness &harness) {
    auto screen = std::make_unique<Screen>(harness.context);
    screen->resize(1100, 700);
    screen->show();
    // QVERIFY leaves with a bare return, which a function with a result cannot do, so a failed
    // wait ends the whole run through qFatal. Without it the checks would go on against a list
    // that has no rows yet.
    if (!QTest::qWaitForWindowExposed(screen.get()) ||
        !QTest::qWaitFor([&screen] { return !screen->isLoading(); }))
        qFatal("the list never loaded");
    return screen;
}

// Queues the answer before the screen exists, so that the first load finds it whenever the screen
// asks.
std::unique_ptr<AssignedLeadsScreen> openedWith(ScreenHarness &harness, const QByteArray &answer) {
    harness.server.enqueue(ScriptedResponse::json(200, answer));
    return opened<AssignedLeadsScreen>(harness);
}

// The search goes through the children at any depth and takes the first match. The result is
// dereferenced unchecked, so the screen passed in must hold such a list.
LeadListView &listOf(const QWidget &screen) {
    return *screen.findChild<LeadListView *>();
}

FilterBar &filterOf(const QWidget &screen) {
    return *screen.findChild<FilterBar *>();
}

// The ids come in the order of the rows, so one comparison checks both what the filter left and
// how the rows are sorted.
QStringList idsShown(const QWidget &screen) {
    return listOf(screen).leadIdsShown();
}

// Clears the field first, so the text replaces an earlier filter instead of being added to it. The
// keys then arrive one by one, as from a user, and the filter sees the unfinished words too.
void type(const QWidget &screen, const QString &text) {
    QLineEdit *field = filterOf(screen).lineEdit();
    field->clear();
    QTest::keyClicks(field, text);
}

// A header, like other scroll areas, takes its mouse events on the viewport. The point lies 20
// pixels into the section and halfway down, clear of the section's edge, where a press would start
// resizing the column instead of sorting by it.
void clickTitle(const QWidget &screen, int column) {
    QHeaderView *header = listOf(screen).horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2));
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test the rows of the slot with the same name
// plus _data. The tests here sign in on a harness of their own, so stored filters, queued answers
// and notifications do not pass from one to the next.
class TestLeadListFindAndSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The count reads "shown of total", and its total stays 3 even when no row is left. A new row
    // must fit the leads of threeLeads.
    void filterNarrowsTheRowsAsOneTypes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        QTest::newRow("nothing") << "" << QStringList{"L-1", "L-2", "L-3"} << "3 of 3";
        QTest::newRow("name without its accent") << "jose" << QStringList{"L-2"} << "1 of 3";
        QTest::newRow("city") << "pune" << QStringList{"L-1"} << "1 of 3";
        QTest::newRow("a letter of several") << "a" << QStringList{"L-1", "L-2", "L-3"} << "3 of 3";
        // The typed number comes down to 9845000003, and so does L-3's, which is stored with a
        // leading 0 and no +91. The two match although they are written differently.
        QTest::newRow("number written with +91") << "+91 98450 00003" << QStringList{"L-3"} << "1 of 3";
        // Without its leading 0 this is 984500000, the nine digits the three numbers have in
        // common, so no lead drops out.
        QTest::newRow("number written with 0")
            << "0984500000" << QStringList{"L-1", "L-2", "L-3"} << "3 of 3";
        QTest::newRow("status") << "Contacted" << QStringList{"L-2"} << "1 of 3";
        // Both words have to be found, but not in the same field: asha is in the name and
        // aurangabad in the city.
        QTest::newRow("name and city") << "asha aurangabad" << QStringList{"L-3"} << "1 of 3";
        QTest::newRow("no lead") << "nobody" << QStringList{} << "0 of 3";
    }
    void filterNarrowsTheRowsAsOneTypes() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, count);
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        type(*screen, typed);
        QCOMPARE(idsShown(*screen), shown);
        QCOMPARE(filterOf(*screen).countText(), count);
        // The filter only narrows what shows: the screen's leads stay whole.
        QCOMPARE(screen->leads().size(), 3);
        // The no-match text and the list take turns: one shows exactly when the other does not.
        // The filter bar stays in both cases, as the user needs it to widen the search again.
        QCOMPARE(showsText(*screen, "No leads match"), shown.isEmpty());
        QCOMPARE(listOf(*screen).isVisible(), !shown.isEmpty());
        QVERIFY(filterOf(*screen).isVisible());
        // This text belongs to a backend that gave no leads. Here it gave three, so it must stay
        // away even when the filter hides them.
        QVERIFY(!showsText(*screen, "No assigned leads"));
    }

    // Without any lead the list's own empty text shows, whatever the filter holds.
    void withoutLeadsTheEmptyTextShowsNotNoMatch() {
        ScreenHarness harness;
        harness.signIn();
        // The filter is put into the store before the screen is built, as the screen takes up the
        // remembered one when it opens. With a filter set and no rows, both texts could seem to
        // fit; the checks below settle which one wins.
        harness.preferences.setValues({{"leadLists/assigned/filter", "ravi"}});
        auto screen = openedWith(harness, leadsAnswer({}));
        QVERIFY(showsText(*screen, "No assigned leads"));
        QVERIFY(!showsText(*screen, "No leads match"));
    }

    // The keys go first to the list and then to the field, since both shortcuts have to work
    // wherever the focus is on the screen.
    void ctrlFGoesToTheFilterAndEscapeEmptiesIt() {
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        // A widget reports hasFocus only while its window is active, so the test has to wait for
        // that before it looks at the focus.
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        listOf(*screen).setFocus();
        QTest::keyClick(&listOf(*screen), Qt::Key_F, Qt::ControlModifier);
        QLineEdit *field = filterOf(*screen).lineEdit();
        QVERIFY(field->hasFocus());
        QTest::keyClicks(field, "pune");
        QCOMPARE(idsShown(*screen), QStringList({"L-1"}));
        // Ctrl+F again selects what was typed, so that typing replaces it.
        QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), "pune");

        // Emptying the field must bring the hidden rows back as well, so both the text and the
        // rows are checked.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(field->text(), QString());
        QCOMPARE(idsShown(*screen), QStringList({"L-1", "L-2", "L-3"}));
        // From the list too.
        type(*screen, "jose");
        listOf(*screen).setFocus();
        QTest::keyClick(&listOf(*screen), Qt::Key_Escape);
        QCOMPARE(field->text(), QString());
    }

    // Ctrl+F, a few letters, Tab to the first row left, Enter: the lead opens.
    void theKeyboardAloneFindsAndOpensALead() {
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        // This key goes to the screen itself. The later ones go to whichever widget has the focus
        // by then, so a wrong focus step makes the test fail instead of being papered over.
        QTest::keyClick(screen.get(), Qt::Key_F, Qt::ControlModifier);
        // Of the three leads only L-3, in Aurangabad, holds these letters, so one row is left for
        // Enter to open.
        QTest::keyClicks(QApplication::focusWidget(), "aura");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &listOf(*screen));
        // No arrow key comes first, so reaching the list by Tab must already leave its first row
        // ready to open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(harness.navigator.currentLocation(), "/leads/L-3");
    }

    // Each case clicks one title of the assigned list three times.
    void aTitleOrdersUpThenDownThenAsTheBackendGaveThem_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        QTest::newRow("name, accents aside")
            << 0 << QStringList{"L-3", "L-2", "L-1"} << QStringList{"L-1", "L-2", "L-3"};
        // Sorted as written, the numbers would give L-2 (+91), L-3 (0) and L-1 (9). By their
        // national digits they end in 1, 2 and 3, which is the backend's own order.
        QTest::newRow("phone, by its digits")
            << 1 << QStringList{"L-1", "L-2", "L-3"} << QStringList{"L-3", "L-2", "L-1"};
        QTest::newRow("location") << 2 << QStringList{"L-3", "L-2", "L-1"}
                                  << QStringList{"L-1", "L-2", "L-3"};
    }
    void aTitleOrdersUpThenDownThenAsTheBackendGaveThem() {
        QFETCH(int, column);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        // The reference is to the live header, so the checks after later clicks see its current
        // state.
        const QHeaderView &header = *listOf(*screen).horizontalHeader();
        clickTitle(*screen, column);
        QCOMPARE(idsShown(*screen), ascending);
        QCOMPARE(header.sortIndicatorSection(), column);
        QCOMPARE(header.sortIndicatorOrder(), Qt::AscendingOrder);
        clickTitle(*screen, column);
        QCOMPARE(idsShown(*screen), descending);
        QCOMPARE(header.sortIndicatorOrder(), Qt::DescendingOrder);
        clickTitle(*screen, column);
        // For name and location the descending order equals the backend's, so there the rows alone
        // cannot tell the third click from the second; the indicator checked next does. For the
        // phone column the rows do change here, from L-3, L-2, L-1 back to L-1, L-2, L-3.
        QCOMPARE(idsShown(*screen), QStringList({"L-1", "L-2", "L-3"}));
        QCOMPARE(header.sortIndicatorSection(), -1);
    }

    // F-3 was updated one minute before F-1 on the same day, so sorting by the date alone could
    // not put them in order. The expected F-2, F-3, F-1 is neither the backend's order nor its
    // reverse.
    void updatedOrdersByTheInstant() {
        ScreenHarness harness;
        harness.signIn();
        // Holds the present at noon on 1 December 2025, later than the three updates, so the
        // result does not hang on the day the test runs. It is set before the screen is built.
        harness.clock = [] { return local(2025, 12, 1, 12, 0); };
        const auto updated = [](const QString &id, const QString &at) {
            return withKey(leadJson(id, "FOLLOW_UP"), "updatedAt", at);
        };
        harness.server.enqueue(
            ScriptedResponse::json(200, leadsAnswer({updated("F-1", "2025-11-30T08:00:00.000Z"),
                                                     updated("F-2", "2025-11-28T08:00:00.000Z"),
                                                     updated("F-3", "2025-11-30T07:59:00.000Z")})));
        auto screen = opened<FollowUpLeadsScreen>(harness);
        clickTitle(*screen, 3);
        QCOMPARE(idsShown(*screen), QStringList({"F-2", "F-3", "F-1"}));
    }

    void filterAndOrderHoldWhileTheListReloads() {
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        type(*screen, "98450");
        clickTitle(*screen, 0);
        // The second click on the same title turns the order to descending: Ravi, José, Asha.
        clickTitle(*screen, 0);
        QCOMPARE(idsShown(*screen), QStringList({"L-1", "L-2", "L-3"}));

        // The new leads share no id with the old ones, so rows left over from the first load would
        // show up. Of the three, L-8 has no 98450 in its number and drops out; by descending name
        // Zara then comes before Meena, which gives L-7, L-9.
        harness.server.enqueue(ScriptedResponse::json(
            200,
            leadsAnswer({lead("L-7", "Zara", "Pune", "9845000007"), lead("L-8", "Bina", "Goa", "7000000008"),
                         lead("L-9", "Meena", "Pune", "9845000009")})));
        QTest::keyClick(&listOf(*screen), Qt::Key_F5);
        // The key is handled before keyClick returns, and loading must have begun by then. If the
        // reload started later, this wait would pass at once and the checks would look at the old
        // rows.
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(idsShown(*screen), QStringList({"L-7", "L-9"}));
        QCOMPARE(filterOf(*screen).countText(), "2 of 3");
        QCOMPARE(filterOf(*screen).text(), "98450");
    }

    // A new screen (after leaving the list, or after a restart) finds the list as it
    // was left; the other list keeps its own.
    void theNextScreenFindsTheListAsItWasLeft() {
        ScreenHarness harness;
        harness.signIn();
        {
            // The inner block destroys the first screen before the second is built, so what the
            // second knows can come only from the store. It ends right after the typing, without
            // waiting for a pause. The letter a is in all three leads, so the filter hides none
            // and the order can be checked on three rows.
            auto screen = openedWith(harness, threeLeads());
            type(*screen, "a");
            clickTitle(*screen, 2);
        }
        auto again = openedWith(harness, threeLeads());
        QCOMPARE(filterOf(*again).text(), "a");
        QCOMPARE(listOf(*again).sortColumn(), 2);
        QCOMPARE(idsShown(*again), QStringList({"L-3", "L-2", "L-1"}));
        // Only how the list was left is kept: no lead's data.
        QCOMPARE(harness.preferences.values, QVariantMap({{"leadLists/assigned/filter", "a"},
                                                          {"leadLists/assigned/sortColumn", "location"},
                                                          {"leadLists/assigned/sortOrder", "ascending"}}));

        // An empty answer will do: the filter text and the sort column can be read without rows.
        // Shared keys would bring up the assigned list's "a" and column 2 here.
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({})));
        auto followUps = opened<FollowUpLeadsScreen>(harness);
        QCOMPARE(filterOf(*followUps).text(), QString());
        QCOMPARE(listOf(*followUps).sortColumn(), -1);
    }

    // Each key goes to disk no more: a word typed is remembered once, when typing
    // pauses, and leaving the screen then writes nothing more. Leaving before the
    // pause remembers what was typed at once.
    void aWordTypedIsRememberedOnce_data() {
        QTest::addColumn<bool>("leaveAtOnce");
        QTest::newRow("after a pause") << false;
        QTest::newRow("leaving at once") << true;
    }
    // Both rows expect the same single write and differ only in what sets it off: the pause after
    // typing, or hiding the screen.
    void aWordTypedIsRememberedOnce() {
        QFETCH(bool, leaveAtOnce);
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        // Counted after the screen has opened, so writes made while signing in or loading do not
        // enter the sum.
        const int writesBefore = harness.preferences.writes;
        type(*screen, "pune");
        if (!leaveAtOnce)
            QTRY_COMPARE(harness.preferences.writes, writesBefore + 1);
        // Hiding stands for leaving the screen. The count is compared straight afterwards without
        // waiting, so a write still outstanding has to be done within hide() itself. In the pause
        // case the same comparison shows that hiding adds no second write.
        screen->hide();
        QCOMPARE(harness.preferences.writes, writesBefore + 1);
        QCOMPARE(harness.preferences.values.value("leadLists/assigned/filter"), QVariant("pune"));
    }

    // A filter that cannot be written (a full disk) still narrows the list, and the
    // screen says that it could not be remembered.
    void aFilterThatCannotBeRememberedIsTold() {
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        // Set once the screen has loaded, so the write that fails is the one for the filter typed
        // next.
        harness.preferences.failure =
            QStringLiteral("Could not write telecaller.conf: No space left on device");
        type(*screen, "pune");
        QCOMPARE(idsShown(*screen), QStringList({"L-1"}));
        // The rows narrow at once, but the write waits for the typing to pause, so the message has
        // to be waited for. One message is expected for the word, not one for each letter.
        QTRY_COMPARE(harness.notifier.shown.size(), 1);
        // The screen's own sentence comes first and the store's reason follows unchanged, so the
        // user learns both what was lost and why.
        QCOMPARE(harness.notifier.shown.first().text,
                 "The list's filter and order could not be remembered. "
                 "Could not write telecaller.conf: No space left on device");
        QVERIFY(!harness.preferences.values.contains("leadLists/assigned/filter"));
    }

    // The details step through the rows as they showed, narrowed and ordered, until
    // the user signs out.
    void openingALeadKeepsTheRowsShown() {
        // All three numbers hold 98450, so the filter hides nothing, and ascending by name the
        // rows are L-3, L-2, L-1. The steps checked below follow this order and not the backend's.
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        type(*screen, "98450");
        clickTitle(*screen, 0);
        LeadListView &list = listOf(*screen);
        // visualRect gives viewport coordinates, so the click goes to the viewport. Row 1 of L-3,
        // L-2, L-1 is L-2.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualRect(list.model()->index(1, 1)).center());
        QCOMPARE(harness.navigator.currentLocation(), "/leads/L-2");
        BrowsedList &browsed = harness.composition.browsedList;
        // One step down from L-2 in row 1 is L-1 in row 2; two steps up from there is L-3 in row
        // 0.
        QCOMPARE(browsed.step("L-2", 1), std::optional<QString>("L-1"));
        QCOMPARE(browsed.step("L-1", -2), std::optional<QString>("L-3"));

        harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        awaitTask(harness.auth.logout());
        // Before the sign-out the step from L-3 would have given L-2. An empty result now shows
        // that the rows kept for one user do not reach the next.
        QVERIFY(!browsed.step("L-3", 1));
    }

    // Alt+Left and Backspace go back home; Backspace in the filter edits it instead.
    void backKeysGoHomeButBackspaceEditsTheFilter_data() {
        QTest::addColumn<bool>("inFilter");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("filter");
        QTest::newRow("Backspace on the list")
            << false << int(Qt::Key_Backspace) << int(Qt::NoModifier) << paths::home << "pune";
        QTest::newRow("Alt+Left on the list")
            << false << int(Qt::Key_Left) << int(Qt::AltModifier) << paths::home << "pune";
        // Inside the field Backspace is an editing key: it takes the last letter of pune and must
        // not also leave the screen. Alt+Left edits nothing there, so the next row expects it to
        // go home from the field as well.
        QTest::newRow("Backspace in the filter")
            << true << int(Qt::Key_Backspace) << int(Qt::NoModifier) << ""
            << "pun";
        QTest::newRow("Alt+Left in the filter")
            << true << int(Qt::Key_Left) << int(Qt::AltModifier) << paths::home << "pune";
    }
    void backKeysGoHomeButBackspaceEditsTheFilter() {
        QFETCH(bool, inFilter);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, location);
        QFETCH(QString, filter);
        ScreenHarness harness;
        harness.signIn();
        auto screen = openedWith(harness, threeLeads());
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        type(*screen, "pune");
        // A line edit and a lead list are unrelated pointer types; the cast to QWidget gives the
        // conditional expression a common one.
        QWidget *focus = inFilter ? static_cast<QWidget *>(filterOf(*screen).lineEdit()) : &listOf(*screen);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(harness.navigator.currentLocation(), location);
        QCOMPARE(filterOf(*screen).text(), filter);
    }

    // What the store holds may have been written by another version, or by hand.
    void unusableMemoriesGiveTheBackendsOrder_data() {
        // The columns are QVariant, so a row can carry a value of the wrong type, such as the 7
        // below, just as a store may.
        QTest::addColumn<QVariant>("column");
        QTest::addColumn<QVariant>("order");
        QTest::newRow("no such column") << QVariant("updated") << QVariant("ascending");
        // The column is a good one here, yet the bad order makes the list drop both, since half a
        // memory does not say how to sort.
        QTest::newRow("no such order") << QVariant("name") << QVariant("sideways");
        QTest::newRow("a number for a column") << QVariant(7) << QVariant("descending");
    }
    void unusableMemoriesGiveTheBackendsOrder() {
        QFETCH(QVariant, column);
        QFETCH(QVariant, order);
        ScreenHarness harness;
        harness.signIn();
        harness.preferences.setValues(
            {{"leadLists/assigned/sortColumn", column}, {"leadLists/assigned/sortOrder", order}});
        auto screen = openedWith(harness, threeLeads());
        // Here -1 means that no column orders the rows, so they come as the backend gave them. The
        // screen must still open and show its three leads.
        QCOMPARE(listOf(*screen).sortColumn(), -1);
        QCOMPARE(idsShown(*screen), QStringList({"L-1", "L-2", "L-3"}));
    }
};

// Makes the QApplication that widgets need before running the slots. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLeadListFindAndSort)
#include "tst_lead_list_find_and_sort.moc"
