#pragma once

class Clipboard;
class Notifier;
class Preferences;
class UrlOpener;

// What the screens reach of the desktop around them: the window's notifications,
// the clipboard, the programs that take links (the softphone for tel: links), and
// the store of what the program remembers between runs. The program gives the real
// ones; tests give their own.
struct Desktop {
    Notifier &notifier;
    Clipboard &clipboard;
    UrlOpener &urlOpener;
    Preferences &preferences;
};
