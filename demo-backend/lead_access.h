#pragma once

#include <QSqlDatabase>
#include <QString>

// How a lead stands to one user. Its current owner works on it; whoever recorded an outcome on
// it may still look at it (to see where it went); to everyone else it does not exist.
enum class LeadAccess { None, Owner, FormerHandler };

LeadAccess leadAccess(const QSqlDatabase &db, const QString &leadId, const QString &userId);
