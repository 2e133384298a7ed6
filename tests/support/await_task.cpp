#include "support/await_task.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <stdexcept>

void detail::spinUntil(const bool &done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw std::runtime_error("the awaited task did not finish in time");
}
