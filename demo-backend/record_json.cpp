#include "record_json.h"

#include "api_error.h"
#include "json_text.h"
#include "sql.h"

#include <QJsonValue>
#include <QSqlQuery>

QJsonValue textOrNull(const QVariant &column) {
    return column.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(column.toString());
}

namespace {

// The JSON key of each leadSelect column, in column order.
const char *const leadKeys[] = {
    "id",           "firstName",       "lastName",         "email",
    "mobile",       "secondaryMobile", "address",          "city",
    "state",        "pincode",         "sourceId",         "sourceName",
    "sourceType",   "currentOwnerId",  "currentOwnerName", "currentOwnerRole",
    "isReassigned", "reassignedTo",    "reassignedToName", "reassignedToRole",
    "reassignedAt", "status",          "createdAt",        "updatedAt",
};
constexpr int isReassignedColumn = 16;

} // namespace

const QString leadSelect = QStringLiteral(R"(
    SELECT l.id, l.first_name, l.last_name, l.email, l.mobile, l.secondary_mobile,
           l.address, l.city, l.state, l.pincode, l.source_id, l.source_name, l.source_type,
           l.current_owner_id, o.name, o.role, l.is_reassigned, l.reassigned_to, r.name, r.role,
           l.reassigned_at, l.status, l.created_at, l.updated_at
    FROM leads l JOIN users o ON o.id = l.current_owner_id LEFT JOIN users r ON r.id = l.reassigned_to )");

void appendLeadJson(QByteArray &out, const QSqlQuery &row) {
    out += '{';
    for (int column = 0; column < int(std::size(leadKeys)); ++column) {
        if (column > 0)
            out += ',';
        // The keys are plain identifiers: nothing in them to escape.
        out += '"';
        out += leadKeys[column];
        out += "\":";
        const QVariant value = row.value(column);
        if (column == isReassignedColumn)
            out += value.toBool() ? "true" : "false";
        else if (value.isNull())
            out += "null";
        else
            appendJsonString(out, value.toString());
    }
    out += '}';
}

QJsonObject userJson(const QSqlDatabase &db, const QString &userId) {
    QSqlQuery row = runSql(db, QStringLiteral(R"(
        SELECT u.id, u.email, u.name, u.phone, u.role, u.role_id, u.work_location_id, w.name, u.is_active
        FROM users u LEFT JOIN work_locations w ON w.id = u.work_location_id WHERE u.id = ?)"),
                           {userId});
    if (!row.next())
        throw StorageFailure(QStringLiteral("no user ") + userId);
    const QJsonValue workLocation =
        row.value(7).isNull() ? QJsonValue(QJsonValue::Null)
                              : QJsonValue(QJsonObject{{QStringLiteral("id"), row.value(6).toString()},
                                                       {QStringLiteral("name"), row.value(7).toString()}});
    return {
        {QStringLiteral("id"), row.value(0).toString()},
        {QStringLiteral("email"), row.value(1).toString()},
        {QStringLiteral("name"), row.value(2).toString()},
        {QStringLiteral("phone"), textOrNull(row.value(3))},
        {QStringLiteral("role"), row.value(4).toString()},
        {QStringLiteral("roleId"), row.value(5).toString()},
        {QStringLiteral("workLocationId"), textOrNull(row.value(6))},
        {QStringLiteral("workLocation"), workLocation},
        {QStringLiteral("isActive"), row.value(8).toBool()},
    };
}
