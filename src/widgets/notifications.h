#pragma once

#include "style/theme.h"
#include "util/error.h"
#include "widgets/notifier.h"

// The notifications that report how an operation the user started ended. Both float
// above the content.

// `error` as the user reads it, on red.
inline Notification failureNotification(const Error &error) {
    return {userFacingText(error), QColor::fromRgba(theme::failure), 4000, true};
}

// `text` on green, for `durationMs`.
inline Notification successNotification(const QString &text, int durationMs = 4000) {
    return {text, QColor::fromRgba(theme::success), durationMs, true};
}
