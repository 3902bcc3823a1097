#include "core/designvalue.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"

#include "core/entries.h"

#include <QLocale>
#include <QTest>
#include <clocale>
#include <limits>

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    void textValue_data();
    void textValue();
    void implicitNumber_data();
    void implicitNumber();
    void wholeNumbers_data();
    void wholeNumbers();
    void wholeNumberFromText();
    void intAndFix();
    void divide_data();
    void divide();
    void plainAndSigned_data();
    void plainAndSigned();
    void singlePrecision_data();
    void singlePrecision();
    void patterns_data();
    void patterns();
    void singlePatterns();
    void designValue();
    void sameUnderEveryLocale_data();
    void sameUnderEveryLocale();
};

void TestNumbers::textValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "97.5" << 97.5;
    QTest::newRow("leading blanks") << "   12" << 12.0;
    QTest::newRow("signed text") << " 120" << 120.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("stops at letters") << "12abc" << 12.0;
    QTest::newRow("thousands comma ends it") << "1,250" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("leading point") << ".15" << 0.15;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("exponent") << "1.5E2" << 150.0;
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    QTest::newRow("feet mark") << "10'6" << 10.0;
    QTest::newRow("blank ends it") << "8 5" << 8.0;
    QTest::newRow("feet and inches with a blank") << "10 6" << 10.0;
    QTest::newRow("blank after the point") << "8. 5" << 8.0;
    QTest::newRow("blank after the sign") << "- 5" << 0.0;
    QTest::newRow("blank before the exponent") << "1 e3" << 1.0;
    QTest::newRow("tab before, blank after") << "\t 12 34" << 12.0;
}

void TestNumbers::textValue()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(num::textValue(text), value);
}

void TestNumbers::implicitNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error");
    QTest::newRow("thousands") << "1,250" << 1250.0 << 0;
    QTest::newRow("caption with separators") << "3,642" << 3642.0 << 0;
    QTest::newRow("blanks around") << "  42 " << 42.0 << 0;
    QTest::newRow("leading point") << ".15" << 0.15 << 0;
    QTest::newRow("negative") << "-2.5" << -2.5 << 0;
    QTest::newRow("empty") << "" << 0.0 << 13;
    QTest::newRow("blank only") << "   " << 0.0 << 13;
    QTest::newRow("letters") << "abc" << 0.0 << 13;
    QTest::newRow("trailing letters") << "12abc" << 0.0 << 13;
    QTest::newRow("lone point") << "." << 0.0 << 13;
}

void TestNumbers::implicitNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, error);
    QCOMPARE(num::isNumeric(text), error == 0);
    try {
        const double v = num::implicitNumber(text);
        QCOMPARE(error, 0);
        QCOMPARE(v, value);
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), error);
        QCOMPARE(e.description(), QStringLiteral("Type mismatch"));
    }
}

void TestNumbers::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("w16"); // -1000000 = overflow
    QTest::addColumn<qint64>("w32"); // -10000000000 = overflow
    const int of16 = -1000000;
    const qint64 of32 = -10000000000LL;
    QTest::newRow("2.5 to even") << 2.5 << 2 << qint64(2);
    QTest::newRow("3.5 to even") << 3.5 << 4 << qint64(4);
    QTest::newRow("-2.5 to even") << -2.5 << -2 << qint64(-2);
    QTest::newRow("70.6 up") << 70.6 << 71 << qint64(71);
    QTest::newRow("8.5 to even") << 8.5 << 8 << qint64(8);
    QTest::newRow("16-bit top") << 32767.0 << 32767 << qint64(32767);
    QTest::newRow("16-bit top half rounds out") << 32767.5 << of16 << qint64(32768);
    QTest::newRow("16-bit bottom") << -32768.0 << -32768 << qint64(-32768);
    QTest::newRow("16-bit below") << -32769.0 << of16 << qint64(-32769);
    QTest::newRow("32-bit top") << 2147483647.0 << of16 << qint64(2147483647);
    QTest::newRow("32-bit over") << 2147483648.0 << of16 << of32;
}

void TestNumbers::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(int, w16);
    QFETCH(qint64, w32);
    try {
        const int r = num::wholeNumber16(value);
        QCOMPARE(r, w16);
    } catch (const RuntimeError &e) {
        QCOMPARE(w16, -1000000);
        QCOMPARE(e.number(), 6);
        QCOMPARE(e.description(), QStringLiteral("Overflow"));
    }
    try {
        const qint64 r = num::wholeNumber32(value);
        QCOMPARE(r, w32);
    } catch (const RuntimeError &e) {
        QCOMPARE(w32, -10000000000LL);
        QCOMPARE(e.number(), 6);
    }
}

void TestNumbers::wholeNumberFromText()
{
    QCOMPARE(num::wholeNumber16(QStringLiteral("1,500")), qint16(1500));
    QCOMPARE(num::wholeNumber16(QStringLiteral("12.5")), qint16(12));
    try {
        num::wholeNumber16(QStringLiteral("abc"));
        QFAIL("letters converted to a whole number");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 13);
    }
    try {
        num::wholeNumber16(QStringLiteral("40000"));
        QFAIL("40000 fitted 16 bits");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 6);
    }
}

void TestNumbers::intAndFix()
{
    QCOMPARE(num::intPart(-1.5), -2.0);
    QCOMPARE(num::fixPart(-1.5), -1.0);
    QCOMPARE(num::intPart(686.8), 686.0);
}

void TestNumbers::divide_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("error");
    QTest::newRow("ordinary") << 36000.0 << 12000.0 << 0;
    QTest::newRow("non-zero by zero") << 5.0 << 0.0 << 11;
    QTest::newRow("zero by zero") << 0.0 << 0.0 << 6;
}

void TestNumbers::divide()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(int, error);
    try {
        QCOMPARE(num::divide(a, b), a / b);
        QCOMPARE(error, 0);
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), error);
    }
}

void TestNumbers::plainAndSigned_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("signedText");
    QTest::newRow("fraction") << 97.5 << "97.5" << " 97.5";
    QTest::newRow("whole") << 1250.0 << "1250" << " 1250";
    QTest::newRow("below one") << 0.25 << "0.25" << " 0.25";
    QTest::newRow("negative") << -3.0 << "-3" << "-3";
    QTest::newRow("zero") << 0.0 << "0" << " 0";
    QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0.3" << " 0.3";
    QTest::newRow("large") << 1e15 << "1E+15" << " 1E+15";
    QTest::newRow("temperature difference") << 7.0 << "7" << " 7";
}

void TestNumbers::plainAndSigned()
{
    QFETCH(double, value);
    QFETCH(QString, plain);
    QFETCH(QString, signedText);
    QCOMPARE(num::plainText(value), plain);
    QCOMPARE(num::signedText(value), signedText);
}

void TestNumbers::singlePrecision_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("plain");
    QTest::newRow("41.15") << 41.15 << "41.15";
    QTest::newRow("25.72") << 25.72 << "25.72";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("one third reads back") << 1.0 / 3.0 << "0.33333334";
}

void TestNumbers::singlePrecision()
{
    QFETCH(double, value);
    QFETCH(QString, plain);
    QCOMPARE(num::plainText(num::toSingle(value)), plain);
    try {
        num::toSingle(1e300);
        QFAIL("1e300 fitted a single");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 6);
    }
}

void TestNumbers::patterns_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << 3642.0 << "###,###" << "3,642";
    QTest::newRow("thousands zero is empty") << 0.0 << "###,###" << "";
    QTest::newRow("thousands rounds half up") << 2.5 << "###,###" << "3";
    QTest::newRow("thousands large") << 1234567.0 << "###,###" << "1,234,567";
    QTest::newRow("thousands more digits than pattern") << 12345678.0 << "##,###" << "12,345,678";
    QTest::newRow("thousands negative") << -1500.0 << "###,###" << "-1,500";
    QTest::newRow("required zero") << 0.0 << "###,##0" << "0";
    QTest::newRow("two-digit groups") << 36000.0 << "##,###" << "36,000";
    QTest::newRow("one decimal") << 2.46 << "##0.0" << "2.5";
    QTest::newRow("one decimal half away") << 0.05 << "##0.0" << "0.1";
    QTest::newRow("one decimal zero") << 0.0 << "##0.0" << "0.0";
    QTest::newRow("one decimal negative half") << -0.25 << "##0.0" << "-0.3";
    QTest::newRow("two optional decimals") << 5.1 << "##.##" << "5.1";
    QTest::newRow("two optional zero") << 0.0 << "##.##" << ".";
    QTest::newRow("two optional below one") << 0.456 << "##.##" << ".46";
    QTest::newRow("point optional") << 0.15 << ".##" << ".15";
    QTest::newRow("point optional zero") << 0.0 << ".##" << ".";
    QTest::newRow("point optional whole") << 1.2 << ".##" << "1.2";
    QTest::newRow("required decimals") << 25.715 << "#.00" << "25.72";
    QTest::newRow("required decimals below one") << 0.5 << "#.00" << ".50";
    QTest::newRow("required decimals zero") << 0.0 << "##.00" << ".00";
    QTest::newRow("decimal half from text") << 2.675 << "##.00" << "2.68";
    QTest::newRow("four optional") << 0.04 << "0.####" << "0.04";
    QTest::newRow("four optional third") << 1000.0 / 30000.0 << "0.####" << "0.0333";
    QTest::newRow("four optional whole") << 1.0 << "0.####" << "1.";
    QTest::newRow("whole with point") << 12.6 << "0." << "13.";
    QTest::newRow("literal minus") << 5.0 << "-0." << "-5.";
    QTest::newRow("lone point") << 7.0 << "." << "7.";
    QTest::newRow("lone point zero") << 0.0 << "." << ".";
    QTest::newRow("rounds across nines") << 9.96 << "##0.0" << "10.0";
}

void TestNumbers::singlePatterns()
{
    // Singles are shown from their decimal value, not their binary expansion.
    QCOMPARE(num::formatPattern(0.35f, QStringLiteral("##0.0")), QStringLiteral("0.4"));
    QCOMPARE(num::formatPattern(2.675f, QStringLiteral("##.00")), QStringLiteral("2.68"));
    QCOMPARE(num::formatPattern(0.15f, QStringLiteral("#.00")), QStringLiteral(".15"));
    QCOMPARE(num::decimalValue(41.15f), 41.15);
}

void TestNumbers::patterns()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(num::formatPattern(value, pattern), text);
}

void TestNumbers::designValue()
{
    DesignValue empty;
    QVERIFY(empty.isEmpty());
    QCOMPARE(empty.toNumber(), 0.0);
    QVERIFY(empty.equalsText(QString()));
    QCOMPARE(empty.toText(), QString());

    DesignValue caption(QStringLiteral("1,234"));
    QCOMPARE(caption.toNumber() + 1.0, 1235.0);

    DesignValue zero(0.0);
    QVERIFY(!zero.equalsText(QString()));
    QCOMPARE(zero.toText(), QStringLiteral("0"));
    QVERIFY(zero.equalsText(QStringLiteral("0")));

    DesignValue letters(QStringLiteral("abc"));
    try {
        letters.toNumber();
        QFAIL("a text of letters counted as a number");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 13);
    }
    QCOMPARE(DesignValue::boolean(true).toNumber(), -1.0);
    QVERIFY(!DesignValue::boolean(false).toBool());
}

void TestNumbers::sameUnderEveryLocale_data()
{
    QTest::addColumn<QString>("locale");
    // Decimal comma and a blank or point for thousands; Japanese writes a point but another script.
    QTest::newRow("German") << QStringLiteral("de_DE.UTF-8");
    QTest::newRow("French") << QStringLiteral("fr_FR.UTF-8");
    QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8");
}

// The program's number rules are its own: "." is the decimal point and "," groups thousands whatever the user's
// country writes. The application object sets the C library to the user's locale at start, so each rule is
// checked here with the process locale (and Qt's default one) set to a decimal-comma country.
void TestNumbers::sameUnderEveryLocale()
{
    QFETCH(QString, locale);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, locale.toLatin1().constData()))
        QSKIP(qPrintable(QStringLiteral("the locale %1 is not on this machine (tools/setup.sh generates it)").arg(locale)));
    QLocale::setDefault(QLocale(locale.section(u'.', 0, 0)));
    struct Restore
    {
        std::string name;
        ~Restore()
        {
            std::setlocale(LC_ALL, name.c_str());
            QLocale::setDefault(QLocale::c());
        }
    } restore{before};

    struct Reading
    {
        const char *text;
        double textValue;
        double implicit; // NaN: refused (13)
    };
    const double refused = std::numeric_limits<double>::quiet_NaN();
    const Reading readings[] = {
        {"3.9", 3.9, 3.9},           {"60.5", 60.5, 60.5},         {"1,250.75", 1.0, 1250.75},
        {" .25", 0.25, 0.25},        {"-12.5e1", -125.0, -125.0},  {"3,9", 3.0, 39.0},
        {"1.5D+2", 150.0, 150.0},    {"7,5 ft", 7.0, refused},     {"2.5E-3", 0.0025, 0.0025},
    };
    for (const Reading &r : readings) {
        const QString text = QString::fromLatin1(r.text);
        QCOMPARE(num::textValue(text), r.textValue);
        if (std::isnan(r.implicit)) {
            QVERIFY2(!num::isNumeric(text), r.text);
        } else {
            QVERIFY2(num::isNumeric(text), r.text);
            QCOMPARE(num::implicitNumber(text), r.implicit);
        }
    }
    // Beyond the double's range the reading overflows or underflows as it does under C.
    QVERIFY(std::isinf(num::textValue(QStringLiteral("1e400"))));
    QCOMPARE(num::textValue(QStringLiteral("-1e-400")), 0.0);
    QVERIFY(std::signbit(num::textValue(QStringLiteral("-1e-400"))));
    QCOMPARE(num::textValue(QStringLiteral("-0.001e312")), -std::numeric_limits<double>::infinity());
    QCOMPARE(num::textValue(QStringLiteral("0.00001e309")), 1e304);

    struct Writing
    {
        double value;
        const char *plain;
        const char *pattern;
        const char *shown;
    };
    const Writing writings[] = {
        {3.9, "3.9", "##0.0", "3.9"},
        {1234567.25, "1234567.25", "###,###,##0.00", "1,234,567.25"},
        {0.35, "0.35", "##.##", ".35"},
        {-2.5, "-2.5", "###,##0", "-3"},
        {1e15, "1E+15", "##0.0", "1000000000000000.0"},
        {1.5e-5, "1.5E-05", ".##", "."},
    };
    for (const Writing &w : writings) {
        QCOMPARE(num::plainText(w.value), QString::fromLatin1(w.plain));
        QCOMPARE(num::formatPattern(w.value, QString::fromLatin1(w.pattern)), QString::fromLatin1(w.shown));
    }
    QCOMPARE(num::plainText(41.15f), QStringLiteral("41.15"));
    QCOMPARE(num::decimalValue(41.15f), 41.15);
    QCOMPARE(num::formatPattern(0.35f, QStringLiteral("##0.0")), QStringLiteral("0.4"));
    QCOMPARE(num::signedText(97.5), QStringLiteral(" 97.5"));
    QCOMPARE(DesignValue(QStringLiteral("2.75")).toNumber(), 2.75);
    QCOMPARE(DesignValue(2.75).toText(), QStringLiteral("2.75"));

    // A designer's entries are read by the same rules.
    const entries::Rule &ceiling = entries::rule(QStringLiteral("SS_Case"), QStringLiteral("txtCeilingHeight"));
    QCOMPARE(entries::read(ceiling, QStringLiteral("8.5")).value, 8.5);
    QVERIFY(!entries::read(ceiling, QStringLiteral("8,5")).ok());
    const entries::Rule &area = entries::rule(QStringLiteral("frmRoom"), QStringLiteral("Text1"));
    QCOMPARE(entries::read(area, QStringLiteral("1,200")).value, 1200.0);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
