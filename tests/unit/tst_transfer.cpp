#include "core/designmodel.h"
#include "core/runtimeerror.h"
#include "envelope/htmtransfer.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "util/controls.h"

#include <QCoreApplication>
#include <QEvent>
#include "roomlabels.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const auto &kAllLabels = kRoomHtmLabels;

// A room form with the transfer's controls only, nested inside a frame as the real form nests them;
// one control can be left out.
class FixtureRoom : public Form
{
public:
    explicit FixtureRoom(const QString &without = QString(), int instance = 1)
        : Form(QStringLiteral("frmRoom"), "FRMROOM", false)
    {
        setInstance(instance);
        auto *frame = new Frame(QStringLiteral("fraHtms"), QString(), this);
        for (const char *n : kAllLabels)
            if (without != QLatin1String(n))
                new Label(QString::fromLatin1(n), QStringLiteral("untouched"), frame);
        if (without != QLatin1String("txtCeilHt"))
            (new TextBox(QStringLiteral("txtCeilHt"), this))->setText(QStringLiteral("untouched"));
    }
    QString text(const char *name) const
    {
        if (auto *l = findChild<Label *>(QString::fromLatin1(name)))
            return l->text();
        if (auto *t = findChild<TextBox *>(QString::fromLatin1(name)))
            return t->text();
        return QStringLiteral("<missing>");
    }
};

using Setter = std::function<void(DesignModel &)>;

} // namespace

Q_DECLARE_METATYPE(Setter)

class TestTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void patterns_data();
    void patterns();
    void fillsEveryControlInOrder();
    void missingControlStopsThere_data();
    void missingControlStopsThere();
    void missingRoomForm();
    void neverSetFieldsShowZero();

private:
    QTemporaryDir m_home;
};

void TestTransfer::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
}

void TestTransfer::init() { App::instance().design() = DesignModel(); }

void TestTransfer::patterns_data()
{
    QTest::addColumn<Setter>("set");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    QTest::newRow("wall gain 23.46") << Setter([](DesignModel &d) { d.GainHtmWall = 23.46f; }) << "lblGainhtmWall" << "23.5";
    QTest::newRow("door loss 0") << Setter([](DesignModel &d) { d.LossHtmDoorA = 0.0; }) << "lblLosshtmDrA" << "0.0";
    QTest::newRow("window N 0.05 rounds up") << Setter([](DesignModel &d) { d.GainHtmN = 0.05; }) << "lblGainhtmN" << "0.1";
    QTest::newRow("ceiling 123.45") << Setter([](DesignModel &d) { d.GainHtmCeilA = 123.45; }) << "lblGainhtmCeilA" << "123.5";
    QTest::newRow("more integer digits than the pattern")
        << Setter([](DesignModel &d) { d.LossHtmFloorB = 1234.56; }) << "lblLosshtmFloorB" << "1234.6";
    QTest::newRow("negative") << Setter([](DesignModel &d) { d.LossHtmWall = -1.25; }) << "lblLosshtmWall" << "-1.3";
    // A single holding 0.35 is a hair below it in binary; the designer reads 0.35 and expects it rounded up.
    QTest::newRow("single NE 0.35") << Setter([](DesignModel &d) { d.GainHtmNE = 0.35f; }) << "lblGainhtmNE" << "0.4";
    QTest::newRow("single sky loss 0.35") << Setter([](DesignModel &d) { d.LossHtmSky = 0.35f; }) << "lblLosshtmSky" << "0.4";
    QTest::newRow("text value 1,234") << Setter([](DesignModel &d) { d.GainHtmS = DesignValue("1,234"); }) << "lblGainhtmS" << "1234.0";
    QTest::newRow("summer infiltration 12") << Setter([](DesignModel &d) { d.SummerInfilHtm = 12.0; }) << "lblGainhtmOpen" << "12.";
    QTest::newRow("summer infiltration 0.25") << Setter([](DesignModel &d) { d.SummerInfilHtm = 0.25; }) << "lblGainhtmOpen" << ".25";
    QTest::newRow("winter infiltration 1.256") << Setter([](DesignModel &d) { d.WinterInfilHtm = 1.256f; }) << "lblLosshtmOpen" << "1.26";
    QTest::newRow("winter infiltration 1.5") << Setter([](DesignModel &d) { d.WinterInfilHtm = 1.5f; }) << "lblLosshtmOpen" << "1.5";
    QTest::newRow("duct loss 0.15") << Setter([](DesignModel &d) { d.DuctLossFactor = 0.15; }) << "lblDuctLosshtm" << ".15";
    QTest::newRow("duct loss 0") << Setter([](DesignModel &d) { d.DuctLossFactor = 0.0; }) << "lblDuctLosshtm" << ".00";
    QTest::newRow("duct gain 0.126") << Setter([](DesignModel &d) { d.DuctGainFactor = 0.126f; }) << "lblDuctGainhtm" << ".13";
    QTest::newRow("duct gain 0.2") << Setter([](DesignModel &d) { d.DuctGainFactor = 0.2f; }) << "lblDuctGainhtm" << ".20";
    QTest::newRow("duct gain 1.5") << Setter([](DesignModel &d) { d.DuctGainFactor = 1.5f; }) << "lblDuctGainhtm" << "1.50";
    QTest::newRow("ceiling height 8") << Setter([](DesignModel &d) { d.CommonCeilingHeight = 8; }) << "txtCeilHt" << "8";
    QTest::newRow("ceiling height 12") << Setter([](DesignModel &d) { d.CommonCeilingHeight = 12; }) << "txtCeilHt" << "12";
}

void TestTransfer::patterns()
{
    QFETCH(Setter, set);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    set(App::instance().design());
    FixtureRoom room;
    TransferMultipliers(&room);
    QCOMPARE(room.text(control.toLatin1().constData()), expected);
}

void TestTransfer::fillsEveryControlInOrder()
{
    // Every label gets its own field: give each field a different value and read them all back.
    DesignModel &d = App::instance().design();
    d.GainHtmN = 1.0; d.GainHtmNE = 2.0f; d.GainHtmEW = 3.0; d.GainHtmSE = 4.0; d.GainHtmS = 5.0;
    d.GainHtmSky = 6.0f; d.LossHtmWinA = 7.0; d.LossHtmWinB = 8.0; d.LossHtmDoorGlass = 9.0; d.LossHtmSky = 10.0f;
    d.GainHtmDoorA = 11.0; d.GainHtmDoorB = 12.0; d.LossHtmDoorA = 13.0; d.LossHtmDoorB = 14.0;
    d.GainHtmWall = 15.0f; d.GainHtmWall2 = 16.0; d.LossHtmWall = 17.0; d.LossHtmWall2 = 18.0f;
    d.GainHtmCeilA = 19.0; d.GainHtmCeilB = 20.0; d.LossHtmCeilA = 21.0; d.LossHtmCeilB = 22.0;
    d.GainHtmFloorA = 23.0; d.GainHtmFloorB = 24.0; d.LossHtmFloorA = 25.0; d.LossHtmFloorB = 26.0;
    d.SummerInfilHtm = 0.27; d.WinterInfilHtm = 0.28f; d.DuctGainFactor = 0.29f; d.DuctLossFactor = 0.3;
    d.CommonCeilingHeight = 9;

    FixtureRoom room;
    TransferMultipliers(&room);
    for (int i = 0; i < 26; ++i)
        QCOMPARE(room.text(kAllLabels[i]), QStringLiteral("%1.0").arg(i + 1));
    QCOMPARE(room.text("lblGainhtmOpen"), QStringLiteral(".27"));
    QCOMPARE(room.text("lblLosshtmOpen"), QStringLiteral(".28"));
    QCOMPARE(room.text("lblDuctGainhtm"), QStringLiteral(".29"));
    QCOMPARE(room.text("lblDuctLosshtm"), QStringLiteral(".30"));
    QCOMPARE(room.text("txtCeilHt"), QStringLiteral("9"));

    // A copy: doing it again changes nothing.
    TransferMultipliers(&room);
    QCOMPARE(room.text("lblGainhtmWall"), QStringLiteral("15.0"));
    QCOMPARE(room.text("txtCeilHt"), QStringLiteral("9"));
}

void TestTransfer::missingControlStopsThere_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("filledBefore");
    QTest::addColumn<QString>("untouchedAfter");
    QTest::addColumn<int>("instance");
    QTest::newRow("first label") << "lblGainhtmN" << QString() << "lblGainhtmNE" << 1;
    QTest::newRow("a door label") << "lblLosshtmDrA" << "lblGainhtmDrB" << "lblLosshtmDrB" << 2;
    QTest::newRow("a duct label") << "lblDuctGainhtm" << "lblLosshtmOpen" << "lblDuctLosshtm" << 3;
    QTest::newRow("the ceiling height") << "txtCeilHt" << "lblDuctLosshtm" << QString() << 2;
}

void TestTransfer::missingControlStopsThere()
{
    QFETCH(QString, missing);
    QFETCH(QString, filledBefore);
    QFETCH(QString, untouchedAfter);
    QFETCH(int, instance);
    FixtureRoom room(missing, instance);
    try {
        TransferMultipliers(&room);
        QFAIL("a room form without a named control must not be filled silently");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 730);
        QVERIFY2(e.description().contains(missing), qPrintable(e.description()));
        const QString formName = instance > 1 ? QStringLiteral("frmRoom[%1]").arg(instance) : QStringLiteral("frmRoom");
        QVERIFY2(e.description().contains(formName), qPrintable(e.description()));
    }
    if (!filledBefore.isEmpty())
        QVERIFY(room.text(filledBefore.toLatin1().constData()) != QLatin1String("untouched"));
    if (!untouchedAfter.isEmpty())
        QCOMPARE(room.text(untouchedAfter.toLatin1().constData()), QStringLiteral("untouched"));
}

void TestTransfer::missingRoomForm()
{
    try {
        TransferMultipliers(nullptr);
        QFAIL("no room form must fail");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), int(Err::ObjectVariableNotSet));
    }
}

void TestTransfer::neverSetFieldsShowZero()
{
    // A design that has not been through the forms yet: the patterns applied to zero.
    FixtureRoom room;
    TransferMultipliers(&room);
    QCOMPARE(room.text("lblGainhtmSky"), QStringLiteral("0.0"));
    QCOMPARE(room.text("lblGainhtmOpen"), QStringLiteral("."));
    QCOMPARE(room.text("lblDuctGainhtm"), QStringLiteral(".00"));
    QCOMPARE(room.text("txtCeilHt"), QStringLiteral("0"));
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
