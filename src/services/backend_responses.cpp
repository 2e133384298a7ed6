#include "services/backend_responses.h"

#include "util/error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The backend's reason as a text; a reason that is not a text is kept as its
// JSON form rather than lost. It is kept whole: the session's end is read from it,
// and only what is shown of it is cut short.
QString messageText(const QJsonValue &error) {
    if (error.isString())
        return error.toString();
    const QByteArray array = QJsonDocument(QJsonArray{error}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The body in UTF-8 by its charset. Bytes invalid in it fail as the answer with
// this status, which the decoder itself does not know.
QByteArray textOf(const HttpResponse &response) {
    try {
        return response.text().toUtf8();
    } catch (const JsonDecodeError &error) {
        throw JsonDecodeError(error.message(), response.status);
    }
}

} // namespace

void throwIfUnauthorized(const HttpResponse &response) {
    if (response.status == 401)
        throw ServiceError(QStringLiteral("UNAUTHORIZED"), ServiceError::Session::Refused, response.status);
}

ServiceError::Session sessionNamedBy(const QString &backendWords) {
    for (const QLatin1String marker :
         {QLatin1String("UNAUTHORIZED"), QLatin1String("Invalid token"), QLatin1String("Token expired")})
        if (backendWords.contains(marker))
            return ServiceError::Session::Refused;
    return ServiceError::Session::Kept;
}

void throwUnlessOk(const HttpResponse &response, const QString &fallbackMessage) {
    if (response.status != 200)
        throwServiceError(response, fallbackMessage);
}

void throwServiceError(const HttpResponse &response, const QString &fallbackMessage) {
    const QJsonValue error = jsonObjectFrom(response).value(QLatin1String("error"));
    if (error.isUndefined() || error.isNull())
        throw ServiceError(fallbackMessage, ServiceError::Session::Kept, response.status);
    const QString message = messageText(error);
    throw ServiceError(message, sessionNamedBy(message), response.status);
}

QJsonValue jsonValueFrom(const HttpResponse &response) {
    // QJsonDocument reads only an object or an array at the top. Inside an array
    // of our own a bare text, number or null reads as what it is.
    const QByteArray wrapped = '[' + textOf(response) + ']';
    QJsonParseError error{};
    const QJsonArray values = QJsonDocument::fromJson(wrapped, &error).array();
    if (error.error != QJsonParseError::NoError)
        throw JsonDecodeError(
            QCoreApplication::translate("BackendAnswer", "The backend's answer is not JSON: %1 at offset %2")
                .arg(error.errorString())
                .arg(qMax(0, error.offset - 1)),
            response.status);
    if (values.size() != 1)
        throw JsonDecodeError(
            values.isEmpty()
                ? QCoreApplication::translate("BackendAnswer", "The backend's answer is empty, not JSON")
                : QCoreApplication::translate("BackendAnswer", "The backend's answer is not one JSON value"),
            response.status);
    return values.first();
}

QJsonObject jsonObjectFrom(const HttpResponse &response) {
    const QJsonValue value = jsonValueFrom(response);
    if (!value.isObject())
        throw JsonTypeError(
            QCoreApplication::translate(
                "BackendAnswer", "Unreadable answer from the backend: it should be a JSON object but is %1")
                .arg(describeJsonType(value)),
            response.status);
    return value.toObject();
}

JsonRecordReader answerReader(const HttpResponse &response) {
    return JsonRecordReader(jsonObjectFrom(response),
                            QCoreApplication::translate("BackendAnswer", "answer from the backend"));
}
