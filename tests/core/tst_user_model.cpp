/*
 * Checks how a User is read from JSON, how it is written back, and how its role becomes display
 * text, with no server or window. Nearly every test starts from one record that is held twice, as
 * JSON bytes and as a User built value by value, so the two have to change together. The reading
 * tests replace or remove keys in the parsed bytes and look at the resulting User or at the text
 * of the failure, while the writing tests compare bytes. A function ending in _data supplies rows
 * to the test of the same name, which Qt Test runs once for each row.
 */
#include "models/user_model.h"
#include "support/json_fixtures.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Key order and the lack of blanks between tokens matter here: writesAllKeysInOrder compares these
// bytes one for one with what toJson writes.
const QByteArray fullUserJson =
    R"({"id":"U1","email":"asha@example.com","name":"Asha Rao","phone":"+91 98450 00001",)"
    R"("role":"TELECALLER","roleId":"R3","workLocationId":"W1",)"
    R"("workLocation":{"id":"W1","name":"Pune"},"isActive":true})";

// The values go in by position and the first seven are all texts, so swapping two of them still
// compiles and shows only as a failed comparison.
User fullUser() {
    return {QStringLiteral("U1"),
            QStringLiteral("asha@example.com"),
            QStringLiteral("Asha Rao"),
            QStringLiteral("+91 98450 00001"),
            QStringLiteral("TELECALLER"),
            QStringLiteral("R3"),
            QStringLiteral("W1"),
            UserWorkLocation{QStringLiteral("W1"), QStringLiteral("Pune")},
            true};
}

// Qt removes a key from an object when an undefined value is inserted under it, whereas a null
// value leaves the key in place. The tests pass this to withKey to take a key away.
const QJsonValue missing = QJsonValue(QJsonValue::Undefined);

} // namespace

// Needed for User to be a column type in addColumn and QFETCH. It has to stand at global scope and
// before its first use.
Q_DECLARE_METATYPE(User)

class TestUserModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryField() { QCOMPARE(User::fromJson(jsonObject(fullUserJson)), fullUser()); }

    void ignoresUnknownKeys() {
        const QJsonObject json = withKey(jsonObject(fullUserJson), QStringLiteral("lastLogin"), 12);
        QCOMPARE(User::fromJson(json), fullUser());
    }

    void optionalKeysAbsentOrNull_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("missing") << missing;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    }
    void optionalKeysAbsentOrNull() {
        QFETCH(QJsonValue, value);
        QJsonObject json = jsonObject(fullUserJson);
        // All three optional keys change in one go, and the separate comparisons below tell which
        // field failed.
        for (const auto *key : {"phone", "workLocationId", "workLocation"})
            json = withKey(json, QString::fromLatin1(key), value);
        const User user = User::fromJson(json);
        QCOMPARE(user.phone, std::nullopt);
        QCOMPARE(user.workLocationId, std::nullopt);
        QCOMPARE(user.workLocation, std::nullopt);
        // An empty optional field is written as null and its key is kept, so both rows end in the
        // same nine keys.
        QCOMPARE(user.toJson().bytes(),
                 QByteArray(R"({"id":"U1","email":"asha@example.com","name":"Asha Rao","phone":null,)"
                            R"("role":"TELECALLER","roleId":"R3","workLocationId":null,)"
                            R"("workLocation":null,"isActive":true})"));
    }

    void locationIdAndLocationAreIndependent_data() {
        QTest::addColumn<QString>("removedKey");
        QTest::newRow("id without location") << QStringLiteral("workLocation");
        QTest::newRow("location without id") << QStringLiteral("workLocationId");
    }
    void locationIdAndLocationAreIndependent() {
        QFETCH(QString, removedKey);
        const User user = User::fromJson(withKey(jsonObject(fullUserJson), removedKey, missing));
        // With "workLocation" removed, this line expects true and the next one false. The id
        // inside the location therefore does not fill in workLocationId, nor the other way round.
        QCOMPARE(user.workLocationId.has_value(), removedKey != QStringLiteral("workLocationId"));
        QCOMPARE(user.workLocation.has_value(), removedKey != QStringLiteral("workLocation"));
    }

    void refusesMissingNullAndWrongTypes_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expectedInText");
        // Six required keys, each once missing and once null, make twelve rows. The expected text
        // is the key itself, so the failure has to name the field.
        for (const auto *key : {"id", "email", "name", "role", "roleId", "isActive"}) {
            const QString name = QString::fromLatin1(key);
            QTest::addRow("%s missing", key) << name << missing << name;
            QTest::addRow("%s null", key) << name << QJsonValue(QJsonValue::Null) << name;
        }
        QTest::newRow("number for id")
            << QStringLiteral("id") << QJsonValue(17) << QStringLiteral("a number");
        QTest::newRow("boolean for email")
            << QStringLiteral("email") << QJsonValue(true) << QStringLiteral("a boolean");
        // Being optional does not make a field lenient: a phone of the wrong type is refused, not
        // taken as absent.
        QTest::newRow("number for phone")
            << QStringLiteral("phone") << QJsonValue(9845000001.0) << QStringLiteral("a number");
        QTest::newRow("array for role")
            << QStringLiteral("role") << QJsonValue(QJsonArray{QStringLiteral("TELECALLER")})
            << QStringLiteral("an array");
        QTest::newRow("number for workLocationId")
            << QStringLiteral("workLocationId") << QJsonValue(1) << QStringLiteral("a number");
        // Nothing is converted: neither the text "true" nor, in the next row, the number 1 passes
        // for a boolean.
        QTest::newRow("text for isActive")
            << QStringLiteral("isActive") << QJsonValue(QStringLiteral("true")) << QStringLiteral("a text");
        QTest::newRow("number for isActive")
            << QStringLiteral("isActive") << QJsonValue(1) << QStringLiteral("a number");
        QTest::newRow("text for workLocation")
            << QStringLiteral("workLocation") << QJsonValue(QStringLiteral("Pune"))
            << QStringLiteral("a text");
        // The quotes belong to the expected text, so the message must name the inner key.
        QTest::newRow("location without name")
            << QStringLiteral("workLocation")
            << QJsonValue(QJsonObject{{QStringLiteral("id"), QStringLiteral("W1")}})
            << QStringLiteral("\"name\"");
        QTest::newRow("location with a number id")
            << QStringLiteral("workLocation")
            << QJsonValue(
                   QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("Pune")}})
            << QStringLiteral("\"id\" should be a text but is a number");
    }
    void refusesMissingNullAndWrongTypes() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, expectedInText);
        // The User that was read is dropped, as only the failure counts. An empty result means
        // that reading went through.
        const auto failure =
            readingFailure([&] { User::fromJson(withKey(jsonObject(fullUserJson), key, value)); });
        QVERIFY2(failure.has_value(), "the user was read");
        QVERIFY2(failure->contains(expectedInText), qPrintable(*failure));
    }

    // Bytes are compared because two parsed objects would be equal whatever the order of their
    // keys.
    void writesAllKeysInOrder() { QCOMPARE(fullUser().toJson().bytes(), fullUserJson); }

    void readsWhatItWrites_data() {
        QTest::addColumn<User>("user");
        QTest::newRow("every field") << fullUser();
        User bare = fullUser();
        bare.phone.reset();
        bare.workLocationId.reset();
        bare.workLocation.reset();
        bare.isActive = false;
        QTest::newRow("optional fields absent, inactive") << bare;
        User awkward = fullUser();
        awkward.name = QStringLiteral("  \"Zoë\" \\ O'Brien\n ");
        // An empty text is a value, so phone has to come back set and not as an absent one.
        awkward.phone = QString();
        awkward.role = QString();
        awkward.workLocation = UserWorkLocation{QString(), QStringLiteral("₹ Nagar 😀")};
        QTest::newRow("empty, escaped and non-ASCII texts") << awkward;
        User byteOrderMarked = fullUser();
        // A reader that drops a leading byte-order mark would return plain "Asha Rao" and fail the
        // comparison.
        byteOrderMarked.name = QStringLiteral("\uFEFFAsha Rao");
        QTest::newRow("a text that starts with a byte-order mark") << byteOrderMarked;
    }
    void readsWhatItWrites() {
        QFETCH(User, user);
        QCOMPARE(User::fromJson(jsonObject(user.toJson().bytes())), user);
    }

    void roleDisplayName_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one underscore") << QStringLiteral("FIELD_VISIT") << QStringLiteral("FIELD VISIT");
        QTest::newRow("no underscore") << QStringLiteral("TELECALLER") << QStringLiteral("TELECALLER");
        // Each underscore becomes a blank of its own, so two in a row give two blanks and are not
        // merged.
        QTest::newRow("two in a row") << QStringLiteral("A__B") << QStringLiteral("A  B");
        QTest::newRow("case and blanks kept")
            << QStringLiteral(" field_agent ") << QStringLiteral(" field agent ");
    }
    void roleDisplayName() {
        QFETCH(QString, role);
        QFETCH(QString, expected);
        User user = fullUser();
        user.role = role;
        QCOMPARE(user.roleDisplayName(), expected);
    }
};

QTEST_GUILESS_MAIN(TestUserModel)
#include "tst_user_model.moc"
