#include "core/designmodel.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/form.h"
#include "util/tooltip.h"
#include "closeforms.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Every tooltip the entry screens promise is on its own control: a tag where the screen gives one, word for word;
// a plain tip as a tag that shows exactly that text (so the Tooltips switch governs it too) or as the widget's tip.

class TestTooltipTags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void tags_data();
    void tags();
    void plainTips_data();
    void plainTips();

private:
    QWidget *control(const QString &form, const QString &name);
    QTemporaryDir m_home;
};

void TestTooltipTags::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
    LoadSummaryFile(App::instance().dataFile(QStringLiteral("CALORA.SS")));
    DesignModel &d = App::instance().design();
    d.WinterTempDiff = DesignValue(70.0);
    d.SummerTempDiff = DesignValue(20.0);
    d.SummerHtmColumn = QStringLiteral(" 20M");
}

void TestTooltipTags::cleanupTestCase()
{
    closeDesignWindows();
}

QWidget *TestTooltipTags::control(const QString &form, const QString &name)
{
    Form *f = App::instance().form(form);
    return f ? f->findChild<QWidget *>(name) : nullptr;
}

void TestTooltipTags::tags_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::newRow("50% humidity") << "frmSiteInfo" << "opt50RH" << "TT:[50% relative humidity]";
    QTest::newRow("find station") << "frmSiteInfo" << "txtFindStation" << "TT:[Type part of the station's name]";
    QTest::newRow("ceiling height") << "SS_Case" << "lblCeilingHeight" << "TT:[Enter standard ceiling height] (FC:0)";
    QTest::newRow("opening") << "SS_Case" << "lblTotOpen" << "TT:[Estimate the total window/door square feet] (FC:0)";
    QTest::newRow("square feet") << "SS_Case" << "lblSqFt" << "TT:[Enter conditioned square feet] [FC:0]";
    QTest::newRow("construction search") << "SS_Case" << "SS_Bound"
                                         << "TT:[Click the vcr switches to search data base] ";
    QTest::newRow("glass search") << "SS_Case" << "SS_Bound2" << "TT:[Click the vcr switches to search data base] ";
    QTest::newRow("shading question") << "SS_Case" << "lblShade" << "TT:[Curtains or blinds?] [FC:0]";
    QTest::newRow("glazing heading") << "SS_Case" << "lblGlazing" << "TT:[Choose general window type] (BC:0)";
    QTest::newRow("shading yes") << "SS_Case" << "chkShade" << "TT:[Blinds or curtains] (FC:0)";
    QTest::newRow("shading no") << "SS_Case" << "chkNoshade" << "TT:[No blinds/curtains] (FC:0)";
    QTest::newRow("single") << "SS_Case" << "Option3D1" << "TT:[Single glass] (FC:0)";
    QTest::newRow("double") << "SS_Case" << "Option3D2" << "TT:[Dbl.pane/Sgl. w/storm] (FC:0)";
    QTest::newRow("triple") << "SS_Case" << "Option3D3" << "TT:[Triple glass/Dbl. pane w/ storm] (FC:0)";
    QTest::newRow("converter equals") << "Calculator" << "cmdEquals" << "TT:[Click here for sq.ft.] (BC:Y/FC:B/FS:B)";
}

void TestTooltipTags::tags()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QWidget *w = control(form, name);
    QVERIFY2(w, qPrintable(form + u'.' + name));
    QCOMPARE(w->property("tag").toString(), tag);
}

void TestTooltipTags::plainTips_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("room area") << "frmRoom" << "Text1" << "Enter conditioned square feet";
    QTest::newRow("running feet") << "frmRoom" << "txtRunFt" << "Running feet of exposed wall";
    QTest::newRow("people") << "frmRoom" << "txtPeople" << "Enter if room usually occupied";
    QTest::newRow("appliances") << "frmRoom" << "txtAppl" << "If kitchen/utility";
    QTest::newRow("wall 2 box") << "frmRoom" << "chkWall2" << "Room contains Wall2?";
    QTest::newRow("wall 2 feet") << "frmRoom" << "txtRunFt2" << "Running Wall2 feet";
    for (const char *n : {"chkInWall2N", "chkInWall2NE", "chkInWall2EW", "chkInWall2SE", "chkInWall2S"})
        QTest::newRow(n) << "frmRoom" << n << "Check if window in Wall2";
    QTest::newRow("window B") << "frmRoom" << "txtLossftWinB" << "Sq.Ft. of Widow B";
    QTest::newRow("door A in wall 2") << "frmRoom" << "chkInWall2DrA" << "Check if door in Wall2";
    QTest::newRow("door B in wall 2") << "frmRoom" << "chkInWall2DrB" << "Check if door in Wall2";
    QTest::newRow("add to load") << "frmRoom" << "cmdNextRm" << "Add room's data to load";
    QTest::newRow("reset caption") << "frmRoom" << "lblReset" << "Reset this room ";
    QTest::newRow("reset button") << "frmRoom" << "SSCommand1" << "Clear room's data ";
    QTest::newRow("best fireplace") << "frmACH" << "SSOption1" << "Outside air intake,tight glass doors/damper";
    QTest::newRow("average fireplace") << "frmACH" << "SSOption2" << "tight glass doors/damper";
    QTest::newRow("poor fireplace") << "frmACH" << "SSOption3" << "no glass doors/damper";
    QTest::newRow("best house") << "frmACH" << "lblSummerBest"
                                << "continuous vapor barrior, all cracks sealed, no duct leaks";
    QTest::newRow("average house") << "frmACH" << "lblSummerAve"
                                   << "Plastic vapor barrier, major cracks sealed, some duct leaks";
    QTest::newRow("poor house") << "frmACH" << "lblSummerPoor"
                                << "No infiltration barrior, vents not dampered, considerable duct leaks";
    QTest::newRow("unconditioned") << "frmACH" << "Option3D23" << "crawl space/closeable vents";
    QTest::newRow("outdoor") << "frmACH" << "Option3D22" << "Attics or open crawl space";
    QTest::newRow("heat pump") << "frmACH" << "Option3D31" << "Heat pump";
    QTest::newRow("fossil fuel") << "frmACH" << "Option3D32" << "Fossil fuel";
}

void TestTooltipTags::plainTips()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, tip);
    QWidget *w = control(form, name);
    QVERIFY2(w, qPrintable(form + u'.' + name));
    const TooltipStyle style = parseTooltipTag(w->property("tag").toString());
    const QString shown = style.present ? style.text : w->toolTip();
    QCOMPARE(shown, tip);
}

QTEST_MAIN(TestTooltipTags)
#include "tst_tooltiptags.moc"
