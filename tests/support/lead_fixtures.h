#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// A lead as the backend sends it, with the keys every lead needs and a city and
// state; change or remove keys with withKey() (json_fixtures.h).
QJsonObject leadJson(const QString &id, const QString &status = QStringLiteral("NEW"));

// A timestamp as the backend writes it: UTC with milliseconds and "Z".
QString backendTimestamp(const QDateTime &instant);

// The body of a 200 answer to the lead list query, and to the query for one lead.
QByteArray leadsAnswer(const QList<QJsonObject> &leads);
QByteArray leadAnswer(const QJsonObject &lead);
