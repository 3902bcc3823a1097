// The assumptions page says how the window glass was given: by type, or by the U-factor and SHGC of its label.
#include "core/design.h"
#include "grid/sheet.h"
#include "report/reportsheets.h"

#include <QTest>

class TestGlassAssumptions : public QObject
{
    Q_OBJECT
private slots:
    void glazingStated_data();
    void glazingStated();
};

void TestGlassAssumptions::glazingStated_data()
{
    QTest::addColumn<QStringList>("chosen"); // the envelope form's options that are on
    QTest::addColumn<QVariant>("u");
    QTest::addColumn<QVariant>("shgc");
    QTest::addColumn<QString>("glazing");
    QTest::addColumn<QString>("shading");
    QTest::newRow("by rating, shaded") << QStringList{"optGlassRated", "chkShade"} << QVariant(0.3) << QVariant(0.25)
                                       << "By rating: U-factor 0.30, SHGC 0.25" << "Yes";
    QTest::newRow("by rating, the label's highest") << QStringList{"optGlassRated", "chkNoshade"} << QVariant(1.3)
                                                    << QVariant(0.9) << "By rating: U-factor 1.30, SHGC 0.90" << "No";
    QTest::newRow("double by type") << QStringList{"Option3D2", "chkNoshade"} << QVariant() << QVariant() << "Double"
                                    << "No";
    // A rating left from before is not what the windows were worked from once a type is chosen.
    QTest::newRow("triple, a rating left over") << QStringList{"Option3D3", "chkShade"} << QVariant(0.3)
                                                << QVariant(0.25) << "Triple" << "Yes";
    QTest::newRow("nothing chosen") << QStringList{} << QVariant() << QVariant() << "" << "";
}

void TestGlassAssumptions::glazingStated()
{
    QFETCH(QStringList, chosen);
    QFETCH(QVariant, u);
    QFETCH(QVariant, shgc);
    QFETCH(QString, glazing);
    QFETCH(QString, shading);
    Design design;
    QMap<QString, QString> inputs;
    for (const char *o : {"Option3D1", "Option3D2", "Option3D3", "optGlassRated", "chkShade", "chkNoshade"})
        inputs.insert(QLatin1String(o), chosen.contains(QLatin1String(o)) ? QStringLiteral("1") : QStringLiteral("0"));
    design.setInputs(QStringLiteral("SS_Case"), inputs);
    if (u.isValid())
        design.model().GlassRatedU = DesignValue(u.toDouble());
    if (shgc.isValid())
        design.model().GlassRatedSHGC = DesignValue(shgc.toDouble());

    grid::Sheet page, summary;
    const int last = report::fillAssumptions(page, design, summary, report::OtherConsiderations{});
    QMap<QString, QString> items;
    for (int r = 1; r <= last; ++r)
        items.insert(page.text(1, r).trimmed(), page.text(2, r));
    QVERIFY2(items.contains(QStringLiteral("General window glazing")), "no glazing line");
    QCOMPARE(items.value(QStringLiteral("General window glazing")), glazing);
    QCOMPARE(items.value(QStringLiteral("Internal shading")), shading);
}

QTEST_GUILESS_MAIN(TestGlassAssumptions)
#include "tst_glassassumptions.moc"
