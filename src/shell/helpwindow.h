#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

// The program's help: HTML pages beside the program (folder "help"), shown in a window of their own. The help file
// name the forms pass ("CALORA.HLP") names this set of pages.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    HelpWindow();

    // command: DialogService::HelpContext (context = topic number), HelpContents or HelpOnHelp.
    // Returns false (and shows nothing) when the pages cannot be found.
    bool showHelp(const QString &helpFile, int command, int context);

    // The page file of a help command ("contents.html", "context1008.html", "rooms.html", "usinghelp.html").
    static QString pageFor(int command, int context);
    // The topic F1 opens in a window of the program, by its form name ("frmRoom" -> the rooms' page); 0 for a
    // window without one of its own.
    static int formTopic(const QString &formName);
    // The folder with the pages, "" when there is none.
    static QString helpFolder();

    QTextBrowser *txtTopic;
    QPushButton *cmdContents;
    QPushButton *cmdBack;
    QPushButton *cmdClose;

private:
    void updateCaption();
};

// The help window of the run, created on first use.
HelpWindow *helpWindow();
