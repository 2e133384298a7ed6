#include "leads/lead_search.h"

#include <algorithm>

namespace {

// The accents that decomposing a letter splits off ("é" into "e" and U+0301).
// Only these are dropped: the vowel signs of Indian scripts are marks too, but
// they are part of the letter, not a decoration of it.
bool isAccent(QChar c) {
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether `text` reads as a phone number: digits among blanks, "+", "-", ".",
// "(" and ")", and at least one digit.
bool readsAsPhoneNumber(QStringView text) {
    bool anyDigit = false;
    for (QChar c : text) {
        if (c.isDigit())
            anyDigit = true;
        else if (!c.isSpace() && !QStringView(u"+-.()").contains(c))
            return false;
    }
    return anyDigit;
}

// Whether the first sign of `number`, before any blank or bracket, is "+".
bool startsWithPlus(QStringView number) {
    for (QChar c : number) {
        if (c == u'+')
            return true;
        if (!c.isSpace() && c != u'(')
            return false;
    }
    return false;
}

} // namespace

QString foldedForSearch(QStringView text) {
    QString folded;
    if (isAscii(text)) {
        folded = text.toString().toLower();
    } else {
        const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
        folded.reserve(decomposed.size());
        for (QChar c : decomposed)
            if (!isAccent(c))
                folded.append(c);
        folded = folded.toCaseFolded();
    }
    folded.replace(u'_', u' ');
    return folded;
}

QString phoneDigitsForSearch(QStringView number) {
    QString digits;
    digits.reserve(number.size());
    for (QChar c : number)
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
    if (startsWithPlus(number) && digits.startsWith(u"91"))
        digits.remove(0, 2);
    else if (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

LeadSearchKey LeadSearchKey::of(const Lead &lead) {
    LeadSearchKey key;
    key.name = foldedForSearch(lead.fullName());
    key.place = foldedForSearch(QString(lead.city + u", " + lead.state));
    key.status = foldedForSearch(lead.statusDisplayName());
    key.mobile = phoneDigitsForSearch(lead.mobile);
    key.phones = key.mobile;
    if (lead.secondaryMobile)
        key.phones += u'\n' + phoneDigitsForSearch(*lead.secondaryMobile);
    return key;
}

LeadQuery::LeadQuery(QStringView typed) {
    m_words = foldedForSearch(typed).simplified().split(u' ', Qt::SkipEmptyParts);
    if (readsAsPhoneNumber(typed)) {
        m_number = phoneDigitsForSearch(typed);
        return;
    }
    for (const QString &word : std::as_const(m_words))
        m_wordDigits.append(readsAsPhoneNumber(word) ? std::optional(phoneDigitsForSearch(word))
                                                     : std::nullopt);
}

bool LeadQuery::matches(const LeadSearchKey &key) const {
    if (m_number)
        return key.phones.contains(*m_number);
    for (qsizetype i = 0; i < m_words.size(); ++i)
        if (!wordMatches(key, m_words.at(i), m_wordDigits.at(i)))
            return false;
    return true;
}

// A word that is no part of a phone number has no `digits`, and no number matches it.
bool LeadQuery::wordMatches(const LeadSearchKey &key, const QString &word,
                            const std::optional<QString> &digits) {
    return key.name.contains(word) || key.place.contains(word) || key.status.contains(word) ||
           (digits && key.phones.contains(*digits));
}
