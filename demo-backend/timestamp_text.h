#pragma once

#include <QDateTime>
#include <QString>

// Timestamps travel and are stored as ISO 8601 UTC text with milliseconds and "Z",
// e.g. 2025-03-05T14:30:00.000Z; text order is then time order.
QString isoUtc(const QDateTime &moment);
QString isoUtcNow();
