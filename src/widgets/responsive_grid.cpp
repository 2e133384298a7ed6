#include "widgets/responsive_grid.h"

#include <QWidget>

namespace {
constexpr int defaultSpacing = 16;
} // namespace

int columnsForWidth(int width) {
    if (width >= 1200)
        return 4;
    if (width >= 900)
        return 3;
    if (width >= 600)
        return 2;
    return 1;
}

ResponsiveGridLayout::ResponsiveGridLayout(QWidget *parent) : QLayout(parent) {
    setSpacing(defaultSpacing);
    setContentsMargins(0, 0, 0, 0);
}

ResponsiveGridLayout::~ResponsiveGridLayout() {
    qDeleteAll(m_items);
}

void ResponsiveGridLayout::setCellAspectRatio(qreal ratio) {
    m_aspectRatio = ratio;
    invalidate();
}

int ResponsiveGridLayout::columnCount() const {
    return columnsFor(geometry().width());
}

void ResponsiveGridLayout::addItem(QLayoutItem *item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem *ResponsiveGridLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

QSize ResponsiveGridLayout::sizeHint() const {
    QSize cell;
    for (const QLayoutItem *item : m_items)
        cell = cell.expandedTo(item->sizeHint());
    return {cell.width(), arrange(QRect(0, 0, cell.width(), 0), false)};
}

QSize ResponsiveGridLayout::minimumSize() const {
    QSize cell;
    for (const QLayoutItem *item : m_items)
        cell = cell.expandedTo(item->minimumSize());
    return cell;
}

int ResponsiveGridLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void ResponsiveGridLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ResponsiveGridLayout::columnsFor(int layoutWidth) const {
    const QWidget *host = parentWidget();
    return columnsForWidth(host ? host->window()->width() : layoutWidth);
}

int ResponsiveGridLayout::arrange(const QRect &rect, bool apply) const {
    const int columns = columnsFor(rect.width());
    const int gap = spacing();
    const int cellWidth = std::max(0, (rect.width() - (columns - 1) * gap) / columns);
    int top = rect.y();
    for (qsizetype rowStart = 0; rowStart < m_items.size(); rowStart += columns) {
        const auto row = m_items.mid(rowStart, columns);
        int rowHeight = 0;
        for (const QLayoutItem *item : row) {
            const int natural =
                item->hasHeightForWidth() ? item->heightForWidth(cellWidth) : item->sizeHint().height();
            rowHeight = std::max(rowHeight, m_aspectRatio > 0 ? qRound(cellWidth / m_aspectRatio) : natural);
        }
        if (apply) {
            for (qsizetype column = 0; column < row.size(); ++column)
                row[column]->setGeometry(
                    QRect(rect.x() + int(column) * (cellWidth + gap), top, cellWidth, rowHeight));
        }
        top += rowHeight + gap;
    }
    return m_items.isEmpty() ? 0 : top - gap - rect.y();
}
