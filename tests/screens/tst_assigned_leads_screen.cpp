// The assigned leads list against the test backend: its three states, its rows and
// what they tell screen readers, failures, and opening a lead.
#include "context/paths.h"
#include "leads/lead_list_model.h"
#include "leads/lead_list_view.h"
#include "screens/assigned_leads_screen.h"
#include "style/theme.h"
#include "support/json_fixtures.h"
#include "support/late_answers.h"
#include "support/lead_fixtures.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"

#include <QHeaderView>
#include <QTest>

#include <QSignalSpy>

#include <memory>

namespace {

const QString nameOf = QStringLiteral("firstName");

// The screen, shown, once its first load has ended.
std::unique_ptr<AssignedLeadsScreen> openedScreen(ScreenHarness &harness) {
    auto screen = std::make_unique<AssignedLeadsScreen>(harness.context);
    screen->resize(1000, 700);
    screen->show();
    if (!QTest::qWaitFor([&screen] { return !screen->isLoading(); }))
        qFatal("the first load of the assigned leads never ended");
    return screen;
}

LeadListView &listOf(const QWidget &screen) {
    return *screen.findChild<LeadListView *>();
}

const LeadListModel &modelOf(const QWidget &screen) {
    return *listOf(screen).leadModel();
}

QStringList idsShown(const QWidget &screen) {
    QStringList ids;
    const LeadListModel &model = modelOf(screen);
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.index(row, 0).data(LeadListModel::LeadIdRole).toString());
    return ids;
}

// What assistive technology reads in each cell of a row.
QStringList spokenRow(const QWidget &screen, int row) {
    QStringList cells;
    const LeadListModel &model = modelOf(screen);
    for (int column = 0; column < model.columnCount(); ++column)
        cells.append(model.index(row, column).data(Qt::AccessibleTextRole).toString());
    return cells;
}

} // namespace

class TestAssignedLeadsScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstDrawingShowsProgressThenTheRows() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-1")})));
        AssignedLeadsScreen screen(harness.context);
        screen.show();
        QVERIFY(screen.isLoading());
        QVERIFY(showsProgress(screen));
        QVERIFY(!listOf(screen).isVisible());

        QTRY_VERIFY(!screen.isLoading());
        QVERIFY(!showsProgress(screen));
        QVERIFY(listOf(screen).isVisible());
        QCOMPARE(harness.server.requests().size(), 1);
        QCOMPARE(harness.server.requests().first().target, QByteArray("/api/mobile/leads/my-leads"));
    }

    void noLeadToCallShowsTheEmptyText() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(
            200, leadsAnswer(
                     {leadJson("L-1", "FOLLOW_UP"), leadJson("L-2", "CONVERTED"), leadJson("L-3", "LOST")})));
        auto screen = openedScreen(harness);
        QVERIFY(showsText(*screen, "No assigned leads"));
        QVERIFY(!listOf(*screen).isVisible());
        QVERIFY(screen->leads().isEmpty());
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    void rowsKeepTheBackendsOrder() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(
            200, leadsAnswer({leadJson("L-9", "NEW"), leadJson("L-2", "FOLLOW_UP"),
                              leadJson("L-5", "contacted"), leadJson("L-1", "CONTACTED")})));
        auto screen = openedScreen(harness);
        QCOMPARE(idsShown(*screen), QStringList({"L-9", "L-5", "L-1"}));
    }

    // Each case loads a list of one lead, changed from the standard one.
    void rowTellsNameStatusPhoneAndLocation_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("statusLabel");
        QTest::addColumn<QRgb>("statusColor");
        QTest::addColumn<QStringList>("spoken");
        const QJsonObject lead = leadJson("L-1");
        const QStringList phoneAndPlace{"9845000001", "Pune, Maharashtra"};
        QTest::newRow("new") << lead << "R"
                             << "New" << QRgb(0xFF2196F3) << QStringList{"Ravi Kumar, New"} + phoneAndPlace;
        QTest::newRow("contacted in lower case")
            << withKey(lead, "status", "contacted") << "R"
            << "Contacted" << QRgb(0xFF4CAF50) << QStringList{"Ravi Kumar, Contacted"} + phoneAndPlace;
        QTest::newRow("empty city and state")
            << withKey(withKey(lead, "city", ""), "state", "") << "R"
            << "New" << QRgb(0xFF2196F3) << QStringList{"Ravi Kumar, New", "9845000001", ", "};
        QTest::newRow("no city and no state")
            << withKey(withKey(lead, "city", QJsonValue::Null), "state", QJsonValue()) << "R"
            << "New" << QRgb(0xFF2196F3) << QStringList{"Ravi Kumar, New", "9845000001", ", "};
        QTest::newRow("first name in lower case")
            << withKey(lead, nameOf, "ñandu") << "Ñ"
            << "New" << QRgb(0xFF2196F3) << QStringList{"ñandu Kumar, New"} + phoneAndPlace;
        QTest::newRow("empty first name")
            << withKey(lead, nameOf, "") << "?"
            << "New" << QRgb(0xFF2196F3) << QStringList{" Kumar, New"} + phoneAndPlace;
        QTest::newRow("phone instead of mobile")
            << withKey(withKey(lead, "mobile", QJsonValue()), "phone", "+91 20 2612 0000") << "R"
            << "New" << QRgb(0xFF2196F3)
            << QStringList{"Ravi Kumar, New", "+91 20 2612 0000", "Pune, Maharashtra"};
    }
    void rowTellsNameStatusPhoneAndLocation() {
        QFETCH(QJsonObject, lead);
        QFETCH(QString, initial);
        QFETCH(QString, statusLabel);
        QFETCH(QRgb, statusColor);
        QFETCH(QStringList, spoken);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({lead})));
        auto screen = openedScreen(harness);

        // The row drawn: the initial, and the mark in the status colour.
        const LeadListRow drawn = modelOf(*screen).rowAt(0);
        QCOMPARE(drawn.avatar.initial, initial);
        QCOMPARE(drawn.mark, statusLabel);
        QCOMPARE(drawn.markColor, QColor::fromRgba(statusColor));
        QCOMPARE(spokenRow(*screen, 0), spoken);
    }

    void headerNamesTheColumnsAndSharesTheWidth3to2to2() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-1")})));
        auto screen = openedScreen(harness);
        const QHeaderView &header = *listOf(*screen).horizontalHeader();
        QStringList titles;
        for (int section = 0; section < header.count(); ++section)
            titles.append(header.model()->headerData(section, Qt::Horizontal).toString());
        QCOMPARE(titles, QStringList({"NAME & STATUS", "PHONE", "LOCATION"}));

        const int width = listOf(*screen).viewport()->width();
        QCOMPARE(header.sectionSize(0) + header.sectionSize(1) + header.sectionSize(2), width);
        QVERIFY(qAbs(header.sectionSize(0) - width * 3 / 7) <= 1);
        QVERIFY(qAbs(header.sectionSize(1) - width * 2 / 7) <= 1);
    }

    // After a good load, a failed one shows its text on red and keeps the rows.
    void failedRefreshKeepsTheRows_data() {
        QTest::addColumn<ScriptedResponse>("failure");
        QTest::addColumn<QString>("text");
        QTest::newRow("backend's error text")
            << ScriptedResponse::json(500, R"({"error":"Database unavailable"})") << "Database unavailable";
        QTest::newRow("no error text") << ScriptedResponse::json(503, "{}") << "Failed to fetch leads";
        QTest::newRow("a lead that cannot be read")
            << ScriptedResponse::json(200, R"({"leads":[{"id":"L-7"}]})")
            << R"(Unreadable lead: "firstName" should be a text but is missing)";
    }
    void failedRefreshKeepsTheRows() {
        QFETCH(ScriptedResponse, failure);
        QFETCH(QString, text);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-1"), leadJson("L-2")})));
        auto screen = openedScreen(harness);

        harness.server.enqueue(failure);
        awaitTask(screen->loadLeads());
        QCOMPARE(harness.notifier.shown.size(), 1);
        const Notification &shown = harness.notifier.shown.first();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.background, std::optional(QColor::fromRgba(theme::failure)));
        QCOMPARE(shown.durationMs, 4000);
        QVERIFY(!screen->isLoading());
        QCOMPARE(idsShown(*screen), QStringList({"L-1", "L-2"}));
        QVERIFY(listOf(*screen).isVisible());
        QVERIFY(harness.auth.isAuthenticated());
    }

    void failedFirstLoadShowsTheEmptyText() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(500, R"({"error":"Database unavailable"})"));
        auto screen = openedScreen(harness);
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text, "Database unavailable");
        QVERIFY(showsText(*screen, "No assigned leads"));
    }

    // The window tells of the end of the session, not the screen.
    void refusedSessionEndsIt() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(401, R"({"error":"Invalid token"})"));
        harness.server.enqueue(ScriptedResponse::json(200, "{}")); // the sign-out call
        QSignalSpy expired(&harness.auth, &AuthProvider::sessionExpired);
        auto screen = openedScreen(harness);
        QCOMPARE(expired.count(), 1);
        QVERIFY(harness.notifier.shown.isEmpty());
        QVERIFY(!harness.auth.isAuthenticated());
        QVERIFY(!harness.auth.accessToken());
    }

    void withoutTokenNothingIsLoaded() {
        ScreenHarness harness;
        auto screen = openedScreen(harness);
        QVERIFY(harness.server.requests().isEmpty());
        QVERIFY(harness.notifier.shown.isEmpty());
        QVERIFY(showsText(*screen, "No assigned leads"));
    }

    // The id travels as one path segment, whatever it holds.
    void choosingARowOpensItsLead_data() {
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");
        QTest::newRow("click") << false << "L-2"
                               << "/leads/L-2";
        QTest::newRow("click, id with / and a blank") << false << "a/b c"
                                                      << "/leads/a%2Fb%20c";
        QTest::newRow("Enter") << true << "L-2"
                               << "/leads/L-2";
        QTest::newRow("Enter, id with ? and #") << true << "x?y#z"
                                                << "/leads/x%3Fy%23z";
    }
    void choosingARowOpensItsLead() {
        QFETCH(bool, byKeyboard);
        QFETCH(QString, id);
        QFETCH(QString, location);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(
            ScriptedResponse::json(200, leadsAnswer({leadJson("L-1"), leadJson(id), leadJson("L-3")})));
        auto screen = openedScreen(harness);
        LeadListView &list = listOf(*screen);
        const QModelIndex second = list.model()->index(1, 1);
        if (byKeyboard) {
            list.setFocus();
            list.setCurrentIndex(second);
            QTest::keyClick(&list, Qt::Key_Return);
        } else {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(second).center());
        }
        QTRY_COMPARE(harness.navigator.currentLocation(), location);
    }

    // A lead without an id has no page: choosing it opens nothing and says so.
    void choosingALeadWithoutAnIdOpensNothing() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson(""), leadJson("L-2")})));
        auto screen = openedScreen(harness);
        LeadListView &list = listOf(*screen);
        list.setFocus();
        list.setCurrentIndex(list.model()->index(0, 1));
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(harness.navigator.currentLocation(), QString());
        QCOMPARE(harness.notifier.shown.size(), 1);
        QCOMPARE(harness.notifier.shown.first().text,
                 "This lead has no id, so its details cannot be opened.");
    }

    void backArrowGoesHome() {
        ScreenHarness harness;
        auto screen = openedScreen(harness);
        QAbstractButton *back = buttonNamed(*screen, "Back");
        QVERIFY(back);
        QCOMPARE(back->toolTip(), "Back");
        back->click();
        QCOMPARE(harness.navigator.currentLocation(), paths::home);
    }

    void f5LoadsTheListAgain() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-1")})));
        auto screen = openedScreen(harness);
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-4"), leadJson("L-5")})));
        QTest::keyClick(&listOf(*screen), Qt::Key_F5);
        QVERIFY(screen->isLoading());
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(idsShown(*screen), QStringList({"L-4", "L-5"}));
    }

    // The answer arrives once the screen has gone: nothing shows and nothing opens,
    // and only a refused session ends.
    void loadEndingAfterTheScreenIsGoneChangesNothing_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("endsTheSession");
        QTest::newRow("leads") << ScriptedResponse::json(200, leadsAnswer({leadJson("L-1")})) << false;
        QTest::newRow("failure") << ScriptedResponse::json(500, R"({"error":"Database unavailable"})")
                                 << false;
        QTest::newRow("session expiry") << sessionRefusal() << true;
    }
    void loadEndingAfterTheScreenIsGoneChangesNothing() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, endsTheSession);
        ScreenHarness harness;
        auto screen = std::make_unique<AssignedLeadsScreen>(harness.context);
        harness.signIn();
        harness.server.setHandler(answeringLate(answer));
        QCoro::Task<> load = screen->loadLeads();
        QTRY_COMPARE(harness.server.requests().size(), 1);
        endCallAfterItsOwnerIsGone(harness.server, std::move(screen), std::move(load));
        verifyLateAnswerChangedNothing(harness, endsTheSession);
    }
};

QTEST_MAIN(TestAssignedLeadsScreen)
#include "tst_assigned_leads_screen.moc"
