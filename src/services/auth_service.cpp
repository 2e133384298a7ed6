#include "services/auth_service.h"

#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "util/json_writer.h"

#include <QScopeGuard>

QCoro::Task<QJsonObject> AuthService::login(QString email, QString password) {
    JsonObjectWriter credentials;
    credentials.add(u"email", email).add(u"password", password);
    const HttpResponse response =
        co_await m_backend.send(postJson("/api/mobile/auth/login/mobile", credentials));
    throwUnlessOk(response, tr("Login failed"));
    co_return jsonObjectFrom(response);
}

// The token is read before the first wait only, while the caller's is sure to
// exist: this call holds no copy of it that could outlast the caller's own,
// which the session wipes as it ends.
QCoro::Task<> AuthService::logout(QStringView accessToken) {
    HttpRequest request = authorizedPost(accessToken, "/api/mobile/auth/logout");
    // A kept connection may hold the token (an HTTP/2 connection's header table
    // does): none outlives the session, whatever the backend answers.
    const auto closeConnections = qScopeGuard([this] { m_backend.closeKeptConnections(); });
    co_await m_backend.send(std::move(request));
}
