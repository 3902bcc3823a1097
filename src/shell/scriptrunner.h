#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVector>

class QAction;
class QObject;
class QWidget;

// Brings a control's window to the front and makes it the active one (the child window inside the frame too),
// as a person's click on it would; scripts and the soak act on controls this way.
void activateWindowOf(QWidget *w);

// Runs a script of designer's steps against the real program: each line is an action made with real widget
// events (focus, keys, mouse) or an expectation checked against what the program shows. The lines run from the
// event loop one after another, so timers, deferred deletions and any nested event loop keep working.
class ScriptRunner
{
public:
    // Splits one line into words: blanks separate, double quotes group, "" is the empty word, and inside quotes
    // \" \\ \t and \n (CR LF) are escapes. ok is false (and error says why) for an unclosed quote.
    static QStringList tokenize(const QString &line, bool *ok = nullptr, QString *error = nullptr);

    // Reads and runs the file; prints failures and the closing "N passed, M failed" line; returns the exit code.
    int run(const QString &path);

    // Runs the lines given (for tests and run()); same result as run().
    int runLines(const QStringList &lines);
    int passed() const { return m_passed; }
    int failed() const { return m_failed; }

private:
    struct Outcome
    {
        enum Kind { Pass, Fail, Again } kind = Pass;
        QString found; // what was found, for a failure
    };
    static Outcome pass() { return {}; }
    static Outcome fail(const QString &found) { return {Outcome::Fail, found}; }
    static Outcome again() { return {Outcome::Again, QString()}; }

    void step();
    Outcome execute(const QStringList &words);
    Outcome expect(const QStringList &words);
    Outcome expectControl(const QString &target, const QStringList &rest);

    // Target lookup: FORM or FORM.control (a widget or a menu item).
    QWidget *findWindow(const QString &formName, QString *why) const;
    QObject *findTarget(const QString &target, QString *why) const;
    QWidget *findWidget(const QString &target, QString *why, bool mustAct) const;

    void focusWidget(QWidget *w);
    void waitForPressedButtons();
    QString expand(const QString &word) const;

    QStringList m_lines;
    int m_index = 0;
    int m_passed = 0;
    int m_failed = 0;
    int m_messagesSeen = 0;
    bool m_started = false;
    bool m_done = false;
    bool m_waiting = false;
    QElapsedTimer m_waitClock;
};
