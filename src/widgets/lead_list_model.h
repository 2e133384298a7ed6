#pragma once

#include "models/lead_model.h"
#include "widgets/lead_list_row.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

// The leads of a list as a table: one row per lead in the given order, one column
// per LeadListColumn. Every cell answers with its text for display and for
// assistive technology, so that screen readers read what the delegate paints.
class LeadListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Presenter = std::function<LeadListRow(const Lead &)>;
    // The lead's id, for whoever opens the lead of a row.
    static constexpr int LeadIdRole = Qt::UserRole;

    LeadListModel(QList<LeadListColumn> columns, Presenter presenter, QObject *parent = nullptr);

    void setLeads(QList<Lead> leads);
    const QList<Lead> &leads() const { return m_leads; }
    const QList<LeadListColumn> &columns() const { return m_columns; }

    // The row of `row` as it looks at this moment.
    LeadListRow rowAt(int row) const;
    // The text of one cell of `look`.
    static QString cellText(const LeadListRow &look, LeadListColumn::Content content);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<LeadListColumn> m_columns;
    Presenter m_presenter;
    QList<Lead> m_leads;
};
