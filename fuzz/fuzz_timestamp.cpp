// Timestamps as the backend writes them, in a zone whose clock skips and
// repeats an hour. What the program reads must be a valid moment, show as a
// date, and come back with the same wall-clock fields when the program writes
// it for the backend and reads that text again.
#include "answer_input.h"
#include "finding.h"
#include "util/date_format.h"
#include "util/timestamp.h"

#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Central European time as a rule rather than a zone file, so no time zone
    // data need be installed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto timestamp = parseIsoTimestamp(QString::fromUtf8(inputBytes(data, size)));
    if (!timestamp)
        return 0;
    require(timestamp->isValid(), "a timestamp read is a valid moment");
    formatDate(*timestamp, DatePattern::dateTime);

    const QDateTime wallClock = timestamp->toLocalTime();
    // The text the program writes has four digits for the year.
    if (wallClock.date().year() < 1 || wallClock.date().year() > 9999)
        return 0;
    const auto again = parseIsoTimestamp(formatLocalIsoDateTime(*timestamp));
    require(again && again->date() == wallClock.date() && again->time() == wallClock.time(),
            "a timestamp written for the backend reads back with the same wall-clock time");
    return 0;
}
