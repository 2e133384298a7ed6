#pragma once

#include "backend.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

#include <functional>

using Method = QHttpServerRequest::Method;
using Handler = std::function<QHttpServerResponse(const QHttpServerRequest &request)>;
// Runs for a valid bearer token only, with the id of the user it belongs to.
using UserHandler =
    std::function<QHttpServerResponse(const QHttpServerRequest &request, const QString &userId)>;

// Adds a route whose handler may throw: ApiError becomes {"error": ...} with its status, a store
// fault is logged and answered 500, so no request can take the server down.
void addRoute(QHttpServer &server, const QString &pathPattern, Method method, Handler handler);

// The same for a route that needs a signed-in user; a bad token is refused before the handler.
void addUserRoute(QHttpServer &server, const Backend &backend, const QString &pathPattern, Method method,
                  UserHandler handler);
