#include "timestamp_text.h"

QString isoUtc(const QDateTime &moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QString isoUtcNow() {
    return isoUtc(QDateTime::currentDateTimeUtc());
}
