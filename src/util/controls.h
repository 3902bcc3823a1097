#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Controls that behave as the forms were designed around:
// - Change fires synchronously when, and only when, the text really changes, whether typed or set by program;
// - GotFocus / LostFocus fire when the focus moves between controls of the program (switching to another
//   application, or a popup, does not count);
// - Click and DblClick as a person makes them; option buttons and check boxes also "click" when the program
//   changes their value.
// Every control carries a tag text (tooltip tags live there) and a help context.

class QColor;
class QFontMetrics;

namespace ctl {
// Back colour and fore colour of any widget, kept through the palette so that styles respect them.
void setBackColor(QWidget *w, const QColor &c);
QColor backColor(const QWidget *w);
void setForeColor(QWidget *w, const QColor &c);
// Colours written as the design writes them: &HBBGGRR.
QColor fromBgr(unsigned int bgr);
// The contrast ratio of two colours as readers of a screen perceive it (relative luminance, 1:1 to 21:1).
double contrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever reads better on the colour: the text of a control with a fixed back colour, which
// the palette's own text colour (white in a dark palette) need not read on.
QColor readableOn(const QColor &back);
// The colour itself when it reads on the back colour at 4.5:1, else the nearest tone of it that does.
QColor readableTone(const QColor &fore, const QColor &back);
// The colour of the mark that shows a chosen state on a fixed back colour: the readable colour, at least 3:1
// against it.
inline QColor markOn(const QColor &back) { return readableOn(back); }
// Whether a focus reason counts as moving between the program's controls.
bool countsAsFocusMove(Qt::FocusReason reason);
// While one lives, focus moves are the program's own housekeeping (a window put aside and brought back) and fire
// no GotFocus / LostFocus.
class QuietFocus
{
public:
    QuietFocus();
    ~QuietFocus();
    QuietFocus(const QuietFocus &) = delete;
    QuietFocus &operator=(const QuietFocus &) = delete;
};
// The width of the widest of the texts as the font sets each one (QFontMetrics::boundingRect). Only the texts
// that could be the widest are set in full: the others are ruled out from their letters' widths.
int widestTextWidth(const QFontMetrics &fm, const QStringList &texts);
} // namespace ctl

#define CALORA_CONTROL_PROPERTIES                                                                                     \
    Q_PROPERTY(QString tag READ tag WRITE setTag)                                                                   \
    Q_PROPERTY(int helpContextId READ helpContextId WRITE setHelpContextId)                                         \
public:                                                                                                             \
    QString tag() const { return m_tag; }                                                                           \
    void setTag(const QString &t) { m_tag = t; }                                                                    \
    int helpContextId() const { return m_helpContext; }                                                             \
    void setHelpContextId(int id) { m_helpContext = id; }                                                           \
                                                                                                                    \
private:                                                                                                            \
    QString m_tag;                                                                                                  \
    int m_helpContext = 0;                                                                                          \
                                                                                                                    \
public:

class TextBox : public QLineEdit
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    explicit TextBox(const QString &name, QWidget *parent = nullptr);
    // Sets the text without a Change event (a saved entry put back); later changes fire as usual.
    void setTextQuietly(const QString &t);
    // Selection as the design addresses it.
    void setSelStart(int start);
    void setSelLength(int length);
    int selStart() const;
    int selLength() const;

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void DblClick();
    void KeyPress(int key);

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void onTextChanged(const QString &t);
    QString m_last;
    int m_selStart = 0;
    bool m_quiet = false;
};

// A masked entry box ("#####-####", "###-###-####"): digits only in the "#" places; its text holds the literals.
class MaskedEdit : public TextBox
{
    Q_OBJECT
public:
    MaskedEdit(const QString &name, const QString &mask, QWidget *parent = nullptr);
    QString mask() const { return m_mask; }
    // A box with no digit typed reads as "", not as its bare literals ("-", "--"), so an untouched zip or phone
    // leaves its summary cell blank and is not remembered as a dash.
    QString text() const;

private:
    QString m_mask;
};

// A label, also used as a shown field: its caption is its text.
class Label : public QLabel
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    explicit Label(const QString &name, const QString &caption = QString(), QWidget *parent = nullptr);
    // Hides QLabel::setText so that every assignment goes through the change rule.
    void setText(const QString &t);
    QString caption() const { return text(); }
    void setCaption(const QString &t) { setText(t); }
    // A bordered "box" look, as the component boxes and figure fields have.
    void setBordered(bool on);
    // A box chosen from the keyboard as by a click: it is a Tab stop (a click does not move the focus to it),
    // Space or Enter clicks it, and it draws the focus while it has it.
    void setChosenByKeys(bool on);
    // A chosen box shows so by a thick frame in a colour that reads on its back colour, not by the colour alone.
    void setMarked(bool on);
    bool isMarked() const { return m_marked; }

    // A caption of one line of plain text is measured once for both hints (the toolkit measures it three
    // times over); the sizes are the toolkit's. Other captions are left to the toolkit.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool oneLineOfPlainText() const;
    QSize oneLineHint() const;

    // What the measured size was worked out from, and the size.
    struct Measured
    {
        QString text;
        QFont font;
        int alignment = 0, indent = 0, margin = 0, frameWidth = 0;
        QMargins contents;
        QSize minimum, hint;
    };
    mutable Measured m_measured;
    mutable bool m_hasMeasured = false;
    bool m_pressed = false;
    bool m_byKeys = false;
    bool m_marked = false;
};

class ComboBox : public QComboBox
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    // editable: a drop-down combo whose text may be typed; otherwise a drop-down list.
    ComboBox(const QString &name, bool editable, QWidget *parent = nullptr);
    QString text() const { return currentText(); }
    // A list box takes only a text it holds (or ""); an editable box takes any text.
    void setText(const QString &t);
    // The same without a Change or Click event (a saved entry put back).
    void setTextQuietly(const QString &t);
    // The width of the widest item's text, for a list shown in several boxes and measured once by the caller
    // (the box otherwise measures every item for itself, twice). Items must have no icons. The box is sized
    // exactly as it would size itself.
    // Adding, removing or changing an item, or another font, goes back to measuring.
    void setWidestItemWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change(); // the text changed by typing or by program
    void Click();  // an item was chosen
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

    void changeEvent(QEvent *e) override;

private:
    void noteText();
    void forgetWidest();
    bool m_quiet = false;
    bool sizedByWidest() const;
    QString m_last;
    bool m_inside = false;
    int m_widest = -1;
    mutable QSize m_measuredHint;
};

class CommandButton : public QPushButton
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    CommandButton(const QString &name, const QString &caption, QWidget *parent = nullptr);
    // As the runtime's "Value = True": runs the click.
    void press();
    // Whether Enter on the button clicks it (as Space does); a form whose own keys give Enter another meaning
    // (the calculator's equals) turns it off.
    void setEnterClicks(bool on) { m_enterClicks = on; }

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Enter presses the button that has the focus, as Space does.
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_enterClicks = true;
};

// A toolbar push button with a picture that stays down while pressed; Click carries the new state.
class RibbonButton : public QToolButton
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    RibbonButton(const QString &name, QWidget *parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool down);

signals:
    void Click(bool value);
};

class OptionButton : public QRadioButton
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    OptionButton(const QString &name, const QString &caption, QWidget *parent = nullptr);
    bool value() const { return isChecked(); }
    // Selecting by program clicks it as a person would (the design relies on that).
    void setValue(bool on);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void DblClick();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

class CheckBox : public QCheckBox
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    CheckBox(const QString &name, const QString &caption, QWidget *parent = nullptr);
    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }

signals:
    void Click(); // whenever the value changes, by hand or by program
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class Frame : public QGroupBox
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    Frame(const QString &name, const QString &caption, QWidget *parent = nullptr);
    QString caption() const { return title(); }
    void setCaption(const QString &c) { setTitle(c); }

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A 3-D panel: a raised area that holds controls and may show a caption of its own.
class Panel : public QFrame
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    Panel(const QString &name, QWidget *parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString &c);

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString m_caption;
};
