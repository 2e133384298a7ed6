/*
 * Checks the widgets that decide where screen content goes: a responsive card grid, a
 * width-limited body and a top bar. The column rule is tested as a plain function; the other tests
 * build a real window, give it an exact size, show it and wait for exposure before reading
 * geometry, because layouts are applied on showing. Expected positions come from margins, spacing
 * and integer division, so a changed constant in a widget appears as a pixel difference.
 */
#include "widgets/centered_body.h"
#include "widgets/responsive_grid.h"
#include "widgets/top_bar.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

class TestLayoutPieces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnsForWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The rows stand on both sides of each step: 599 and 600, 899 and 900, 1199 and 1200. The
        // step itself belongs to the larger count, and width 0 still gives one column.
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("599") << 599 << 1;
        QTest::newRow("600") << 600 << 2;
        QTest::newRow("899") << 899 << 2;
        QTest::newRow("900") << 900 << 3;
        QTest::newRow("1199") << 1199 << 3;
        QTest::newRow("1200") << 1200 << 4;
        QTest::newRow("2560") << 2560 << 4;
    }

    void columnsForWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        // The leading :: is needed: without it the name finds this slot, which takes no argument.
        QCOMPARE(::columnsForWidth(width), columns);
    }

    // Two cards in a padded window: the columns follow the window's width, and the
    // cards take the first cells in order.
    void gridPlacesCardsByWindowWidth_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("599: one per row") << 599 << 1;
        QTest::newRow("600: side by side") << 600 << 2;
        QTest::newRow("900: three columns") << 900 << 3;
        QTest::newRow("1200: four columns") << 1200 << 4;
    }

    void gridPlacesCardsByWindowWidth() {
        QFETCH(int, windowWidth);
        QFETCH(int, columns);
        QWidget window;
        // The margins tell window width from content width. At 600 only 568 pixels are left
        // inside, yet two columns are expected, so the count must not be taken from the inner
        // width.
        window.setContentsMargins(16, 16, 16, 16);
        auto *grid = new ResponsiveGridLayout(&window);
        auto *first = new QLabel(QStringLiteral("Assigned Leads"));
        auto *second = new QLabel(QStringLiteral("Follow-up Leads"));
        grid->addWidget(first);
        grid->addWidget(second);
        window.resize(windowWidth, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(grid->columnCount(), columns);
        // 32 is the left and right margin of 16 each. Only the gaps between cells count, one fewer
        // than the columns, and the division drops any remainder.
        const int cellWidth = (windowWidth - 32 - (columns - 1) * grid->spacing()) / columns;
        QCOMPARE(first->geometry().topLeft(), QPoint(16, 16));
        QCOMPARE(first->width(), cellWidth);
        QCOMPARE(second->width(), cellWidth);
        // QRect::bottom() is the last pixel row inside the rectangle, so the next card starts one
        // pixel plus the spacing below it.
        if (columns == 1)
            QCOMPARE(second->geometry().topLeft(),
                     QPoint(16, first->geometry().bottom() + 1 + grid->spacing()));
        else
            QCOMPARE(second->geometry().topLeft(), QPoint(16 + cellWidth + grid->spacing(), 16));
    }

    void gridCellsKeepTheirAspectRatio() {
        QWidget window;
        auto *grid = new ResponsiveGridLayout(&window);
        grid->setCellAspectRatio(2.0);
        auto *card = new QLabel(QStringLiteral("card"));
        grid->addWidget(card);
        window.resize(1232, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(card->width(), (1232 - 3 * grid->spacing()) / 4);
        // The ratio is width over height: a cell 296 wide would be 148 high.
        QCOMPARE(card->height(), qRound(card->width() / 2.0));
    }

    void centeredBody_data() {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("bodyWidth");
        QTest::addColumn<int>("contentLeft");
        QTest::addColumn<int>("contentWidth");
        // Spare width is split evenly: 2000 - 1440 leaves 560, so the content starts at 280. A
        // body narrower than the limit is filled from 0.
        QTest::newRow("list, wide window") << bodyWidth::list << 2000 << 280 << 1440;
        QTest::newRow("list, narrow window") << bodyWidth::list << 1000 << 0 << 1000;
        QTest::newRow("details at its maximum") << bodyWidth::details << 1200 << 0 << 1200;
        QTest::newRow("profile") << bodyWidth::profile << 1000 << 100 << 800;
    }

    void centeredBody() {
        QFETCH(int, maxWidth);
        QFETCH(int, bodyWidth);
        QFETCH(int, contentLeft);
        QFETCH(int, contentWidth);
        auto *content = new QLabel(QStringLiteral("content"));
        CenteredBody body(content, maxWidth);
        body.resize(bodyWidth, 700);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QCOMPARE(content->geometry(), QRect(contentLeft, 0, contentWidth, 700));
    }

    void centeredBodyCentresACardBothWays() {
        auto *card = new QLabel(QStringLiteral("card"));
        card->setFixedHeight(300);
        CenteredBody body(card, bodyWidth::card, nullptr, Qt::AlignVCenter);
        body.setContentsMargins(16, 16, 16, 16);
        body.resize(1032, 732);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        // The margins leave 1000 by 700. Across, (1000 - 500) / 2 + 16 gives 266; down, (700 -
        // 300) / 2 + 16 gives 216.
        QCOMPARE(card->geometry(), QRect(266, 216, 500, 300));
    }

    // The title stays centred over the whole bar whatever stands at its sides.
    void topBarCentresItsTitle() {
        TopBar bar(QStringLiteral("Telecaller Dashboard"));
        bar.setLeading(TopBar::iconButton(Icon::Logout, QStringLiteral("Logout")));
        bar.addTrailing(TopBar::iconButton(Icon::Refresh, QStringLiteral("Refresh")));
        bar.addTrailing(TopBar::iconButton(Icon::Person, QStringLiteral("Profile")));
        bar.resize(900, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *title = bar.findChild<QLabel *>();
        QCOMPARE(title->text(), QStringLiteral("Telecaller Dashboard"));
        // One button on the left and two on the right make the sides unequal, so a title centred
        // merely in the space left between them would fail here.
        QCOMPARE(title->geometry().center().x(), bar.rect().center().x());
        const auto buttons = bar.findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 3);
        for (const QToolButton *button : buttons) {
            QCOMPARE(button->accessibleName(), button->toolTip());
            QCOMPARE(button->geometry().center().y(), bar.rect().center().y());
            QVERIFY(!button->geometry().intersects(title->geometry()));
        }
    }
};

QTEST_MAIN(TestLayoutPieces)
#include "tst_layout_pieces.moc"
