#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>

namespace {

// One option of the command line: its names (the first is the one --help shows), the name of its value (none for
// a switch) and the line --help gives it.
struct OptionSpec
{
    QStringList names;
    QString value;
    QString help;
};

const QList<OptionSpec> &options()
{
    static const QList<OptionSpec> list = {
        {{QStringLiteral("script")}, QStringLiteral("FILE"),
         QStringLiteral("run the designer's steps in FILE (docs/scripts.md), headless with QT_QPA_PLATFORM=offscreen")},
        {{QStringLiteral("home")}, QStringLiteral("DIR"),
         QStringLiteral("with --script: the run's settings and error log go to DIR (default: a fresh temporary folder)")},
        {{QStringLiteral("export")}, QStringLiteral("FILE"),
         QStringLiteral("write the results of the design FILE (.SS) for other tools, without a window or a display "
                        "(docs/export.md)")},
        {{QStringLiteral("format")}, QStringLiteral("json|csv"), QStringLiteral("with --export: the format written")},
        {{QStringLiteral("output")}, QStringLiteral("OUT"),
         QStringLiteral("with --export: write to OUT instead of the standard output")},
        {{QStringLiteral("version"), QStringLiteral("v")}, QString(), QStringLiteral("print the program's version")},
        {{QStringLiteral("help"), QStringLiteral("h")}, QString(), QStringLiteral("print this help")},
    };
    return list;
}

const char *const Usage = "Usage: calora [FILE]\n"
                          "       calora --script FILE [--home DIR]\n"
                          "       calora --export FILE --format json|csv [--output OUT]\n"
                          "       calora --version | --help\n";

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    for (const OptionSpec &o : options())
        parser.addOption(QCommandLineOption(o.names, o.help, o.value));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a design file to open"));

    CommandLine cl;
    auto refuse = [&cl](const QString &why) {
        cl.action = Action::Error;
        cl.error = why;
        return cl;
    };
    const bool parsed = parser.parse(arguments);
    // Asking for help or the version is answered whatever else the line holds.
    if (parser.isSet(QStringLiteral("help"))) {
        cl.action = Action::Help;
        return cl;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        cl.action = Action::Version;
        return cl;
    }
    if (!parsed) {
        cl.unknownOption = !parser.unknownOptionNames().isEmpty();
        return refuse(parser.errorText());
    }

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refuse(QStringLiteral("only one design FILE can be opened at start-up"));
    if (parser.isSet(QStringLiteral("home")) && !parser.isSet(QStringLiteral("script")))
        return refuse(QStringLiteral("--home DIR goes with --script FILE"));
    const bool exporting = parser.isSet(QStringLiteral("export"));
    for (const char *name : {"format", "output"})
        if (parser.isSet(QString::fromLatin1(name)) && !exporting)
            return refuse(QStringLiteral("--%1 goes with --export FILE").arg(QString::fromLatin1(name)));
    if (exporting) {
        if (parser.isSet(QStringLiteral("script")) || !files.isEmpty())
            return refuse(QStringLiteral("--export FILE goes with neither --script nor a design FILE to open"));
        const QString format = parser.value(QStringLiteral("format"));
        if (!parser.isSet(QStringLiteral("format")))
            return refuse(QStringLiteral("--export FILE needs --format json or --format csv"));
        if (format != QLatin1String("json") && format != QLatin1String("csv"))
            return refuse(QStringLiteral("--format is json or csv, not \"%1\"").arg(format));
        cl.action = Action::Export;
        cl.exportFile = parser.value(QStringLiteral("export"));
        cl.exportFormat = format;
        cl.exportOutput = parser.value(QStringLiteral("output"));
        return cl;
    }
    if (parser.isSet(QStringLiteral("script"))) {
        if (!files.isEmpty())
            return refuse(QStringLiteral("a design FILE does not go with --script: the script's start line opens "
                                         "one (start --skip-title FILE)"));
        cl.action = Action::Script;
        cl.script = parser.value(QStringLiteral("script"));
        cl.home = parser.value(QStringLiteral("home"));
        return cl;
    }
    if (!files.isEmpty())
        cl.designFile = QFileInfo(files.first()).absoluteFilePath();
    return cl;
}

QString CommandLine::helpText()
{
    QString text = QString::fromLatin1(Usage);
    text += QStringLiteral("\nCalora calculates the heating and cooling loads of a house, room by room.\n\n");
    QList<QPair<QString, QString>> rows = {{QStringLiteral("FILE"),
                                            QStringLiteral("open this design file (.SS) at start-up, after the title "
                                                           "window, as File > Open would")}};
    for (const OptionSpec &o : options()) {
        QString left = QStringLiteral("--") + o.names.first();
        if (o.names.size() > 1)
            left = QStringLiteral("-") + o.names.at(1) + QStringLiteral(", ") + left;
        if (!o.value.isEmpty())
            left += u' ' + o.value;
        rows.append({left, o.help});
    }
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    for (const auto &row : rows)
        text += QStringLiteral("  ") + row.first.leftJustified(width + 2) + row.second + u'\n';
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("Calora " CALORA_VERSION);
}
