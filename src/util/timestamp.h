#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Reads an ISO 8601 timestamp as the backend writes it: a date ("2025-03-05"),
// optionally followed by "T" or a blank and a time of day ("14:30",
// "14:30:00", "14:30:00.123456"), optionally followed by a zone designator
// ("Z", "+05:30", "-0800", "+05").
//
// With a zone designator the result is that instant in UTC (Qt::UTC), so its
// calendar fields are the UTC ones; without one it is a local date-time
// (Qt::LocalTime) with the fields as written. A local time that the machine's
// clock skips (a daylight-saving gap) moves forward by the length of the gap.
// Fractions finer than a millisecond are cut off.
//
// Any other text, or a date or time that does not exist (2025-02-30, 25:00),
// gives nothing.
std::optional<QDateTime> parseIsoTimestamp(QStringView text);

// A date-time as local wall-clock text without zone, "2025-03-07T14:30:00.000",
// the form lead actions send. A local date-time writes its own fields, even a
// wall time the clock skips (the user picked it); one in another zone is first
// converted to local time.
QString formatLocalIsoDateTime(const QDateTime &dateTime);
