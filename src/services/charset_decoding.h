#pragma once

#include <QByteArrayView>
#include <QString>

// Decodes a response body by the charset its Content-Type value names: UTF-8,
// ISO-8859-1 or US-ASCII (by any of their registered names). Without a charset
// application/json and every "+json" type are UTF-8 and everything else
// ISO-8859-1; a charset of any other name is read as ISO-8859-1. A UTF-8
// byte-order mark at the start is skipped. Bytes invalid in the charset throw
// JsonDecodeError rather than turning into replacement characters.
QString decodeBody(QByteArrayView contentType, QByteArrayView body);
