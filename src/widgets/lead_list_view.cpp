#include "widgets/lead_list_view.h"

#include "widgets/lead_list_delegate.h"
#include "widgets/lead_list_model.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

LeadListView::LeadListView(LeadListModel *model, QWidget *parent) : QTableView(parent), m_model(model) {
    setModel(model);
    setItemDelegate(new LeadListDelegate(this));

    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    // The delegate tints the chosen row itself; the style's solid highlight under it
    // would drown the row's own colours.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(palette);
    viewport()->setCursor(Qt::PointingHandCursor);

    // One fixed height for every row: the view then never measures a row, which is
    // what keeps long lists fast.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(LeadListDelegate::rowHeight);
    verticalHeader()->setDefaultSectionSize(LeadListDelegate::rowHeight);

    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(this, &QAbstractItemView::clicked, this, &LeadListView::choose);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_hoveredRow = -1; });
    // Scrolling moves other rows under a pointer that stands still.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &LeadListView::hoverRowUnderPointer);
}

void LeadListView::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid()) {
        choose(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

// The keyboard's bar is drawn only while the list has the focus, across the whole row.
void LeadListView::focusInEvent(QFocusEvent *event) {
    QTableView::focusInEvent(event);
    updateRow(currentIndex().row());
}

void LeadListView::focusOutEvent(QFocusEvent *event) {
    QTableView::focusOutEvent(event);
    updateRow(currentIndex().row());
}

bool LeadListView::viewportEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::Resize:
        fitColumns();
        break;
    case QEvent::MouseMove:
        setHoveredRow(rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        break;
    case QEvent::Leave:
        setHoveredRow(-1);
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void LeadListView::choose(const QModelIndex &index) {
    if (index.isValid())
        Q_EMIT leadChosen(index.data(LeadListModel::LeadIdRole).toString());
}

// Each column takes its share of the visible width; the last one takes what rounding
// leaves, so the columns always fill the width exactly.
void LeadListView::fitColumns() {
    const QList<LeadListColumn> &columns = m_model->columns();
    int totalShare = 0;
    for (const LeadListColumn &column : columns)
        totalShare += column.widthShare;
    if (totalShare == 0)
        return;
    const int width = viewport()->width();
    int used = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const bool last = i == columns.size() - 1;
        const int size = last ? width - used : width * columns.at(i).widthShare / totalShare;
        horizontalHeader()->resizeSection(i, size);
        used += size;
    }
}

void LeadListView::hoverRowUnderPointer() {
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    setHoveredRow(viewport()->rect().contains(pointer) ? rowAt(pointer.y()) : -1);
}

void LeadListView::setHoveredRow(int row) {
    if (row == m_hoveredRow)
        return;
    updateRow(std::exchange(m_hoveredRow, row));
    updateRow(m_hoveredRow);
}

void LeadListView::updateRow(int row) {
    if (row >= 0)
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}
