/*
 * Builds a large, repeatable answer of leads without a backend. Each lead is written from its
 * number alone, plus an optional fixed status: the number seeds a random generator of its own, and
 * the draws from it choose among the tables and decide which optional values are null. Dates count
 * back from one fixed instant instead of the clock. The finished objects are joined by hand into
 * one JSON body. Because the draws share one sequence, adding, removing or moving one changes the
 * values drawn after it in the same lead.
 */
#include "generated_leads.h"

#include "util/json_writer.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <iterator>

namespace {

// The byte strings are UTF-8 and must be decoded as such. The length of a table bounds the draw
// made from it, so adding an entry changes the generated bytes.
const char *const firstNames[] = {"Aarav",
                                  "Vihaan",
                                  "Aditi",
                                  "Ishaan",
                                  "Diya",
                                  "Kabir",
                                  "Saanvi",
                                  "Li",
                                  "Meera",
                                  "Rohan",
                                  "Siddharth",
                                  "Nisha",
                                  "Zoë",
                                  "María José",
                                  "Anantharaman",
                                  "Jo",
                                  "Priya",
                                  "Arjun",
                                  "Kavya",
                                  "Dev",
                                  "Lakshmi",
                                  "Mohammed Irfan",
                                  "Venkatanarasimharajuvaripeta"};
const char *const lastNames[] = {"Sharma",   "Patel",    "Reddy",        "Nair",   "Gupta",
                                 "Iyer",     "Singh",    "Das",          "Joshi",  "Menon",
                                 "Kulkarni", "Banerjee", "Chopra",       "Pillai", "Rao",
                                 "Mehta",    "D'Souza",  "Bhattacharya", "Ng",     "Fernandes"};
const char *const streets[] = {"MG Road",      "Main Road",
                               "Link Road",    "1st Cross, 4th Main",
                               "Station Road", "Nehru Nagar",
                               "Gandhi Chowk", "Sarjapur-Marathahalli Outer Ring Road",
                               "Park Street",  "Koramangala 5th Block"};

struct Place {
    const char *city;
    const char *state;
    // The lowest code used for the city. A lead adds 0 to 39 to it, so Mumbai runs from 400053 to
    // 400092.
    int pincode;
};
const Place places[] = {
    {"Mumbai", "Maharashtra", 400053},
    {"Pune", "Maharashtra", 411038},
    {"Bengaluru", "Karnataka", 560034},
    {"Chennai", "Tamil Nadu", 600040},
    {"Hyderabad", "Telangana", 500081},
    {"New Delhi", "Delhi", 110017},
    {"Kolkata", "West Bengal", 700019},
    {"Ahmedabad", "Gujarat", 380054},
    {"Jaipur", "Rajasthan", 302021},
    {"Lucknow", "Uttar Pradesh", 226016},
    {"Kochi", "Kerala", 682024},
    {"Thiruvananthapuram", "Kerala", 695001},
    {"Visakhapatnam", "Andhra Pradesh", 530003},
    {"Nagpur", "Maharashtra", 440022},
};

struct Source {
    const char *id;
    const char *name;
    const char *type;
};
const Source sources[] = {{"SRC-WEB", "Website enquiry", "ONLINE"},
                          {"SRC-REF", "Customer referral", "REFERRAL"},
                          {"SRC-PARTNER-AUTO", "Auto dealer partner", "PARTNER"},
                          {"SRC-CAMP-DIWALI", "Diwali SMS campaign", "CAMPAIGN"},
                          {"SRC-WALKIN", "Branch walk-in", "OFFLINE"}};

struct Colleague {
    const char *id;
    const char *name;
    const char *role;
};
// Stays the current owner in every lead, even in those marked as reassigned.
const Colleague owner{"USR-TC-0042", "Asha Rao", "TELECALLER"};
const Colleague reassignees[] = {{"USR-SV-0007", "Meena Iyer", "SUPERVISOR"},
                                 {"USR-FA-0113", "Ravi Shankar Prasad", "FIELD_AGENT"},
                                 {"USR-SR-0021", "Farhan Qureshi", "SENIOR_TELECALLER"}};

// Lead n takes entry n % 5 unless a status is given: lead 1 is CONTACTED, lead 4 is LOST and lead
// 5 is NEW.
const char *const statuses[] = {"NEW", "CONTACTED", "FOLLOW_UP", "CONVERTED", "LOST"};

// The answers are dated from one fixed day, so that they are the same on every run.
const QDateTime fixedNow(QDate(2025, 3, 31), QTime(18, 0), Qt::UTC);

// N is deduced from the array, and the bound is exclusive, so the index stays inside the table.
// Each call uses up a draw.
template <typename T, std::size_t N> const T &pick(QRandomGenerator &random, const T (&choices)[N]) {
    return choices[random.bounded(int(N))];
}

// The Z is literal text, not derived from the time zone, so the instant passed in must already be
// in UTC. Those made from fixedNow are.
QString timestamp(const QDateTime &instant) {
    return instant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The range gives ten digits, the first of them 6 to 9. About half the numbers are spaced and
// prefixed: 9876543210 becomes +91 98765 43210.
QString mobileNumber(QRandomGenerator &random) {
    const QString digits = QString::number(random.bounded(6'000'000'000LL, 9'999'999'999LL));
    return random.bounded(2) ? QStringLiteral("+91 ") + digits.left(5) + u' ' + digits.mid(5) : digits;
}

QByteArray leadJson(int number, const QString &status) {
    // The product wraps at 32 bits. As the multiplier is odd, different numbers still get
    // different seeds, and neighbouring leads start far apart: 1 gives 2654435761 and 2 gives
    // 1013904226.
    QRandomGenerator random(quint32(number) * 2654435761u);
    const QString firstName = QString::fromUtf8(pick(random, firstNames));
    const QString lastName = QString::fromUtf8(pick(random, lastNames));
    const Place &place = pick(random, places);
    // At least an hour and less than 90 days before the fixed instant. That hour keeps the bound
    // of the next draw positive, so the update falls at or after the creation and before the fixed
    // instant.
    const QDateTime created = fixedNow.addSecs(-random.bounded(3600, 90 * 24 * 3600));
    const QDateTime updated = created.addSecs(random.bounded(created.secsTo(fixedNow)));
    JsonObjectWriter lead;
    // Padded to six digits: 42 becomes LD-2025-000042.
    lead.add(u"id", QStringLiteral("LD-2025-%1").arg(number, 6, 10, QLatin1Char('0')))
        .add(u"firstName", firstName)
        .add(u"lastName", lastName);
    if (random.bounded(10) < 7)
        lead.add(u"email", QString(firstName + u'.' + lastName + QString::number(number) +
                                   QStringLiteral("@example.in"))
                               .toLower()
                               .remove(u' ')
                               .remove(u'\''));
    else
        lead.addNull(u"email");
    // C++17 evaluates each call of such a chain before the arguments of the next, so the draws
    // happen in the order written. The second number is drawn only for the two leads in ten that
    // have one.
    lead.add(u"mobile", mobileNumber(random))
        .addTextOrNull(u"secondaryMobile",
                       random.bounded(10) < 2 ? std::optional(mobileNumber(random)) : std::nullopt)
        .add(u"address", QStringLiteral("%1, %2")
                             .arg(random.bounded(1, 1200))
                             .arg(QString::fromUtf8(pick(random, streets))))
        .add(u"city", QString::fromUtf8(place.city))
        .add(u"state", QString::fromUtf8(place.state))
        .add(u"pincode", QString::number(place.pincode + random.bounded(40)));
    const bool sourced = random.bounded(100) < 85;
    // Drawn even for the 15 in 100 leads without a source, so that the later draws do not depend
    // on it. The three source keys are then all text or all null.
    const Source &source = pick(random, sources);
    for (const auto &[key, text] : {std::pair{u"sourceId", source.id}, std::pair{u"sourceName", source.name},
                                    std::pair{u"sourceType", source.type}})
        lead.addTextOrNull(key, sourced ? std::optional(QString::fromUtf8(text)) : std::nullopt);
    lead.add(u"currentOwnerId", QString::fromUtf8(owner.id))
        .add(u"currentOwnerName", QString::fromUtf8(owner.name))
        .add(u"currentOwnerRole", QString::fromUtf8(owner.role));
    const bool reassigned = random.bounded(10) == 0;
    // Drawn for every lead, though only about one in ten shows it.
    const Colleague &reassignee = pick(random, reassignees);
    const auto ifReassigned = [reassigned](const QString &text) {
        return reassigned ? std::optional(text) : std::nullopt;
    };
    // The four reassignment values are present or null together, and a reassigned lead carries the
    // same time in reassignedAt as in updatedAt.
    lead.addBool(u"isReassigned", reassigned)
        .addTextOrNull(u"reassignedTo", ifReassigned(QString::fromUtf8(reassignee.id)))
        .addTextOrNull(u"reassignedToName", ifReassigned(QString::fromUtf8(reassignee.name)))
        .addTextOrNull(u"reassignedToRole", ifReassigned(QString::fromUtf8(reassignee.role)))
        .addTextOrNull(u"reassignedAt", ifReassigned(timestamp(updated)))
        .add(u"status", status.isEmpty() ? QString::fromUtf8(statuses[number % std::size(statuses)]) : status)
        .add(u"createdAt", timestamp(created))
        .add(u"updatedAt", timestamp(updated));
    return lead.bytes();
}

} // namespace

// Numbering starts at 1 and no lead depends on the count, so a longer answer begins with the same
// leads as a shorter one.
QByteArray generatedLeadsAnswer(int count, const QString &status) {
    QByteArray body = R"({"leads":[)";
    for (int number = 1; number <= count; ++number) {
        // A comma goes before each lead but the first. A count of 0 gives an empty array.
        if (number > 1)
            body += ',';
        body += leadJson(number, status);
    }
    return body + "]}";
}
