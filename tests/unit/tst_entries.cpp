// The one table of what every number entry accepts: the reading rule, the range of every entry of the table, and
// the designers' page that lists it.
#include "core/entries.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"

#include <QFile>
#include <QTest>

#include <cmath>

using entries::Reading;
using entries::Rule;

class TestEntries : public QObject
{
    Q_OBJECT
private slots:
    void plainNumber_data();
    void plainNumber();
    void everyRule_data();
    void everyRule();
    void messages_data();
    void messages();
    void documented();
    void unknownEntry();
};

void TestEntries::plainNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("thousands");
    QTest::addColumn<bool>("wholeOnly");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "70" << false << true << true << 70.0;
    QTest::newRow("blanks around") << "  70 " << false << true << true << 70.0;
    QTest::newRow("letter O for zero") << "7O" << false << true << false << 0.0;
    QTest::newRow("blank inside") << "8 5" << false << false << false << 0.0;
    QTest::newRow("feet and inches typed together") << "10 6" << false << false << false << 0.0;
    QTest::newRow("negative") << "-50" << false << false << false << 0.0;
    QTest::newRow("plus sign") << "+5" << false << false << false << 0.0;
    QTest::newRow("exponent") << "1e400" << false << false << false << 0.0;
    QTest::newRow("small exponent") << "1e3" << false << false << false << 0.0;
    QTest::newRow("inf") << "inf" << false << false << false << 0.0;
    QTest::newRow("nan") << "nan" << false << false << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << false << false << 0.0;
    QTest::newRow("decimal") << "8.5" << false << false << true << 8.5;
    QTest::newRow("leading point") << ".5" << false << false << true << 0.5;
    QTest::newRow("trailing point") << "5." << false << false << true << 5.0;
    QTest::newRow("lone point") << "." << false << false << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << false << false << 0.0;
    QTest::newRow("decimal in a whole entry") << "70.6" << false << true << false << 0.0;
    QTest::newRow("thousands where allowed") << "1,200" << true << true << true << 1200.0;
    QTest::newRow("millions") << "1,234,567" << true << true << true << 1234567.0;
    QTest::newRow("thousands with decimals") << "1,200.5" << true << false << true << 1200.5;
    QTest::newRow("thousands where not allowed") << "1,200" << false << true << false << 0.0;
    QTest::newRow("short group") << "1,2" << true << true << false << 0.0;
    QTest::newRow("long group") << "12,0000" << true << true << false << 0.0;
    QTest::newRow("group of two") << "12,00" << true << true << false << 0.0;
    QTest::newRow("leading separator") << ",200" << true << true << false << 0.0;
    QTest::newRow("four leading digits") << "1200,000" << true << true << false << 0.0;
    QTest::newRow("empty") << "" << true << false << false << 0.0;
    QTest::newRow("blanks only") << "   " << true << false << false << 0.0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0667\u0660") << false << true << false << 0.0;
}

void TestEntries::plainNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, thousands);
    QFETCH(bool, wholeOnly);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const std::optional<double> v = entries::plainNumber(text, thousands, wholeOnly);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
}

// Every entry of the table against its own limits: the ends are taken, a step beyond them is not, and no entry
// takes a letter, a sign, an exponent or a blank inside its figure.
void TestEntries::everyRule_data()
{
    QTest::addColumn<int>("index");
    const QList<Rule> &t = entries::all();
    for (int i = 0; i < t.size(); ++i)
        QTest::newRow(qPrintable(t.at(i).form + QLatin1Char('.') + t.at(i).control)) << i;
}

void TestEntries::everyRule()
{
    QFETCH(int, index);
    const Rule &r = entries::all().at(index);
    QVERIFY(r.min <= r.max);
    QVERIFY(!r.field.isEmpty());
    QCOMPARE(entries::find(r.form, r.control), &r);

    const auto text = [](double v) { return num::plainText(v); };
    QCOMPARE(entries::read(r, text(r.min)).status, Reading::Number);
    QCOMPARE(entries::read(r, text(r.min)).value, r.min);
    QCOMPARE(entries::read(r, text(r.max)).value, r.max);
    QCOMPARE(entries::read(r, text(r.max + 1)).status, Reading::Refused);
    if (r.min > 0)
        QCOMPARE(entries::read(r, text(r.min - 1)).status, Reading::Refused);
    for (const char *bad : {"-1", "abc", "1e3", "1 1", "inf", "nan"})
        QCOMPARE(entries::read(r, QString::fromLatin1(bad)).status, Reading::Refused);
    const QString mid = text(std::floor((r.min + r.max) / 2));
    QCOMPARE(entries::read(r, mid + QLatin1Char('O')).status, Reading::Refused);

    QCOMPARE(entries::read(r, QString()).status, r.emptyAllowed ? Reading::Empty : Reading::Refused);
    QCOMPARE(entries::read(r, QStringLiteral(" ")).status, r.emptyAllowed ? Reading::Empty : Reading::Refused);
    if (r.kind == entries::Kind::Whole) {
        QCOMPARE(entries::read(r, text(r.min) + QStringLiteral(".5")).status, Reading::Refused);
    } else if (r.min + 0.5 <= r.max && r.min == std::floor(r.min)) {
        QCOMPARE(entries::read(r, text(r.min) + QStringLiteral(".5")).value, r.min + 0.5);
    } else if (r.min != std::floor(r.min)) {
        // Bounds of a fraction: a figure of two places inside them, and one just outside each.
        QCOMPARE(entries::read(r, text(r.min + 0.05)).value, r.min + 0.05);
        QCOMPARE(entries::read(r, text(r.min - 0.01)).status, Reading::Refused);
        QCOMPARE(entries::read(r, text(r.max + 0.01)).status, Reading::Refused);
    }
    if (r.max >= 1200)
        QCOMPARE(entries::read(r, QStringLiteral("1,200")).status, r.thousands ? Reading::Number : Reading::Refused);
}

void TestEntries::messages_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("message");
    QTest::newRow("winter indoor") << "frmSiteInfo" << "txtWinterInTemp"
                                   << QString::fromUtf8("Winter indoor temperature: enter a whole number from 50 to 90 °F.");
    QTest::newRow("ceiling height") << "SS_Case" << "txtCeilingHeight"
                                    << "Ceiling height: enter a number from 6 to 30 ft.";
    QTest::newRow("people, no unit") << "frmRoom" << "txtPeople" << "People: enter a whole number from 0 to 99.";
    QTest::newRow("fan cfm, grouped") << "frmCFM" << "txtActualCFM"
                                      << "Actual fan CFM: enter a whole number from 1 to 99,999 cfm.";
    QTest::newRow("room area") << "frmRoom" << "Text1"
                               << "Room square feet: enter a whole number from 0 to 32,767 sq ft.";
    QTest::newRow("rated U, bounds of a fraction") << "SS_Case" << "txtGlassU"
                                                   << QString::fromUtf8("Rated U-factor: enter a number from 0.10 to 1.30 Btuh/sq ft·°F.");
    QTest::newRow("rated SHGC, no unit") << "SS_Case" << "txtGlassSHGC" << "Rated SHGC: enter a number from 0.10 to 0.90.";
}

void TestEntries::messages()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, message);
    QCOMPARE(entries::rule(form, control).message(), message);
}

// The designers' page lists every entry exactly as the table holds it.
void TestEntries::documented()
{
    QFile f(QStringLiteral(CALORA_SOURCE_DIR "/docs/entries.md"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(f.readAll());
    const auto figure = [](double v) {
        return num::formatPattern(v, v == double(qint64(v)) ? QStringLiteral("###,##0") : QStringLiteral("0.00"));
    };
    for (const Rule &r : entries::all()) {
        const QString row = QStringLiteral("| %1 | `%2` | %3 | %4 | %5 to %6 | %7 | %8 | %9 |")
                                .arg(r.form, r.control, r.field,
                                     r.kind == entries::Kind::Whole ? QStringLiteral("whole") : QStringLiteral("decimal"),
                                     figure(r.min), figure(r.max), r.unit.isEmpty() ? QString::fromUtf8("—") : r.unit,
                                     r.thousands ? QStringLiteral("yes") : QStringLiteral("no"),
                                     r.emptyAllowed ? QStringLiteral("yes") : QStringLiteral("no"));
        QVERIFY2(doc.contains(row), qPrintable(QStringLiteral("docs/entries.md lacks: ") + row));
    }
    // ... and no entry the program no longer has.
    int rows = 0;
    for (const QString &line : doc.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("| ")) && !line.startsWith(QLatin1String("| Form")) && !line.startsWith(QLatin1String("| ---")))
            ++rows;
    QCOMPARE(rows, int(entries::all().size()));
}

void TestEntries::unknownEntry()
{
    QVERIFY(!entries::find(QStringLiteral("frmSiteInfo"), QStringLiteral("txtForName")));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, entries::rule(QStringLiteral("frmRoom"), QStringLiteral("nothing")));
}

QTEST_GUILESS_MAIN(TestEntries)
#include "tst_entries.moc"
