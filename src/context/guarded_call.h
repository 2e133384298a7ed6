#pragma once

#include "services/call_owner.h"
#include "util/error.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

// What a call's answer is handed to: a function of the answer, or of nothing for a
// call that answers nothing.
template <typename T> struct AnswerHandler { using type = std::function<void(T)>; };
template <> struct AnswerHandler<void> { using type = std::function<void()>; };

// One call a screen makes for the user, and what the screen does around it. The
// user may leave a screen at any moment, so how a call ended is shown only while
// the screen that made it is still there. The end of a session is not shown at
// all: the window announces it once, whichever screen met it.
template <typename T> struct GuardedCall {
    // The screen, or the part of one, that the call is made for. A read the call
    // sends is given up when the owner goes (call_owner.h).
    QObject *owner = nullptr;
    // Shows whether the call is under way.
    std::function<void(bool)> setBusy;
    // None when there is nothing to ask, as when no one is signed in: the busy state
    // is then set and cleared all the same, which draws the owner as idle.
    std::function<QCoro::Task<T>()> call;
    // What the owner does with the answer; none when the call's own effect is all.
    typename AnswerHandler<T>::type onSuccess;
    std::function<void(const Error &)> onFailure;
};

// The call that `makeCall` builds around the signed-in user's token, or none when no
// one is signed in. The token is taken at once, so a call begun for one session
// never carries the next one's.
template <typename T, typename MakeCall>
std::function<QCoro::Task<T>()> callWithToken(const std::optional<QString> &token, MakeCall makeCall) {
    if (!token)
        return {};
    return [makeCall = std::move(makeCall), token = *token] { return makeCall(token); };
}

// Starts `call` on behalf of `owner`: the reads it sends are given up when the owner
// goes (call_owner.h), while an action it sends runs to its end.
template <typename T>
QCoro::Task<T> startOwnedBy(const QObject *owner, const std::function<QCoro::Task<T>()> &call) {
    const CallOwnerScope scope(owner);
    return call();
}

// Runs `steps` and completes once the outcome has been shown.
template <typename T> QCoro::Task<> runGuarded(GuardedCall<T> steps) {
    QPointer owner(steps.owner);
    steps.setBusy(true);
    if (steps.call) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await startOwnedBy(steps.owner, steps.call);
                if (owner && steps.onSuccess)
                    steps.onSuccess();
            } else {
                T answer = co_await startOwnedBy(steps.owner, steps.call);
                if (owner && steps.onSuccess)
                    steps.onSuccess(std::move(answer));
            }
        } catch (const SessionExpiredError &) {
        } catch (const Error &error) {
            if (owner)
                steps.onFailure(error);
        }
    }
    // Showing the outcome may have closed the owner, as a lead that cannot be
    // fetched leaves its screen.
    if (owner)
        steps.setBusy(false);
}
