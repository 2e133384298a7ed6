#pragma once

#include "services/backend.h"
#include "support/error_class.h"
#include "support/test_https_server.h"

#include <QTest>

// Every call reads a refusal by one rule, which tst_backend_answers takes through
// each kind of answer: only status 200 succeeds, the backend's reason is shown,
// and a refusal without one gives the call's fallback text. What is a call's own
// is that text and whether a 401 ends the session; the three answers here tell
// both apart. `call` sends the call through the Backend it is given.
template <typename Call>
void verifyRefusals(const QString &fallback, bool unauthorizedEndsSession, Call call) {
    const QString expired =
        unauthorizedEndsSession ? QStringLiteral("UNAUTHORIZED") : QStringLiteral("Token expired");
    const std::pair<ScriptedResponse, QString> refusals[] = {
        {ScriptedResponse::json(201, R"({"error":"Lead is locked"})"), QStringLiteral("Lead is locked")},
        {ScriptedResponse::json(500, "{}"), fallback},
        {ScriptedResponse::json(401, R"({"error":"Token expired"})"), expired},
    };
    for (const auto &[answer, message] : refusals) {
        TestHttpsServer server;
        server.enqueue(answer);
        Backend backend(server.backendSettings());
        const auto failure = failureOf([&] { call(backend); });
        QVERIFY2(failure, qPrintable(message));
        QCOMPARE(failure->errorClass, QStringLiteral("ServiceError"));
        QCOMPARE(failure->text, QStringLiteral("Exception: ") + message);
    }
}
