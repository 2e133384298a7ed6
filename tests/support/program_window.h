#pragma once

// The program's root window over a session and services of the test's choice:
// MyApp with its six routes and the route guard, and the test's recording
// notifier in place of the snack bar, started as the program starts.

#include "app/composition.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/program_start.h"
#include "services/backend_services.h"
#include "support/screen_harness.h"

struct ProgramWindow {
    ProgramWindow(AuthProvider &auth, BackendServices &services, const Desktop &desktop, const Clock &clock)
        : composition(auth, services, window.navigator(), desktop, clock) {}
    explicit ProgramWindow(ScreenHarness &harness)
        : ProgramWindow(harness.auth, harness.services, harness.desktop(), harness.clock) {}

    // The program's start sequence over the harness's session: the window, the
    // stored session restored, then routes, guard and "/login" first.
    void start() { awaitTask(startProgram(window, context)); }

    QString location() { return window.navigator().currentLocation(); }
    template <typename Screen> Screen *screen() {
        return qobject_cast<Screen *>(window.navigator().currentScreen());
    }

    MyApp window;
    AppComposition composition;
    AppContext &context = composition.context;
};
