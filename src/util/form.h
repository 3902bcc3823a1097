#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMdiSubWindow;
class QScrollArea;
class Form;

// Screen measures of the design are in twips; at the usual 96 dots per inch a pixel is 15 twips.
constexpr int TwipsPerPixel = 15;
constexpr int twips(int t) { return t / TwipsPerPixel; }
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

// Who places forms on the screen: the main window's multiple-document area for child forms, the desktop for the
// others. The shell supplies it.
class FormHost
{
public:
    virtual ~FormHost() = default;
    virtual void showForm(Form *form) = 0;
    // The window that frames the form on screen (the MDI sub-window, or the form itself).
    virtual QWidget *frameOf(const Form *form) const = 0;
};

// One window of the design. Controls are members; handlers are methods named control_Event.
class Form : public QWidget
{
    Q_OBJECT
public:
    enum class WindowState { Normal, Minimized, Maximized };

    // name: the design's form name (also the objectName); module: the trace module (FRMROOM, SS_CASE, ...);
    // mdiChild: a child window of the main window, or a separate window.
    Form(const QString &name, const char *module, bool mdiChild, QWidget *parent = nullptr);
    ~Form() override;

    static void setHost(FormHost *host);
    static FormHost *host();

    QString formName() const { return objectName(); }
    const char *module() const { return m_module; }
    bool isMdiChild() const { return m_mdiChild; }

    // Instance number: 1 for a form's default instance; rooms 2, 3, ... are further instances of the room form.
    int instance() const { return m_instance; }
    void setInstance(int n) { m_instance = n; }

    QString tagText() const { return m_tag; }
    void setTagText(const QString &t) { m_tag = t; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &c) { setWindowTitle(c); }

    // Runs once when the application object first creates the form (after construction, so overrides run).
    virtual void Form_Load() {}
    // A close asked for by the user or the program; return false to refuse it (the form says why itself).
    virtual bool QueryUnload() { return true; }
    // Runs when the form goes away.
    virtual void Form_Unload() {}

    void Show();
    void setWindowStateTo(WindowState s);
    WindowState windowStateNow() const;
    // Closes the form; refused closes (QueryUnload false) leave it open and return false.
    bool Unload();
    // True while Unload() runs: the program closing the form, not the designer's close box.
    bool unloading() const { return m_unloading; }
    void setHourglass(bool on);

    // Geometry of the framing window, in twips.
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(int left, int top);
    void resizeTwips(int width, int height);

    QWidget *frame() const;

    // The box that had the focus when the form was last hidden with it, given back as the form comes to the front
    // again. Nothing fires either way: the designer never left the box.
    void restoreFocus();

    // Enter in a box of the form presses the default button; Escape presses the cancel button (a window of its
    // own without one closes on Escape when closesOnEscape is set). Hidden or disabled buttons are not pressed.
    void setDefaultButton(QAbstractButton *b) { m_default = b; }
    QAbstractButton *defaultButton() const { return m_default; }
    void setCancelButton(QAbstractButton *b) { m_cancel = b; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    void setClosesOnEscape(bool on) { m_closesOnEscape = on; }
    // The control that had the focus when a window of its own was shown: it gets the focus back when the
    // window closes, unless the window's handlers gave it to another control of that window.
    QWidget *opener() const { return m_opener; }

signals:
    void unloaded(Form *form);

protected:
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void returnFocusToOpener();

    const char *m_module;
    QPointer<QWidget> m_focusWhenHidden;
    QPointer<QAbstractButton> m_default, m_cancel;
    QPointer<QWidget> m_opener;
    bool m_closesOnEscape = false;
    bool m_mdiChild;
    int m_instance = 1;
    QString m_tag;
    bool m_unloadedSignalled = false;
    bool m_unloading = false;
};

// The forms of the program by their design names: each form class registers a factory (CALORA_REGISTER_FORM), and
// the application object makes them from here when they are first used.
namespace forms {
using Factory = std::function<Form *()>;
bool registerForm(const QString &name, Factory factory);
bool isRegistered(const QString &name);
// A new form of the name, or nullptr for a name nothing registered.
Form *make(const QString &name);
// Puts the form's controls on a page that scrolls when the window is smaller than the form was laid out for
// (a small screen, a large scale factor); the control that gets the focus is scrolled into view. Called once,
// when the form's controls are all made and placed.
void makeScrollable(Form *form);
// Scrolls the scroll area's page so that the whole control shows (as much of it as the view holds, from its
// top left), where the toolkit's own way shows only a text box's cursor.
void scrollIntoView(QScrollArea *area, QWidget *control);
// From now on the control that gets the focus on the area's page is scrolled into view.
void followFocus(QScrollArea *area);
} // namespace forms

#define CALORA_REGISTER_FORM(Name, Class)                                                                             \
    namespace {                                                                                                     \
    const bool registered_##Class = forms::registerForm(QStringLiteral(Name), [] { return new Class; });           \
    }
