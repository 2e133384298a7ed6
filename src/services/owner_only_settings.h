#pragma once

class QSettings;

// Writes what `settings` holds to its file so that only the file's owner can
// read it: the file is made readable and writable by its owner alone before the
// write, and each folder on its way that does not exist yet is made for its
// owner alone. QSettings writes a new file and renames it into place, taking
// the old file's permissions; left to itself it makes file and folders with the
// process's umask, commonly readable by everyone, and the session file holds
// the user's name, e-mail address and phone number. The outcome is in
// settings.status().
void writeOwnerOnly(QSettings &settings);
