#pragma once

#include "leads/lead_list_row.h"

#include <QIcon>
#include <QStyledItemDelegate>

class LeadListView;

// Paints the cells of a LeadListModel: the avatar, the name and the mark on its band,
// the phone and the location behind their icons, the updated date; a thin line under
// every row, a tint on the row under the pointer and on the chosen row, and a bar on
// the row the keyboard stands on. Every text stays on one line and ends in an ellipsis
// when it does not fit.
class LeadListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 72;

    // Lives as long as `view`, whose child it becomes.
    explicit LeadListDelegate(LeadListView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintBackground(QPainter &painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const;
    void paintNameAndMark(QPainter &painter, const QStyleOptionViewItem &option, const QRect &area,
                          const LeadListRow &look) const;
    void paintIconText(QPainter &painter, const QStyleOptionViewItem &option, const QRect &area,
                       const QIcon &icon, const QString &text) const;
    void paintUpdated(QPainter &painter, const QStyleOptionViewItem &option, const QRect &area,
                      const LeadListRow &look) const;

    const LeadListView *m_view;
    QIcon m_phoneIcon;
    QIcon m_locationIcon;
};
