// Text from outside, quoted in a message: whole up to its length limit, else
// cut there with "…", never between the two halves of a character.
#include "util/excerpt.h"

#include <QTest>

class TestExcerpt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quotesWholeOrCutsAtTheLimit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString atLimit(excerptLength, u'a');
        const QString ellipsis(QChar(0x2026));
        // U+1F600, written as two UTF-16 code units.
        const QString twoUnits = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("short") << QStringLiteral("Lead not found") << QStringLiteral("Lead not found");
        QTest::newRow("exactly the limit") << atLimit << atLimit;
        QTest::newRow("one over") << atLimit + u'b' << atLimit + ellipsis;
        QTest::newRow("megabytes") << QString(20 * 1000 * 1000, u'x')
                                   << QString(excerptLength, u'x') + ellipsis;
        QTest::newRow("a character across the limit") << atLimit.first(excerptLength - 1) + twoUnits + u'c'
                                                      << atLimit.first(excerptLength - 1) + ellipsis;
        QTest::newRow("a character just inside the limit")
            << atLimit.first(excerptLength - 2) + twoUnits + u'c'
            << atLimit.first(excerptLength - 2) + twoUnits + ellipsis;
    }
    void quotesWholeOrCutsAtTheLimit() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(excerpt(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestExcerpt)
#include "tst_excerpt.moc"
