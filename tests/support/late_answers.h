#pragma once

// Answers that reach a screen only after it has gone: the backend keeps each one
// back until the test releases it, by which time the test has destroyed the screen.

#include "support/test_https_server.h"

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
