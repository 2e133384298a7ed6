#pragma once

#include <QCoroTask>

class MyApp;
struct AppContext;

// The program's start, in this order: the window appears at once in its quiet busy
// state; the stored session is restored; the navigator takes over, so its first
// screen already sees that session. A keyring that cannot be reached starts the
// run signed out, with a notice, and leaves the stored session for a later
// start; a stored session that cannot be read has been cleared, and the run
// starts signed out as after a sign-out.
QCoro::Task<> startProgram(MyApp &window, AppContext &context);
