#pragma once

#include "shell/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace bench {
// The program set up inside a benchmark process as it starts for a designer: headless unless a platform is named,
// its data found beside the program, its settings and log in a fresh home folder that goes with it.
class InProcessProgram
{
public:
    InProcessProgram(int &argc, char **argv)
        : m_app((headless(), argc), argv)
    {
        QApplication::setApplicationName(QStringLiteral("CALORA"));
        QApplication::setOrganizationName(QStringLiteral("CALORA"));
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        App::instance().initialise(m_home.path(), true);
    }

    // A file of that name in the home folder.
    QString homeFile(const QString &name) const { return QDir(m_home.path()).filePath(name); }

private:
    static void headless()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    QApplication m_app;
    QTemporaryDir m_home;
};
} // namespace bench
