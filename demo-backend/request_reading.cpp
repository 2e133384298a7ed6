#include "request_reading.h"

#include "api_error.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

namespace {

ApiError badRequest(const QString &message) {
    return ApiError(QHttpServerResponder::StatusCode::BadRequest, message);
}

QString percentDecoded(const QString &encoded) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1()));
}

// In a query, unlike a path, "+" stands for a blank.
QString decodedQueryComponent(QString encoded) {
    return percentDecoded(encoded.replace(u'+', u' '));
}

} // namespace

QJsonObject jsonBody(const QHttpServerRequest &request) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw badRequest(QStringLiteral("Request body must be a JSON object"));
    return document.object();
}

QString requiredText(const QJsonObject &body, const QString &key) {
    const QJsonValue value = body.value(key);
    if (!value.isString() || value.toString().trimmed().isEmpty())
        throw badRequest(QStringLiteral("Missing required field: ") + key);
    return value.toString();
}

QString optionalText(const QJsonObject &body, const QString &key) {
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    return requiredText(body, key);
}

QString requiredDateTime(const QJsonObject &body, const QString &key) {
    const QString text = requiredText(body, key);
    if (!QDateTime::fromString(text, Qt::ISODateWithMs).isValid())
        throw badRequest(QStringLiteral("Invalid date-time in field: ") + key);
    return text;
}

QString queryValue(const QHttpServerRequest &request, const QString &key) {
    const QStringList pairs = request.url().query(QUrl::FullyEncoded).split(u'&');
    for (const QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals >= 0 && decodedQueryComponent(pair.first(equals)) == key)
            return decodedQueryComponent(pair.mid(equals + 1));
    }
    return {};
}

QString lastPathSegment(const QHttpServerRequest &request, const QString &prefix) {
    const QString path = request.url().path(QUrl::FullyEncoded);
    if (!path.startsWith(prefix))
        return {};
    const QString segment = path.mid(prefix.size());
    if (segment.isEmpty() || segment.contains(u'/'))
        return {};
    return percentDecoded(segment);
}
