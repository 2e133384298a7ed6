#include "route.h"

#include "api_error.h"
#include "http_reply.h"

#include <QDebug>

namespace {

QHttpServerResponse answer(const Handler &handler, const QHttpServerRequest &request) {
    try {
        return handler(request);
    } catch (const ApiError &refusal) {
        return errorReply(refusal.message(), refusal.status());
    } catch (const StorageFailure &failure) {
        qCritical().noquote() << "store failure:" << failure.detail();
        return errorReply(QStringLiteral("Internal server error"), Status::InternalServerError);
    }
}

} // namespace

void addRoute(QHttpServer &server, const QString &pathPattern, Method method, Handler handler) {
    server.route(pathPattern, method, [handler = std::move(handler)](const QHttpServerRequest &request) {
        return answer(handler, request);
    });
}

void addUserRoute(QHttpServer &server, const Backend &backend, const QString &pathPattern, Method method,
                  UserHandler handler) {
    addRoute(server, pathPattern, method,
             [&backend, handler = std::move(handler)](const QHttpServerRequest &request) {
                 return handler(request, backend.tokens.userFor(request.value("Authorization")));
             });
}
