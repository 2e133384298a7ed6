#include "widgets/dialog_result.h"

QStringList DialogResult::keys() const {
    QStringList keys;
    for (const Entry &entry : m_entries)
        keys.append(entry.first);
    return keys;
}

QVariant DialogResult::value(QStringView key) const {
    for (const Entry &entry : m_entries)
        if (entry.first == key)
            return entry.second;
    return {};
}
