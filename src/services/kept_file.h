#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file it keeps from one run to the next (the
// configuration, the session file). A write either replaces the whole file or
// leaves the old one byte for byte as it was: the new contents go to a temporary
// file beside it, every write and the flush to disk are checked, and only then
// does the temporary file take the old one's place. QSaveFile, which QSettings
// writes through, cannot be trusted with this on Qt 6.4: it ignores a write
// that fails when the file is closed and then renames an empty or cut file over
// the good one, so a nearly full disk emptied the configuration, silently.
//
// Kept files are their owner's alone (0600), and so is each folder made on the
// way to them (0700): the session file holds the user's name, e-mail address and
// phone number. Failures raise StorageError naming the file and the cause.
namespace keptFile {

void write(const QString &path, const QByteArray &contents);

// Empties the file, which needs no free space: it is cut to nothing in place, or
// where it cannot be written to, removed. A file that is not there is empty.
void empty(const QString &path);

} // namespace keptFile
