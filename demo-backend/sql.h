#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A statement prepared once, for running many times with execBound (bulk inserts).
QSqlQuery prepareSql(const QSqlDatabase &db, const QString &sql);

// Binds the values to the "?" placeholders in order and runs the statement. Throws StorageFailure.
void execBound(QSqlQuery &query, const QVariantList &values);

// Prepares the statement, binds the values to its "?" placeholders in order and runs it.
// Request text only ever reaches the store as a bound value. Throws StorageFailure.
QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

// Runs a statement that must change exactly one row; returns false when it changed none.
bool changeOneRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values);

// Commits on commit(); rolls back when left without it (an exception on the way).
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = true;
};
