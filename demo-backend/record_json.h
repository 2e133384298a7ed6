#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// An optional text column: a stored NULL travels as JSON null.
QJsonValue textOrNull(const QVariant &column);

// The user record as the program reads it: id, email, name, phone, role, roleId,
// workLocationId, workLocation {id, name}, isActive. Throws StorageFailure; the user must exist.
QJsonObject userJson(const QSqlDatabase &db, const QString &userId);

// The columns appendLeadJson reads, in its order; follow with WHERE/ORDER BY and bound values.
extern const QString leadSelect;

// Appends one lead record, from a row of leadSelect, as compact JSON text with its keys in the
// record's own order. Written straight into bytes: a list of 100,000 leads built through
// QJsonObject and QJsonArray takes several times as long.
void appendLeadJson(QByteArray &out, const QSqlQuery &row);
