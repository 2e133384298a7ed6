#pragma once

#include <QCoreApplication>
#include <QCoroTask>
#include <QDeadlineTimer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace detail {
// Spins the event loop until `done` is set or `timeoutMs` runs out; throws on time-out.
inline void spinUntil(const bool &done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw std::runtime_error("the awaited task did not finish in time");
}
} // namespace detail

// Runs a task to its end in a test and returns its value or rethrows its error.
// QCoro::waitFor hangs for ever when the task throws; this wrapper catches inside
// the coroutine and rethrows outside.
template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 20000) {
    using Slot = std::conditional_t<std::is_void_v<T>, bool, std::optional<T>>;
    Slot result{};
    std::exception_ptr error;
    bool done = false;
    auto run = [](QCoro::Task<T> inner, Slot &slot, std::exception_ptr &err,
                  bool &finished) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(inner);
            else
                slot = co_await std::move(inner);
        } catch (...) {
            err = std::current_exception();
        }
        finished = true;
    };
    run(std::move(task), result, error, done);
    detail::spinUntil(done, timeoutMs);
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}
