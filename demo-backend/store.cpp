#include "store.h"

#include "api_error.h"
#include "sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace {

const char *const schema[] = {
    R"(CREATE TABLE IF NOT EXISTS work_locations (
           id TEXT PRIMARY KEY, name TEXT NOT NULL, address TEXT, position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS users (
           id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, name TEXT NOT NULL,
           phone TEXT, role TEXT NOT NULL, role_id TEXT NOT NULL,
           work_location_id TEXT REFERENCES work_locations(id),
           is_active INTEGER NOT NULL, password_hash TEXT))",
    R"(CREATE INDEX IF NOT EXISTS users_by_location ON users(work_location_id, role))",
    R"(CREATE TABLE IF NOT EXISTS loan_types (
           id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT, is_active INTEGER NOT NULL,
           position INTEGER NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS leads (
           id TEXT PRIMARY KEY, first_name TEXT NOT NULL, last_name TEXT NOT NULL, email TEXT,
           mobile TEXT NOT NULL, secondary_mobile TEXT, address TEXT, city TEXT, state TEXT,
           pincode TEXT, source_id TEXT, source_name TEXT, source_type TEXT,
           current_owner_id TEXT NOT NULL REFERENCES users(id),
           is_reassigned INTEGER NOT NULL DEFAULT 0, reassigned_to TEXT REFERENCES users(id),
           reassigned_at TEXT, status TEXT NOT NULL, loan_type_id TEXT REFERENCES loan_types(id),
           created_at TEXT NOT NULL, updated_at TEXT NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS leads_by_owner ON leads(current_owner_id, created_at))",
    // Every recorded outcome, with the reason and date the telecaller gave; it also lets a
    // telecaller still open a lead they have handed on.
    R"(CREATE TABLE IF NOT EXISTS lead_events (
           id INTEGER PRIMARY KEY AUTOINCREMENT, lead_id TEXT NOT NULL REFERENCES leads(id),
           actor_id TEXT NOT NULL REFERENCES users(id), action TEXT NOT NULL, reason TEXT,
           action_date TEXT, assignee_id TEXT, work_location_id TEXT, loan_type_id TEXT,
           created_at TEXT NOT NULL))",
    R"(CREATE INDEX IF NOT EXISTS lead_events_by_actor ON lead_events(actor_id, lead_id))",
    // Only the SHA-256 of a bearer token is kept, so a copy of this file opens no session.
    R"(CREATE TABLE IF NOT EXISTS access_tokens (
           token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id),
           expires_at INTEGER NOT NULL))",
};

void removeDatabaseFiles(const QString &path) {
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            throw StorageFailure(
                QStringLiteral("cannot remove %1: %2").arg(file.fileName(), file.errorString()));
    }
}

} // namespace

QSqlDatabase openStore(const QString &path, bool reset) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw StorageFailure(QStringLiteral("cannot create the folder of ") + path);
    if (reset)
        removeDatabaseFiles(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open())
        throw StorageFailure(QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text()));
    runSql(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    runSql(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    for (const char *statement : schema)
        runSql(db, QString::fromUtf8(statement));
    return db;
}
