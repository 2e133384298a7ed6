/*
 * Checks the JSON text the writer builds: byte for byte where the order of members and the layout
 * count, and read back through Qt's parser where only the meaning of the escapes does.
 */
#include "util/json_writer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestJsonWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsInsertionOrder() {
        JsonObjectWriter writer;
        writer.add(u"leadId", u"L-1")
            .add(u"reason", u"call back")
            .add(u"followUpDate", u"2025-04-01T09:05:00.000");
        // Compared as bytes because QJsonObject sorts its keys, which would hide a wrong order.
        QCOMPARE(
            writer.bytes(),
            QByteArray(R"({"leadId":"L-1","reason":"call back","followUpDate":"2025-04-01T09:05:00.000"})"));
    }

    void escapesByTheJsonRules_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c");
        QTest::newRow("control characters") << QStringLiteral("line\nbreak\ttab\x01");
        QTest::newRow("non-ASCII") << QStringLiteral("Zoë — ₹ 5000 😀");
        // Qt's parser drops a raw U+FEFF from the start of a string.
        QTest::newRow("byte-order mark first") << QStringLiteral("\uFEFFPriya");
    }
    void escapesByTheJsonRules() {
        QFETCH(QString, text);
        JsonObjectWriter writer;
        // The key holds a quote too, so names have to be escaped as well as values.
        writer.add(u"k\"ey", QStringView(text));
        // Text that does not parse gives an empty object, so the comparison below then fails
        // against the non-empty text.
        const QJsonObject parsed = QJsonDocument::fromJson(writer.bytes()).object();
        QCOMPARE(parsed.value(QStringLiteral("k\"ey")).toString(), text);
    }

    void writesNullsBooleansAndNestedObjects() {
        JsonObjectWriter inner;
        inner.add(u"id", u"W1").add(u"name", u"Pune");
        JsonObjectWriter writer;
        // A missing text is written as a bare null, not as "" or "null" in quotes.
        writer.addTextOrNull(u"phone", std::nullopt)
            .addObject(u"workLocation", inner)
            .addBool(u"isActive", true);
        QCOMPARE(writer.bytes(),
                 QByteArray(R"({"phone":null,"workLocation":{"id":"W1","name":"Pune"},"isActive":true})"));
    }
};

QTEST_GUILESS_MAIN(TestJsonWriter)
#include "tst_json_writer.moc"
