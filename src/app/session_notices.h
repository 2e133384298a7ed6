#pragma once

class AuthProvider;
class Notifier;
class QObject;

// Shows what the session has to tell the user whichever screen is shown, on the
// window's notifier, for as long as `context` lives: the end of an expired
// session on red, and on orange a sign-in the store could not remember or a
// sign-out whose token the keyring kept.
void announceSessionNotices(AuthProvider &auth, Notifier &notifier, QObject *context);
