#include "http_reply.h"

#include <QJsonDocument>

QHttpServerResponse jsonReply(QByteArray body, Status status) {
    return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), std::move(body), status);
}

QHttpServerResponse jsonReply(const QJsonObject &body, Status status) {
    return jsonReply(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

QHttpServerResponse errorReply(const QString &message, Status status) {
    return jsonReply({{QStringLiteral("error"), message}}, status);
}

QHttpServerResponse successReply() {
    return jsonReply({{QStringLiteral("success"), true}});
}
