#include "util/json_reader.h"

#include "util/error.h"

QString describeJsonType(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

JsonRecordReader::JsonRecordReader(const QJsonObject &object, QString recordName)
    : m_object(object), m_recordName(std::move(recordName)) {}

void JsonRecordReader::fail(QStringView key, QStringView expected) const {
    throw JsonTypeError(QStringLiteral("Unreadable %1: \"%2\" should be %3 but is %4")
                            .arg(m_recordName, key, expected, describeJsonType(m_object.value(key))));
}

bool JsonRecordReader::has(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    return !value.isUndefined() && !value.isNull();
}

QString JsonRecordReader::requiredText(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isString())
        fail(key, u"a text");
    return value.toString();
}

std::optional<QString> JsonRecordReader::optionalText(QStringView key) const {
    if (!has(key))
        return std::nullopt;
    const QJsonValue value = m_object.value(key);
    if (!value.isString())
        fail(key, u"a text or null");
    return value.toString();
}

bool JsonRecordReader::requiredBool(QStringView key) const {
    const QJsonValue value = m_object.value(key);
    if (!value.isBool())
        fail(key, u"true or false");
    return value.toBool();
}

std::optional<bool> JsonRecordReader::optionalBool(QStringView key) const {
    if (!has(key))
        return std::nullopt;
    const QJsonValue value = m_object.value(key);
    if (!value.isBool())
        fail(key, u"true, false or null");
    return value.toBool();
}

std::optional<QJsonObject> JsonRecordReader::optionalObject(QStringView key) const {
    if (!has(key))
        return std::nullopt;
    const QJsonValue value = m_object.value(key);
    if (!value.isObject())
        fail(key, u"an object or null");
    return value.toObject();
}
