#pragma once

#include "leads/dialog_result.h"

#include <QByteArray>

// A result as "key=value; ...", with "(none)" for no value and date-times as local
// ISO text marked "local" or "not local", for QCOMPARE to show and compare.
inline QString describe(const DialogResult &result) {
    QStringList parts;
    for (const auto &[key, value] : result.entries()) {
        QString shown;
        if (value.isNull())
            shown = QStringLiteral("(none)");
        else if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime dateTime = value.toDateTime();
            shown = dateTime.toString(Qt::ISODateWithMs) + (dateTime.timeSpec() == Qt::LocalTime
                                                                ? QStringLiteral(" local")
                                                                : QStringLiteral(" not local"));
        } else
            shown = value.toString();
        parts.append(key + u'=' + shown);
    }
    return parts.join(QStringLiteral("; "));
}

inline QString describe(const std::optional<DialogResult> &result) {
    return result ? describe(*result) : QStringLiteral("no result");
}
