#pragma once

#include <QSettings>
#include <QString>

// The program's own configuration file: telecaller.conf in the user's
// configuration directory, falling back to /etc/xdg/Tolvane/telecaller.conf.
// It holds settings only; the stored session has a file of its own, which
// sign-out empties.
namespace configurationFile {

inline const QString organization = QStringLiteral("Tolvane");
inline const QString application = QStringLiteral("telecaller");

// The user's file, with the system's behind it for reading.
inline QSettings open() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application);
}

// The path of the user's file, the one the program writes (through keptSettings).
inline QString userFile() {
    return open().fileName();
}

} // namespace configurationFile
