#include "services/user_service.h"

#include "services/backend.h"
#include "services/backend_requests.h"
#include "services/backend_responses.h"
#include "util/json_writer.h"

QCoro::Task<User> UserService::getCurrentUser(QString accessToken) {
    const HttpResponse response = co_await m_backend.send(authorizedGet(accessToken, "/api/mobile/users/me"));
    throwIfUnauthorized(response);
    throwUnlessOk(response, tr("Failed to fetch user profile"));
    co_return User::fromJson(answerReader(response).requiredObject(u"user"));
}

QCoro::Task<> UserService::changePassword(QString accessToken, QString newPassword) {
    JsonObjectWriter body;
    body.add(u"newPassword", newPassword);
    const HttpResponse response =
        co_await m_backend.send(authorizedPatchJson(accessToken, "/api/mobile/users/password", body));
    throwIfUnauthorized(response);
    throwUnlessOk(response, tr("Failed to change password"));
}
