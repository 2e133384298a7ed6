#include "api_error.h"
#include "backend.h"
#include "http_reply.h"
#include "password_hash.h"
#include "record_json.h"
#include "request_reading.h"
#include "route.h"
#include "sql.h"

namespace {

ApiError wrongCredentials() {
    return ApiError(Status::Unauthorized, QStringLiteral("Invalid email or password"));
}

QHttpServerResponse login(const Backend &backend, const QHttpServerRequest &request) {
    const QJsonObject body = jsonBody(request);
    const QString email = requiredText(body, QStringLiteral("email")).trimmed();
    const QString password = requiredText(body, QStringLiteral("password"));

    QSqlQuery account =
        runSql(backend.db, QStringLiteral("SELECT id, password_hash, is_active FROM users WHERE email = ?"),
               {email});
    if (!account.next() || account.value(1).isNull()) {
        spendPasswordCheckTime(password);
        throw wrongCredentials();
    }
    if (!passwordMatches(password, account.value(1).toString()))
        throw wrongCredentials();
    if (!account.value(2).toBool())
        throw ApiError(Status::Forbidden, QStringLiteral("Account is deactivated"));

    const QString userId = account.value(0).toString();
    return jsonReply({{QStringLiteral("accessToken"), backend.tokens.issue(userId)},
                      {QStringLiteral("user"), userJson(backend.db, userId)}});
}

// Signing out always succeeds: a token that is unknown or already expired is simply gone.
QHttpServerResponse logout(const Backend &backend, const QHttpServerRequest &request) {
    backend.tokens.revoke(request.value("Authorization"));
    return successReply();
}

} // namespace

void addAuthRoutes(QHttpServer &server, const Backend &backend) {
    addRoute(server, QStringLiteral("/api/mobile/auth/login/mobile"), Method::Post,
             [&backend](const QHttpServerRequest &request) { return login(backend, request); });
    addRoute(server, QStringLiteral("/api/mobile/auth/logout"), Method::Post,
             [&backend](const QHttpServerRequest &request) { return logout(backend, request); });
}
