#include "util/tel_link.h"

namespace {

constexpr qsizetype fewestDigits = 3;
constexpr qsizetype mostDigits = 15;

bool isSeparator(QChar c) {
    return c.isSpace() || QStringView(u"-./()").contains(c);
}

} // namespace

std::optional<QUrl> telLink(QStringView number) {
    QString digits;
    bool plus = false;
    for (QChar c : number) {
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
        else if (c == u'+' && digits.isEmpty() && !plus)
            plus = true;
        else if (!isSeparator(c))
            return std::nullopt;
    }
    if (digits.size() < fewestDigits || digits.size() > mostDigits)
        return std::nullopt;
    return QUrl(QStringLiteral("tel:") + (plus ? QStringLiteral("+") : QString()) + digits);
}
