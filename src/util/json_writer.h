#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes one JSON object with its keys in the order they are added.
// QJsonObject sorts its keys; request bodies and the stored user record need
// the order their formats give.
class JsonObjectWriter {
public:
    JsonObjectWriter &add(QStringView key, QStringView text);
    JsonObjectWriter &addBool(QStringView key, bool value);
    JsonObjectWriter &addObject(QStringView key, const JsonObjectWriter &object);
    JsonObjectWriter &addTextOrNull(QStringView key, const std::optional<QString> &text);
    JsonObjectWriter &addNull(QStringView key);

    // The compact UTF-8 text of the object.
    QByteArray bytes() const;

private:
    JsonObjectWriter &addRaw(QStringView key, const QByteArray &valueText);

    QByteArray m_members;
};

// A JSON string literal, quoted and escaped by the JSON rules.
QByteArray jsonStringLiteral(QStringView text);
