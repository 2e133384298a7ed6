// What the filter of the lead lists finds: names without regard to accents or case,
// numbers however they are written, places and statuses, and several words at once.
#include "leads/lead_search.h"
#include "support/json_fixtures.h"
#include "support/lead_fixtures.h"

#include <QTest>

namespace {

// The standard lead (Ravi Kumar of Pune, Maharashtra, 9845000001), changed.
LeadSearchKey keyOf(const QJsonObject &lead) {
    // Goes through Lead::fromJson, so the key is made from a parsed lead and a field lost in
    // parsing would show up here too.
    return LeadSearchKey::of(Lead::fromJson(lead));
}

// Changes both names and leaves the other fields as leadJson gives them, so a match on the name
// cannot come from a leftover Ravi or Kumar.
QJsonObject named(const QString &firstName, const QString &lastName) {
    return withKey(withKey(leadJson("L-1"), "firstName", firstName), "lastName", lastName);
}

} // namespace

// Two tests work together: one matches typed text against whole leads, the other checks the number
// reduction alone. When a number case fails in the first, the second shows whether the digits are
// to blame.
class TestLeadSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryFindsTheLead_data() {
        QTest::addColumn<QJsonObject>("lead");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        const QJsonObject ravi = leadJson("L-1", "CONTACTED");
        const QJsonObject jose = named("José", "Núñez");
        const QJsonObject withSpacedNumber = withKey(ravi, "mobile", "+91 98450 00001");
        const QJsonObject withTrunkZero = withKey(ravi, "mobile", "098450-00001");
        const QJsonObject withSecondNumber = withKey(ravi, "secondaryMobile", "020 2612 0000");

        QTest::newRow("nothing typed") << ravi << "" << true;
        // Text without a word sets no condition, so the lead is found; an empty filter therefore
        // hides nothing.
        QTest::newRow("only blanks") << ravi << "   " << true;
        // Both parts lie inside words of the name: avi in Ravi, ku at the start of Kumar. A match
        // need not begin at the start of a word.
        QTest::newRow("part of the name") << ravi << "avi ku" << true;
        QTest::newRow("name in capitals") << ravi << "RAVI" << true;
        QTest::newRow("another name") << ravi << "asha" << false;
        QTest::newRow("accents typed, none in the name") << ravi << "Rávi" << true;
        QTest::newRow("accents in the name, none typed") << jose << "jose nunez" << true;
        QTest::newRow("accents in both") << jose << "JOSÉ NÚÑEZ" << true;
        QTest::newRow("diaeresis") << named("Zoë", "Bhatt") << "zoe" << true;
        QTest::newRow("Devanagari name") << named("रवि", "कुमार") << "कुमार" << true;
        // The typed word lacks the vowel sign of the name. Removing that sign as accents are
        // removed would make the two equal, so accent folding has to spare it.
        QTest::newRow("Devanagari vowel sign is part of the letter")
            << named("रवि", "कुमार") << "कमार" << false;
        QTest::newRow("city") << ravi << "pune" << true;
        QTest::newRow("state") << ravi << "maharashtra" << true;
        QTest::newRow("status in words") << ravi << "contacted" << true;
        QTest::newRow("status code") << leadJson("L-1", "FOLLOW_UP") << "follow_up" << true;
        QTest::newRow("status code, in words") << leadJson("L-1", "FOLLOW_UP") << "Follow up" << true;
        QTest::newRow("other status") << ravi << "new" << false;
        QTest::newRow("name and city") << ravi << "ravi pune" << true;
        // One word that is found is not enough: ravi matches, mumbai does not, and the lead stays
        // hidden.
        QTest::newRow("name and another city") << ravi << "ravi mumbai" << false;
        QTest::newRow("name and part of the number") << ravi << "kumar 000001" << true;
        // Typed without a blank this is a single word, and it must not match across the place
        // where one field ends and the next begins.
        QTest::newRow("a word across two fields") << ravi << "kumar,pune" << false;

        QTest::newRow("number as stored") << ravi << "9845000001" << true;
        QTest::newRow("part of the number") << ravi << "45000" << true;
        // The blanks do not split this into words to be searched one by one: the whole is read as
        // one number, 9845000001.
        QTest::newRow("with +91 and blanks") << ravi << "+91 98450 00001" << true;
        QTest::newRow("with a trunk zero and a dash") << ravi << "098450-00001" << true;
        QTest::newRow("with +91 in brackets") << ravi << "(+91) 98450.00001" << true;
        QTest::newRow("stored with +91, typed bare") << withSpacedNumber << "9845000001" << true;
        QTest::newRow("stored with +91, typed with zero") << withSpacedNumber << "0 98450 00001" << true;
        QTest::newRow("stored with zero, typed with +91") << withTrunkZero << "+919845000001" << true;
        // The typed part becomes 98450000, which begins the stored number once its leading 0 and
        // its dash are gone.
        QTest::newRow("stored with zero, typed in part") << withTrunkZero << "98450 000" << true;
        QTest::newRow("Devanagari digits") << ravi << "९८४५०" << true;
        QTest::newRow("another number") << ravi << "98450 00002" << false;
        // Only +91 is taken off. +1 98450 becomes 198450, which 9845000001 does not contain.
        QTest::newRow("+91 of another country's number") << ravi << "+1 98450" << false;
        QTest::newRow("second number") << withSecondNumber << "26120000" << true;
        // Written one after the other, the two numbers would read 9845000001 0202612..., which
        // does contain 0001020. The numbers must therefore be searched separately.
        QTest::newRow("across both numbers") << withSecondNumber << "0001020" << false;
        // Letters in the word keep it from being read as a number, so it is not cut down to 98450,
        // which would match.
        QTest::newRow("digits among letters are no number") << ravi << "98450abc" << false;
    }
    void queryFindsTheLead() {
        QFETCH(QJsonObject, lead);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QCOMPARE(LeadQuery(typed).matches(keyOf(lead)), found);
    }

    void numbersComeDownToTheirNationalDigits_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("digits");
        QTest::newRow("bare") << "9845000001"
                              << "9845000001";
        QTest::newRow("+91 and blanks") << "+91 98450 00001"
                                        << "9845000001";
        QTest::newRow("+91 in brackets") << "(+91)9845000001"
                                         << "9845000001";
        // The 0 goes and the area code stays: 020-2612 0000 gives 2026120000.
        QTest::newRow("trunk zero") << "020-2612 0000"
                                    << "2026120000";
        // Without the + the leading 91 is kept, so all twelve digits remain.
        QTest::newRow("91 without +") << "919845000001"
                                      << "919845000001";
        QTest::newRow("another country") << "+1 555 0100"
                                         << "15550100";
        // The 0 is not dropped when nothing follows it; otherwise typing it would leave no digit
        // to look for.
        QTest::newRow("a lone zero") << "0"
                                     << "0";
        QTest::newRow("no digit") << "n/a"
                                  << "";
    }
    void numbersComeDownToTheirNationalDigits() {
        QFETCH(QString, number);
        QFETCH(QString, digits);
        QCOMPARE(phoneDigitsForSearch(number), digits);
    }
};

// Needs no application object, as the tests work on values and open no window.
QTEST_APPLESS_MAIN(TestLeadSearch)
#include "tst_lead_search.moc"
