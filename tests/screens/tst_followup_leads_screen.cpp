// The follow-up list against the test backend: the overdue mark at the moment a row
// is drawn, its colours, the updated date by the lead's own fields, and the list's
// own empty text and order.
#include "leads/lead_list_model.h"
#include "leads/lead_list_view.h"
#include "screens/followup_leads_screen.h"
#include "support/date_time_fixtures.h"
#include "support/json_fixtures.h"
#include "support/late_answers.h"
#include "support/lead_fixtures.h"
#include "support/screen_harness.h"
#include "support/screen_probe.h"

#include <QHeaderView>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 hour = 60 * 60;

// The moment the tests stand at. At local noon the date in UTC is never later than
// the local one wherever people live, so a lead updated before this moment is due by
// its own calendar day in any time zone.
QDateTime pinnedNow() {
    return local(2025, 12, 1, 12, 0);
}

// The screen, shown, once its first load has ended, with the clock pinned for the
// load's day filter and for the rows.
std::unique_ptr<FollowUpLeadsScreen> openedScreen(ScreenHarness &harness) {
    harness.clock = pinnedNow;
    auto screen = std::make_unique<FollowUpLeadsScreen>(harness.context);
    screen->resize(1100, 700);
    screen->show();
    if (!QTest::qWaitFor([&screen] { return !screen->isLoading(); }))
        qFatal("the first load of the follow-up leads never ended");
    return screen;
}

// A due follow-up last updated `secondsAgo` before the pinned moment.
QJsonObject followUpUpdated(const QString &id, qint64 secondsAgo) {
    return withKey(leadJson(id, "FOLLOW_UP"), "updatedAt",
                   backendTimestamp(pinnedNow().addSecs(-secondsAgo)));
}

LeadListView &listOf(const QWidget &screen) {
    return *screen.findChild<LeadListView *>();
}

const LeadListModel &modelOf(const QWidget &screen) {
    return *listOf(screen).leadModel();
}

// The colour drawn inside the avatar of the first row, clear of its icon.
QRgb avatarColourOfFirstRow(LeadListView &list) {
    const QImage drawn = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(list.model()->index(0, 0));
    // The avatar is a 40-pixel circle 16 pixels from the cell's left edge.
    const QPoint insideRing(cell.left() + 16 + 20, cell.center().y() + 1 - 15);
    return drawn.pixel(insideRing);
}

} // namespace

class TestFollowUpLeadsScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overdueMeansUpdatedMoreThan24HoursBeforeNow_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<bool>("overdue");
        QTest::newRow("23 hours") << 23 * hour << false;
        QTest::newRow("exactly 24 hours") << 24 * hour << false;
        QTest::newRow("24 hours and a second") << 24 * hour + 1 << true;
        QTest::newRow("25 hours") << 25 * hour << true;
        QTest::newRow("a week") << 7 * 24 * hour << true;
    }
    void overdueMeansUpdatedMoreThan24HoursBeforeNow() {
        QFETCH(qint64, secondsAgo);
        QFETCH(bool, overdue);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(
            ScriptedResponse::json(200, leadsAnswer({followUpUpdated("L-1", secondsAgo)})));
        auto screen = openedScreen(harness);

        const LeadListRow drawn = modelOf(*screen).rowAt(0);
        const QString mark = overdue ? "OVERDUE" : "FOLLOW UP";
        QCOMPARE(drawn.mark, mark);
        QCOMPARE(drawn.name, "Ravi Kumar");
        QCOMPARE(drawn.phone, "9845000001");
        QCOMPARE(drawn.location, "Pune, Maharashtra");
        QCOMPARE(drawn.markColor, QColor::fromRgba(overdue ? 0xFFF44336 : 0xFFFF9800));
        QCOMPARE(drawn.avatar.background, QColor::fromRgba(overdue ? 0xFFFFCDD2 : 0xFFFFE0B2));
        QCOMPARE(drawn.updatedColor, QColor::fromRgba(overdue ? 0xFFD32F2F : 0xFF616161));
        QCOMPARE(drawn.updatedEmphasised, overdue);
        QCOMPARE(modelOf(*screen).index(0, 0).data(Qt::AccessibleTextRole).toString(), "Ravi Kumar, " + mark);
    }

    // The same lead, drawn again a second later, without a reload.
    void rowTurnsOverdueWhenDrawnAfterTheMoment() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({followUpUpdated("L-1", 24 * hour)})));
        auto screen = openedScreen(harness);
        LeadListView &list = listOf(*screen);
        QCOMPARE(avatarColourOfFirstRow(list), QRgb(0xFFFFE0B2));

        harness.clock = [] { return pinnedNow().addSecs(1); };
        QCOMPARE(avatarColourOfFirstRow(list), QRgb(0xFFFFCDD2));
        QCOMPARE(modelOf(*screen).rowAt(0).mark, "OVERDUE");
        QCOMPARE(harness.server.requests().size(), 1);
    }

    // Asia/Kolkata, where the tests run, is 5:30 ahead: a conversion would show the next day.
    void updatedShowsTheTimestampsOwnDay_data() {
        QTest::addColumn<QString>("updatedAt");
        QTest::addColumn<QString>("updated");
        QTest::newRow("late in the UTC day") << "2025-03-05T23:30:00Z"
                                             << "Mar 05";
        QTest::newRow("an offset, read as UTC") << "2025-03-06T02:00:00+05:30"
                                                << "Mar 05";
        QTest::newRow("no zone") << "2025-03-05T23:30:00"
                                 << "Mar 05";
        QTest::newRow("first of the month") << "2025-11-01T00:00:00.000Z"
                                            << "Nov 01";
    }
    void updatedShowsTheTimestampsOwnDay() {
        QFETCH(QString, updatedAt);
        QFETCH(QString, updated);
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(
            200, leadsAnswer({withKey(leadJson("L-1", "FOLLOW_UP"), "updatedAt", updatedAt)})));
        auto screen = openedScreen(harness);
        QCOMPARE(modelOf(*screen).rowAt(0).updated, updated);
        QCOMPARE(modelOf(*screen).index(0, 3).data(Qt::AccessibleTextRole).toString(), updated);
    }

    // Overdue rows are not moved to the top, and only due follow-ups are listed.
    void rowsKeepTheBackendsOrder() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(
            200, leadsAnswer({followUpUpdated("L-1", hour), leadJson("L-2", "NEW"),
                              followUpUpdated("L-3", 30 * hour), followUpUpdated("L-4", 2 * hour),
                              followUpUpdated("L-5", 100 * hour)})));
        auto screen = openedScreen(harness);
        QStringList ids;
        QStringList marks;
        for (int row = 0; row < modelOf(*screen).rowCount(); ++row) {
            ids.append(modelOf(*screen).index(row, 0).data(LeadListModel::LeadIdRole).toString());
            marks.append(modelOf(*screen).rowAt(row).mark);
        }
        QCOMPARE(ids, QStringList({"L-1", "L-3", "L-4", "L-5"}));
        QCOMPARE(marks, QStringList({"FOLLOW UP", "OVERDUE", "FOLLOW UP", "OVERDUE"}));
    }

    void headerNamesTheColumnsAndSharesTheWidth3to2to2to1() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(ScriptedResponse::json(200, leadsAnswer({leadJson("L-1", "FOLLOW_UP")})));
        auto screen = openedScreen(harness);
        const QHeaderView &header = *listOf(*screen).horizontalHeader();
        QStringList titles;
        int total = 0;
        for (int section = 0; section < header.count(); ++section) {
            titles.append(header.model()->headerData(section, Qt::Horizontal).toString());
            total += header.sectionSize(section);
        }
        QCOMPARE(titles, QStringList({"NAME & STATUS", "PHONE", "LOCATION", "UPDATED"}));
        const int width = listOf(*screen).viewport()->width();
        QCOMPARE(total, width);
        QVERIFY(qAbs(header.sectionSize(0) - width * 3 / 8) <= 1);
        QVERIFY(qAbs(header.sectionSize(2) - width * 2 / 8) <= 1);
        QVERIFY(qAbs(header.sectionSize(3) - width / 8) <= 3);
    }

    void noDueFollowUpShowsTheEmptyText() {
        ScreenHarness harness;
        harness.signIn();
        harness.server.enqueue(
            ScriptedResponse::json(200, leadsAnswer({leadJson("L-1", "NEW"), leadJson("L-2", "CONTACTED"),
                                                     leadJson("L-3", "CONVERTED")})));
        auto screen = openedScreen(harness);
        QVERIFY(showsText(*screen, "No follow-up leads"));
        QVERIFY(!listOf(*screen).isVisible());
        QVERIFY(harness.notifier.shown.isEmpty());
    }

    // The answer arrives once the screen has gone: nothing shows and nothing opens,
    // and only a refused session ends.
    void loadEndingAfterTheScreenIsGoneChangesNothing_data() {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("endsTheSession");
        QTest::newRow("leads") << ScriptedResponse::json(200, leadsAnswer({followUpUpdated("L-1", hour)}))
                               << false;
        QTest::newRow("failure") << ScriptedResponse::json(500, R"({"error":"Database unavailable"})")
                                 << false;
        QTest::newRow("session expiry") << sessionRefusal() << true;
    }
    void loadEndingAfterTheScreenIsGoneChangesNothing() {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, endsTheSession);
        ScreenHarness harness;
        harness.clock = pinnedNow;
        auto screen = std::make_unique<FollowUpLeadsScreen>(harness.context);
        harness.signIn();
        harness.server.setHandler(answeringLate(answer));
        QCoro::Task<> load = screen->loadLeads();
        QTRY_COMPARE(harness.server.requests().size(), 1);
        endCallAfterItsOwnerIsGone(harness.server, std::move(screen), std::move(load));
        verifyLateAnswerChangedNothing(harness, endsTheSession);
    }
};

QTEST_MAIN(TestFollowUpLeadsScreen)
#include "tst_followup_leads_screen.moc"
