#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

class SharedTexts;

// Strict reading of one JSON object for a record: no defaults but the caller's,
// no conversion between JSON types. A missing key and null are alike. Every
// failure is a JsonTypeError whose text names the record, the key and what
// was found there.
class JsonRecordReader {
    Q_DECLARE_TR_FUNCTIONS(JsonRecordReader)

public:
    JsonRecordReader(const QJsonObject &object, QString recordName);

    QString requiredText(QStringView key) const;
    std::optional<QString> optionalText(QStringView key) const;
    // The same, the text held once in `shared` however many records hold it.
    QString requiredText(QStringView key, SharedTexts &shared) const;
    std::optional<QString> optionalText(QStringView key, SharedTexts &shared) const;
    // The text under `key`, or under `fallbackKey` when `key` is missing or null.
    // A wrong type under `key` fails; it does not fall back.
    QString requiredText(QStringView key, QStringView fallbackKey) const;
    std::optional<QString> optionalText(QStringView key, QStringView fallbackKey) const;
    bool requiredBool(QStringView key) const;
    std::optional<bool> optionalBool(QStringView key) const;
    // Absent for a missing key or null; otherwise the value must be an object.
    std::optional<QJsonObject> optionalObject(QStringView key) const;
    QJsonObject requiredObject(QStringView key) const;
    // Every element of the array under `key`, each an object read by `read`, in
    // order. One element that is not an object, or that `read` refuses, fails
    // the whole list.
    template <typename Read> auto requiredRecords(QStringView key, Read read) const {
        const QJsonArray array = requiredArray(key);
        QList<std::invoke_result_t<Read, const QJsonObject &>> records;
        records.reserve(array.size());
        for (qsizetype index = 0; index < array.size(); ++index)
            records.append(read(elementObject(array, key, index)));
        return records;
    }
    // An ISO 8601 text as parseIsoTimestamp reads it.
    QDateTime requiredTimestamp(QStringView key) const;
    std::optional<QDateTime> optionalTimestamp(QStringView key) const;
    // True when the key holds a value other than null.
    bool has(QStringView key) const;

private:
    // The value under `key`, or nothing for a missing key or null.
    std::optional<QJsonValue> present(QStringView key) const;
    QJsonArray requiredArray(QStringView key) const;
    QJsonObject elementObject(const QJsonArray &array, QStringView key, qsizetype index) const;
    [[noreturn]] void fail(const QString &problem) const;
    [[noreturn]] void failValue(QStringView key, QStringView expected, QStringView found) const;
    [[noreturn]] void failType(QStringView key, QStringView expected) const;
    QDateTime timestampFrom(QStringView key, const QString &text) const;

    QJsonObject m_object;
    QString m_recordName;
};

// A short description of a JSON value's type for error texts: "null", "a number", ...
QString describeJsonType(const QJsonValue &value);
