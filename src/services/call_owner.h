#pragma once

#include <QObject>

// The object a backend call is made for, such as the screen that shows its answer.
// Backend::send takes the owner of the innermost open scope when it starts a
// request. A read (GET) whose owner is destroyed is given up as soon as its answer
// is known to be data (status 200): the rest of it is not downloaded, its
// connection is closed, and the call fails with a TransportError that nobody is
// left to see. A refusal is still read, so that a refused session signs out even
// when the screen that met it has gone. Any other method runs to its end whatever
// becomes of its owner, as its outcome must be known.
//
// A scope holds only while a call is being started. A coroutine runs at once up to
// its first wait, so every request a call sends before that is owned (both queries
// of the home screen's counts); one it sends after a wait is not.
class CallOwnerScope {
public:
    // No owner: the reads started in the scope run to their end, as one whose
    // answer is the session's rather than a screen's.
    explicit CallOwnerScope(const QObject *owner);
    ~CallOwnerScope();
    CallOwnerScope(const CallOwnerScope &) = delete;
    CallOwnerScope &operator=(const CallOwnerScope &) = delete;

    // The owner of the innermost open scope; none outside every scope.
    static const QObject *current();

private:
    const QObject *m_outer;
};
