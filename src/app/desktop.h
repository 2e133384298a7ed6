#pragma once

class Clipboard;
class Notifier;
class Preferences;

// What the screens reach of the desktop around them: the window's notifications,
// the clipboard, and the store of what the program remembers between runs. The
// program gives the real ones; tests give their own.
struct Desktop {
    Notifier &notifier;
    Clipboard &clipboard;
    Preferences &preferences;
};
