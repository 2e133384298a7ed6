#pragma once

#include <QHttpServerResponse>
#include <QJsonObject>
#include <QString>

using Status = QHttpServerResponder::StatusCode;

// JSON answers always name their charset, so non-ASCII names arrive intact.
QHttpServerResponse jsonReply(const QJsonObject &body, Status status = Status::Ok);
QHttpServerResponse jsonReply(QByteArray body, Status status = Status::Ok);
QHttpServerResponse errorReply(const QString &message, Status status);
// {"success": true}, the answer of every recorded action.
QHttpServerResponse successReply();
