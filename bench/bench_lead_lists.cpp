// Prints the list rows of the bench table, each beside a plain QTableView of as
// many rows of one short text, the same row height and window size: 100,000
// records handed to the assigned list until its first rows are on the screen;
// paging through the whole list to its end, with the resident memory it adds;
// narrowing it as each key is typed and ordering it by each column (the plain
// table behind a QSortFilterProxyModel); and the follow-up list drawn again at
// its minute tick. Needs a display (the lists are drawn in real windows):
//   scripts/with-session build-bench/bench/bench_lead_lists
#include "bench_table.h"
#include "generated_leads.h"
#include "leads/lead_list_delegate.h"
#include "leads/lead_list_view.h"
#include "screens/assigned_leads_screen.h"
#include "screens/followup_leads_screen.h"
#include "style/theme.h"
#include "support/screen_harness.h"
#include "widgets/filter_bar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTest>

namespace {

constexpr int leadCount = 100'000;
const QSize windowSize(1280, 800);

double ms(qint64 ns) {
    return double(ns) / 1e6;
}

// Records when a view's rows are handed over (a model reset) and when a paint of
// them has gone to the window: the paint event starts it, and a call queued
// from there runs once the frame has been flushed.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QAbstractItemView &view) : m_view(view) {
        view.viewport()->installEventFilter(this);
        connect(view.model(), &QAbstractItemModel::modelReset, this,
                [this] { m_rowsSetNs = m_clock.nsecsElapsed(); });
        m_clock.start();
    }

    // Waits until a paint that started after this call has reached the window; its time from now.
    double awaitFrameMs(const std::function<void()> &causePaint) {
        m_frameNs = -1;
        const qint64 start = m_clock.nsecsElapsed();
        m_awaiting = true;
        causePaint();
        if (!QTest::qWaitFor([this] { return m_frameNs >= 0; }, 120'000))
            qFatal("the list was never drawn");
        return ms(m_frameNs - start);
    }

    // Milliseconds from the last model reset to the frame of the first paint with rows after it.
    double firstRowsMs(const std::function<void()> &handOver) {
        m_frameNs = -1;
        m_awaiting = true;
        m_onlyWithRows = true;
        handOver();
        if (!QTest::qWaitFor([this] { return m_frameNs >= 0; }, 120'000))
            qFatal("the rows were never drawn");
        m_onlyWithRows = false;
        return ms(m_frameNs - m_rowsSetNs);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && m_awaiting &&
            (!m_onlyWithRows || m_view.model()->rowCount() > 0)) {
            m_awaiting = false;
            QMetaObject::invokeMethod(
                this, [this] { m_frameNs = m_clock.nsecsElapsed(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QAbstractItemView &m_view;
    QElapsedTimer m_clock;
    qint64 m_rowsSetNs = -1;
    qint64 m_frameNs = -1;
    bool m_awaiting = false;
    bool m_onlyWithRows = false;
};

// The reference: a table of `rows` rows of four short texts, which costs nothing to build.
class PlainRowsModel : public QAbstractTableModel {
public:
    void setRows(int rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : 4;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Row %1").arg(index.row())) : QVariant();
    }

private:
    int m_rows = 0;
};

struct PlainTable {
    PlainTable() {
        proxy.setSourceModel(&model);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setModel(&proxy);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->setDefaultSectionSize(LeadListDelegate::rowHeight);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.resize(windowSize);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("the window never showed");
    }
    PlainRowsModel model;
    QSortFilterProxyModel proxy;
    QTableView view;
};

// What one run measured of one list.
struct ListFigures {
    double firstRowsMs = 0;
    double pageMs = 0;
    double growthMiB = 0;
    double keyMs = 0;
    double orderMs = 0;
    double tickMs = 0;
};

// What a run measures beyond the first rows: paging through the whole list, or its minute tick.
enum class Then { PageToTheEnd, Tick };

// Pages through the whole list, drawing every page; the time a page and the resident memory it added.
void pageToTheEnd(QAbstractItemView &view, ListFigures &figures) {
    const double before = residentMiB();
    QScrollBar *bar = view.verticalScrollBar();
    int pages = 0;
    QElapsedTimer timer;
    timer.start();
    while (bar->value() < bar->maximum()) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.viewport()->repaint();
        ++pages;
    }
    figures.pageMs = ms(timer.nsecsElapsed()) / qMax(pages, 1);
    figures.growthMiB = residentMiB() - before;
}

// What the finding figures type, key by key: a name, a phone number, a city.
const QStringList typedTexts{QStringLiteral("maria jose"), QStringLiteral("+91 98450 000"),
                             QStringLiteral("thiruvananthapuram")};

// Types every text key by key through `filter`, drawing the list after each key,
// then empties it; the time a key, on average.
double typeKeyByKey(QAbstractItemView &view, const std::function<void(const QString &)> &filter) {
    int keys = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString &text : typedTexts)
        for (qsizetype typed = 1; typed <= text.size(); ++typed, ++keys) {
            filter(text.left(typed));
            view.viewport()->repaint();
        }
    const double keyMs = ms(timer.nsecsElapsed()) / keys;
    filter(QString());
    return keyMs;
}

// Orders the list by each of its columns in turn, drawing it each time; the
// time an ordering, on average. `order(-1)` gives back the backend's order.
double orderByEachColumn(QAbstractItemView &view, const std::function<void(int)> &order) {
    const int columns = view.model()->columnCount();
    QElapsedTimer timer;
    timer.start();
    for (int column = 0; column < columns; ++column) {
        order(column);
        view.viewport()->repaint();
    }
    const double orderMs = ms(timer.nsecsElapsed()) / columns;
    order(-1);
    return orderMs;
}

ListFigures plainTableRun(Then then) {
    PlainTable table;
    PaintWatch watch(table.view);
    ListFigures figures;
    figures.firstRowsMs = watch.firstRowsMs([&] { table.model.setRows(leadCount); });
    if (then == Then::Tick) {
        figures.tickMs = watch.awaitFrameMs([&] { table.view.viewport()->update(); });
        return figures;
    }
    pageToTheEnd(table.view, figures);
    figures.keyMs =
        typeKeyByKey(table.view, [&](const QString &text) { table.proxy.setFilterFixedString(text); });
    figures.orderMs = orderByEachColumn(table.view, [&](int column) { table.proxy.sort(column); });
    return figures;
}

// A screen of ours, which loads its leads from `answer` as soon as it is made.
template <typename Screen> ListFigures screenRun(const QByteArray &answer, Then then) {
    ScreenHarness harness;
    harness.signIn();
    harness.server.setHandler([&](const RecordedRequest &) { return ScriptedResponse::json(200, answer); });
    Screen screen(harness.context);
    LeadListView &list = *screen.template findChild<LeadListView *>();
    PaintWatch watch(list);
    screen.resize(windowSize);
    screen.show();
    ListFigures figures;
    figures.firstRowsMs = watch.firstRowsMs([] {});
    // The minute tick asks the list for exactly this: every row in sight built and drawn again.
    if (then == Then::Tick) {
        figures.tickMs = watch.awaitFrameMs([&] { list.viewport()->update(); });
        return figures;
    }
    pageToTheEnd(list, figures);
    FilterBar &filter = *screen.template findChild<FilterBar *>();
    figures.keyMs = typeKeyByKey(list, [&](const QString &text) { filter.setText(text); });
    figures.orderMs = orderByEachColumn(list, [&](int column) { list.sortBy(column, Qt::AscendingOrder); });
    return figures;
}

struct Runs {
    QList<ListFigures> ours;
    QList<ListFigures> plain;
};

template <typename Screen> Runs alternateWithPlainTable(const QString &status, Then then) {
    const QByteArray answer = generatedLeadsAnswer(leadCount, status);
    Runs runs;
    alternate(
        benchRuns(3),
        [&] {
            runs.ours.append(screenRun<Screen>(answer, then));
            return 0.0;
        },
        [&] {
            runs.plain.append(plainTableRun(then));
            return 0.0;
        });
    return runs;
}

double medianOf(const QList<ListFigures> &runs, double ListFigures::*figure) {
    QList<double> samples;
    for (const ListFigures &run : runs)
        samples.append(run.*figure);
    return median(samples);
}

BenchRow listRow(const QString &figure, const Runs &runs, double ListFigures::*measured) {
    const bool filtered = measured == &ListFigures::keyMs || measured == &ListFigures::orderMs;
    return ratioRow(figure, medianOf(runs.ours, measured),
                    filtered ? QStringLiteral("plain QTableView, QSortFilterProxyModel")
                             : QStringLiteral("plain QTableView"),
                    medianOf(runs.plain, measured), QStringLiteral("ms"));
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    theme::apply();

    const Runs assigned =
        alternateWithPlainTable<AssignedLeadsScreen>(QStringLiteral("NEW"), Then::PageToTheEnd);
    BenchRow firstRows = listRow(
        QStringLiteral("assigned list: %1 records handed over to first rows drawn").arg(count(leadCount)),
        assigned, &ListFigures::firstRowsMs);
    constexpr double maxFirstRowsMs = 50;
    firstRows.budget = QStringLiteral("<= ") + millis(maxFirstRowsMs);
    firstRows.missed = medianOf(assigned.ours, &ListFigures::firstRowsMs) > maxFirstRowsMs;
    printRow(firstRows);
    printRow(listRow(QStringLiteral("assigned list: a page down drawn, paging to the end"), assigned,
                     &ListFigures::pageMs));
    const double growth = medianOf(assigned.ours, &ListFigures::growthMiB);
    constexpr double maxGrowthMiB = 1;
    printRow(
        {QStringLiteral("assigned list: resident memory added by paging to the end"),
         u'+' + mebibytes(growth),
         QStringLiteral("plain QTableView: +") + mebibytes(medianOf(assigned.plain, &ListFigures::growthMiB)),
         QStringLiteral("-"), QStringLiteral("<= +") + mebibytes(maxGrowthMiB), growth > maxGrowthMiB});
    printRow(
        listRow(QStringLiteral("assigned list: a key typed into its filter, the rows narrowed and drawn"),
                assigned, &ListFigures::keyMs));
    printRow(listRow(QStringLiteral("assigned list: ordered by a column and drawn"), assigned,
                     &ListFigures::orderMs));

    const Runs followUp =
        alternateWithPlainTable<FollowUpLeadsScreen>(QStringLiteral("FOLLOW_UP"), Then::Tick);
    printRow(
        listRow(QStringLiteral("follow-up list (%1 leads): redrawn at the minute tick").arg(count(leadCount)),
                followUp, &ListFigures::tickMs));
    return 0;
}
