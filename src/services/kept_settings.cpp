#include "services/kept_settings.h"

#include "services/kept_file.h"
#include "util/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using Entries = QMap<QString, QVariant>;

StorageError stagingFailed(const QString &path, const QString &cause) {
    return StorageError(QCoreApplication::translate("KeptSettings", "Could not write %1: %2")
                            .arg(QDir::toNativeSeparators(path), cause));
}

// Writes the edited settings to `staged` (a copy of the kept file) and gives what
// they hold.
Entries stage(const QString &staged, const std::function<void(QSettings &)> &edit) {
    QSettings settings(staged, QSettings::IniFormat);
    edit(settings);
    settings.sync();
    Entries meant;
    for (const QString &key : settings.allKeys())
        meant.insert(key, settings.value(key));
    if (settings.status() != QSettings::NoError)
        throw stagingFailed(staged,
                            QCoreApplication::translate("KeptSettings", "QSettings could not write it"));
    return meant;
}

// A value as the INI file gives it back: text for a number, text for a list of
// one, nothing for an empty list; bytes stay bytes.
bool readsBackAs(const QVariant &read, const QVariant &meant) {
    return read == meant || read.toStringList() == meant.toStringList();
}

bool holdsExactly(const QString &file, const Entries &meant) {
    const QSettings written(file, QSettings::IniFormat);
    if (written.status() != QSettings::NoError || written.allKeys().size() != meant.size())
        return false;
    for (auto entry = meant.cbegin(); entry != meant.cend(); ++entry)
        if (!readsBackAs(written.value(entry.key()), entry.value()))
            return false;
    return true;
}

QByteArray contentsOf(const QString &file) {
    QFile staged(file);
    if (!staged.open(QIODevice::ReadOnly))
        throw stagingFailed(file, staged.errorString());
    return staged.readAll();
}

} // namespace

void keptSettings::change(const QString &path, const std::function<void(QSettings &)> &edit) {
    const QTemporaryDir staging;
    if (!staging.isValid())
        throw stagingFailed(path, staging.errorString());
    const QString staged = staging.filePath(QStringLiteral("staged.conf"));
    if (QFile::exists(path) && !QFile::copy(path, staged))
        throw stagingFailed(path, QCoreApplication::translate("KeptSettings", "it could not be copied"));
    const Entries meant = stage(staged, edit);
    // QSettings remembers a file it wrote by its name, size and time, and answers
    // from memory while they agree; a name it never saw makes it read the disk.
    const QString checked = staging.filePath(QStringLiteral("checked.conf"));
    if (QFile::exists(staged) && !QFile::rename(staged, checked))
        throw stagingFailed(path,
                            QCoreApplication::translate("KeptSettings", "the staged copy could not be read"));
    if (!holdsExactly(checked, meant))
        throw stagingFailed(
            path, QCoreApplication::translate("KeptSettings",
                                              "the staged copy came out incomplete (is the disk full?)"));
    keptFile::write(path, QFile::exists(checked) ? contentsOf(checked) : QByteArray());
}
