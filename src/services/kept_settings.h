#pragma once

#include <QString>

#include <functional>

class QSettings;

// Changes an INI file the program keeps (the configuration, the session file).
// QSettings still reads and writes the format, so files of earlier versions read
// as before, but it never writes the kept file itself: it writes a copy staged
// in a private temporary folder, the copy is read back and must hold exactly
// what was meant, and keptFile::write puts its bytes in place (see there why).
// Anything failing on the way leaves the kept file as it was and raises
// StorageError.
namespace keptSettings {

// `edit` changes the file's settings as QSettings holds them.
void change(const QString &path, const std::function<void(QSettings &)> &edit);

} // namespace keptSettings
