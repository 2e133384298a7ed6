#pragma once

#include <QByteArray>
#include <QStringView>

// Appends text as a JSON string literal (UTF-8, quoted, escaped by the JSON rules). For answers
// written straight into bytes, where a QJsonObject per record would cost more than the query.
void appendJsonString(QByteArray &out, QStringView text);
