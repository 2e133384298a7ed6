#include "services/http_message.h"

#include "services/charset_decoding.h"

QByteArray HttpRequest::wireForm(QByteArrayView host, QByteArrayView basePath) const {
    QByteArray bytes = method + ' ' + basePath.toByteArray() + path;
    if (!query.isEmpty())
        bytes += '?' + query;
    bytes += " HTTP/1.1\r\nHost: " + host.toByteArray() + "\r\n";
    for (const auto &[name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    if (body)
        bytes += "Content-Length: " + QByteArray::number(body->size()) + "\r\n";
    return bytes + "\r\n" + body.value_or(QByteArray());
}

QString HttpResponse::text() const {
    return decodeBody(contentType, body);
}

QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name) {
    for (const auto &[headerName, value] : headers)
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}
