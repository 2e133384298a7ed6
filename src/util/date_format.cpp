#include "util/date_format.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

icu::UnicodeString toIcu(QStringView text) {
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text) {
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// One pattern's formatter with a calendar in GMT that takes each value's fields
// as they are, so formatting in GMT shows exactly those fields.
class PatternFormatter {
public:
    explicit PatternFormatter(QStringView pattern) : m_pattern(pattern.toString()) {
        UErrorCode status = U_ZERO_ERROR;
        // "en_US" answers with a fallback warning, which is not a failure.
        m_format = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale("en_US"), status);
        m_calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                              icu::Locale("en_US"), status);
        // Proleptic Gregorian throughout, as QDate counts, so old dates keep their fields too.
        m_calendar->setGregorianChange(U_DATE_MIN, status);
        if (U_FAILURE(status))
            throwUnusable(status);
        m_format->setTimeZone(*icu::TimeZone::getGMT());
    }

    const QString &pattern() const { return m_pattern; }

    QString format(const QDateTime &value) {
        const QDate date = value.date();
        const QTime time = value.time();
        m_calendar->clear();
        m_calendar->set(date.year(), date.month() - 1, date.day(), time.hour(), time.minute(), time.second());
        m_calendar->set(UCAL_MILLISECOND, time.msec());
        icu::UnicodeString text;
        UErrorCode status = U_ZERO_ERROR;
        // ICU checks the pattern's letters only now, as it meets them.
        m_format->format(*m_calendar, text, nullptr, status);
        if (U_FAILURE(status))
            throwUnusable(status);
        return fromIcu(text);
    }

private:
    [[noreturn]] void throwUnusable(UErrorCode status) const {
        throw std::invalid_argument("Unusable date pattern \"" + m_pattern.toStdString() +
                                    "\": " + u_errorName(status));
    }

    QString m_pattern;
    std::unique_ptr<icu::SimpleDateFormat> m_format;
    std::unique_ptr<icu::GregorianCalendar> m_calendar;
};

// ICU formatters are not safe to share between threads; the program uses a
// handful of patterns, so a short list searched in order is enough.
PatternFormatter &formatterFor(QStringView pattern) {
    thread_local std::vector<std::unique_ptr<PatternFormatter>> formatters;
    for (const auto &formatter : formatters) {
        if (formatter->pattern() == pattern)
            return *formatter;
    }
    return *formatters.emplace_back(std::make_unique<PatternFormatter>(pattern));
}

} // namespace

QString formatDate(const QDateTime &value, QStringView pattern) {
    if (!value.date().isValid() || !value.time().isValid())
        return QString();
    return formatterFor(pattern).format(value);
}
