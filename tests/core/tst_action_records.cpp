#include "models/user_model.h"
#include "services/lead_actions_records.h"
#include "support/json_fixtures.h"

#include <QTest>

#include <functional>
#include <type_traits>

namespace {

const QJsonValue missing = QJsonValue(QJsonValue::Undefined);
const QJsonValue null = QJsonValue(QJsonValue::Null);

const QJsonObject workLocationJson =
    jsonObject(R"({"id":"W1","name":"Pune West","address":"4 FC Road","manager":"M1"})");
const QJsonObject locationUserJson = jsonObject(R"({"id":"U7","name":"Meena Iyer","role":"SUPERVISOR"})");
const QJsonObject loanTypeJson =
    jsonObject(R"({"id":"T1","name":"Home loan","description":"Up to 30 years","isActive":false})");

using Reader = std::function<void(const QJsonObject &)>;
const Reader readWorkLocation = [](const QJsonObject &json) { lead_actions::WorkLocation::fromJson(json); };
const Reader readLocationUser = [](const QJsonObject &json) { lead_actions::LocationUser::fromJson(json); };
const Reader readLoanType = [](const QJsonObject &json) { lead_actions::LoanType::fromJson(json); };

} // namespace

// The dialogs' work location and the user's are separate types that never stand in for each other.
static_assert(!std::is_same_v<lead_actions::WorkLocation, UserWorkLocation>);
static_assert(!std::is_convertible_v<lead_actions::WorkLocation, UserWorkLocation>);
static_assert(!std::is_convertible_v<UserWorkLocation, lead_actions::WorkLocation>);

Q_DECLARE_METATYPE(Reader)

class TestActionRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryField() {
        const auto location = lead_actions::WorkLocation::fromJson(workLocationJson);
        QCOMPARE(location.id, QStringLiteral("W1"));
        QCOMPARE(location.name, QStringLiteral("Pune West"));
        QCOMPARE(location.address, QStringLiteral("4 FC Road"));

        const auto user = lead_actions::LocationUser::fromJson(locationUserJson);
        QCOMPARE(user.id, QStringLiteral("U7"));
        QCOMPARE(user.name, QStringLiteral("Meena Iyer"));
        QCOMPARE(user.role, QStringLiteral("SUPERVISOR"));

        const auto loanType = lead_actions::LoanType::fromJson(loanTypeJson);
        QCOMPARE(loanType.id, QStringLiteral("T1"));
        QCOMPARE(loanType.name, QStringLiteral("Home loan"));
        QCOMPARE(loanType.description, QStringLiteral("Up to 30 years"));
        QCOMPARE(loanType.isActive, false);
    }

    void addressMissingOrNullIsAbsent_data() {
        QTest::addColumn<QJsonValue>("address");
        QTest::newRow("missing") << missing;
        QTest::newRow("null") << null;
    }
    void addressMissingOrNullIsAbsent() {
        QFETCH(QJsonValue, address);
        const auto location = lead_actions::WorkLocation::fromJson(
            withKey(workLocationJson, QStringLiteral("address"), address));
        QCOMPARE(location.id, QStringLiteral("W1"));
        QCOMPARE(location.name, QStringLiteral("Pune West"));
        QCOMPARE(location.address, std::nullopt);
    }

    void emptyRoleIsKept() {
        const auto user = lead_actions::LocationUser::fromJson(
            withKey(locationUserJson, QStringLiteral("role"), QString("")));
        QCOMPARE(user.role, QString(""));
    }

    void loanTypeActivity_data() {
        QTest::addColumn<QJsonValue>("isActive");
        QTest::addColumn<bool>("expected");
        QTest::newRow("missing") << missing << true;
        QTest::newRow("null") << null << true;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("false") << QJsonValue(false) << false;
    }
    void loanTypeActivity() {
        QFETCH(QJsonValue, isActive);
        QFETCH(bool, expected);
        const auto loanType =
            lead_actions::LoanType::fromJson(withKey(loanTypeJson, QStringLiteral("isActive"), isActive));
        QCOMPARE(loanType.isActive, expected);
        QCOMPARE(loanType.description, QStringLiteral("Up to 30 years"));
    }

    void descriptionMissingOrNullIsAbsent() {
        for (const QJsonValue &value : {missing, null}) {
            const auto loanType =
                lead_actions::LoanType::fromJson(withKey(loanTypeJson, QStringLiteral("description"), value));
            QCOMPARE(loanType.description, std::nullopt);
        }
    }

    void refusesBadValues_data() {
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("expectedInText");
        const struct {
            const char *record;
            Reader read;
            QJsonObject json;
            QStringList requiredKeys;
        } records[] = {
            {"work location",
             readWorkLocation,
             workLocationJson,
             {QStringLiteral("id"), QStringLiteral("name")}},
            {"location user",
             readLocationUser,
             locationUserJson,
             {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("role")}},
            {"loan type", readLoanType, loanTypeJson, {QStringLiteral("id"), QStringLiteral("name")}},
        };
        for (const auto &record : records) {
            for (const QString &key : record.requiredKeys) {
                const QString quoted = QStringLiteral("\"%1\"").arg(key);
                QTest::addRow("%s: %s missing", record.record, qPrintable(key))
                    << record.read << withKey(record.json, key, missing) << quoted;
                QTest::addRow("%s: %s null", record.record, qPrintable(key))
                    << record.read << withKey(record.json, key, null) << quoted;
                QTest::addRow("%s: %s a number", record.record, qPrintable(key))
                    << record.read << withKey(record.json, key, 42)
                    << QStringLiteral("Unreadable %1: %2 should be a text but is a number")
                           .arg(QString::fromLatin1(record.record), quoted);
            }
        }
        QTest::newRow("address a number")
            << readWorkLocation << withKey(workLocationJson, QStringLiteral("address"), 4)
            << QStringLiteral("\"address\"");
        QTest::newRow("description a number")
            << readLoanType << withKey(loanTypeJson, QStringLiteral("description"), 12)
            << QStringLiteral("\"description\" should be a text or null but is a number");
        QTest::newRow("isActive a text")
            << readLoanType << withKey(loanTypeJson, QStringLiteral("isActive"), QStringLiteral("true"))
            << QStringLiteral("\"isActive\"");
        QTest::newRow("isActive a number")
            << readLoanType << withKey(loanTypeJson, QStringLiteral("isActive"), 1)
            << QStringLiteral("\"isActive\"");
    }
    void refusesBadValues() {
        QFETCH(Reader, read);
        QFETCH(QJsonObject, json);
        QFETCH(QString, expectedInText);
        const auto failure = readingFailure([&] { read(json); });
        QVERIFY2(failure.has_value(), "the record was read");
        QVERIFY2(failure->contains(expectedInText), qPrintable(*failure));
    }
};

QTEST_GUILESS_MAIN(TestActionRecords)
#include "tst_action_records.moc"
