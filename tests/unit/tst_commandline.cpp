// The command line as the program reads it before the application object exists: what each line asks for, the
// lines it refuses and why, and the help text it gives.
#include "shell/commandline.h"

#include <QDir>
#include <QTest>

// Lets the enum travel inside a QVariant, which is how a data table's column reaches QFETCH in the
// test function.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two by name: parse_data() fills the table, then parse() runs once for each
    // row.
    void parse_data();
    void parse();
    void toolkitOptionsAreLeftForTheToolkit();
    void helpNamesEveryOption();
    void exportLines_data();
    void exportLines();
};

// Each row gives the arguments without the program name, then everything parse() must hand back
// for them.
void TestCommandLine::parse_data()
{
    using A = CommandLine::Action;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<A>("action");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("designFile");
    QTest::addColumn<QString>("error");
    // A relative design name must come back absolute: started in /work, house.SS is expected as
    // /work/house.SS. The script's name is expected just as typed.
    const QString cwd = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{} << A::Run << "" << "" << "" << "";
    QTest::newRow("a design") << QStringList{"house.SS"} << A::Run << "" << "" << cwd + "/house.SS" << "";
    QTest::newRow("a design by full path") << QStringList{"/tmp/a b/house.ss"} << A::Run << "" << ""
                                           << "/tmp/a b/house.ss" << "";
    QTest::newRow("script") << QStringList{"--script", "walk.calora"} << A::Script << "walk.calora" << "" << ""
                            << "";
    QTest::newRow("script and home") << QStringList{"--script=walk.calora", "--home", "/tmp/h"} << A::Script
                                     << "walk.calora" << "/tmp/h" << "" << "";
    QTest::newRow("version") << QStringList{"--version"} << A::Version << "" << "" << "" << "";
    QTest::newRow("help") << QStringList{"--help"} << A::Help << "" << "" << "" << "";
    QTest::newRow("short help") << QStringList{"-h"} << A::Help << "" << "" << "" << "";
    QTest::newRow("help wins over a mistake") << QStringList{"--bogus", "--help"} << A::Help << "" << "" << ""
                                              << "";
    // The home is expected empty although /tmp/h was given: in these rows a refused line carries
    // no script, home or design, only its error.
    QTest::newRow("home alone") << QStringList{"--home", "/tmp/h"} << A::Error << "" << "" << ""
                                << "--home DIR goes with --script FILE";
    QTest::newRow("two designs") << QStringList{"a.SS", "b.SS"} << A::Error << "" << "" << ""
                                 << "only one design FILE";
    QTest::newRow("script and a design") << QStringList{"--script", "walk.calora", "a.SS"} << A::Error << ""
                                         << "" << "" << "start --skip-title FILE";
    QTest::newRow("script without its file") << QStringList{"--script"} << A::Error << "" << "" << ""
                                             << "Missing value after '--script'";
    // The message quotes the option without its dashes.
    QTest::newRow("unknown") << QStringList{"--bogus"} << A::Error << "" << "" << "" << "Unknown option 'bogus'";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, script);
    QFETCH(QString, home);
    QFETCH(QString, designFile);
    QFETCH(QString, error);
    // The parser takes the whole argument list, so the program name has to fill the first place,
    // as in argv.
    const CommandLine cl = CommandLine::parse(QStringList{"calora"} + args);
    QCOMPARE(cl.action, action);
    QCOMPARE(cl.script, script);
    QCOMPARE(cl.home, home);
    QCOMPARE(cl.designFile, designFile);
    // An expected error is only a fragment of the real message, so the wording around it may
    // change. Every string contains the empty one, so a row expecting no error needs the separate
    // isEmpty() test to mean anything.
    QVERIFY2(error.isEmpty() ? cl.error.isEmpty() : cl.error.contains(error), qPrintable(cl.error));
}

// An option the program does not know may be the toolkit's: it is marked, so that main() reads the line again once
// the toolkit has taken its own options out; a mistake in the program's own options is not.
void TestCommandLine::toolkitOptionsAreLeftForTheToolkit()
{
    // The script option is in order here, yet the action is still Error: one unknown option is
    // enough to stop the line from being acted on.
    const CommandLine first = CommandLine::parse({"calora", "-platform", "offscreen", "--script", "walk.calora"});
    QCOMPARE(first.action, CommandLine::Action::Error);
    QVERIFY(first.unknownOption);
    // This mistake concerns options the program knows, so reading the line a second time would not
    // help and the mark must stay off.
    const CommandLine own = CommandLine::parse({"calora", "--home", "/tmp/h"});
    QCOMPARE(own.action, CommandLine::Action::Error);
    QVERIFY(!own.unknownOption);
    // The same line as the first, with -platform and its value gone, as it looks at the second
    // reading.
    const CommandLine after = CommandLine::parse({"calora", "--script", "walk.calora"});
    QCOMPARE(after.action, CommandLine::Action::Script);
}

void TestCommandLine::helpNamesEveryOption()
{
    // Some names are looked for with the space that follows them in the option list. For "--home
    // DIR " this matters: the usage line has a bracket right after DIR and cannot satisfy the
    // check.
    const QString help = CommandLine::helpText();
    for (const char *s : {"calora --script FILE [--home DIR]", "  FILE ", "--script FILE ", "--home DIR ", "--version ",
                          "--help "})
        QVERIFY2(help.contains(QString::fromLatin1(s)), s);
    // The whole text is compared, so this line has to change together with the program's version.
    QCOMPARE(CommandLine::versionText(), QStringLiteral("Calora 4.13"));
}

// --export FILE --format json|csv [--output OUT]: the file, the format and the output it asks for, and the lines
// it refuses.
void TestCommandLine::exportLines_data()
{
    using A = CommandLine::Action;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<A>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // Without --output the output comes back empty, which is how a caller can tell that no file
    // was named.
    QTest::newRow("json to stdout") << QStringList{"--export", "house.SS", "--format", "json"} << A::Export
                                    << "house.SS" << "json" << "" << "";
    // Mixes the two ways of giving a value, after an equals sign and as the next argument.
    QTest::newRow("csv to a file") << QStringList{"--export=house.SS", "--format=csv", "--output", "out.csv"}
                                   << A::Export << "house.SS" << "csv" << "out.csv" << "";
    // A refused export keeps nothing of the line: the file is expected empty even though house.SS
    // was named.
    QTest::newRow("no format") << QStringList{"--export", "house.SS"} << A::Error << "" << "" << ""
                               << "--export FILE needs --format json or --format csv";
    QTest::newRow("another format") << QStringList{"--export", "house.SS", "--format", "xml"} << A::Error << ""
                                    << "" << "" << "--format is json or csv, not \"xml\"";
    QTest::newRow("format alone") << QStringList{"--format", "json"} << A::Error << "" << "" << ""
                                  << "--format goes with --export FILE";
    QTest::newRow("output alone") << QStringList{"--output", "x.json"} << A::Error << "" << "" << ""
                                  << "--output goes with --export FILE";
    QTest::newRow("with a script") << QStringList{"--export", "h.SS", "--format", "csv", "--script", "w.calora"}
                                   << A::Error << "" << "" << "" << "goes with neither --script";
    QTest::newRow("with a design to open") << QStringList{"--export", "h.SS", "--format", "csv", "a.SS"}
                                           << A::Error << "" << "" << "" << "nor a design FILE";
    QTest::newRow("no file") << QStringList{"--export"} << A::Error << "" << "" << ""
                             << "Missing value after '--export'";
}

// The checks on the help text use nothing from the row, so they simply repeat with every row.
void TestCommandLine::exportLines()
{
    QFETCH(QStringList, args);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, output);
    QFETCH(QString, error);
    const CommandLine cl = CommandLine::parse(QStringList{"calora"} + args);
    QCOMPARE(cl.action, action);
    QCOMPARE(cl.exportFile, file);
    // On an accepted line this is the word given after --format, so a caller can compare it with
    // json or csv directly.
    QCOMPARE(cl.exportFormat, format);
    QCOMPARE(cl.exportOutput, output);
    QVERIFY2(error.isEmpty() ? cl.error.isEmpty() : cl.error.contains(error), qPrintable(cl.error));
    // The help lists the export and its two options.
    for (const char *s : {"calora --export FILE --format json|csv [--output OUT]", "--export FILE ",
                          "--format json|csv ", "--output OUT "})
        QVERIFY2(CommandLine::helpText().contains(QString::fromLatin1(s)), s);
}

// Runs the slots without creating any application object, so parse() and helpText() are shown to
// work that early. The moc include below is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
