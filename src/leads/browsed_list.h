#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lead list a lead's details were opened from, as it showed then (narrowed
// and ordered as the telecaller left it), so that the details can step on to the
// next lead of it or back to the one before without going back to the list.
class BrowsedList {
public:
    // The leads shown, by id from the top, and the one at `position` opened.
    void open(QStringList leadIds, qsizetype position);
    void clear();

    // The id of the lead `steps` rows from `leadId` (one down: 1, one up: -1),
    // which then counts as opened; none past either end or when `leadId` is not in
    // the list. Where an id stands twice, the row opened last counts.
    std::optional<QString> step(const QString &leadId, int steps);

private:
    QStringList m_leadIds;
    qsizetype m_position = -1;
};
