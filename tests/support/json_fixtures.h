#pragma once

#include "util/error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtGlobal>

#include <optional>

// The object written as JSON text in a test; a typo in the fixture stops the test run.
inline QJsonObject jsonObject(const QByteArray &text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (!document.isObject())
        qFatal("Fixture is not a JSON object (%s): %s", qPrintable(error.errorString()), text.constData());
    return document.object();
}

// `object` with `key` set to `value`; an undefined value removes the key.
inline QJsonObject withKey(QJsonObject object, const QString &key, const QJsonValue &value) {
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

// The text of the JsonTypeError that `read` throws, or nothing when it reads well.
// Any other exception goes on to the test, which then fails.
template <typename Read> std::optional<QString> readingFailure(Read read) {
    try {
        read();
    } catch (const JsonTypeError &error) {
        return error.text();
    }
    return std::nullopt;
}
