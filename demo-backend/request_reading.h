#pragma once

#include <QHttpServerRequest>
#include <QJsonObject>
#include <QString>

// Readers of what a request carries. Each throws ApiError 400 with a message that names
// the offending key, so a handler lists its inputs and nothing else.

QJsonObject jsonBody(const QHttpServerRequest &request);

// A JSON string that is not empty after trimming. Returned as sent (reasons keep their blanks).
QString requiredText(const QJsonObject &body, const QString &key);

// Absent or null gives an empty text; anything else must be a non-empty JSON string.
QString optionalText(const QJsonObject &body, const QString &key);

// A local date-time as the program writes it (2025-03-07T14:30:00.000, no zone).
QString requiredDateTime(const QJsonObject &body, const QString &key);

// One query parameter decoded as a URI query component ("+" is a blank); empty when absent.
QString queryValue(const QHttpServerRequest &request, const QString &key);

// The last path segment after prefix, percent-decoded. Ids may hold "/", "?" or blanks, so the
// segment is cut from the encoded path before decoding. Empty when the rest is not one segment.
QString lastPathSegment(const QHttpServerRequest &request, const QString &prefix);
