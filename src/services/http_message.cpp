#include "services/http_message.h"

#include "util/error.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

enum class Charset { Utf8, Latin1, Ascii };

// The names and aliases IANA registers for the three charsets we read.
Charset charsetNamed(const QByteArray &lowerCaseName) {
    // "utf8" is no registered name, yet servers send it for UTF-8.
    static const QByteArrayList utf8{"utf-8", "csutf8", "utf8"};
    static const QByteArrayList ascii{
        "us-ascii",  "iso-ir-6", "ansi_x3.4-1968", "ansi_x3.4-1986", "iso_646.irv:1991",
        "iso646-us", "us",       "ibm367",         "cp367",          "csascii"};
    if (utf8.contains(lowerCaseName))
        return Charset::Utf8;
    if (ascii.contains(lowerCaseName))
        return Charset::Ascii;
    return Charset::Latin1;
}

std::optional<QByteArray> charsetParameter(const QByteArrayList &parameters) {
    for (const QByteArray &parameter : parameters) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return std::nullopt;
}

// JSON is UTF-8 unless a charset says otherwise, whether it comes as
// application/json or as a structured syntax such as application/problem+json.
bool isJson(const QByteArray &lowerCaseMediaType) {
    return lowerCaseMediaType == "application/json" ||
           (lowerCaseMediaType.endsWith("+json") && lowerCaseMediaType.contains('/'));
}

Charset charsetOf(QByteArrayView contentType) {
    QByteArrayList parts = contentType.toByteArray().split(';');
    const QByteArray mediaType = parts.takeFirst().trimmed().toLower();
    if (const auto name = charsetParameter(parts))
        return charsetNamed(*name);
    return isJson(mediaType) ? Charset::Utf8 : Charset::Latin1;
}

constexpr QByteArrayView utf8ByteOrderMark = "\xEF\xBB\xBF";

QString decodeUtf8(QByteArrayView body) {
    // Stateless, so that a sequence cut off at the end counts as invalid too.
    // Without ConvertInitialBom a leading byte-order mark is skipped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw JsonDecodeError(
            QCoreApplication::translate("BackendAnswer", "The backend's answer is not valid UTF-8 text"));
    return text;
}

QString decodeAscii(QByteArrayView body) {
    const auto notAscii = std::find_if(body.begin(), body.end(), [](char byte) { return byte & 0x80; });
    if (notAscii != body.end())
        throw JsonDecodeError(
            QCoreApplication::translate("BackendAnswer",
                                        "The backend's answer is not valid US-ASCII text: byte 0x%1 at %2")
                .arg(quint8(*notAscii), 2, 16, QLatin1Char('0'))
                .arg(notAscii - body.begin()));
    return QString::fromLatin1(body);
}

} // namespace

QByteArray headerValue(const HttpHeaders &headers, QByteArrayView name) {
    for (const auto &[headerName, value] : headers)
        if (headerName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString HttpResponse::text() const {
    switch (charsetOf(contentType)) {
    case Charset::Utf8:
        return decodeUtf8(body);
    case Charset::Ascii:
        return decodeAscii(body);
    case Charset::Latin1:
        break;
    }
    // Every byte is a valid ISO-8859-1 character.
    return QString::fromLatin1(body);
}

QByteArray HttpResponse::utf8() const {
    if (charsetOf(contentType) != Charset::Utf8)
        return text().toUtf8();
    return body.startsWith(utf8ByteOrderMark) ? body.sliced(utf8ByteOrderMark.size()) : body;
}
