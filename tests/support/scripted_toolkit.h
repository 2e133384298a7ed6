#pragma once

#include "leads/form_toolkit.h"

#include <QList>
#include <QQueue>

// A form toolkit for tests: a pinned clock, pickers that answer from queues (an
// empty optional dismisses) and remember how they were opened, and the
// notifications kept in order.
class ScriptedToolkit : public FormToolkit {
public:
    struct DateRequest {
        QDate initial;
        QDate first;
        QDate last;
        bool operator==(const DateRequest &) const = default;
    };

    explicit ScriptedToolkit(QDateTime now) : m_now(std::move(now)) {}

    QDateTime now() const override { return m_now; }
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override {
        dateRequests.append({initial, first, last});
        co_return dates.isEmpty() ? std::nullopt : dates.dequeue();
    }
    QCoro::Task<std::optional<QTime>> pickTime(QTime initial) override {
        timeRequests.append(initial);
        co_return times.isEmpty() ? std::nullopt : times.dequeue();
    }
    void notify(const Notification &notification) override { shown.append(notification); }

    QQueue<std::optional<QDate>> dates;
    QQueue<std::optional<QTime>> times;
    QList<DateRequest> dateRequests;
    QList<QTime> timeRequests;
    QList<Notification> shown;

private:
    QDateTime m_now;
};
