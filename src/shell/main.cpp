#include "core/atomicfile.h"
#include "core/datafiles.h"
#include "core/runtimeerror.h"
#include "shell/app.h"
#include "shell/commandline.h"
#include "shell/recovery.h"
#include "shell/startup.h"
#include "report/designexport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <new>

namespace {

int refuse(const CommandLine &cl)
{
    std::fprintf(stderr, "calora: %s\nTry 'calora --help'.\n", qPrintable(cl.error));
    return 2;
}

// --export: the design's results to the standard output or a file, under a bare application object, so that it
// runs where there is no display. A file that can't be read is reported as Open reports it.
int exportDesign(const CommandLine &cl)
{
    try {
        const QByteArray out = designexport::exportFile(cl.exportFile, *designexport::formatNamed(cl.exportFormat));
        if (cl.exportOutput.isEmpty()) {
            if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size())
                || std::fflush(stdout) != 0) {
                std::fprintf(stderr, "calora: the export could not be written to the standard output\n");
                return 1;
            }
        } else {
            atomicfile::save(cl.exportOutput, out);
        }
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "calora: error %d: %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}

int run(int argc, char *argv[])
{
    // The command line is read before the application object exists: --help, --version and a mistake in the
    // program's own options need no window system, and must work where there is none.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine cl = CommandLine::parse(arguments);
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::fputs(qPrintable(CommandLine::helpText()), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s\n", qPrintable(CommandLine::versionText()));
        return 0;
    case CommandLine::Action::Export: {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("CALORA"));
        QCoreApplication::setOrganizationName(QStringLiteral("CALORA"));
        // The databases a design file is checked against are found where the program finds them.
        datafiles::setLocator(&App::dataFile);
        return exportDesign(cl);
    }
    case CommandLine::Action::Error:
        if (!cl.unknownOption)
            return refuse(cl);
        break;
    default:
        break;
    }

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CALORA"));
    QApplication::setOrganizationName(QStringLiteral("CALORA"));
    // Read again without the toolkit's own options (-platform, -style), which it has taken out by now.
    if (cl.action == CommandLine::Action::Error) {
        cl = CommandLine::parse(QApplication::arguments());
        if (cl.action == CommandLine::Action::Error)
            return refuse(cl);
    }

    if (cl.action == CommandLine::Action::Export)
        return exportDesign(cl);
    if (cl.action == CommandLine::Action::Script) {
        QString home = cl.home;
        QTemporaryDir temp;
        if (home.isEmpty()) {
            if (!temp.isValid()) {
                std::fprintf(stderr, "calora: cannot make a temporary folder for the script run\n");
                return 2;
            }
            home = temp.path();
        }
        // A home that can't be used must stop the run: the log would otherwise fall back to the user's own folder.
        if (!QDir().mkpath(home) || !QFileInfo(home).isWritable()) {
            std::fprintf(stderr, "calora: the home folder %s cannot be made or written\n", qPrintable(home));
            return 2;
        }
        App::instance().initialise(home, true);
        const int rc = runScriptFile(cl.script);
        recovery::finish();
        return rc;
    }

    App::instance().initialise(QString(), false);
    startProgram(false, cl.designFile);
    const int rc = qapp.exec();
    // Closed as it should be: no copy of the design is left to recover.
    recovery::finish();
    return rc;
}

} // namespace

// Nothing may end the program with an uncaught exception (an abort, and a core file, for the designer to puzzle
// over): what the handlers did not trap is reported in words, and the program exits 1.
int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fputs("calora: out of memory: there is not enough memory for what was asked\n", stderr);
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "calora: error %d: %s\n", e.number(), qPrintable(e.description()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "calora: an unexpected fault stopped the program: %s\n", e.what());
    } catch (...) {
        std::fputs("calora: an unexpected fault stopped the program\n", stderr);
    }
    return 1;
}
