// Prints what a hundred thousand leads cost on the lead lists, in a real window:
// from handing the answer to the server to the first drawn rows, paging and jumping
// through the list, narrowing it as each key is typed and ordering it by a column,
// and the memory the process holds on the way.
//   scripts/with-session build/bench/bench_lead_lists
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "style/theme.h"
#include "support/json_fixtures.h"
#include "support/lead_fixtures.h"
#include "support/screen_harness.h"
#include "widgets/filter_bar.h"
#include "widgets/lead_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

constexpr int leadCount = 100'000;
constexpr int pages = 300;
constexpr int jumps = 300;

QTextStream out(stdout);

// The resident memory of this process, in MiB.
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

QByteArray answerWith(const QString &status) {
    const QStringList firstNames{"Ravi", "Asha", "Venkatanarasimharajuvaripeta", "Li", "María José"};
    const QStringList cities{"Pune", "Bengaluru", "Thiruvananthapuram", "", "Mumbai"};
    QList<QJsonObject> leads;
    leads.reserve(leadCount);
    for (int i = 0; i < leadCount; ++i) {
        QJsonObject lead = leadJson(QStringLiteral("L-%1").arg(i), status);
        lead.insert("firstName", firstNames.at(i % firstNames.size()));
        lead.insert("city", cities.at(i % cities.size()));
        lead.insert("updatedAt",
                    QStringLiteral("2025-03-%1T10:00:00.000Z").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
        leads.append(lead);
    }
    return leadsAnswer(leads);
}

// Records when the list first paints rows, and when that paint has gone to the window.
class FirstRowsWatch : public QObject {
public:
    explicit FirstRowsWatch(LeadListView *list) : m_list(list) {
        list->viewport()->installEventFilter(this);
        connect(list->model(), &QAbstractItemModel::modelReset, this,
                [this] { rowsSetNs = clock->nsecsElapsed(); });
    }

    qint64 rowsSetNs = -1;
    qint64 paintStartedNs = -1;
    qint64 paintDoneNs = -1;
    const QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && paintStartedNs < 0 && m_list->model()->rowCount() > 0) {
            paintStartedNs = clock->nsecsElapsed();
            QMetaObject::invokeMethod(
                this, [this] { paintDoneNs = clock->nsecsElapsed(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    LeadListView *m_list;
};

double ms(qint64 ns) {
    return ns / 1e6;
}

// Types `text` into the filter key by key, drawing the list after each, and prints
// the slowest and the mean key, then empties the filter.
void typeKeyByKey(FilterBar &filter, LeadListView &list, const QString &text) {
    QElapsedTimer timer;
    qint64 slowestNs = 0;
    qint64 allNs = 0;
    for (qsizetype typed = 1; typed <= text.size(); ++typed) {
        timer.start();
        filter.setText(text.left(typed));
        list.viewport()->repaint();
        const qint64 keyNs = timer.nsecsElapsed();
        slowestNs = std::max(slowestNs, keyNs);
        allNs += keyNs;
    }
    out << "type \"" << text << "\" key by key, each key filtering and drawing: " << ms(allNs / text.size())
        << " ms a key, the slowest " << ms(slowestNs) << " ms; " << list.model()->rowCount()
        << " rows left\n";
    timer.start();
    filter.setText(QString());
    list.viewport()->repaint();
    out << "empty the filter and draw: " << ms(timer.nsecsElapsed()) << " ms\n";
}

void measureFinding(FilterBar &filter, LeadListView &list) {
    typeKeyByKey(filter, list, QStringLiteral("maria jose"));
    typeKeyByKey(filter, list, QStringLiteral("+91 98450 000"));
    typeKeyByKey(filter, list, QStringLiteral("thiruvananthapuram"));
    QElapsedTimer timer;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        timer.start();
        list.sortBy(column, Qt::AscendingOrder);
        list.viewport()->repaint();
        out << "order by column " << column << " and draw: " << ms(timer.nsecsElapsed()) << " ms\n";
    }
    timer.start();
    filter.setText(QStringLiteral("pune"));
    list.viewport()->repaint();
    out << "filter the ordered list by a city and draw: " << ms(timer.nsecsElapsed()) << " ms\n";
    filter.setText(QString());
    timer.start();
    list.sortBy(-1, Qt::AscendingOrder);
    list.viewport()->repaint();
    out << "back to the backend's order and draw: " << ms(timer.nsecsElapsed()) << " ms\n";
}

void measure(const char *title, const QString &status,
             const std::function<std::unique_ptr<LeadListScreen>(AppContext &)> &open) {
    out << "== " << title << ", " << leadCount << " leads\n";
    const QByteArray body = answerWith(status);
    out << "answer: " << body.size() / (1024.0 * 1024.0) << " MiB of JSON\n";

    ScreenHarness harness;
    harness.signIn();
    QElapsedTimer sinceAnswer;
    harness.server.setHandler([&](const RecordedRequest &) {
        sinceAnswer.start();
        return ScriptedResponse::json(200, body);
    });
    const double rssBefore = residentMiB();

    std::unique_ptr<LeadListScreen> screen = open(harness.context);
    LeadListView *list = screen->findChild<LeadListView *>();
    FirstRowsWatch watch(list);
    watch.clock = &sinceAnswer;
    screen->resize(1280, 800);
    screen->show();
    if (!QTest::qWaitForWindowExposed(screen.get()))
        qFatal("the window never showed");
    if (!QTest::qWaitFor([&] { return watch.paintDoneNs >= 0; }, 120'000))
        qFatal("the rows were never drawn");
    const double rssShown = residentMiB();
    out << "answer handed over -> leads read and in the model: " << ms(watch.rowsSetNs)
        << " ms, first rows painting: " << ms(watch.paintStartedNs)
        << " ms, on screen: " << ms(watch.paintDoneNs) << " ms\n";

    QScrollBar *bar = list->verticalScrollBar();
    QElapsedTimer timer;
    timer.start();
    for (int page = 0; page < pages; ++page) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        list->viewport()->repaint();
    }
    const qint64 pagingNs = timer.nsecsElapsed();
    out << "page down and draw: " << ms(pagingNs / pages) << " ms a page (" << pages << " pages)\n";

    timer.restart();
    list->scrollToBottom();
    list->viewport()->repaint();
    out << "scroll to the end and draw: " << ms(timer.nsecsElapsed()) << " ms\n";

    QRandomGenerator random(42);
    timer.restart();
    for (int jump = 0; jump < jumps; ++jump) {
        bar->setValue(random.bounded(bar->maximum() + 1));
        list->viewport()->repaint();
    }
    out << "jump anywhere and draw: " << ms(timer.nsecsElapsed() / jumps) << " ms a jump (" << jumps
        << " jumps)\n";

    timer.restart();
    const QModelIndex last = list->model()->index(leadCount - 1, 0);
    list->setCurrentIndex(last);
    list->scrollTo(last);
    list->viewport()->repaint();
    out << "choose the last row and draw: " << ms(timer.nsecsElapsed()) << " ms\n";

    measureFinding(*screen->findChild<FilterBar *>(), *list);

    out << "resident memory: " << rssBefore << " MiB before the screen, " << rssShown
        << " MiB with the rows shown, " << residentMiB() << " MiB after scrolling\n";
    screen.reset();
    QTest::qWait(50);
    out << "resident memory after closing the screen: " << residentMiB() << " MiB\n\n";
    out.flush();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    theme::apply(app);
    out << "platform: " << QGuiApplication::platformName() << "\n\n";
    measure("Assigned leads", QStringLiteral("NEW"),
            [](AppContext &context) { return std::make_unique<AssignedLeadsScreen>(context); });
    measure("Follow-up leads", QStringLiteral("FOLLOW_UP"),
            [](AppContext &context) { return std::make_unique<FollowUpLeadsScreen>(context); });
    return 0;
}
