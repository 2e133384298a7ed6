#include "util/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>

QByteArray jsonStringLiteral(QStringView text) {
    // Qt's own serialiser does the escaping; strip the array brackets around it.
    QByteArray array = QJsonDocument(QJsonArray{text.toString()}).toJson(QJsonDocument::Compact);
    // It writes U+FEFF as it is, and Qt's parser drops it from the start of a
    // string: escaped, it reads back. In UTF-8 these three bytes are always
    // that character.
    array.replace("\xEF\xBB\xBF", "\\ufeff");
    return array.mid(1, array.size() - 2);
}

JsonObjectWriter &JsonObjectWriter::addRaw(QStringView key, const QByteArray &valueText) {
    if (!m_members.isEmpty())
        m_members += ',';
    m_members += jsonStringLiteral(key) + ':' + valueText;
    return *this;
}

JsonObjectWriter &JsonObjectWriter::add(QStringView key, QStringView text) {
    return addRaw(key, jsonStringLiteral(text));
}

JsonObjectWriter &JsonObjectWriter::addBool(QStringView key, bool value) {
    return addRaw(key, value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
}

JsonObjectWriter &JsonObjectWriter::addObject(QStringView key, const JsonObjectWriter &object) {
    return addRaw(key, object.bytes());
}

JsonObjectWriter &JsonObjectWriter::addTextOrNull(QStringView key, const std::optional<QString> &text) {
    return text ? add(key, QStringView(*text)) : addNull(key);
}

JsonObjectWriter &JsonObjectWriter::addNull(QStringView key) {
    return addRaw(key, QByteArrayLiteral("null"));
}

QByteArray JsonObjectWriter::bytes() const {
    return '{' + m_members + '}';
}
