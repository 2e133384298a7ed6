#include "util/timestamp.h"

namespace {

// Walks through the text one field at a time; every read either consumes
// exactly what it asked for or reports that it is not there.
class Cursor {
public:
    explicit Cursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_position == m_text.size(); }

    bool skip(char16_t c) {
        if (atEnd() || m_text.at(m_position) != c)
            return false;
        ++m_position;
        return true;
    }

    // Exactly `count` ASCII digits as a number. Other scripts' digits are not accepted.
    std::optional<int> number(int count) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!nextIsDigit())
                return std::nullopt;
            value = value * 10 + digitAt(m_position++);
        }
        return value;
    }

    // One or more digits after a decimal point, as milliseconds; finer digits are dropped.
    std::optional<int> milliseconds() {
        if (!nextIsDigit())
            return std::nullopt;
        int value = 0;
        int place = 0;
        for (; nextIsDigit(); ++place, ++m_position) {
            if (place < 3)
                value = value * 10 + digitAt(m_position);
        }
        for (; place < 3; ++place)
            value *= 10;
        return value;
    }

private:
    bool nextIsDigit() const {
        return !atEnd() && m_text.at(m_position) >= u'0' && m_text.at(m_position) <= u'9';
    }
    int digitAt(qsizetype position) const { return m_text.at(position).unicode() - u'0'; }

    QStringView m_text;
    qsizetype m_position = 0;
};

std::optional<QDate> readDate(Cursor &cursor) {
    const auto year = cursor.number(4);
    if (!year || !cursor.skip(u'-'))
        return std::nullopt;
    const auto month = cursor.number(2);
    if (!month || !cursor.skip(u'-'))
        return std::nullopt;
    const auto day = cursor.number(2);
    if (!day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QTime> readTime(Cursor &cursor) {
    const auto hour = cursor.number(2);
    if (!hour || !cursor.skip(u':'))
        return std::nullopt;
    const auto minute = cursor.number(2);
    if (!minute)
        return std::nullopt;
    std::optional<int> second = 0;
    std::optional<int> millisecond = 0;
    if (cursor.skip(u':')) {
        second = cursor.number(2);
        if (second && cursor.skip(u'.'))
            millisecond = cursor.milliseconds();
    }
    if (!second || !millisecond)
        return std::nullopt;
    const QTime time(*hour, *minute, *second, *millisecond);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// The offset from UTC in seconds: "Z", or a sign with hours and optional minutes.
std::optional<int> readZoneOffset(Cursor &cursor) {
    if (cursor.skip(u'Z'))
        return 0;
    const int sign = cursor.skip(u'+') ? 1 : cursor.skip(u'-') ? -1 : 0;
    if (sign == 0)
        return std::nullopt;
    const auto hours = cursor.number(2);
    if (!hours || *hours > 23)
        return std::nullopt;
    std::optional<int> minutes = 0;
    if (cursor.skip(u':') || !cursor.atEnd())
        minutes = cursor.number(2);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    return sign * (*hours * 3600 + *minutes * 60);
}

QDateTime localDateTime(QDate date, QTime time) {
    const QDateTime local(date, time, Qt::LocalTime);
    if (local.isValid())
        return local;
    // The clock skips this wall time; read it with the offset in force the day before,
    // which lands as far past the gap as the text lies inside it.
    const int offsetBefore = QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetBefore).toLocalTime();
}

} // namespace

std::optional<QDateTime> parseIsoTimestamp(QStringView text) {
    Cursor cursor(text);
    const auto date = readDate(cursor);
    if (!date)
        return std::nullopt;
    if (cursor.atEnd())
        return localDateTime(*date, QTime(0, 0));
    if (!cursor.skip(u'T') && !cursor.skip(u' '))
        return std::nullopt;
    const auto time = readTime(cursor);
    if (!time)
        return std::nullopt;
    if (cursor.atEnd())
        return localDateTime(*date, *time);
    const auto offset = readZoneOffset(cursor);
    if (!offset || !cursor.atEnd())
        return std::nullopt;
    return QDateTime(*date, *time, Qt::UTC).addSecs(-*offset);
}

QString formatLocalIsoDateTime(const QDateTime &dateTime) {
    const QDateTime wallClock = dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
    const QDate date = wallClock.date();
    const QTime time = wallClock.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec());
}
