// Layout of the forms as a designer reads them: the room worksheet fits the smallest screen the program is used on,
// its columns line up from group to group, the entries stand in the order the Tab key takes them, and captions
// stand over or beside the boxes they name. The forms are built on their own and laid out offscreen.

#include "infiltration/frmach.h"
#include "rooms/frmaddwa.h"
#include "rooms/frmroom.h"
#include "summary/frmcfm.h"
#include "util/calculator.h"
#include "util/controls.h"
#include "util/programstyle.h"
#include "pinnedfont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLayout>
#include <QTest>

namespace {

// Lays a widget out as shown, without a window system.
void layOut(QWidget *w)
{
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    QCoreApplication::processEvents();
    if (w->layout())
        w->layout()->activate();
}

QRect placeIn(const QWidget *w, const QWidget *top) { return QRect(w->mapTo(top, QPoint(0, 0)), w->size()); }

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roomFitsSmallScreen();
    void roomColumnsLineUp_data();
    void roomColumnsLineUp();
    void roomHeaderInTabOrder();
    void calculatorHeadingOverBoxes();
    void calculatorTabOrderByRows();
    void addWallCaptionsLineUp();
    void cfmBoxesLineUp();
    void airChangeOptionsInColumns();
};

// The forms are measured in DejaVu Sans at 9 points, the widest of the common desktop fonts at the size a desktop
// gives them, with the program's own style and text settings: not in whatever font the machine happens to offer.
void TestLayout::initTestCase()
{
    const QString family = pinned::loadFamily(pinned::DejaVuSansFile);
    if (family.isEmpty())
        QSKIP(pinned::DejaVuSansMissing);
    QApplication::setFont(QFont(family, 9));
    ProgramStyle::install();
}

// At 1280 x 800 the main window is 90 % of the screen's width; the maximised room form has that, less the
// frame, for its page. A wider page needs a scroll bar and hides the totals' right edge.
void TestLayout::roomFitsSmallScreen()
{
    FrmRoom room;
    auto *sheet = room.findChild<QWidget *>(QStringLiteral("roomSheet"));
    QVERIFY(sheet);
    const int available = 1280 * 9 / 10 - 8;
    QVERIFY2(sheet->minimumSizeHint().width() <= available,
             qPrintable(QStringLiteral("the page needs %1 px, %2 px are there")
                            .arg(sheet->minimumSizeHint().width())
                            .arg(available)));
}

void TestLayout::roomColumnsLineUp_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::newRow("glass areas") << QStringList{"txtNgainft", "txtSkygainft", "lblLossftWinA", "txtLossftWinB"};
    QTest::newRow("glass multipliers") << QStringList{"lblGainhtmN", "lblGainhtmSky", "lblLosshtmWinA",
                                                      "lblLosshtmSky"};
    QTest::newRow("glass loads") << QStringList{"lblGainN", "lblGainSky", "lblLossWinA", "lblLossSky"};
    QTest::newRow("areas") << QStringList{"txtDrAft", "txtWallft", "txtCeilAft", "txtFloorAft", "lblOpengainft"};
    QTest::newRow("gain multipliers") << QStringList{"lblGainhtmDrA", "lblGainhtmWall", "lblGainhtmCeilA",
                                                     "lblGainhtmFloorB", "lblGainhtmOpen"};
    QTest::newRow("gains") << QStringList{"lblGainDrB", "lblGainWall2", "lblGainCeilB", "lblGainFloorA",
                                          "lblGainOpen"};
    QTest::newRow("loss multipliers") << QStringList{"lblLosshtmDrA", "lblLosshtmWall", "lblLosshtmCeilB",
                                                     "lblLosshtmFloorA", "lblLosshtmOpen"};
    QTest::newRow("losses") << QStringList{"lblLossDrA", "lblLossWall", "lblLossCeilA", "lblLossFloorB",
                                           "lblLossOpen"};
    QTest::newRow("row captions") << QStringList{"Label13", "Label19", "Label40"};
}

// Each column of figures is one straight column down the page, whether or not a group has a W2 column.
void TestLayout::roomColumnsLineUp()
{
    QFETCH(QStringList, column);
    FrmRoom room;
    room.resize(1200, 760);
    layOut(&room);
    auto *sheet = room.findChild<QWidget *>(QStringLiteral("roomSheet"));
    const auto *first = room.findChild<QWidget *>(column.first());
    QVERIFY(first);
    const QRect ref = placeIn(first, sheet);
    for (const QString &name : column) {
        const auto *w = room.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        const QRect r = placeIn(w, sheet);
        QVERIFY2(r.left() == ref.left() && r.width() == ref.width(),
                 qPrintable(QStringLiteral("%1 at %2 (%3 wide), %4 at %5 (%6 wide)")
                                .arg(name)
                                .arg(r.left())
                                .arg(r.width())
                                .arg(column.first())
                                .arg(ref.left())
                                .arg(ref.width())));
    }
}

// The header's entries, in the order the Tab key takes them, stand left to right on one line.
void TestLayout::roomHeaderInTabOrder()
{
    FrmRoom room;
    room.resize(1200, 760);
    layOut(&room);
    const QList<QWidget *> order = {room.cboRm, room.Text1, room.txtCeilHt, room.txtRunFt, room.txtPeople,
                                    room.txtAppl};
    for (int i = 1; i < order.size(); ++i) {
        const QRect before = placeIn(order.at(i - 1), &room), r = placeIn(order.at(i), &room);
        QVERIFY2(r.left() >= before.right(), qPrintable(order.at(i)->objectName()));
        QCOMPARE(r.center().y(), before.center().y());
    }
    // The Tab key goes the same way.
    for (int i = 1; i < order.size(); ++i) {
        // (A combo box's own edit field is part of it, not a stop of its own.)
        QWidget *next = order.at(i - 1)->nextInFocusChain();
        while (next != order.at(i) &&
               (order.at(i - 1)->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus && next->isEnabled())))
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), order.at(i)->objectName());
    }
}

// "Ft.  In.      Ft.  In." is one caption: each of its words, as drawn, stands over the middle of its box.
void TestLayout::calculatorHeadingOverBoxes()
{
    Calculator calc;
    layOut(&calc);
    QCOMPARE(calc.lblHeading->text(), QStringLiteral("Ft.  In.      Ft.  In."));
    // The words are the runs of inked columns in the drawn caption (a run ends at a gap wider than a blank's).
    const QImage drawn = calc.lblHeading->grab().toImage();
    const QRgb paper = drawn.pixel(0, 0);
    QList<QPair<int, int>> words;
    const int gap = QFontMetrics(calc.lblHeading->font()).horizontalAdvance(u' ');
    for (int x = 0; x < drawn.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < drawn.height() && !ink; ++y)
            ink = qGray(drawn.pixel(x, y)) < qGray(paper) - 60;
        if (!ink)
            continue;
        if (!words.isEmpty() && x - words.last().second <= gap)
            words.last().second = x;
        else
            words << qMakePair(x, x);
    }
    QCOMPARE(words.size(), 4);
    const int left = placeIn(calc.lblHeading, &calc).left();
    const TextBox *boxes[] = {calc.txtFt1, calc.txtIn1, calc.txtFt2, calc.txtIn2};
    for (int i = 0; i < 4; ++i) {
        const double centre = left + (words.at(i).first + words.at(i).second) / 2.0;
        const QRect box = placeIn(boxes[i], &calc);
        QVERIFY2(qAbs(centre - (box.left() + box.width() / 2.0)) <= 3.0,
                 qPrintable(QStringLiteral("%1: word centre %2, box centre %3")
                                .arg(boxes[i]->objectName())
                                .arg(centre)
                                .arg(box.left() + box.width() / 2.0)));
    }
}

// The keys are taken row by row as they stand: 7 8 9 / 4 5 6 X 1 2 3 - 0 . = +, then C and the converter.
void TestLayout::calculatorTabOrderByRows()
{
    Calculator calc;
    layOut(&calc);
    QStringList got;
    QWidget *w = calc.Number[7];
    for (int i = 0; i < 22; ++i) {
        got << w->objectName();
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
    }
    const QStringList want = {"Number(7)", "Number(8)", "Number(9)", "Operator(0)", "Number(4)", "Number(5)",
                              "Number(6)", "Operator(2)", "Number(1)", "Number(2)", "Number(3)", "Operator(3)",
                              "Number(0)", "Decimal", "Operator(4)", "Operator(1)", "Cancel", "txtFt1",
                              "txtIn1", "txtFt2", "txtIn2", "cmdEquals"};
    QCOMPARE(got, want);
}

// The area's caption starts with the captions in the panels above it; its box with the Yes option.
void TestLayout::addWallCaptionsLineUp()
{
    FrmAddWall dlg;
    dlg.txtSqFtAdd->setVisible(true);
    layOut(&dlg);
    QCOMPARE(placeIn(dlg.Label2, &dlg).left(), placeIn(dlg.Label3, &dlg).left());
    QCOMPARE(placeIn(dlg.txtSqFtAdd, &dlg).left(), placeIn(dlg.SSOptYes, &dlg).left());
}

void TestLayout::cfmBoxesLineUp()
{
    FrmCFM cfm;
    layOut(&cfm);
    QCOMPARE(placeIn(cfm.txtActualCFM, &cfm).left(), placeIn(cfm.lblCoolx, &cfm).left());
}

// The winter figures differ in length (".4", "1.0"): their round boxes still stand in one line down each column.
void TestLayout::airChangeOptionsInColumns()
{
    FrmACH ach;
    ach.resize(1150, 700);
    layOut(&ach);
    const int columns[3][3] = {{13, 16, 19}, {14, 17, 20}, {15, 18, 21}};
    for (const auto &column : columns) {
        auto option = [&](int n) { return ach.findChild<QWidget *>(QStringLiteral("Option3D%1").arg(n)); };
        QVERIFY(option(column[0]));
        for (int n : column) {
            QVERIFY(option(n));
            QCOMPARE(placeIn(option(n), &ach).left(), placeIn(option(column[0]), &ach).left());
        }
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
