#include "json_text.h"

namespace {

void appendEscaped(QByteArray &out, char byte) {
    static constexpr char hex[] = "0123456789abcdef";
    switch (byte) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        if (static_cast<unsigned char>(byte) < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += byte;
        }
    }
}

} // namespace

void appendJsonString(QByteArray &out, QStringView text) {
    out += '"';
    for (const char byte : text.toUtf8())
        appendEscaped(out, byte);
    out += '"';
}
