#include "api_error.h"
#include "backend.h"
#include "http_reply.h"
#include "record_json.h"
#include "request_reading.h"
#include "route.h"
#include "sql.h"

#include <QJsonArray>
#include <QStringList>

namespace {

QHttpServerResponse workLocations(const Backend &backend) {
    QSqlQuery rows =
        runSql(backend.db, QStringLiteral("SELECT id, name, address FROM work_locations ORDER BY position"));
    QJsonArray locations;
    while (rows.next())
        locations.append(QJsonObject{{QStringLiteral("id"), rows.value(0).toString()},
                                     {QStringLiteral("name"), rows.value(1).toString()},
                                     {QStringLiteral("address"), textOrNull(rows.value(2))}});
    return jsonReply({{QStringLiteral("locations"), locations}});
}

// "roles" (codes joined by ",") wins over "role"; with neither, every role at the location.
QStringList requestedRoles(const QHttpServerRequest &request) {
    const QString roles = queryValue(request, QStringLiteral("roles"));
    if (!roles.isEmpty())
        return roles.split(u',', Qt::SkipEmptyParts);
    const QString role = queryValue(request, QStringLiteral("role"));
    return role.isEmpty() ? QStringList() : QStringList{role};
}

// Active colleagues at the location, never the caller: a lead cannot be handed to oneself.
QHttpServerResponse usersByLocation(const Backend &backend, const QHttpServerRequest &request,
                                    const QString &userId) {
    const QString workLocationId = queryValue(request, QStringLiteral("workLocationId"));
    if (workLocationId.isEmpty())
        throw ApiError(Status::BadRequest, QStringLiteral("Missing required parameter: workLocationId"));
    const QStringList roles = requestedRoles(request);

    QString sql = QStringLiteral(
        "SELECT id, name, role FROM users WHERE work_location_id = ? AND is_active = 1 AND id <> ?");
    QVariantList values{workLocationId, userId};
    if (!roles.isEmpty()) {
        // One placeholder per role; the codes themselves are bound, never written into the SQL.
        QStringList placeholders(roles.size(), QStringLiteral("?"));
        sql += u" AND role IN (" + placeholders.join(u", ") + u')';
        for (const QString &role : roles)
            values.append(role);
    }
    QSqlQuery rows = runSql(backend.db, sql + u" ORDER BY name", values);
    QJsonArray users;
    while (rows.next())
        users.append(QJsonObject{{QStringLiteral("id"), rows.value(0).toString()},
                                 {QStringLiteral("name"), rows.value(1).toString()},
                                 {QStringLiteral("role"), rows.value(2).toString()}});
    return jsonReply({{QStringLiteral("users"), users}});
}

// All loan types, the withdrawn ones included; the program offers only the active.
QHttpServerResponse loanTypes(const Backend &backend) {
    QSqlQuery rows =
        runSql(backend.db,
               QStringLiteral("SELECT id, name, description, is_active FROM loan_types ORDER BY position"));
    QJsonArray items;
    while (rows.next())
        items.append(QJsonObject{{QStringLiteral("id"), rows.value(0).toString()},
                                 {QStringLiteral("name"), rows.value(1).toString()},
                                 {QStringLiteral("description"), textOrNull(rows.value(2))},
                                 {QStringLiteral("isActive"), rows.value(3).toBool()}});
    return jsonReply({{QStringLiteral("items"), items}});
}

} // namespace

void addReferenceRoutes(QHttpServer &server, const Backend &backend) {
    addUserRoute(server, backend, QStringLiteral("/api/mobile/leads/work-locations"), Method::Get,
                 [&backend](const QHttpServerRequest &, const QString &) { return workLocations(backend); });
    addUserRoute(server, backend, QStringLiteral("/api/mobile/leads/users-by-location"), Method::Get,
                 [&backend](const QHttpServerRequest &request, const QString &userId) {
                     return usersByLocation(backend, request, userId);
                 });
    addUserRoute(server, backend, QStringLiteral("/api/mobile/loan-types"), Method::Get,
                 [&backend](const QHttpServerRequest &, const QString &) { return loanTypes(backend); });
}
