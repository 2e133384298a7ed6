#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// What a lead-action dialog hands back when it is submitted: its entries under
// text keys, in the order the dialog defines them. Texts are QString, date-times
// local QDateTime, and "no value" a null QVariant. A dialog closed any other way
// hands back no result at all, never an empty one.
class DialogResult {
public:
    using Entry = std::pair<QString, QVariant>;

    DialogResult(std::initializer_list<Entry> entries) : m_entries(entries) {}

    const QList<Entry> &entries() const { return m_entries; }
    // The value under `key`; a null QVariant where the key is missing.
    QVariant value(QStringView key) const {
        for (const Entry &entry : m_entries)
            if (entry.first == key)
                return entry.second;
        return {};
    }
    QString text(QStringView key) const { return value(key).toString(); }
    QDateTime dateTime(QStringView key) const { return value(key).toDateTime(); }

private:
    QList<Entry> m_entries;
};
