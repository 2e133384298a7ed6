#include "leads/lead_list_proxy.h"

#include "leads/lead_list_model.h"

LeadListProxy::LeadListProxy(LeadListModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source) {
    setSourceModel(source);
}

void LeadListProxy::setQuery(const QString &typed) {
    if (typed == m_typed)
        return;
    m_typed = typed;
    m_query = LeadQuery(typed);
    // Built anew rather than told row by row what left and what came: over a
    // hundred thousand leads the rows that change are scattered in thousands of
    // runs, and the proxy's bookkeeping for each run costs the whole list again.
    invalidate();
}

bool LeadListProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
    return m_query.isEmpty() || m_query.matches(m_source->searchKey(sourceRow));
}

bool LeadListProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
    const LeadSearchKey &a = m_source->searchKey(left.row());
    const LeadSearchKey &b = m_source->searchKey(right.row());
    switch (m_source->columns().at(left.column()).content) {
    case LeadListColumn::Content::NameAndMark:
        return a.name < b.name;
    case LeadListColumn::Content::Phone:
        return a.mobile < b.mobile;
    case LeadListColumn::Content::Location:
        return a.place < b.place;
    case LeadListColumn::Content::Updated:
        return m_source->leads().at(left.row()).updatedAt < m_source->leads().at(right.row()).updatedAt;
    }
    Q_UNREACHABLE();
}
