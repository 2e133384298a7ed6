#pragma once

#include <QSqlDatabase>
#include <QString>

// Opens (creating when missing) the SQLite file and its tables. With reset the file is deleted
// first, so the demo starts from fresh seed data. Throws StorageFailure.
QSqlDatabase openStore(const QString &path, bool reset);
