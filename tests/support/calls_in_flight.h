#pragma once

#include "services/transport_module.h"

#include <QTest>

// Lets every backend call still in flight end before a test takes its backend
// away. A call left waiting then would never be resumed: the coroutines awaiting
// it would stay suspended for ever, and LeakSanitizer rightly reports them.
// Every call ends by itself once answered; a test that holds an answer back
// releases it first.
inline void letCallsInFlightEnd() {
    if (!QTest::qWaitFor([] { return transportModule::callsInFlight() == 0; }))
        qWarning("%zu backend calls were still waiting when the test ended",
                 transportModule::callsInFlight());
}
