#include "sql.h"

#include "api_error.h"

#include <QSqlError>

QSqlQuery prepareSql(const QSqlDatabase &db, const QString &sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw StorageFailure(query.lastError().text() + u" in: " + sql);
    return query;
}

void execBound(QSqlQuery &query, const QVariantList &values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec())
        throw StorageFailure(query.lastError().text() + u" in: " + query.lastQuery());
}

QSqlQuery runSql(const QSqlDatabase &db, const QString &sql, const QVariantList &values) {
    QSqlQuery query = prepareSql(db, sql);
    execBound(query, values);
    return query;
}

bool changeOneRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values) {
    return runSql(db, sql, values).numRowsAffected() == 1;
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db)) {
    if (!m_db.transaction())
        throw StorageFailure(QStringLiteral("cannot begin a transaction: ") + m_db.lastError().text());
}

Transaction::~Transaction() {
    if (m_open)
        m_db.rollback();
}

void Transaction::commit() {
    if (!m_db.commit())
        throw StorageFailure(QStringLiteral("cannot commit: ") + m_db.lastError().text());
    m_open = false;
}
