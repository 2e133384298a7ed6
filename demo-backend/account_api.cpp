/*
 * Serves a signed-in user's own account: reading the user record and changing the password. The
 * user's id comes from the route helper, not from the body, so both handlers act on that user
 * alone. The routes keep a reference to the backend, which must outlive the server.
 */
#include "api_error.h"
#include "backend.h"
#include "http_reply.h"
#include "password_hash.h"
#include "record_json.h"
#include "request_reading.h"
#include "route.h"
#include "sql.h"

namespace {

// The refusal text spells this number out, so change both together.
constexpr int shortestPassword = 6;

QHttpServerResponse currentUser(const Backend &backend, const QString &userId) {
    return jsonReply({{QStringLiteral("user"), userJson(backend.db, userId)}});
}

// The new password is taken exactly as sent. Other sessions of the user end with the change;
// the one that made it stays open.
QHttpServerResponse changePassword(const Backend &backend, const QHttpServerRequest &request,
                                   const QString &userId) {
    const QJsonValue newPassword = jsonBody(request).value(QStringLiteral("newPassword"));
    // A missing key, a null, a number and an empty string all end here.
    if (!newPassword.isString() || newPassword.toString().isEmpty())
        throw ApiError(Status::BadRequest, QStringLiteral("Missing required field: newPassword"));
    // The size counts UTF-16 units, so an emoji outside the basic plane counts as two.
    if (newPassword.toString().size() < shortestPassword)
        throw ApiError(Status::BadRequest, QStringLiteral("Password must be at least 6 characters"));

    // The commit comes last, so a throw from the update or the revocation skips it.
    Transaction transaction(backend.db);
    runSql(backend.db, QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ?"),
           {hashPassword(newPassword.toString()), userId});
    backend.tokens.revokeOthers(userId, request.value("Authorization"));
    transaction.commit();
    return successReply();
}

} // namespace

void addAccountRoutes(QHttpServer &server, const Backend &backend) {
    addUserRoute(server, backend, QStringLiteral("/api/mobile/users/me"), Method::Get,
                 [&backend](const QHttpServerRequest &, const QString &userId) {
                     return currentUser(backend, userId);
                 });
    addUserRoute(server, backend, QStringLiteral("/api/mobile/users/password"), Method::Patch,
                 [&backend](const QHttpServerRequest &request, const QString &userId) {
                     return changePassword(backend, request, userId);
                 });
}
