#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Text made safe as one path segment: every byte of its UTF-8 form other than
// a letter, a digit, "-", ".", "_" or "~" becomes "%XX" (upper-case hex), so a
// "/", "?", "#" or blank in a lead id stays inside its segment. "." and ".."
// throw RequestError: encoded or not, every HTTP stack reads them as steps
// through the path, so the request would reach another endpoint.
QByteArray percentEncodedPathSegment(QStringView text);

// A query of key=value pairs joined by "&", in the given order. Keys and values
// are URI query components: letters, digits, "-", ".", "_" and "~" stay, a
// blank becomes "+", every other byte of the UTF-8 form becomes "%XX".
using QueryParameters = QList<std::pair<QString, QString>>;
QByteArray encodedQuery(const QueryParameters &parameters);
