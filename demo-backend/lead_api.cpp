#include "api_error.h"
#include "backend.h"
#include "http_reply.h"
#include "lead_access.h"
#include "record_json.h"
#include "request_reading.h"
#include "route.h"
#include "sql.h"

namespace {

const QString leadPathPrefix = QStringLiteral("/api/mobile/leads/");

QHttpServerResponse myLeads(const Backend &backend, const QString &userId) {
    QSqlQuery rows = runSql(
        backend.db, leadSelect + u"WHERE l.current_owner_id = ? ORDER BY l.created_at DESC, l.id", {userId});
    QByteArray body = QByteArrayLiteral(R"({"leads":[)");
    for (bool first = true; rows.next(); first = false) {
        if (!first)
            body += ',';
        appendLeadJson(body, rows);
    }
    body += "]}";
    return jsonReply(std::move(body));
}

QHttpServerResponse leadById(const Backend &backend, const QHttpServerRequest &request,
                             const QString &userId) {
    const QString leadId = lastPathSegment(request, leadPathPrefix);
    QSqlQuery row = runSql(backend.db, leadSelect + u"WHERE l.id = ?", {leadId});
    if (leadAccess(backend.db, leadId, userId) == LeadAccess::None || !row.next())
        throw ApiError(Status::NotFound, QStringLiteral("Lead not found"));
    QByteArray body = QByteArrayLiteral(R"({"lead":)");
    appendLeadJson(body, row);
    body += '}';
    return jsonReply(std::move(body));
}

} // namespace

void addLeadRoutes(QHttpServer &server, const Backend &backend) {
    addUserRoute(
        server, backend, QStringLiteral("/api/mobile/leads/my-leads"), Method::Get,
        [&backend](const QHttpServerRequest &, const QString &userId) { return myLeads(backend, userId); });
    // Matched on the decoded path, so an id holding "/" still lands here; it must come after
    // every other GET route under the same prefix.
    addUserRoute(server, backend, leadPathPrefix + u".+", Method::Get,
                 [&backend](const QHttpServerRequest &request, const QString &userId) {
                     return leadById(backend, request, userId);
                 });
}
