/*
 * Checks how a Lead is read from a JSON object and what is derived from its names and status. Most
 * reading tests start from one full lead, change a key or two through fullWith and withKey, and
 * compare the fields or the refusal's text. The display tests need no JSON: they set a name or
 * status on an empty Lead, or pass a status straight to the free functions. A slot ending in _data
 * fills the rows, and Qt Test then runs the slot of the same name once for each row. The constants
 * are only read, so no row depends on another.
 */
#include "models/lead_model.h"
#include "support/date_time_fixtures.h"
#include "support/json_fixtures.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Holds both spellings of each phone number with different digits, so a test can tell which key
// was read. Of the three timestamps only updatedAt has no zone, so one reading covers UTC and
// local time.
const QByteArray fullLeadJson = R"({
    "id": "L-1", "firstName": "Ravi", "lastName": "Kumar", "email": "ravi@example.com",
    "mobile": "9845000001", "phone": "9845000999",
    "secondaryMobile": "9845000002", "secondaryPhone": "9845000998",
    "address": "12 MG Road", "city": "Pune", "state": "Maharashtra", "pincode": "411001",
    "sourceId": "S1", "sourceName": "Web form", "sourceType": "ONLINE",
    "currentOwnerId": "U1", "currentOwnerName": "Asha Rao", "currentOwnerRole": "TELECALLER",
    "isReassigned": true, "reassignedTo": "U2", "reassignedToName": "Meena Iyer",
    "reassignedToRole": "SUPERVISOR", "reassignedAt": "2025-03-04T10:15:00.000Z",
    "status": "FOLLOW_UP", "createdAt": "2025-03-05T14:30:00.000Z", "updatedAt": "2025-03-06T09:00:00"
})";

// Holds a required text that is empty: lastName must be there, but need not say anything.
const QByteArray minimalLeadJson = R"({
    "id": "L-2", "firstName": "Sita", "lastName": "", "mobile": "9845000003",
    "status": "NEW", "createdAt": "2025-03-05T14:30:00Z", "updatedAt": "2025-03-05T14:30:00Z"
})";

// Inserting an undefined value into a QJsonObject removes the key, whereas a null stays in the
// object as a value. The tests need both, since a backend may leave a key out or send it as null.
const QJsonValue missing = QJsonValue(QJsonValue::Undefined);
const QJsonValue null = QJsonValue(QJsonValue::Null);

// Parses the text anew on each call, so a row gets an object of its own to change.
QJsonObject fullWith(const QString &key, const QJsonValue &value) {
    return withKey(jsonObject(fullLeadJson), key, value);
}

// A key added here also needs an entry in the map in nullOptionalKeysAreAbsent. Without it, that
// key's row would only check that the other fields stay present.
const char *const optionalTextKeys[] = {
    "email",        "secondaryMobile",  "sourceId",         "sourceName",
    "sourceType",   "currentOwnerId",   "currentOwnerName", "currentOwnerRole",
    "reassignedTo", "reassignedToName", "reassignedToRole"};
// Neither a missing key nor a null is accepted for these. "mobile" is not among them because
// "phone" can stand in for it; its refusals have rows of their own.
const char *const requiredKeys[] = {"id", "firstName", "lastName", "status", "createdAt", "updatedAt"};
// These read as an empty text when missing or null, so the model has no absent state for them. A
// key added here needs an entry in the map of the test below, where at() throws for an unknown
// name.
const char *const defaultedKeys[] = {"address", "city", "state", "pincode"};

} // namespace

class TestLeadModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each value in the full lead differs from the others of its type, so a field filled from the
    // wrong key shows up. Comparing an optional with a plain value also fails when the optional is
    // empty.
    void readsEveryField() {
        const Lead lead = Lead::fromJson(jsonObject(fullLeadJson));
        QCOMPARE(lead.id, QStringLiteral("L-1"));
        QCOMPARE(lead.firstName, QStringLiteral("Ravi"));
        QCOMPARE(lead.lastName, QStringLiteral("Kumar"));
        QCOMPARE(lead.email, QStringLiteral("ravi@example.com"));
        QCOMPARE(lead.mobile, QStringLiteral("9845000001"));
        QCOMPARE(lead.secondaryMobile, QStringLiteral("9845000002"));
        QCOMPARE(lead.address, QStringLiteral("12 MG Road"));
        QCOMPARE(lead.city, QStringLiteral("Pune"));
        QCOMPARE(lead.state, QStringLiteral("Maharashtra"));
        QCOMPARE(lead.pincode, QStringLiteral("411001"));
        QCOMPARE(lead.sourceId, QStringLiteral("S1"));
        QCOMPARE(lead.sourceName, QStringLiteral("Web form"));
        QCOMPARE(lead.sourceType, QStringLiteral("ONLINE"));
        QCOMPARE(lead.currentOwnerId, QStringLiteral("U1"));
        QCOMPARE(lead.currentOwnerName, QStringLiteral("Asha Rao"));
        QCOMPARE(lead.currentOwnerRole, QStringLiteral("TELECALLER"));
        QCOMPARE(lead.isReassigned, true);
        QCOMPARE(lead.reassignedTo, QStringLiteral("U2"));
        QCOMPARE(lead.reassignedToName, QStringLiteral("Meena Iyer"));
        QCOMPARE(lead.reassignedToRole, QStringLiteral("SUPERVISOR"));
        QCOMPARE(lead.reassignedAt, utc(2025, 3, 4, 10, 15));
        QCOMPARE(lead.status, QStringLiteral("FOLLOW_UP"));
        QCOMPARE(lead.createdAt, utc(2025, 3, 5, 14, 30));
        // The text has no zone, so the same clock time is expected in local time, unlike the two
        // timestamps above that end in Z.
        QCOMPARE(lead.updatedAt, local(2025, 3, 6, 9, 0));
    }

    void readsOnlyTheRequiredKeys() {
        const Lead lead = Lead::fromJson(jsonObject(minimalLeadJson));
        QCOMPARE(lead.lastName, QString(""));
        QCOMPARE(lead.email, std::nullopt);
        QCOMPARE(lead.secondaryMobile, std::nullopt);
        QCOMPARE(lead.address, QString(""));
        // A missing flag is kept apart from false: the lead does not say whether it was
        // reassigned.
        QCOMPARE(lead.isReassigned, std::nullopt);
        QCOMPARE(lead.reassignedAt, std::nullopt);
        QCOMPARE(lead.currentOwnerName, std::nullopt);
    }

    // The unknown key holds an array, so it must be passed over whatever its type.
    void ignoresUnknownKeys() {
        const Lead lead = Lead::fromJson(fullWith(QStringLiteral("priority"), QJsonArray{1, 2}));
        QCOMPARE(lead.id, QStringLiteral("L-1"));
    }

    void nullOptionalKeysAreAbsent_data() {
        QTest::addColumn<QString>("key");
        for (const char *key : optionalTextKeys)
            QTest::newRow(key) << QString::fromLatin1(key);
        QTest::newRow("isReassigned") << QStringLiteral("isReassigned");
        QTest::newRow("reassignedAt") << QStringLiteral("reassignedAt");
    }
    // Sets one key to null and leaves the rest of the full lead filled, then looks at all optional
    // fields, not just the one that was changed.
    void nullOptionalKeysAreAbsent() {
        QFETCH(QString, key);
        QJsonObject json = withKey(jsonObject(fullLeadJson), key, null);
        // A null first key would otherwise fall back to the second.
        json.remove(QStringLiteral("secondaryPhone"));
        const Lead lead = Lead::fromJson(json);
        const std::map<QString, bool> present = {
            {QStringLiteral("email"), lead.email.has_value()},
            {QStringLiteral("secondaryMobile"), lead.secondaryMobile.has_value()},
            {QStringLiteral("sourceId"), lead.sourceId.has_value()},
            {QStringLiteral("sourceName"), lead.sourceName.has_value()},
            {QStringLiteral("sourceType"), lead.sourceType.has_value()},
            {QStringLiteral("currentOwnerId"), lead.currentOwnerId.has_value()},
            {QStringLiteral("currentOwnerName"), lead.currentOwnerName.has_value()},
            {QStringLiteral("currentOwnerRole"), lead.currentOwnerRole.has_value()},
            {QStringLiteral("reassignedTo"), lead.reassignedTo.has_value()},
            {QStringLiteral("reassignedToName"), lead.reassignedToName.has_value()},
            {QStringLiteral("reassignedToRole"), lead.reassignedToRole.has_value()},
            {QStringLiteral("isReassigned"), lead.isReassigned.has_value()},
            {QStringLiteral("reassignedAt"), lead.reassignedAt.has_value()},
        };
        // For the row "email" only email may be absent and the other twelve must be present. This
        // also catches a field that is read under a neighbour's key.
        for (const auto &[name, isPresent] : present)
            QVERIFY2(isPresent == (name != key), qPrintable(name));
    }

    // Each key gives two rows, such as "city missing" and "city null", and both must end in the
    // same empty text.
    void missingOrNullTextsDefaultToEmpty_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        for (const char *key : defaultedKeys) {
            QTest::addRow("%s missing", key) << QString::fromLatin1(key) << missing;
            QTest::addRow("%s null", key) << QString::fromLatin1(key) << null;
        }
    }
    void missingOrNullTextsDefaultToEmpty() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        const Lead lead = Lead::fromJson(fullWith(key, value));
        const std::map<QString, QString> fields = {{QStringLiteral("address"), lead.address},
                                                   {QStringLiteral("city"), lead.city},
                                                   {QStringLiteral("state"), lead.state},
                                                   {QStringLiteral("pincode"), lead.pincode}};
        // QString holds a null text and an empty one equal, so this asks only that there are no
        // characters.
        QCOMPARE(fields.at(key), QString(""));
    }

    void mobileFallsBackToPhone_data() {
        QTest::addColumn<QJsonValue>("mobile");
        QTest::addColumn<QJsonValue>("phone");
        QTest::addColumn<QString>("expected");
        const QJsonValue number = QStringLiteral("9845000001");
        const QJsonValue other = QStringLiteral("9845000999");
        QTest::newRow("mobile wins") << number << other << QStringLiteral("9845000001");
        QTest::newRow("mobile missing") << missing << other << QStringLiteral("9845000999");
        QTest::newRow("mobile null") << null << other << QStringLiteral("9845000999");
        // What counts is whether the key holds a text, not whether the text has characters: an
        // empty mobile still keeps the phone out.
        QTest::newRow("empty mobile is kept") << QJsonValue(QString("")) << other << QString("");
        // The number 42 would be refused if it were read as a phone, so a lead that reads here
        // shows the second key was not looked at.
        QTest::newRow("phone not read when mobile is there")
            << number << QJsonValue(42) << QStringLiteral("9845000001");
    }
    // Both keys are set on the full lead, which has texts for both, so nothing of the original
    // numbers is left to be read by mistake.
    void mobileFallsBackToPhone() {
        QFETCH(QJsonValue, mobile);
        QFETCH(QJsonValue, phone);
        QFETCH(QString, expected);
        const QJsonObject json =
            withKey(fullWith(QStringLiteral("mobile"), mobile), QStringLiteral("phone"), phone);
        QCOMPARE(Lead::fromJson(json).mobile, expected);
    }

    // Follows the same order as mobile and phone, but the result is optional, because a lead may
    // do without a second number.
    void secondaryMobileFallsBackToSecondaryPhone_data() {
        QTest::addColumn<QJsonValue>("secondaryMobile");
        QTest::addColumn<QJsonValue>("secondaryPhone");
        QTest::addColumn<std::optional<QString>>("expected");
        const QJsonValue other = QStringLiteral("9845000998");
        QTest::newRow("first key wins") << QJsonValue(QStringLiteral("9845000002")) << other
                                        << std::optional(QStringLiteral("9845000002"));
        QTest::newRow("first key missing") << missing << other << std::optional(QStringLiteral("9845000998"));
        QTest::newRow("first key null") << null << other << std::optional(QStringLiteral("9845000998"));
        QTest::newRow("empty first key is kept")
            << QJsonValue(QString("")) << other << std::optional(QString(""));
        // Here the two pairs of keys part: with neither key the field is absent, while a lead with
        // neither mobile nor phone is refused.
        QTest::newRow("both missing") << missing << missing << std::optional<QString>();
        QTest::newRow("both null") << null << null << std::optional<QString>();
    }
    void secondaryMobileFallsBackToSecondaryPhone() {
        QFETCH(QJsonValue, secondaryMobile);
        QFETCH(QJsonValue, secondaryPhone);
        QFETCH(std::optional<QString>, expected);
        const QJsonObject json = withKey(fullWith(QStringLiteral("secondaryMobile"), secondaryMobile),
                                         QStringLiteral("secondaryPhone"), secondaryPhone);
        QCOMPARE(Lead::fromJson(json).secondaryMobile, expected);
    }

    // Each row pairs a lead with one thing wrong and a piece of the message it must cause. The key
    // is looked for with its quotes, so a longer key that merely contains the name does not match.
    void refusesBadValues_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("expectedInText");
        for (const char *key : requiredKeys) {
            const QString name = QString::fromLatin1(key);
            QTest::addRow("%s missing", key) << fullWith(name, missing) << QStringLiteral("\"%1\"").arg(name);
            QTest::addRow("%s null", key) << fullWith(name, null) << QStringLiteral("\"%1\"").arg(name);
        }
        // An optional key may be missing or null, but a value of another type is still refused,
        // and the message names both the types allowed and the type found.
        for (const char *key : optionalTextKeys)
            QTest::addRow("%s a number", key)
                << fullWith(QString::fromLatin1(key), 12)
                << QStringLiteral("\"%1\" should be a text or null but is a number")
                       .arg(QString::fromLatin1(key));
        // The base for the rows where no first number is there; the phone is taken out as well, or
        // the reader would fall back to it.
        const QJsonObject noMobile =
            withKey(fullWith(QStringLiteral("mobile"), missing), QStringLiteral("phone"), missing);
        QTest::newRow("neither mobile nor phone")
            << noMobile << QStringLiteral("neither \"mobile\" nor \"phone\" holds a text");
        QTest::newRow("mobile and phone null")
            << withKey(fullWith(QStringLiteral("mobile"), null), QStringLiteral("phone"), null)
            << QStringLiteral("neither \"mobile\" nor \"phone\" holds a text");
        // The full lead still has a readable phone, yet the lead is refused: only a missing or
        // null mobile leads on to the phone, never one of the wrong type.
        QTest::newRow("mobile a number does not fall back")
            << fullWith(QStringLiteral("mobile"), 9845000001.0) << QStringLiteral("\"mobile\"");
        // With mobile gone the phone is read, so it is the phone that the message must name.
        QTest::newRow("phone a number under a missing mobile")
            << withKey(noMobile, QStringLiteral("phone"), 9845000001.0) << QStringLiteral("\"phone\"");
        QTest::newRow("secondaryPhone a number under a missing secondaryMobile")
            << withKey(fullWith(QStringLiteral("secondaryMobile"), missing), QStringLiteral("secondaryPhone"),
                       true)
            << QStringLiteral("\"secondaryPhone\"");
        // Numbers are not turned into texts, even where the digits would be the same.
        QTest::newRow("pincode a number")
            << fullWith(QStringLiteral("pincode"), 411001) << QStringLiteral("\"pincode\"");
        QTest::newRow("city an object")
            << fullWith(QStringLiteral("city"), QJsonObject{}) << QStringLiteral("\"city\"");
        QTest::newRow("isReassigned a text")
            << fullWith(QStringLiteral("isReassigned"), QStringLiteral("true"))
            << QStringLiteral("\"isReassigned\"");
        // Neither 1 nor the text "true" passes for a flag; only a JSON boolean or null does.
        QTest::newRow("isReassigned a number")
            << fullWith(QStringLiteral("isReassigned"), 1) << QStringLiteral("\"isReassigned\"");
        QTest::newRow("reassignedAt no date")
            << fullWith(QStringLiteral("reassignedAt"), QStringLiteral("yesterday"))
            << QStringLiteral(
                   "\"reassignedAt\" should be an ISO 8601 date or date-time but is \"yesterday\"");
        // A count of seconds or milliseconds is no timestamp here; only a text is read as one.
        QTest::newRow("reassignedAt a number")
            << fullWith(QStringLiteral("reassignedAt"), 1741083300) << QStringLiteral("\"reassignedAt\"");
        // The text has the right shape, but February has no 30th. The date must be refused and not
        // rolled over into March.
        QTest::newRow("createdAt on a day that does not exist")
            << fullWith(QStringLiteral("createdAt"), QStringLiteral("2025-02-30T10:00:00Z"))
            << QStringLiteral(
                   "\"createdAt\" should be an ISO 8601 date or date-time but is \"2025-02-30T10:00:00Z\"");
        // An empty text is enough for a required name, but it is no date, so here it is refused.
        QTest::newRow("updatedAt empty")
            << fullWith(QStringLiteral("updatedAt"), QString("")) << QStringLiteral("\"updatedAt\"");
    }
    void refusesBadValues() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, expectedInText);
        const auto failure = readingFailure([&] { Lead::fromJson(json); });
        // Stops a row whose lead was read after all, before the checks below dereference the
        // failure.
        QVERIFY2(failure.has_value(), "the lead was read");
        QVERIFY2(failure->startsWith(QStringLiteral("Unreadable lead: ")), qPrintable(*failure));
        QVERIFY2(failure->contains(expectedInText), qPrintable(*failure));
    }

    // The expected date and time are those in the zone the value is read in, so the rows hold
    // whatever zone the machine is set to.
    void timestampsKeepTheirZone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::TimeSpec>("timeSpec");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::newRow("Z keeps the UTC hour")
            << QStringLiteral("2025-03-05T14:30:00Z") << Qt::UTC << QDate(2025, 3, 5) << QTime(14, 30);
        QTest::newRow("no zone is local")
            << QStringLiteral("2025-03-05T14:30:00") << Qt::LocalTime << QDate(2025, 3, 5) << QTime(14, 30);
        // 14:30 at five and a half hours ahead of UTC is 09:00 UTC; the offset itself is not kept.
        QTest::newRow("offset becomes UTC")
            << QStringLiteral("2025-03-05T14:30:00+05:30") << Qt::UTC << QDate(2025, 3, 5) << QTime(9, 0);
        // 20:00 at eight hours behind UTC is 28:00, so 04:00 on the next day. The offset is
        // written without a colon, which must be read as well.
        QTest::newRow("negative offset crosses midnight")
            << QStringLiteral("2025-03-05T20:00:00-0800") << Qt::UTC << QDate(2025, 3, 6) << QTime(4, 0);
        QTest::newRow("date only is local midnight")
            << QStringLiteral("2025-03-05") << Qt::LocalTime << QDate(2025, 3, 5) << QTime(0, 0);
    }
    void timestampsKeepTheirZone() {
        QFETCH(QString, text);
        QFETCH(Qt::TimeSpec, timeSpec);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        // Puts the same text under each timestamp key in turn, since required and optional
        // timestamps must be read alike.
        for (const auto *key : {"createdAt", "updatedAt", "reassignedAt"}) {
            const Lead lead = Lead::fromJson(fullWith(QString::fromLatin1(key), text));
            // All three fields go into the map on each round, so reassignedAt is dereferenced even
            // when another key is tested. The full lead gives it a value, which makes that
            // possible.
            const QDateTime read = std::map<QString, QDateTime>{
                {QStringLiteral("createdAt"), lead.createdAt},
                {QStringLiteral("updatedAt"), lead.updatedAt},
                {QStringLiteral("reassignedAt"),
                 *lead.reassignedAt}}.at(QString::fromLatin1(key));
            QCOMPARE(read.timeSpec(), timeSpec);
            QCOMPARE(read.date(), date);
            QCOMPARE(read.time(), time);
        }
    }

    void fullName_data() {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << QStringLiteral("Ravi") << QStringLiteral("Kumar")
                              << QStringLiteral("Ravi Kumar");
        // The blank between the names is there even with no last name, so "Sita" becomes "Sita "
        // with a blank at its end.
        QTest::newRow("empty last name") << QStringLiteral("Sita") << QString() << QStringLiteral("Sita ");
        // Blanks within the names are neither trimmed nor merged.
        QTest::newRow("blanks kept") << QStringLiteral(" Ravi") << QStringLiteral("Kumar ")
                                     << QStringLiteral(" Ravi Kumar ");
    }
    void fullName() {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QString, expected);
        Lead lead;
        lead.firstName = firstName;
        lead.lastName = lastName;
        QCOMPARE(lead.fullName(), expected);
    }

    void statusDisplayName_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << QStringLiteral("FOLLOW_UP") << QStringLiteral("Follow Up");
        QTest::newRow("one word") << QStringLiteral("CONTACTED") << QStringLiteral("Contacted");
        QTest::newRow("lower case") << QStringLiteral("lost") << QStringLiteral("Lost");
        QTest::newRow("lower case two words") << QStringLiteral("follow_up") << QStringLiteral("Follow Up");
        // The letters after the first are made small too, so nEW becomes New and not NEW.
        QTest::newRow("mixed case") << QStringLiteral("nEW") << QStringLiteral("New");
        QTest::newRow("blank separates too")
            << QStringLiteral("ON HOLD_now") << QStringLiteral("On Hold Now");
        QTest::newRow("empty") << QString() << QString();
        // Each underscore becomes a blank of its own: two of them give two blanks, and those at
        // either end stay as blanks.
        QTest::newRow("doubled underscore") << QStringLiteral("FOLLOW__UP") << QStringLiteral("Follow  Up");
        QTest::newRow("leading and trailing") << QStringLiteral("_NEW_") << QStringLiteral(" New ");
        QTest::newRow("only underscores") << QStringLiteral("__") << QStringLiteral("  ");
        // Letters beyond ASCII change case as well: the first word is made small after its
        // initial, the second gets a capital.
        QTest::newRow("accented") << QStringLiteral("ÉTAPE_über") << QStringLiteral("Étape Über");
        // This letter takes two UTF-16 units, so raising the first QChar alone would change
        // nothing. Only the first of the two letters becomes a capital.
        QTest::newRow("initial outside the BMP")
            << QStringLiteral("\U00010428\U00010428") << QStringLiteral("\U00010400\U00010428");
    }
    void statusDisplayName() {
        QFETCH(QString, status);
        QFETCH(QString, expected);
        Lead lead;
        lead.status = status;
        QCOMPARE(lead.statusDisplayName(), expected);
    }

    // Case is ignored, but otherwise a status must match exactly. NEW and CONTACTED count as
    // assigned and FOLLOW_UP as follow-up, while converted and lost leads belong to neither group.
    void statusColorAndGroups_data() {
        QTest::addColumn<QString>("status");
        // The rows give unsigned literals, since Qt Test wants each value to have the very type of
        // its column.
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<bool>("followUp");
        QTest::newRow("NEW") << QStringLiteral("NEW") << 0xFF2196F3u << true << false;
        QTest::newRow("new") << QStringLiteral("new") << 0xFF2196F3u << true << false;
        QTest::newRow("CONTACTED") << QStringLiteral("CONTACTED") << 0xFF4CAF50u << true << false;
        QTest::newRow("Contacted") << QStringLiteral("Contacted") << 0xFF4CAF50u << true << false;
        QTest::newRow("FOLLOW_UP") << QStringLiteral("FOLLOW_UP") << 0xFFFF9800u << false << true;
        QTest::newRow("follow_up") << QStringLiteral("follow_up") << 0xFFFF9800u << false << true;
        QTest::newRow("converted") << QStringLiteral("converted") << 0xFF9C27B0u << false << false;
        QTest::newRow("LOST") << QStringLiteral("LOST") << 0xFFF44336u << false << false;
        QTest::newRow("unknown code") << QStringLiteral("PENDING") << 0xFF9E9E9Eu << false << false;
        // Differs from the display name, where a blank and an underscore come out alike: here the
        // blank makes the code unknown, so it gets the fallback colour and no group.
        QTest::newRow("blank for underscore") << QStringLiteral("FOLLOW UP") << 0xFF9E9E9Eu << false << false;
        QTest::newRow("padded") << QStringLiteral(" NEW") << 0xFF9E9E9Eu << false << false;
        QTest::newRow("empty") << QString() << 0xFF9E9E9Eu << false << false;
    }
    // Asks all three functions about the same status, so a change to how one of them compares
    // texts shows up beside the others.
    void statusColorAndGroups() {
        QFETCH(QString, status);
        QFETCH(quint32, color);
        QFETCH(bool, assigned);
        QFETCH(bool, followUp);
        QCOMPARE(statusColor(status), color);
        QCOMPARE(isAssignedStatus(status), assigned);
        QCOMPARE(isFollowUpStatus(status), followUp);
    }
};

QTEST_GUILESS_MAIN(TestLeadModel)
#include "tst_lead_model.moc"
