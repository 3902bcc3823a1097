/*
 * Runs a text script against the live program, one line at a time, and counts what passed and
 * failed. Each line is split into words, has its variables filled in, and then either acts on a
 * window, queues a reply for a coming dialog, or compares what the program shows with what the
 * script expects. Controls are found by object name and driven mostly with the key and mouse
 * events a person's input would cause. Lines run from timers inside the event loop, so the
 * program's own timers and repaints go on between them; a line that has to wait is simply run
 * again. The position, the counters, the wait clock and the number of message boxes already looked
 * at live in the runner between lines. The exit status is 0 only when no line failed.
 */
#include "scriptrunner.h"

#include "app.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "startup.h"
#include "grid/sheet.h"
#include "shell/designfiles.h"
#include "util/controls.h"
#include "util/dialogs.h"
#include "util/form.h"
#include "util/lastentry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QPrinterInfo>
#include <QApplication>
#include <QElapsedTimer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>

namespace {

// How long wait-for keeps trying, in milliseconds. Its two failure messages spell the limit out as
// "10 s", so they have to change with it.
constexpr int WaitForMs = 10000;

// Writes text the way a script line would have to spell it, so a found value can be copied into
// the script; tokenize reads it back. A CR LF and a lone LF both come out as \n, which tokenize
// turns into CR LF.
QString quoted(const QString &s)
{
    // Backslashes are doubled first; done later, the ones put before the quotes would be doubled
    // too. The text a"b becomes "a\"b".
    QString q = s;
    q.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
    q.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + q + u'"';
}

// Lets the consequences of a step play out before the next one looks at the windows.
void settle()
{
    // Handling one event can post others, hence the three rounds. Objects given to deleteLater are
    // deleted by asking for it, because processEvents alone may leave them for an outer event
    // loop; a closed form would then still be found by name. The 20 ms limits each round when
    // events keep coming.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// The text a person reads on a control: a box's text, a label's or button's caption, a frame's title.
QString textOf(QObject *o)
{
    // The first class that fits decides, so the order of these tests is part of the result.
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *p = qobject_cast<Panel *>(o))
        return p->caption();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    if (auto *le = qobject_cast<QLineEdit *>(o))
        return le->text();
    if (auto *cb = qobject_cast<QComboBox *>(o))
        return cb->currentText();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *t = qobject_cast<QTextEdit *>(o))
        return t->toPlainText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(o))
        return t->toPlainText();
    // A list reads as its current item, and as empty text when no item is current.
    if (auto *lw = qobject_cast<QListWidget *>(o))
        return lw->currentItem() ? lw->currentItem()->text() : QString();
    if (auto *d = qobject_cast<DataControl *>(o))
        return d->caption();
    // A Form is asked for by class as well, since inside a frame of the main window it is not a
    // window in the toolkit's sense and isWindow() is false.
    auto *w = qobject_cast<QWidget *>(o);
    if (w && (w->isWindow() || qobject_cast<Form *>(w)))
        return w->windowTitle();
    // Last resort for a class not named above: its "text" property when it has one, otherwise the
    // window title.
    const QVariant v = o->property("text");
    if (v.isValid())
        return v.toString();
    return w ? w->windowTitle() : QString();
}

// The window frame that shows a form or window on screen.
QWidget *frameOfWindow(QWidget *w)
{
    if (auto *f = qobject_cast<Form *>(w))
        return f->frame();
    return w;
}

// The stricter test of visibility, for whole windows: there must be a frame, frame and content
// must both be visible, and the frame must not be minimized, a state isVisible() does not reveal.
bool shownOnScreen(QWidget *w)
{
    QWidget *frame = frameOfWindow(w);
    return frame && frame->isVisible() && w->isVisible() && !(frame->windowState() & Qt::WindowMinimized);
}

void activate(QWidget *w)
{
    activateWindowOf(w);
}

// The point to click, in the control's own coordinates. A check box or radio button may be much
// wider than its caption, and a click in the empty middle would miss it, so its indicator is aimed
// at; other controls are hit in the centre.
QPoint clickPoint(QWidget *w)
{
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(w);
        const bool radio = qobject_cast<QRadioButton *>(w) != nullptr;
        const QRect r = w->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                                   &opt, w);
        if (r.isValid())
            return r.center();
    }
    return w->rect().center();
}

// ---- keys and clicks as the window system hands them over: events sent through the application object, so that
// its event filters, its shortcuts (a key press no control claims is offered to the shortcuts first) and its focus
// rules meet them as they meet a person's.

// The text a key gives: a character key its character (small without Shift), the editing keys their control
// character; none while Ctrl, Alt or Meta is held, and none for the keys that type nothing (F1, arrows).
QString keyText(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        break;
    }
    // The toolkit's own keys lie above every character.
    if (key < Qt::Key_Space || key >= Qt::Key_Escape)
        return QString();
    // The key codes of letters are their capitals: Key_A is 0x41, which gives "A" with Shift and
    // "a" without.
    char32_t c = char32_t(key);
    if (!(mods & Qt::ShiftModifier))
        c = QChar::toLower(c);
    return QString::fromUcs4(&c, 1);
}

// One key pressed and let go. The press goes to the control given, the release to whichever control has the
// focus by then (a Tab or a handler may have moved it), as a keyboard's would.
void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    // The control may be deleted by what its press sets off, for example when Escape closes the
    // form. It is therefore not touched after this event, and the release goes to a control looked
    // up afresh.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QWidget *to = QApplication::focusWidget();
    if (!to)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(to, &release);
}

// For named keys, whose text follows from the key and its modifiers. typeText uses the other
// overload, since it already has the exact character.
void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    pressKey(w, key, mods, keyText(key, mods));
}

// Types the text into the control one character at a time, each as the key a keyboard sends for it with the
// character as its text: any character a person can type, accented letters, the euro sign, Greek and
// characters beyond the first 65536 among them.
void typeText(QWidget *w, const QString &text)
{
    // A handler run by one character may close the form, so the control is checked before each
    // further character and the rest of the text is dropped once it is gone.
    QPointer<QWidget> guard(w);
    for (char32_t c : text.toUcs4()) {
        if (!guard)
            return;
        // The key code is the capital, and Shift is held only for a character that is a capital
        // with a small form. "A" goes as key 0x41 with Shift, "a" as 0x41 without; "5" has no case
        // and goes without.
        const char32_t upper = QChar::toUpper(c);
        const Qt::KeyboardModifiers mods = (upper == c && QChar::toLower(c) != c) ? Qt::ShiftModifier : Qt::NoModifier;
        pressKey(w, int(upper), mods, QString::fromUcs4(&c, 1));
    }
}

// A mouse press on a control gives it the focus when its focus policy takes clicks, or else to the nearest
// parent that does, stopping at one that already has it: the rule the toolkit applies to a person's click.
void giveClickFocus(QWidget *w, QPoint at)
{
    // Climbs from the control towards its window, keeping the point in the coordinates of the
    // widget being tested.
    for (QWidget *f = w; f; f = f->parentWidget()) {
        QWidget *proxy = f;
        // A widget may pass its focus on to another, and that one to a third; the last in the
        // chain is the one that would really receive it.
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        // Both the widget and the end of its proxy chain must take clicks, or the search moves on
        // to the parent.
        if (f->isEnabled() && f->rect().contains(at) && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus
            && (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            f->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (f->isWindow() || proxy->hasFocus())
            return;
        // Into the parent's coordinates: the point (5, 5) in a child placed at (10, 20) is (15,
        // 25) in its parent.
        at += f->pos();
    }
}

// A left click (or double click) at a point of the control: the focus moves first, then press and release
// (press, release, double click and release for a double click), as a mouse sends them.
void clickAt(QWidget *w, QPoint at, bool twice = false)
{
    giveClickFocus(w, at);
    QPointer<QWidget> guard(w);
    // The guard is tested before each event because a press, a release or the focus change before
    // them may delete the control.
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        if (!guard)
            return;
        // The argument held is the state of the buttons after the event: the left one down for a
        // press or double click, none for a release.
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

// Turns the script's word into a dialog answer, in any mixture of capitals and small letters. An
// unknown word gives no value, which the answer command reports with the list of names.
std::optional<DialogService::Answer> answerNamed(const QString &s)
{
    using A = DialogService::Answer;
    static const QList<QPair<QString, A>> names = {{"ok", A::OK},       {"cancel", A::Cancel}, {"yes", A::Yes},
                                                   {"no", A::No},       {"abort", A::Abort},   {"retry", A::Retry},
                                                   {"ignore", A::Ignore}};
    for (const auto &[n, a] : names)
        if (s.compare(n, Qt::CaseInsensitive) == 0)
            return a;
    return std::nullopt;
}

// The names a script writes after "icon". They must stay in small letters, because expect lowers
// the script's word before it compares the two.
QString iconName(DialogService::Icon i)
{
    switch (i) {
    case DialogService::Icon::Information:
        return QStringLiteral("information");
    case DialogService::Icon::Exclamation:
        return QStringLiteral("exclamation");
    case DialogService::Icon::Question:
        return QStringLiteral("question");
    case DialogService::Icon::Critical:
        return QStringLiteral("critical");
    case DialogService::Icon::None:
        break;
    }
    return QStringLiteral("none");
}

// A column by number (3) or by letters (C, AA).
int columnNumber(const QString &s, bool *ok)
{
    // A number is returned as it stands, even zero or a negative one; the caller refuses those
    // below 1. When this fails, ok is already false and stays so unless the letters match.
    int n = s.toInt(ok);
    if (*ok)
        return n;
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{1,3}$"));
    if (!letters.match(s).hasMatch())
        return 0;
    // Letters count in base 26 with A as 1 and no zero: C is 3, and AA is 1 * 26 + 1 = 27. With at
    // most three letters the largest result is 18278, well within an int.
    n = 0;
    for (QChar c : s.toUpper())
        n = n * 26 + (c.unicode() - 'A' + 1);
    *ok = true;
    return n;
}

// Shows a field's value in a failure, in the form fieldMatches accepts: the word empty for
// nothing, text in quotes, true or false, or a number.
QString variantText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("empty");
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() ? QStringLiteral("empty") : quoted(v.toString());
    // Nine significant digits tell any two single-precision values apart, so 0.1 held in single
    // precision prints as 0.100000001. Doubles get fifteen below.
    if (v.typeId() == QMetaType::Float)
        return QString::number(double(v.toFloat()), 'g', 9);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::number(v.toDouble(), 'g', 15);
}

// Compares a design field with the script's word according to the type the field holds, not the
// look of the word.
bool fieldMatches(const QVariant &v, const QString &expected)
{
    // An invalid or null value and an empty string count as the same emptiness. The word empty is
    // tested first, so a text field that holds the word "empty" itself does not match it.
    const bool empty = !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    if (expected.compare(QStringLiteral("empty"), Qt::CaseInsensitive) == 0)
        return empty;
    if (empty)
        return false;
    // Any other word falls through to the comparison of numbers, where true is 1 and false is 0.
    if (v.typeId() == QMetaType::Bool) {
        if (expected.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return v.toBool();
        if (expected.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return !v.toBool();
    }
    if (v.typeId() == QMetaType::QString)
        return v.toString() == expected;
    // A numeric field can't match a word that is no number, so that is a mismatch and not an error
    // of the script.
    bool ok = false;
    const double want = expected.toDouble(&ok);
    if (!ok)
        return false;
    // Many fields are single precision: numbers agree to about seven significant digits.
    const double got = v.typeId() == QMetaType::Float ? double(v.toFloat()) : v.toDouble();
    // Equal values are settled here, two zeros and two infinities of the same sign among them,
    // before the tolerance comes in.
    if (got == want)
        return true;
    // An infinity or a not-a-number matches only its like: no tolerance brings a figure near one.
    if (!std::isfinite(got) || !std::isfinite(want))
        return std::isnan(got) && std::isnan(want);
    // The tolerance grows with the larger figure: 1000000 and 1000000.5 differ by 0.5 against an
    // allowance of about 1 and match. Next to an expected 0 it shrinks with the value found, so
    // 0.000000001 does not pass for 0.
    return std::fabs(got - want) <= 1e-6 * std::max(std::fabs(got), std::fabs(want));
}

// The windows expect window searches: the visible top-level ones and the visible child windows of
// the main window, which the toolkit does not list among the top-level ones.
QList<QWidget *> shownWindows()
{
    QList<QWidget *> list;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            list << w;
    if (QMainWindow *mw = App::instance().existingMainWindow())
        if (QMdiArea *area = mw->findChild<QMdiArea *>())
            for (QMdiSubWindow *s : area->subWindowList())
                if (s->isVisible())
                    list << s;
    return list;
}

} // namespace

// Brings a control's window to the front in two stages: first its child window within the main
// window, then the top-level window around it. Keyboard focus and shortcuts depend on both being
// active.
void activateWindowOf(QWidget *w)
{
    QWidget *top = w->window();
    // A control inside a child window: make that child the active one, as a click on it would.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        // The search ends at the nearest child window, and that one is activated only when it is
        // not active yet, so no needless activation events reach the program.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (QMdiArea *area = sub->mdiArea(); area && area->activeSubWindow() != sub)
                area->setActiveSubWindow(sub);
            break;
        }
    }
    // activateWindow is only a request to the window system, which may refuse it or answer late.
    // After one round of events the toolkit is told directly, so that focus works without a window
    // manager too.
    if (QApplication::activeWindow() != top) {
        top->raise();
        top->activateWindow();
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != top)
            QApplication::setActiveWindow(top);
    }
}

// ------------------------------------------------------------------------------------------------------ words

QStringList ScriptRunner::tokenize(const QString &line, bool *ok, QString *error)
{
    // Splits at white space outside double quotes. Quotes may open and close within a word, so
    // ab"c d"e is the single word abc de, and "" is an empty word, which type uses to clear a box.
    // On an unclosed quote ok becomes false and error says why; ok and error may both be null.
    QStringList words;
    if (ok)
        *ok = true;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        bool inQuotes = false;
        bool any = false;
        while (i < n && (inQuotes || !line.at(i).isSpace())) {
            const QChar c = line.at(i);
            if (c == u'"') {
                inQuotes = !inQuotes;
                any = true;
                ++i;
                continue;
            }
            // Escapes count only inside quotes; outside them a backslash is an ordinary character.
            // \n becomes CR LF, and before any character not listed here the backslash is kept, so
            // "\d" stays \d.
            if (inQuotes && c == u'\\' && i + 1 < n) {
                const QChar e = line.at(i + 1);
                if (e == u'"' || e == u'\\') {
                    word += e;
                } else if (e == u't') {
                    word += u'\t';
                } else if (e == u'n') {
                    word += QStringLiteral("\r\n");
                } else {
                    word += c;
                    word += e;
                }
                i += 2;
                continue;
            }
            word += c;
            any = true;
            ++i;
        }
        // The quote ran to the end of the line. The words finished before it are returned, but
        // step runs nothing when ok is false.
        if (inQuotes) {
            if (ok)
                *ok = false;
            if (error)
                *error = QStringLiteral("a double quote is not closed");
            return words;
        }
        if (any)
            words << word;
    }
    return words;
}

// ${HOME} is the run's home folder; ${NAME} any other environment variable.
QString ScriptRunner::expand(const QString &word) const
{
    // One pass from left to right: a value put in is not searched for variables again. Expansion
    // comes after the splitting, so a value with spaces stays inside its word. A ${ without a
    // matching brace is left as written.
    static const QRegularExpression var(QStringLiteral("\\$\\{(\\w+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = var.globalMatch(word);
    while (it.hasNext()) {
        const auto m = it.next();
        out += word.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        // A variable that is not set gives empty text, with no complaint.
        out += name == QLatin1String("HOME") ? App::instance().home() : qEnvironmentVariable(name.toLocal8Bit().constData());
        last = m.capturedEnd();
    }
    out += word.mid(last);
    return out;
}

// ----------------------------------------------------------------------------------------------------- lookup

QWidget *ScriptRunner::findWindow(const QString &formName, QString *why) const
{
    // Looks among the main window, the program's forms and then the top-level widgets with that
    // object name, shown or not. The argument why is written only when the result is null, and it
    // must point to a string.
    App &app = App::instance();
    if (formName == QLatin1String("CALORA")) {
        if (QMainWindow *mw = app.existingMainWindow())
            return mw;
        *why = QStringLiteral("the main window CALORA is not open");
        return nullptr;
    }
    if (Form *f = app.existingForm(formName))
        return f;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == formName)
            return w;
    *why = QStringLiteral("%1 is not loaded").arg(formName);
    return nullptr;
}

QObject *ScriptRunner::findTarget(const QString &target, QString *why) const
{
    // The first dot parts the window's name from the control's. Without a dot the window itself is
    // the target.
    const qsizetype dot = target.indexOf(u'.');
    const QString formName = dot < 0 ? target : target.left(dot);
    QWidget *window = findWindow(formName, why);
    if (!window || dot < 0)
        return window;
    // The whole tree below the window is searched, widgets first, then actions, then timers; a
    // widget therefore hides an action of the same name. The result is one of these three kinds,
    // or null with the reason in why, and expectControl relies on that.
    const QString control = target.mid(dot + 1);
    if (QWidget *w = window->findChild<QWidget *>(control))
        return w;
    if (QAction *a = window->findChild<QAction *>(control))
        return a;
    if (QTimer *t = window->findChild<QTimer *>(control))
        return t;
    *why = QStringLiteral("%1 has no control %2").arg(formName, control);
    return nullptr;
}

// findTarget narrowed to widgets. With mustAct the control must also be visible and enabled, since
// a person could not use it otherwise; both tests take its parents into account.
QWidget *ScriptRunner::findWidget(const QString &target, QString *why, bool mustAct) const
{
    QObject *o = findTarget(target, why);
    if (!o)
        return nullptr;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w) {
        *why = QStringLiteral("%1 is a menu item, not a control").arg(target);
        return nullptr;
    }
    if (mustAct) {
        if (!w->isVisible()) {
            *why = QStringLiteral("%1 is not visible").arg(target);
            return nullptr;
        }
        if (!w->isEnabled()) {
            *why = QStringLiteral("%1 is disabled").arg(target);
            return nullptr;
        }
    }
    return w;
}

// An access key presses its button for a moment, as on screen, and clicks it when the button comes up again: the
// step waits for that click.
void ScriptRunner::waitForPressedButtons()
{
    // A button can stay down for other reasons, so the wait ends after 2 seconds instead of
    // holding up the script for good.
    QElapsedTimer waited;
    waited.start();
    auto anyDown = [] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isDown())
                return true;
        return false;
    };
    while (anyDown() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
}

// The window is activated before the focus is set: in an inactive window setFocus only notes the
// wish, and the focus arrives when the window becomes active. The events are then processed so
// that focus handlers have run before any key is sent.
void ScriptRunner::focusWidget(QWidget *w)
{
    activate(w);
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------------------------------------------------- run

int ScriptRunner::run(const QString &path)
{
    // A script that can't be read ends with the same closing line and status as a failed run, so a
    // caller need not treat it apart.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stdout, "calora: cannot read the script %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        std::fprintf(stdout, "0 passed, 1 failed\n");
        std::fflush(stdout);
        return 1;
    }
    QTextStream in(&f);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return runLines(lines);
}

// Starts the first step from a timer, so that it already runs inside the event loop, and returns
// when the lines are used up.
int ScriptRunner::runLines(const QStringList &lines)
{
    m_lines = lines;
    m_index = 0;
    m_passed = m_failed = 0;
    m_done = false;
    // Closing the main window ends the program for a person; a script still checks what is left afterwards.
    QApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, [this] { step(); });
    // The program under test may end the event loop itself, by its exit command for example. The
    // loop is then entered again until the script is through, so later lines can still check what
    // was left.
    while (!m_done)
        QApplication::exec();
    const DialogService &d = App::instance().dialogs();
    // Replies queued but not used are only noted; they do not make the run fail.
    if (d.pendingAnswers() || d.pendingFiles() || d.pendingPrinters())
        std::fprintf(stdout, "note: left unused: %d answers, %d file names, %d printer files\n", d.pendingAnswers(),
                     d.pendingFiles(), d.pendingPrinters());
    std::fprintf(stdout, "%d passed, %d failed\n", m_passed, m_failed);
    std::fflush(stdout);
    return m_failed == 0 ? 0 : 1;
}

// Runs one line and queues the next step only after that line has returned. Steps therefore don't
// overlap, even when a handler runs an event loop of its own for a while.
void ScriptRunner::step()
{
    // Blank lines and comments go by without a turn of the event loop.
    while (m_index < m_lines.size()) {
        const QString t = m_lines.at(m_index).trimmed();
        if (!t.isEmpty() && !t.startsWith(u'#'))
            break;
        ++m_index;
    }
    if (m_index >= m_lines.size()) {
        // Set before the exit, because runLines enters the event loop again for as long as this is
        // false.
        m_done = true;
        QCoreApplication::exit(0);
        return;
    }
    const QString line = m_lines.at(m_index);
    bool ok = true;
    QString error;
    const QStringList words = tokenize(line, &ok, &error);
    Outcome r;
    if (!ok) {
        r = fail(error);
    } else {
        // An error thrown while a line runs fails that line alone, and the script goes on with the
        // next one. RuntimeError comes first because it carries a number to show.
        try {
            r = execute(words);
        } catch (const RuntimeError &e) {
            r = fail(QStringLiteral("error %1: %2").arg(e.number()).arg(e.description()));
        } catch (const std::exception &e) {
            r = fail(QStringLiteral("error: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    // The line is not finished: the index, the counters and the wait clock stay as they are, and
    // the same line is run afresh in 20 ms. The event loop turns in the meantime, which lets the
    // awaited window appear.
    if (r.kind == Outcome::Again) {
        QTimer::singleShot(20, [this] { step(); });
        return;
    }
    // The line is settled, so a later wait-for starts a clock of its own.
    m_waiting = false;
    if (r.kind == Outcome::Pass) {
        ++m_passed;
    } else {
        ++m_failed;
        // Counted from 1 over every line of the script, blank ones and comments included, to agree
        // with an editor.
        std::fprintf(stdout, "line %d: %s\n    found: %s\n", m_index + 1, qPrintable(line.trimmed()),
                     qPrintable(r.found));
        std::fflush(stdout);
    }
    ++m_index;
    // What this line set off is dealt with before the next line is read.
    settle();
    QTimer::singleShot(0, [this] { step(); });
}

// Carries out one line: the first word picks the command, and each branch checks its own arguments
// and returns an outcome. RuntimeError and other exceptions are left to step. The words as written
// are kept as well, for the one command that hands itself on to another.
ScriptRunner::Outcome ScriptRunner::execute(const QStringList &rawWords)
{
    QStringList words;
    for (const QString &w : rawWords)
        words << expand(w);
    const QString cmd = words.value(0);
    const qsizetype argc = words.size() - 1;
    // Gives a failure to return when the number of words after the command is wrong, and nothing
    // when it is right.
    auto needArgs = [&](qsizetype n, const char *usage) -> std::optional<Outcome> {
        if (argc != n)
            return fail(QStringLiteral("usage: %1").arg(QString::fromLatin1(usage)));
        return std::nullopt;
    };
    QString why;
    DialogService &dialogs = App::instance().dialogs();

    if (cmd == QLatin1String("start")) {
        QStringList rest = words.mid(1);
        const bool skipTitle = !rest.isEmpty() && rest.first() == QLatin1String("--skip-title");
        if (skipTitle)
            rest.removeFirst();
        // At most one file name is taken, and a word in its place that begins with -- is refused
        // as an unknown option.
        if (rest.size() > 1 || (!rest.isEmpty() && rest.first().startsWith(QLatin1String("--"))))
            return fail(QStringLiteral("usage: start [--skip-title] [FILE]"));
        if (m_started)
            return fail(QStringLiteral("the program is already started"));
        // Set before the program starts, so a start that throws halfway is not tried a second
        // time.
        m_started = true;
        startProgram(skipTitle, rest.isEmpty() ? QString() : QFileInfo(rest.first()).absoluteFilePath());
        return pass();
    }
    if (cmd == QLatin1String("type")) {
        if (auto u = needArgs(2, "type FORM.control TEXT"))
            return *u;
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        const QString text = words[2];
        QLineEdit *le = qobject_cast<QLineEdit *>(w);
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (!cb->isEditable())
                return fail(QStringLiteral("%1 is a list; use choose").arg(words[1]));
            // Typing goes to the edit line inside the box, while the focus is still given through
            // the box itself.
            le = cb->lineEdit();
        }
        if (le) {
            if (le->isReadOnly())
                return fail(QStringLiteral("%1 is read-only").arg(words[1]));
            focusWidget(w);
            // With everything selected, the first character typed replaces the old text, as when a
            // person types over an entry.
            le->selectAll();
            // A \n in the script has become CR LF by now. Sent as keys, such characters would act
            // as Return or be ignored, so a text with any character below 0x20 is inserted in one
            // piece, without key events.
            const bool control = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
            if (text.isEmpty()) {
                // Clearing the box takes one Delete on the selection; an empty box gets no key at
                // all.
                if (!le->text().isEmpty())
                    pressKey(le, Qt::Key_Delete);
            } else if (control) {
                le->insert(text);
            } else {
                typeText(le, text);
            }
            return pass();
        }
        // Larger text boxes get the whole text in one insertion, so handlers that watch single
        // keys see nothing here.
        if (auto *te = qobject_cast<QTextEdit *>(w)) {
            focusWidget(w);
            te->selectAll();
            te->insertPlainText(text);
            return pass();
        }
        if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
            focusWidget(w);
            pe->selectAll();
            pe->insertPlainText(text);
            return pass();
        }
        return fail(QStringLiteral("%1 (%2) takes no typing").arg(words[1], QString::fromLatin1(w->metaObject()->className())));
    }
    if (cmd == QLatin1String("focus")) {
        if (auto u = needArgs(1, "focus FORM.control"))
            return *u;
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        // Refused before anything moves, unless another widget takes the focus on the control's
        // behalf.
        if (w->focusPolicy() == Qt::NoFocus && !w->focusProxy())
            return fail(QStringLiteral("%1 cannot take the focus").arg(words[1]));
        focusWidget(w);
        return pass();
    }
    if (cmd == QLatin1String("key")) {
        if (auto u = needArgs(2, "key FORM.control KEY (F1, Return, Escape, Tab, Ctrl+N, ...)"))
            return *u;
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        const QKeySequence seq = QKeySequence::fromString(words[2], QKeySequence::PortableText);
        // One key combination per line: a sequence such as "Ctrl+K, Ctrl+C" counts two and is
        // refused.
        if (seq.isEmpty() || seq.count() != 1)
            return fail(QStringLiteral("%1 is no key").arg(quoted(words[2])));
        focusWidget(w);
        const QKeyCombination k = seq[0];
        // Setting the focus may have landed it elsewhere, on a proxy or wherever a focus handler
        // sent it. The key goes to the real holder, as a keyboard's would.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        pressKey(target, int(k.key()), k.keyboardModifiers());
        waitForPressedButtons();
        return pass();
    }
    if (cmd == QLatin1String("set")) {
        if (auto u = needArgs(2, "set FORM[.control] TEXT"))
            return *u;
        // Unlike type, this changes the text as code would: no focus, no keys, and hidden or
        // disabled controls are accepted.
        QObject *o = findTarget(words[1], &why);
        if (!o)
            return fail(why);
        const QString text = words[2];
        // The program's own classes are tried before the toolkit's general ones, so that a Label,
        // ComboBox or Panel is set through its own method.
        if (auto *l = qobject_cast<Label *>(o))
            l->setText(text);
        else if (auto *c = qobject_cast<ComboBox *>(o))
            c->setText(text);
        else if (auto *p = qobject_cast<Panel *>(o))
            p->setCaption(text);
        else if (auto *le = qobject_cast<QLineEdit *>(o))
            le->setText(text);
        else if (auto *ql = qobject_cast<QLabel *>(o))
            ql->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(o))
            g->setTitle(text);
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            b->setText(text);
        else if (auto *a = qobject_cast<QAction *>(o))
            a->setText(text);
        else if (auto *w = qobject_cast<QWidget *>(o); w && (w->isWindow() || qobject_cast<Form *>(w)))
            w->setWindowTitle(text);
        else
            return fail(QStringLiteral("%1 has no text to set").arg(words[1]));
        return pass();
    }
    if (cmd == QLatin1String("click") || cmd == QLatin1String("dblclick")) {
        if (auto u = needArgs(1, "click FORM.control"))
            return *u;
        QObject *o = findTarget(words[1], &why);
        if (!o)
            return fail(why);
        // A menu item has no place to click, so it is triggered directly, once even for dblclick.
        if (auto *a = qobject_cast<QAction *>(o)) {
            if (!a->isEnabled())
                return fail(QStringLiteral("%1 is disabled").arg(words[1]));
            a->trigger();
            return pass();
        }
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        activate(w);
        QWidget *target = w;
        QPoint at = clickPoint(w);
        // In a list with a current item the click goes to that item. The viewport is the target
        // because it is the part of the view that takes mouse events, and visualRect is given in
        // its coordinates.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->currentIndex().isValid()) {
            target = view->viewport();
            at = view->visualRect(view->currentIndex()).center();
        }
        clickAt(target, at, cmd == QLatin1String("dblclick"));
        return pass();
    }
    if (cmd == QLatin1String("choose")) {
        if (auto u = needArgs(2, "choose FORM.control TEXT"))
            return *u;
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        const QString text = words[2];
        if (auto *cb = qobject_cast<QComboBox *>(w)) {
            // The whole item must agree, capitals included; part of an item is not enough.
            const int idx = cb->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (idx < 0) {
                if (cb->isEditable())
                    return execute({QStringLiteral("type"), rawWords[1], rawWords[2]});
                QStringList items;
                // Up to twelve items are listed, to keep the failure readable.
                for (int i = 0; i < cb->count() && i < 12; ++i)
                    items << quoted(cb->itemText(i));
                return fail(QStringLiteral("no item %1 in %2 (items: %3)").arg(quoted(text), words[1], items.join(u' ')));
            }
            focusWidget(cb);
            // Drop the list down and pick the item with the keyboard, as the list's own keys would.
            cb->showPopup();
            // The list has to be on screen before a key can be sent to it.
            QCoreApplication::processEvents();
            QAbstractItemView *view = cb->view();
            if (view && view->isVisible()) {
                view->setCurrentIndex(cb->model()->index(idx, cb->modelColumn(), cb->rootModelIndex()));
                // Return in the open list makes the box choose the item and send its own signals.
                pressKey(view, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            if (view && view->isVisible())
                cb->hidePopup();
            // Used when the list did not open or did not take the key. setCurrentIndex does not
            // send the signals that stand for a person's choice, so these are sent by hand.
            if (cb->currentIndex() != idx) {
                cb->setCurrentIndex(idx);
                emit cb->activated(idx);
                emit cb->textActivated(cb->itemText(idx));
            }
            return pass();
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Searches downwards from the first row in the first column and stops at the first
            // exact match.
            const QModelIndexList hits = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                              Qt::DisplayRole, text, 1, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (hits.isEmpty())
                return fail(QStringLiteral("no item %1 in %2").arg(quoted(text), words[1]));
            activate(view);
            // An item outside the visible part has a rectangle beyond the viewport, so it is
            // scrolled into view before its centre is clicked.
            view->scrollTo(hits.first());
            clickAt(view->viewport(), view->visualRect(hits.first()).center());
            return pass();
        }
        return fail(QStringLiteral("%1 has no items to choose from").arg(words[1]));
    }
    if (cmd == QLatin1String("menu")) {
        if (auto u = needArgs(1, "menu ITEM"))
            return *u;
        // A bare name belongs to the main window: menu X looks for CALORA.X. A name with a dot
        // keeps its own window.
        const QString target = words[1].contains(u'.') ? words[1] : QStringLiteral("CALORA.") + words[1];
        QObject *o = findTarget(target, &why);
        if (!o)
            return fail(why);
        auto *a = qobject_cast<QAction *>(o);
        if (!a) {
            // A menu title: its own action.
            if (auto *m = qobject_cast<QMenu *>(o))
                a = m->menuAction();
        }
        if (!a)
            return fail(QStringLiteral("%1 is not a menu item").arg(words[1]));
        // Triggering would ignore whether the item can be seen, so hidden and disabled items are
        // both refused here, as a person could not pick them.
        if (!a->isEnabled())
            return fail(QStringLiteral("%1 is disabled").arg(words[1]));
        if (!a->isVisible())
            return fail(QStringLiteral("%1 is not visible").arg(words[1]));
        a->trigger();
        return pass();
    }
    if (cmd == QLatin1String("close")) {
        if (auto u = needArgs(1, "close FORM"))
            return *u;
        QWidget *w = findWindow(words[1], &why);
        if (!w)
            return fail(why);
        // Goes to the frame, so the close passes through the same questions as a click on its
        // close button. The line passes whether or not the window agreed; a following expect can
        // tell.
        frameOfWindow(w)->close();
        return pass();
    }
    if (cmd == QLatin1String("navigate")) {
        if (auto u = needArgs(2, "navigate FORM.control first|previous|next|last"))
            return *u;
        static const QStringList wheres = {"first", "previous", "next", "last"};
        // The position in this list also selects the spelling used in the arrow's name below: for
        // a control D, next leads to its direct child D_next.
        const int where = int(wheres.indexOf(words[2].toLower()));
        if (where < 0)
            return fail(QStringLiteral("usage: navigate FORM.control first|previous|next|last"));
        QWidget *w = findWidget(words[1], &why, true);
        if (!w)
            return fail(why);
        auto *data = qobject_cast<DataControl *>(w);
        if (!data)
            return fail(QStringLiteral("%1 is not a data control").arg(words[1]));
        activate(data);
        // Press the arrow itself, so a failing move reaches the error report as it does for a person.
        auto *arrow = data->findChild<QToolButton *>(data->objectName() + u'_' + wheres[where], Qt::FindDirectChildrenOnly);
        if (!arrow)
            return fail(QStringLiteral("%1 has no %2 arrow").arg(words[1], wheres[where]));
        // An arrow that is hidden or has no size can't be hit by the mouse, so it is clicked by
        // call instead.
        if (arrow->isVisible() && !arrow->rect().isEmpty())
            clickAt(arrow, arrow->rect().center());
        else
            arrow->click();
        return pass();
    }
    if (cmd == QLatin1String("screenshot")) {
        if (auto u = needArgs(2, "screenshot FORM PATH.png"))
            return *u;
        QWidget *w = findWindow(words[1], &why);
        if (!w)
            return fail(why);
        // The frame is drawn into the picture by the toolkit and not copied from the screen, so a
        // window lying over it does not show. The ending of the path selects the picture format.
        QWidget *frame = frameOfWindow(w);
        if (!frame->grab().save(words[2]))
            return fail(QStringLiteral("cannot write %1").arg(words[2]));
        return pass();
    }
    if (cmd == QLatin1String("answer")) {
        if (auto u = needArgs(1, "answer OK|Cancel|Yes|No"))
            return *u;
        const auto a = answerNamed(words[1]);
        if (!a)
            return fail(QStringLiteral("%1 is no button of a message box (OK, Cancel, Yes, No, Abort, Retry, Ignore)").arg(quoted(words[1])));
        // Replies are queued ahead: this line must stand before the one that raises the message
        // box, because that line does not return to the script until it is done.
        dialogs.queueAnswer(*a);
        return pass();
    }
    if (cmd == QLatin1String("file")) {
        if (auto u = needArgs(1, "file PATH"))
            return *u;
        dialogs.queueFile(words[1]);
        return pass();
    }
    if (cmd == QLatin1String("printer")) {
        if (auto u = needArgs(1, "printer PATH"))
            return *u;
        dialogs.queuePrinter(words[1]);
        return pass();
    }
    if (cmd == QLatin1String("printer-queue")) {
        if (auto u = needArgs(1, "printer-queue NAME"))
            return *u;
        // A queue the system doesn't have fails here, where the script names it, not as a print that never comes.
        if (QPrinterInfo::printerInfo(words[1]).isNull()) {
            QStringList names = QPrinterInfo::availablePrinterNames();
            return fail(QStringLiteral("the system has no print queue %1 (it has: %2)")
                            .arg(quoted(words[1]), names.isEmpty() ? QStringLiteral("none") : names.join(u", ")));
        }
        dialogs.queuePrinterQueue(words[1]);
        return pass();
    }
    if (cmd == QLatin1String("wait-for")) {
        if (auto u = needArgs(1, "wait-for FORM"))
            return *u;
        // Only the first attempt starts the clock. The line is run again every 20 ms or so, and
        // restarting the clock each time would make the limit unreachable.
        if (!m_waiting) {
            m_waiting = true;
            m_waitClock.start();
        }
        QString dummy;
        QWidget *w = findWindow(words[1], &dummy);
        if (w && shownOnScreen(w))
            return pass();
        if (m_waitClock.elapsed() < WaitForMs)
            return again();
        // Tells a window that exists but stays hidden or minimized from one that was not found at
        // all.
        return fail(w ? QStringLiteral("%1 is loaded but not shown after 10 s").arg(words[1])
                      : QStringLiteral("%1 is not shown after 10 s").arg(words[1]));
    }
    if (cmd == QLatin1String("crash")) {
        if (auto u = needArgs(0, "crash"))
            return *u;
        // The program ends here as a crash or kill -9 would end it: no handler, no clean-up, nothing more written.
        std::fprintf(stdout, "crash: the program is killed after %d passed, %d failed\n", m_passed, m_failed);
        // Killing the process loses whatever is still in the output buffers, the line above
        // included, so they are written out first.
        std::fflush(stdout);
        std::fflush(stderr);
        ::raise(SIGKILL);
        // Reached only if the signal did not end the process. 137 is 128 + 9, the status a shell
        // reports for a process ended by signal 9.
        std::_Exit(137);
    }
    if (cmd == QLatin1String("expect"))
        return expect(words);
    return fail(QStringLiteral("unknown line %1 (see docs/scripts.md)").arg(quoted(cmd)));
}

// Compares without acting. The second word names what is checked; a word that is none of the fixed
// kinds is taken as the name of a window or control and goes to expectControl. A failure carries
// the value found, for step to print.
ScriptRunner::Outcome ScriptRunner::expect(const QStringList &words)
{
    const QString kind = words.value(1);
    const qsizetype argc = words.size() - 2;
    DialogService &dialogs = App::instance().dialogs();
    auto usage = [](const char *u) { return fail(QStringLiteral("usage: expect %1").arg(QString::fromLatin1(u))); };

    if (kind.isEmpty())
        return usage("WHAT ...");
    if (kind == QLatin1String("message")) {
        // One text followed by pairs of words makes an odd count: 1, 3 or 5.
        if (argc < 1 || argc % 2 == 0)
            return usage("message TEXT [icon information|exclamation|question|critical|none] [title TEXT]");
        const QString text = words[2];
        std::optional<QString> icon, title;
        for (qsizetype i = 3; i + 1 < words.size(); i += 2) {
            if (words[i] == QLatin1String("icon"))
                icon = words[i + 1].toLower();
            else if (words[i] == QLatin1String("title"))
                title = words[i + 1];
            else
                return usage("message TEXT [icon information|exclamation|question|critical|none] [title TEXT]");
        }
        if (m_messagesSeen >= dialogs.messages.size())
            return fail(QStringLiteral("no message box"));
        // The boxes are looked at in the order they came up, one per line. The count moves on even
        // when the comparison fails, so one wrong text does not shift the checks after it.
        const DialogService::Message m = dialogs.messages.at(m_messagesSeen++);
        // Only the parts that differ are collected, each with the value found. Icon and title are
        // compared only if the script named them.
        QStringList wrong;
        if (m.text != text)
            wrong << QStringLiteral("text %1").arg(quoted(m.text));
        if (icon && *icon != iconName(m.icon))
            wrong << QStringLiteral("icon %1").arg(iconName(m.icon));
        if (title && *title != m.title)
            wrong << QStringLiteral("title %1").arg(quoted(m.title));
        if (!wrong.isEmpty())
            return fail(QStringLiteral("message %1").arg(wrong.join(QStringLiteral(", "))));
        return pass();
    }
    if (kind == QLatin1String("no-message")) {
        if (argc != 0)
            return usage("no-message");
        if (m_messagesSeen < dialogs.messages.size()) {
            const DialogService::Message m = dialogs.messages.at(m_messagesSeen);
            // All boxes not yet looked at are passed over, though only the first is reported, so a
            // forgotten one fails a single line and not the following checks too.
            m_messagesSeen = int(dialogs.messages.size());
            return fail(QStringLiteral("message %1 title %2").arg(quoted(m.text), quoted(m.title)));
        }
        return pass();
    }
    if (kind == QLatin1String("cell")) {
        if (argc != 3)
            return usage("cell COL ROW TEXT");
        bool okc = false, okr = false;
        const int col = columnNumber(words[2], &okc);
        const int row = words[3].toInt(&okr);
        if (!okc || !okr || col < 1 || row < 1)
            return usage("cell COL ROW TEXT (COL a number or letters, ROW a number, both from 1)");
        // Compared character by character as text, so a figure must be written just as the sheet
        // formats it.
        const QString got = SummarySheet().text(col, row);
        if (got != words[4])
            return fail(quoted(got));
        return pass();
    }
    if (kind == QLatin1String("field")) {
        if (argc != 2)
            return usage("field NAME VALUE");
        bool ok = false;
        QVariant v;
        if (words[2] == QLatin1String("LastFocusedEntry")) {
            // The box the calculator copies into: the windows' state, named as a field for scripts.
            ok = true;
            // With no such box the value stays invalid, and the script can expect empty.
            if (QObject *entry = lastFocusedEntry())
                v = entry->objectName();
        } else {
            v = App::instance().design().field(words[2], &ok);
        }
        if (!ok)
            return fail(QStringLiteral("the design has no field %1").arg(words[2]));
        if (!fieldMatches(v, words[3]))
            return fail(variantText(v));
        return pass();
    }
    if (kind == QLatin1String("window") || kind == QLatin1String("no-window")) {
        if (argc != 1)
            return usage("window CAPTION");
        QStringList titles;
        bool found = false;
        for (QWidget *w : shownWindows()) {
            titles << quoted(w->windowTitle());
            if (w->windowTitle() == words[2])
                found = true;
        }
        // One comparison serves both kinds: window passes when the caption was found, no-window
        // when it was not. Captions must agree exactly.
        if (found == (kind == QLatin1String("window")))
            return pass();
        return fail(QStringLiteral("windows shown: %1").arg(titles.isEmpty() ? QStringLiteral("none") : titles.join(u' ')));
    }
    if (kind == QLatin1String("file")) {
        if (argc != 2 || (words[3] != QLatin1String("exists") && words[3] != QLatin1String("missing")))
            return usage("file PATH exists|missing");
        const bool exists = QFileInfo::exists(words[2]);
        // Passes when the fact and the wish agree, in either direction.
        if (exists == (words[3] == QLatin1String("exists")))
            return pass();
        return fail(exists ? QStringLiteral("the file exists") : QStringLiteral("no such file"));
    }
    if (kind == QLatin1String("error")) {
        if (argc != 1)
            return usage("error NUMBER|none");
        // Only the latest report counts, and looking at it does not use it up. The word none
        // therefore passes only while no report is held at all.
        if (dialogs.reports.isEmpty())
            return words[2] == QLatin1String("none") ? pass() : fail(QStringLiteral("no error report"));
        const ErrorReport &r = dialogs.reports.last();
        if (QString::number(r.number) == words[2])
            return pass();
        return fail(QStringLiteral("error %1: %2").arg(r.number).arg(r.description));
    }
    if (kind == QLatin1String("log-lines")) {
        bool ok = false;
        // Read with value(), since the number of words is checked only afterwards; a missing word
        // gives empty text, which is no number.
        const int want = words.value(2).toInt(&ok);
        if (argc != 1 || !ok)
            return usage("log-lines N");
        QFile log(Trace::instance().logPath());
        int lines = 0;
        if (log.open(QIODevice::ReadOnly)) {
            const QByteArray all = log.readAll();
            lines = int(all.count('\n'));
            // A last line without a line end counts too: "a\nb" has one line end and two lines. A
            // log that can't be opened counts as 0 lines.
            if (!all.isEmpty() && !all.endsWith('\n'))
                ++lines;
        }
        if (lines == want)
            return pass();
        return fail(QStringLiteral("%1 lines in %2").arg(lines).arg(log.fileName()));
    }
    if (kind == QLatin1String("clipboard")) {
        if (argc != 1)
            return usage("clipboard TEXT");
        const QString got = QApplication::clipboard()->text();
        return got == words[2] ? pass() : fail(quoted(got));
    }
    return expectControl(kind, words.mid(2));
}

// Checks one property of a window, control, menu item or timer. The wording is checked before the
// target is looked up, so a misspelt state is reported as such even when the window is not open.
ScriptRunner::Outcome ScriptRunner::expectControl(const QString &target, const QStringList &rest)
{
    static const char *usage = "FORM[.control] text T | caption T | enabled | disabled | visible | hidden | checked | "
                               "unchecked | focused | color RRGGBB";
    const QString what = rest.value(0);
    const bool withArg = what == QLatin1String("text") || what == QLatin1String("caption") || what == QLatin1String("color");
    static const QStringList states = {"enabled", "disabled", "visible", "hidden", "checked", "unchecked", "focused"};
    // From here on text, caption and color have their second word, which is why rest[1] is read
    // without a further test.
    if (what.isEmpty() || (withArg && rest.size() != 2) || (!withArg && (rest.size() != 1 || !states.contains(what))))
        return fail(QStringLiteral("usage: expect %1").arg(QString::fromLatin1(usage)));

    QString why;
    QObject *o = findTarget(target, &why);
    if (!o) {
        // A window that is not loaded is not shown, nor is anything on it; a name missing from a loaded
        // window is a mistake in the script.
        QString dummy;
        const QString formName = target.section(u'.', 0, 0);
        if (what == QLatin1String("hidden") && !findWindow(formName, &dummy))
            return pass();
        return fail(why);
    }
    // The target is a widget, an action or a timer. Once the timer has been dealt with, one of
    // these two is set, so where a is null w can be used.
    auto *w = qobject_cast<QWidget *>(o);
    auto *a = qobject_cast<QAction *>(o);
    if (auto *t = qobject_cast<QTimer *>(o)) {
        // A timer is enabled while it runs.
        if (what != QLatin1String("enabled") && what != QLatin1String("disabled"))
            return fail(QStringLiteral("%1 is a timer: enabled or disabled").arg(target));
        const bool on = t->isActive();
        return on == (what == QLatin1String("enabled")) ? pass() : fail(on ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    }

    if (what == QLatin1String("text") || what == QLatin1String("caption")) {
        const QString got = textOf(o);
        return got == rest[1] ? pass() : fail(quoted(got));
    }
    if (what == QLatin1String("color")) {
        if (!w)
            return fail(QStringLiteral("%1 has no colour").arg(target));
        // The colour's name has the form #RRGGBB; the # is dropped and both sides are raised to
        // capitals, so ff0000 and FF0000 agree.
        const QString got = ctl::backColor(w).name().mid(1).toUpper();
        return got == rest[1].toUpper() ? pass() : fail(got);
    }
    if (what == QLatin1String("enabled") || what == QLatin1String("disabled")) {
        const bool on = a ? a->isEnabled() : w->isEnabled();
        return on == (what == QLatin1String("enabled")) ? pass() : fail(on ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    }
    if (what == QLatin1String("visible") || what == QLatin1String("hidden")) {
        // A control is visible by its own account, which ignores whether its window is minimized.
        // A whole window must really be on screen, so a minimized one counts as hidden.
        bool on = false;
        if (a)
            on = a->isVisible();
        else if (target.contains(u'.'))
            on = w->isVisible();
        else
            on = shownOnScreen(w);
        return on == (what == QLatin1String("visible")) ? pass() : fail(on ? QStringLiteral("visible") : QStringLiteral("hidden"));
    }
    if (what == QLatin1String("focused")) {
        if (!w)
            return fail(QStringLiteral("%1 takes no focus").arg(target));
        QWidget *focus = QApplication::focusWidget();
        // Focus in a part of the control counts as its own, such as the edit line inside an
        // editable box.
        if (focus && (focus == w || w->isAncestorOf(focus)))
            return pass();
        return fail(focus ? QStringLiteral("the focus is in %1").arg(focus->objectName()) : QStringLiteral("nothing has the focus"));
    }
    // checked / unchecked
    bool checkable = false, on = false;
    if (a) {
        checkable = a->isCheckable();
        on = a->isChecked();
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        checkable = b->isCheckable();
        on = b->isChecked();
    }
    // Without this test, unchecked would pass for a label or a plain button, which can't be
    // checked at all.
    if (!checkable)
        return fail(QStringLiteral("%1 cannot be checked").arg(target));
    return on == (what == QLatin1String("checked")) ? pass() : fail(on ? QStringLiteral("checked") : QStringLiteral("unchecked"));
}
