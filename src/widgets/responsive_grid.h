#pragma once

#include <QLayout>
#include <QList>

// How many columns of cards fit a window `width` units wide: 4 from 1200, 3 from
// 900, 2 from 600, 1 below.
int columnsForWidth(int width);

// Lays its items out in rows of equal-width cells, as many columns as
// `columnsForWidth` gives for the width of the window it is in (the breakpoints are
// window widths, so the cards flip at the same widths whatever margins surround the
// grid). Items fill the cells in the order they were added. A row is as tall as its
// tallest item, or, with a cell aspect ratio, cellWidth / ratio.
class ResponsiveGridLayout : public QLayout {
    Q_OBJECT
public:
    explicit ResponsiveGridLayout(QWidget *parent = nullptr);
    ~ResponsiveGridLayout() override;

    // Width over height of every cell; 0 (the default) lets the items decide.
    void setCellAspectRatio(qreal ratio);

    // The columns of the current arrangement.
    int columnCount() const;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    int columnsFor(int layoutWidth) const;
    // Lays the items out in `rect` when `apply`; returns the height they take.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    qreal m_aspectRatio = 0;
};
