#include "leads/browsed_list.h"

void BrowsedList::open(QStringList leadIds, qsizetype position) {
    m_leadIds = std::move(leadIds);
    m_position = position;
}

void BrowsedList::clear() {
    open({}, -1);
}

std::optional<QString> BrowsedList::step(const QString &leadId, int steps) {
    const qsizetype from =
        m_position >= 0 && m_leadIds.value(m_position) == leadId ? m_position : m_leadIds.indexOf(leadId);
    if (from < 0)
        return std::nullopt;
    const qsizetype to = from + steps;
    if (to < 0 || to >= m_leadIds.size())
        return std::nullopt;
    m_position = to;
    return m_leadIds.at(to);
}
