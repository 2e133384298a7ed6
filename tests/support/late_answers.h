#pragma once

// Answers that reach a screen only after it has gone: the backend keeps each one
// back until the test releases it, by which time the test has destroyed the screen.

#include "support/await_task.h"
#include "support/screen_harness.h"
#include "support/test_https_server.h"

#include <memory>

// The refusal that ends the session, as the backend words it.
inline ScriptedResponse sessionRefusal() {
    return ScriptedResponse::json(401, R"({"error":"Token expired"})");
}

// Keeps `answer` back for every call a screen makes. The sign-out that an ended
// session brings is answered at once, for no screen waits for it.
inline TestHttpsServer::Handler answeringLate(ScriptedResponse answer) {
    return [late = answer.heldBack()](const RecordedRequest &request) {
        if (request.target == "/api/mobile/auth/logout")
            return ScriptedResponse::json(200, "{}");
        return late;
    };
}

// Destroys `owner` (a screen or panel) while its call waits for a held answer, then
// lets the answer through and waits for the call to end.
template <typename Owner>
void endCallAfterItsOwnerIsGone(TestHttpsServer &server, std::unique_ptr<Owner> owner, QCoro::Task<> call) {
    owner.reset();
    server.releaseHeld();
    awaitTask(std::move(call));
}

// What a late answer may leave behind: no notice, no navigation, and an ended session
// only when the backend refused it.
inline void verifyLateAnswerChangedNothing(ScreenHarness &harness, bool endsTheSession) {
    QVERIFY(harness.notifier.shown.isEmpty());
    QVERIFY(harness.navigator.currentLocation().isEmpty());
    QCOMPARE(harness.auth.isAuthenticated(), !endsTheSession);
}
