#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Header fields as name and value bytes, kept in the order they are sent or received.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The first value of the named header (any case), or empty.
QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name);

// One call to the backend, exactly as it goes on the wire.
struct HttpRequest {
    QByteArray method;
    // Already percent-encoded; appended to apiBaseUrl as it is.
    QByteArray path;
    // Already encoded, without the "?"; empty for none.
    QByteArray query;
    HttpHeaders headers;
    // Absent: the request has no body at all (not even an empty one).
    std::optional<QByteArray> body;
};

// The backend's answer, whatever its status.
struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    // The body decoded by the charset the content type names: UTF-8, ISO-8859-1 or
    // US-ASCII (by any of their registered names). Without a charset
    // application/json and every "+json" type are UTF-8 and everything else
    // ISO-8859-1; a charset of any other name is read as ISO-8859-1. A UTF-8
    // byte-order mark at the start is skipped. Bytes invalid in the charset throw
    // JsonDecodeError rather than turning into replacement characters.
    QString text() const;
    // The body in UTF-8, for a reader that checks UTF-8 itself as it reads: the
    // body as it is (after a UTF-8 byte-order mark) where text() would decode it
    // as UTF-8, else text() written in UTF-8, failing as text() fails.
    QByteArray utf8() const;
};
