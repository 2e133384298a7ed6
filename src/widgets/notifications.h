#pragma once

#include "style/theme.h"
#include "util/error.h"
#include "widgets/notifier.h"

// The notifications that report how an operation the user started ended.

// Where a failure's notice sits: floating above the content, or along the bottom
// edge of the window.
enum class NoticePlacement { Floating, Edge };

// The notice for a failure: `error` as the user reads it, on red, for four seconds.
// Every kind of error looks alike here, a refusal by the backend as much as a
// trouble of the program's own: either way the operation did not end as asked. A
// screen for which a failure is only a caution recolours the notice, keeping its text.
inline Notification noticeFor(const Error &error, NoticePlacement placement = NoticePlacement::Floating) {
    return {userFacingText(error), QColor::fromRgba(theme::failure), 4000,
            placement == NoticePlacement::Floating};
}

// `text` on green, for `durationMs`, floating.
inline Notification successNotification(const QString &text, int durationMs = 4000) {
    return {text, QColor::fromRgba(theme::success), durationMs, true};
}
