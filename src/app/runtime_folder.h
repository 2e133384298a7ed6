#pragma once

#include <QString>

// Where the program keeps what lasts one run (the single-instance claim and its
// socket): the user's runtime folder. Where the desktop gives none that can be
// used (no XDG_RUNTIME_DIR, or one that is not the user's alone, and Qt's own
// stand-in taken too), a folder of the program's own in the temporary folder,
// made for the user alone and checked to be hers, so that no other user can
// plant a socket or a lock there; the change is said on standard error. Empty
// when that folder cannot be used either.
QString runtimeFolder();
