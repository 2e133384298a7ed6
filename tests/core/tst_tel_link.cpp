// The tel: link a number is called by: only digits behind an optional leading "+",
// from every way a number is written, and none for what is no number.
#include "util/tel_link.h"

#include <QTest>

class TestTelLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkOfANumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("link");
        QTest::newRow("bare mobile") << "9845000001"
                                     << "tel:9845000001";
        QTest::newRow("+91 and blanks") << "+91 98450 00001"
                                        << "tel:+919845000001";
        QTest::newRow("trunk zero and a dash") << "098450-00001"
                                               << "tel:09845000001";
        QTest::newRow("landline with its area code") << "020 2612 0000"
                                                     << "tel:02026120000";
        QTest::newRow("brackets, dots and a slash") << "(+91) 20.2612/0000"
                                                    << "tel:+912026120000";
        QTest::newRow("blanks around") << "  9845000001 \t"
                                       << "tel:9845000001";
        QTest::newRow("non-breaking space") << "98450\u00A000001"
                                            << "tel:9845000001";
        QTest::newRow("Devanagari digits") << "९८४५० ०००० १"
                                           << "tel:9845000001";
        QTest::newRow("emergency number") << "112"
                                          << "tel:112";
        QTest::newRow("fifteen digits") << "+123456789012345"
                                        << "tel:+123456789012345";
    }
    void linkOfANumber() {
        QFETCH(QString, number);
        QFETCH(QString, link);
        const std::optional<QUrl> made = telLink(number);
        QVERIFY(made);
        QCOMPARE(made->toString(), link);
        QCOMPARE(made->scheme(), "tel");
    }

    void noLinkForWhatIsNoNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("words") << "n/a";
        QTest::newRow("a letter among the digits") << "98450O0001";
        QTest::newRow("an extension") << "020 2612 0000 ext 12";
        QTest::newRow("a letter of another script") << "98450क0001";
        QTest::newRow("star and hash ask the dialer for a code") << "*#06#";
        QTest::newRow("a hash after the number") << "9845000001#";
        QTest::newRow("a pause") << "9845000001,1234";
        QTest::newRow("a second number after a semicolon") << "9845000001;9845000002";
        QTest::newRow("a link of its own") << "tel:9845000001";
        QTest::newRow("a plus inside") << "98450+00001";
        QTest::newRow("two pluses") << "++919845000001";
        QTest::newRow("a plus at the end") << "9845000001+";
        QTest::newRow("only a plus") << "+";
        QTest::newRow("two digits") << "12";
        QTest::newRow("sixteen digits") << "1234567890123456";
        QTest::newRow("superscript digits") << "98450²0001";
    }
    void noLinkForWhatIsNoNumber() {
        QFETCH(QString, number);
        QVERIFY(!telLink(number));
    }
};

QTEST_APPLESS_MAIN(TestTelLink)
#include "tst_tel_link.moc"
