#pragma once

#include <QString>
#include <QStringList>

// The program's command line: what a run is asked to do, read from the arguments without the application object,
// so that --help, --version and a mistake in the program's own options are answered before any window system is
// touched. Every option is declared once, in commandline.cpp's table: the parser and the help text both read it.
struct CommandLine
{
    enum class Action {
        Run,     // the program as a designer starts it; designFile opened after the title window when given
        Script,  // --script FILE [--home DIR]
        Export,  // --export FILE --format json|csv [--output OUT]: no window, no display
        Help,    // --help: print helpText(), exit 0
        Version, // --version: print versionText(), exit 0
        Error,   // print error and a pointer to --help, exit 2
    };

    Action action = Action::Run;
    QString script;     // --script FILE
    QString home;       // --home DIR, "" for a fresh temporary folder
    QString designFile; // FILE, as an absolute path
    QString exportFile;   // --export FILE
    QString exportFormat; // --format: "json" or "csv"
    QString exportOutput; // --output OUT, "" for the standard output
    QString error;
    // The error names an option the program does not know, which may be the toolkit's own (-platform, -style):
    // read the arguments again once the toolkit has taken its options out.
    bool unknownOption = false;

    // arguments: as main() received them, the program's name first.
    static CommandLine parse(const QStringList &arguments);
    static QString helpText();
    // "Calora 4.13": the program's name and version, one line.
    static QString versionText();
};
