#include "leads/lead_list_memory.h"

#include "services/preferences.h"

#include <QStringList>

namespace {

const QString ascending = QStringLiteral("ascending");
const QString descending = QStringLiteral("descending");

QString key(const QString &list, const char *name) {
    return QStringLiteral("leadLists/%1/%2").arg(list, QLatin1String(name));
}

// The words the configuration file names the columns by.
QString contentName(LeadListColumn::Content content) {
    switch (content) {
    case LeadListColumn::Content::NameAndMark:
        return QStringLiteral("name");
    case LeadListColumn::Content::Phone:
        return QStringLiteral("phone");
    case LeadListColumn::Content::Location:
        return QStringLiteral("location");
    case LeadListColumn::Content::Updated:
        return QStringLiteral("updated");
    }
    Q_UNREACHABLE();
}

} // namespace

LeadListMemory LeadListMemory::read(const Preferences &preferences, const QString &list,
                                    const QList<LeadListColumn> &columns) {
    LeadListMemory memory;
    memory.filter = preferences.value(key(list, "filter")).toString();
    const QString column = preferences.value(key(list, "sortColumn")).toString();
    const QString order = preferences.value(key(list, "sortOrder")).toString();
    if (order != ascending && order != descending)
        return memory;
    for (int i = 0; i < columns.size(); ++i)
        if (contentName(columns.at(i).content) == column)
            memory.sortColumn = i;
    memory.sortOrder = order == descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    return memory;
}

void LeadListMemory::write(Preferences &preferences, const QString &list,
                           const QList<LeadListColumn> &columns) const {
    const bool sorted = sortColumn >= 0 && sortColumn < columns.size();
    preferences.setValues({
        {key(list, "filter"), filter},
        {key(list, "sortColumn"), sorted ? contentName(columns.at(sortColumn).content) : QString()},
        {key(list, "sortOrder"),
         sorted ? (sortOrder == Qt::DescendingOrder ? descending : ascending) : QString()},
    });
}
