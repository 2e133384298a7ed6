#include "leads/form_toolkit.h"

namespace form_steps {

namespace {

QCoro::Task<std::optional<QDate>> pickDayAhead(FormToolkit &toolkit, qint64 secondsAhead) {
    const QDateTime now = toolkit.now();
    return toolkit.pickDate(now.addSecs(secondsAhead).date(), now.date(), now.addSecs(oneYear).date());
}

} // namespace

QCoro::Task<std::optional<QDateTime>> pickDayAndTime(FormToolkit &toolkit, qint64 secondsAhead) {
    const std::optional<QDate> day = co_await pickDayAhead(toolkit, secondsAhead);
    if (!day)
        co_return std::nullopt;
    const std::optional<QTime> time = co_await toolkit.pickTime(QTime(10, 0));
    if (!time)
        co_return std::nullopt;
    co_return QDateTime(*day, QTime(time->hour(), time->minute()), Qt::LocalTime);
}

QCoro::Task<std::optional<QDateTime>> pickDay(FormToolkit &toolkit, qint64 secondsAhead) {
    const std::optional<QDate> day = co_await pickDayAhead(toolkit, secondsAhead);
    if (!day)
        co_return std::nullopt;
    co_return QDateTime(*day, QTime(0, 0), Qt::LocalTime);
}

} // namespace form_steps
