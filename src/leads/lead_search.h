#pragma once

#include "models/lead_model.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Find as you type over a lead list. What a lead can be found by is worked out
// once, when the list arrives, so that each keystroke over a hundred thousand
// leads only compares prepared texts.

// `text` as the search compares it: in lower case, without accents ("José"
// and "jose" are alike), with "_" read as a blank so that a status code reads
// like its words.
QString foldedForSearch(QStringView text);

// The digits of a phone number as the search compares them: every separator
// dropped, and the leading "+91" or trunk "0" too, so that "+91 98450 00001",
// "098450-00001" and "9845000001" are one number. Digits of other scripts
// count as their value. Empty when `number` has no digit that matters.
QString phoneDigitsForSearch(QStringView number);

// What one lead is found by: its name, its place ("city, state"), its status
// and its numbers, each prepared for comparison. The name and the place also
// give the order of their columns.
struct LeadSearchKey {
    QString name;
    QString place;
    QString status;
    // The mobile number, and the second one after a line break.
    QString phones;
    // The mobile number alone, which orders the phone column.
    QString mobile;

    static LeadSearchKey of(const Lead &lead);
};

// What the telecaller typed into the filter. A query that reads as a phone number
// as a whole, blanks and dashes included, finds the leads with that number among
// their digits. Any other finds a lead when each of its words is found in the
// lead's name, place or status, or (for a word that reads as a number) in one of
// its numbers.
class LeadQuery {
public:
    LeadQuery() = default;
    explicit LeadQuery(QStringView typed);

    // Nothing typed but blanks: every lead matches.
    bool isEmpty() const { return m_words.isEmpty(); }
    bool matches(const LeadSearchKey &key) const;

private:
    static bool wordMatches(const LeadSearchKey &key, const QString &word,
                            const std::optional<QString> &digits);

    QStringList m_words;
    // The digits of each word that reads as part of a phone number.
    QList<std::optional<QString>> m_wordDigits;
    // The digits of the whole query when it reads as a phone number; the words
    // then play no part.
    std::optional<QString> m_number;
};
