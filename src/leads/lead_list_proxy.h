#pragma once

#include "leads/lead_search.h"

#include <QSortFilterProxyModel>

class LeadListModel;

// A lead list as the telecaller narrowed and ordered it: only the leads the
// typed query finds, in the order of one column or, unsorted, in the backend's.
// Both hold while the leads are set anew, as when the list reloads. Names and
// places order by their folded text (so "Émile" stands among the "E"s), numbers
// by their digits, the updated column by its instant.
class LeadListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Shows `source`, which must outlive this proxy.
    explicit LeadListProxy(LeadListModel *source, QObject *parent = nullptr);

    LeadListModel *leadModel() const { return m_source; }
    // Shows only the leads that `typed` finds; an empty text shows them all.
    void setQuery(const QString &typed);
    QString queryText() const { return m_typed; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    LeadListModel *m_source;
    QString m_typed;
    LeadQuery m_query;
};
