#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <type_traits>

// Reading records straight from the UTF-8 bytes of a JSON answer (with simdjson),
// without building a whole document of Qt's first, for the answers long enough
// for that to matter.
//
// It reads only what JsonRecordReader reads the same way, and never words a
// refusal: whatever JsonRecordReader would refuse, and the few inputs that
// Qt's parser reads otherwise or refuses where simdjson does not, it declines,
// and the caller reads the same answer again with JsonRecordReader, whose
// words the user sees. Those inputs: a number that underflows to zero (Qt's
// parser refuses it), a text or key that starts with a byte-order mark (Qt's
// parser drops the mark), and anything simdjson refuses that Qt's parser may
// read, such as a control character in a text or nesting deeper than 256 levels.

class SharedTexts;

// One object of the answer, read by key as JsonRecordReader reads its object:
// a missing key and null are alike, there is no conversion between JSON
// types, and of a key given twice the last value counts. Where JsonRecordReader
// would fail, the whole reading is declined instead.
class JsonBytesRecord {
public:
    // The object's fields, found by key; made while reading.
    class Fields;
    explicit JsonBytesRecord(const Fields &fields) : m_fields(fields) {}

    QString requiredText(QStringView key) const;
    std::optional<QString> optionalText(QStringView key) const;
    // The same, the text held once in `shared` however many records hold it.
    QString requiredText(QStringView key, SharedTexts &shared) const;
    std::optional<QString> optionalText(QStringView key, SharedTexts &shared) const;
    // The text under `key`, or under `fallbackKey` when `key` is missing or null.
    QString requiredText(QStringView key, QStringView fallbackKey) const;
    std::optional<QString> optionalText(QStringView key, QStringView fallbackKey) const;
    std::optional<bool> optionalBool(QStringView key) const;
    // An ISO 8601 text as parseIsoTimestamp reads it.
    QDateTime requiredTimestamp(QStringView key) const;
    std::optional<QDateTime> optionalTimestamp(QStringView key) const;
    // True when the key holds a value other than null.
    bool has(QStringView key) const;

private:
    const Fields &m_fields;
};

// Reads every element of the array under `arrayKey` in the JSON object that
// `utf8` holds: first `reserve` with their number, then `read` with each, in
// order. False when the reading was declined, even after some elements were read.
bool forEachJsonBytesRecord(const QByteArray &utf8, QStringView arrayKey,
                            const std::function<void(qsizetype)> &reserve,
                            const std::function<void(const JsonBytesRecord &)> &read);

// The elements of the array under `arrayKey`, each read by `read`; nothing when declined.
template <typename Read>
auto recordsFromJsonBytes(const QByteArray &utf8, QStringView arrayKey, Read read)
    -> std::optional<QList<std::invoke_result_t<Read, const JsonBytesRecord &>>> {
    QList<std::invoke_result_t<Read, const JsonBytesRecord &>> records;
    if (!forEachJsonBytesRecord(
            utf8, arrayKey, [&records](qsizetype count) { records.reserve(count); },
            [&records, &read](const JsonBytesRecord &record) { records.append(read(record)); }))
        return std::nullopt;
    return records;
}
