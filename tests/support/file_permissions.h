#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <filesystem>

// `folder` and everything in it that anyone but its owner may read, write or
// enter, one a line with its mode in octal; empty when nothing is.
inline QString openToOthers(const QString &folder) {
    namespace fs = std::filesystem;
    QStringList open;
    const auto check = [&open](const QString &path) {
        const fs::perms mode = fs::symlink_status(QFile::encodeName(path).toStdString()).permissions();
        if ((mode & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            open.append(QStringLiteral("%1 %2").arg(path).arg(int(mode), 3, 8, QLatin1Char('0')));
    };
    check(folder);
    QDirIterator entries(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (entries.hasNext())
        check(entries.next());
    return open.join(u'\n');
}
