// The toolbar pictures draw each look when it is first asked for, at the density it is shown at. An icon must
// answer the same whichever look, size or density is asked for first, and exactly as an icon given every look
// at both densities at once.
#include "shell/toolbaricons.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {
QImage image(const QIcon &icon, int side, QIcon::Mode mode, qreal scale = 1.0)
{
    return icon.pixmap(QSize(side, side), scale, mode).toImage();
}
} // namespace

class TstToolbarIcons : public QObject
{
    Q_OBJECT
private slots:
    void answersAsBothLooksAtOnce_data();
    void answersAsBothLooksAtOnce();
};

void TstToolbarIcons::answersAsBothLooksAtOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("first");
    static const char *const modes[] = {"normal", "disabled", "active", "selected"};
    for (int i = 0; i < 8; ++i)
        for (int m = 0; m < 4; ++m)
            QTest::addRow("picture %d, %s first", i, modes[m]) << i << m;
}

void TstToolbarIcons::answersAsBothLooksAtOnce()
{
    QFETCH(int, index);
    QFETCH(int, first);

    // Each look at each density, taken from icons that have drawn nothing else yet.
    QIcon reference;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        for (qreal scale : {1.0, 2.0})
            reference.addPixmap(toolbarIcon(index).pixmap(QSize(20, 20), scale, mode), mode);

    const QIcon icon = toolbarIcon(index);
    QVERIFY(!icon.isNull());
    // The mode asked for first decides which look a fresh icon draws first; the others follow. Odd pictures are
    // asked for at twice the density first.
    QList<QIcon::Mode> order{QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    order.move(first, 0);
    const QList<qreal> scales = index % 2 ? QList<qreal>{2.0, 1.0} : QList<qreal>{1.0, 2.0};
    for (qreal scale : scales) {
        for (int side : {20, 16, 32}) {
            for (QIcon::Mode mode : order) {
                const QImage got = image(icon, side, mode, scale);
                QVERIFY2(!got.isNull(),
                         qPrintable(QStringLiteral("size %1, mode %2, scale %3").arg(side).arg(int(mode)).arg(scale)));
                QCOMPARE(got, image(reference, side, mode, scale));
                QCOMPARE(icon.actualSize(QSize(side, side), mode), reference.actualSize(QSize(side, side), mode));
            }
        }
    }
    // At an ordinary toolbar's size the picture is drawn at that density, not scaled down from a larger one.
    const QIcon plain = toolbarIcon(index);
    QCOMPARE(image(plain, 20, QIcon::Normal).size(), QSize(20, 20));
    QCOMPARE(plain.availableSizes(QIcon::Normal), QList<QSize>{QSize(20, 20)});
    // The disabled look is a look of its own, not the normal one again.
    QVERIFY(image(icon, 20, QIcon::Disabled) != image(icon, 20, QIcon::Normal));
}

QTEST_MAIN(TstToolbarIcons)
#include "tst_toolbaricons.moc"
