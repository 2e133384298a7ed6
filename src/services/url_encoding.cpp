#include "services/url_encoding.h"

#include "util/error.h"

#include <QUrl>

QByteArray percentEncodedPathSegment(QStringView text) {
    if (text == u"." || text == u"..")
        throw RequestError(QStringLiteral("\"%1\" cannot be sent as a path segment").arg(text));
    return QUrl::toPercentEncoding(text.toString());
}

static QByteArray queryComponent(const QString &text) {
    // Only an encoded blank can read "%20": a literal "%" itself turns into "%25".
    return QUrl::toPercentEncoding(text).replace("%20", "+");
}

QByteArray encodedQuery(const QueryParameters &parameters) {
    QByteArrayList pairs;
    for (const auto &[key, value] : parameters)
        pairs.append(queryComponent(key) + '=' + queryComponent(value));
    return pairs.join('&');
}
