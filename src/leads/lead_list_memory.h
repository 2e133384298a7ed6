#pragma once

#include "leads/lead_list_row.h"

#include <QList>
#include <QString>

class Preferences;

// How the telecaller left a lead list: the text she narrowed it by and the
// column she ordered it by. Each list keeps its own, from one visit to the next
// and across restarts, so that she finds it as she left it.
struct LeadListMemory {
    QString filter;
    // -1: the backend's order.
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    // What `list` (a short name such as "assigned") remembers. The column is kept
    // by what it holds rather than by its place, so a value that names no column
    // of `columns`, or no order, reads as the backend's order.
    static LeadListMemory read(const Preferences &preferences, const QString &list,
                               const QList<LeadListColumn> &columns);
    // One write of all three; a failure raises StorageError and keeps what was kept.
    void write(Preferences &preferences, const QString &list, const QList<LeadListColumn> &columns) const;
};
