#include "services/http_message.h"

#include "services/charset_decoding.h"

QString HttpResponse::text() const {
    return decodeBody(contentType, body);
}

QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name) {
    for (const auto &[headerName, value] : headers)
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}
