#pragma once

class QWidget;

// The window's size and position from one run to the next. They are kept in the
// program's configuration file, never in the session file: signing out empties
// that one, and where the window stood is no part of a session.
namespace windowPlacement {

// Puts `window` where it was when last saved; false, and `window` untouched,
// when nothing was saved or the saved value cannot be used.
bool restore(QWidget &window);
// Saved as the program quits, when there is no window left to show a notice in:
// a write that fails keeps the place saved before, and the log says why.
void save(const QWidget &window);

} // namespace windowPlacement
