/*
 * Reads fields of one parsed JSON object by key and throws JsonTypeError at the first value that
 * does not fit. Required readers test the raw value, while optional readers first go through
 * `present`, which turns a missing key and null into an empty result. Type mismatches pass through
 * `failType` and `failValue` to `fail`, where the exception is thrown. Nothing is changed by
 * reading, so keys may be read in any order.
 */
#include "util/json_reader.h"

#include "util/error.h"
#include "util/json_writer.h"
#include "util/timestamp.h"

namespace {

QString quoted(QStringView text) {
    return QString::fromUtf8(jsonStringLiteral(text));
}

} // namespace

QString describeJsonType(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return JsonRecordReader::tr("a boolean");
    case QJsonValue::Double:
        return JsonRecordReader::tr("a number");
    case QJsonValue::String:
        return JsonRecordReader::tr("a text");
    case QJsonValue::Array:
        return JsonRecordReader::tr("an array");
    case QJsonValue::Object:
        return JsonRecordReader::tr("an object");
    case QJsonValue::Undefined:
        break;
    }
    // Reached for Undefined, which is what QJsonObject::value returns for an absent key.
    return JsonRecordReader::tr("missing");
}

JsonRecordReader::JsonRecordReader(const QJsonObject &object, QString recordName)
    : m_object(object), m_recordName(std::move(recordName)) {}

// Both parts go into one `arg` call, so a "%1" inside `problem`, which may quote the answer's own
// data, is not taken for a placeholder.
void JsonRecordReader::fail(const QString &problem) const {
    throw JsonTypeError(tr("Unreadable %1: %2").arg(m_recordName, problem));
}

void JsonRecordReader::failValue(QStringView key, QStringView expected, QStringView found) const {
    fail(tr("%1 should be %2 but is %3").arg(quoted(key), expected, found));
}

// Looks the value up again to describe it: a number 5 under "name" where a text is required gives
// `"name" should be a text but is a number`.
void JsonRecordReader::failType(QStringView key, QStringView expected) const {
    failValue(key, expected, describeJsonType(m_object.value(key)));
}

std::optional<QJsonValue> JsonRecordReader::present(QStringView key) const {
    QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

bool JsonRecordReader::has(QStringView key) const {
    return present(key).has_value();
}

QString JsonRecordReader::requiredText(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    // Without this test `toString` would turn a number or null into an empty string and hide the
    // error.
    if (!value.isString())
        failType(key, u"a text");
    return value.toString();
}

std::optional<QString> JsonRecordReader::optionalText(QStringView key) const {
    const auto value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        failType(key, u"a text or null");
    return value->toString();
}

QString JsonRecordReader::requiredText(QStringView key, QStringView fallbackKey) const {
    if (auto text = optionalText(key, fallbackKey))
        return *std::move(text);
    // Reached only when both keys are missing or null; a wrong type has already thrown inside
    // `optionalText`.
    fail(tr("neither %1 nor %2 holds a text").arg(quoted(key), quoted(fallbackKey)));
}

std::optional<QString> JsonRecordReader::optionalText(QStringView key, QStringView fallbackKey) const {
    // `has` looks only for a value, not its type: an empty text under `key` is returned as it is,
    // and a number there throws even if `fallbackKey` holds a text.
    return has(key) ? optionalText(key) : optionalText(fallbackKey);
}

bool JsonRecordReader::requiredBool(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isBool())
        failType(key, u"true or false");
    return value.toBool();
}

std::optional<bool> JsonRecordReader::optionalBool(QStringView key) const {
    const auto value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isBool())
        failType(key, u"true, false or null");
    return value->toBool();
}

std::optional<QJsonObject> JsonRecordReader::optionalObject(QStringView key) const {
    const auto value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isObject())
        failType(key, u"an object or null");
    return value->toObject();
}

QJsonObject JsonRecordReader::requiredObject(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isObject())
        failType(key, u"an object");
    return value.toObject();
}

QJsonArray JsonRecordReader::requiredArray(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isArray())
        failType(key, u"an array");
    return value.toArray();
}

QJsonObject JsonRecordReader::elementObject(const QJsonArray &array, QStringView key, qsizetype index) const {
    const QJsonValue value = array.at(index);
    // `index` counts from 0, also in the message: a bad second element is reported as element 1.
    if (!value.isObject())
        fail(tr("element %1 of %2 should be an object but is %3")
                 .arg(index)
                 .arg(quoted(key), describeJsonType(value)));
    return value.toObject();
}

QDateTime JsonRecordReader::timestampFrom(QStringView key, const QString &text) const {
    const auto timestamp = parseIsoTimestamp(text);
    if (!timestamp)
        failValue(key, u"an ISO 8601 date or date-time", quoted(text));
    return *timestamp;
}

QDateTime JsonRecordReader::requiredTimestamp(QStringView key) const {
    return timestampFrom(key, requiredText(key));
}

std::optional<QDateTime> JsonRecordReader::optionalTimestamp(QStringView key) const {
    // Only a missing key or null gives nothing; a text that does not parse, even an optional one,
    // throws.
    const auto text = optionalText(key);
    if (!text)
        return std::nullopt;
    return timestampFrom(key, *text);
}
