#pragma once

#include <QCoroTask>

class MyApp;
struct AppContext;

// The program's start, in this order: the window appears at once in its quiet busy
// state; the stored session is restored; the navigator takes over, so its first
// screen already sees that session. A keyring that cannot be reached starts the
// run signed out, with a notice, and leaves the stored session for a later
// start; a stored session that cannot be read has been cleared, and the run
// starts signed out as after a sign-out. From the start on, and whichever screen
// is shown, the window's notifier tells of an expired session, of a sign-in the
// store could not remember and of a sign-out that could not remove the token, the
// user record or both (and what the next start then does).
QCoro::Task<> startProgram(MyApp &window, AppContext &context);
