#include "widgets/dialog_result.h"

QVariant DialogResult::value(QStringView key) const {
    for (const Entry &entry : m_entries)
        if (entry.first == key)
            return entry.second;
    return {};
}
