#include "lead_access.h"

#include "sql.h"

#include <QSqlQuery>

LeadAccess leadAccess(const QSqlDatabase &db, const QString &leadId, const QString &userId) {
    QSqlQuery row = runSql(db, QStringLiteral(R"(
        SELECT l.current_owner_id = ?,
               EXISTS (SELECT 1 FROM lead_events e WHERE e.lead_id = l.id AND e.actor_id = ?)
        FROM leads l WHERE l.id = ?)"),
                           {userId, userId, leadId});
    if (!row.next())
        return LeadAccess::None;
    if (row.value(0).toBool())
        return LeadAccess::Owner;
    return row.value(1).toBool() ? LeadAccess::FormerHandler : LeadAccess::None;
}
