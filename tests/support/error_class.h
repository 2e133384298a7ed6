#pragma once

#include "util/error.h"

#include <optional>

// The name of an error's class, so that tables of expected failures can hold it.
QString errorClassName(const Error &error);

// What a call that should fail threw: its error's class name and text form.
struct Failure {
    QString errorClass;
    QString text;
};

// The Error that `call` throws, or nothing when it succeeds. Anything that is
// not an Error goes on to the test, which then fails.
template <typename Call> std::optional<Failure> failureOf(Call call) {
    try {
        call();
    } catch (const Error &error) {
        return Failure{errorClassName(error), error.text()};
    }
    return std::nullopt;
}
