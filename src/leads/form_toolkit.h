#pragma once

#include "widgets/notifier.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

// What the lead-action forms ask of the dialog they are shown in: the clock, the
// date and time pickers, and notifications. The dialogs hand them the real ones;
// tests hand them scripted ones, so a form's steps run without any widget.
class FormToolkit {
public:
    virtual ~FormToolkit() = default;

    virtual QDateTime now() const = 0;
    // The day picked from `first` to `last`, opening on `initial`; nothing when dismissed.
    virtual QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) = 0;
    // The hour and minute picked, opening at `initial`; nothing when dismissed.
    virtual QCoro::Task<std::optional<QTime>> pickTime(QTime initial) = 0;
    virtual void notify(const Notification &notification) = 0;
};

// The steps of a date row. The day is offered from today to a year ahead and the
// picker opens `secondsAhead` from now; only calendar dates count.
namespace form_steps {

inline constexpr qint64 oneDay = 86'400;
inline constexpr qint64 thirtyDays = 2'592'000;
inline constexpr qint64 oneYear = 31'536'000;

// A day, then a time of day from 10:00, as one local date-time with zero seconds.
// Nothing when either picker is dismissed.
QCoro::Task<std::optional<QDateTime>> pickDayAndTime(FormToolkit &toolkit, qint64 secondsAhead);
// A day, at local midnight. Nothing when the picker is dismissed.
QCoro::Task<std::optional<QDateTime>> pickDay(FormToolkit &toolkit, qint64 secondsAhead);

} // namespace form_steps
