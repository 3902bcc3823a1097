/*
 * Wraps the Qt widgets so that they report what happens to them through signals such as Change,
 * Click, GotFocus and LostFocus, and keeps their colours readable. The text box and the combo
 * compare a new text with the last one noted before they raise Change; their quiet setters note
 * the text without raising it. Focus signals pass through countsAsFocusMove, which a living
 * QuietFocus object switches off for the whole program. Back and fore colours are kept as widget
 * properties, and a fore colour is fitted to the back colour of that moment, so the back colour
 * has to be set first.
 */
#include "controls.h"

#include <QSignalBlocker>

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <cmath>

#include <algorithm>

namespace ctl {

void setBackColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    // Widgets paint their ground from different palette roles: Base for entry boxes, Button for
    // buttons, Window for plain ones. Setting the three together makes one call work for them all.
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    // A fixed back colour keeps its text readable whatever palette the desktop has: the palette's text colour
    // is meant for the palette's own back colour. A fore colour set on purpose stays.
    if (!w->property("foreColor").isValid()) {
        const QColor text = readableOn(c);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::ButtonText, text);
    }
    w->setPalette(p);
    // Without this a plain child widget such as a label lets its parent's ground show through.
    w->setAutoFillBackground(true);
    // backColor() looks here before it asks the palette, so the fitting of text and mark colours
    // starts from the colour set here.
    w->setProperty("backColor", c);
}

namespace {
// Relative luminance, 0 for black and 1 for white. The sRGB channels are made linear before they
// are weighted, since their stored values don't grow in step with the light they stand for.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
} // namespace

// The lighter colour goes on top, so the order of the arguments makes no difference. The result
// runs from 1 for equal colours to 21 for black on white (1.05 / 0.05).
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A tie goes to black. On the middle grey 128, with a luminance of about 0.216, black reaches
// about 5.3 and white about 3.9, so black is taken.
QColor readableOn(const QColor &back)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrastRatio(black, back) >= contrastRatio(white, back) ? black : white;
}

int widestTextWidth(const QFontMetrics &fm, const QStringList &texts)
{
    // Setting a text in full (shaping it) costs far more than adding up its letters' widths. The sum differs from
    // the set width only by kerning and rounding, a few per cent at most; a text whose sum falls more than a
    // quarter short of the longest sum cannot be the widest.
    QHash<QChar, int> letter;
    QList<int> sums;
    sums.reserve(texts.size());
    int longest = 0;
    for (const QString &t : texts) {
        int sum = 0;
        for (QChar c : t) {
            auto it = letter.constFind(c);
            // A letter is measured once per call, however many texts contain it.
            if (it == letter.constEnd())
                it = letter.insert(c, fm.horizontalAdvance(c));
            sum += *it;
        }
        sums.append(sum);
        longest = std::max(longest, sum);
    }
    // Sums of 100, 80 and 70 put the limit at 75: the first two texts are set in full and the
    // third is passed over. An empty list gives 0.
    int widest = 0;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (sums[i] * 4 >= longest * 3)
            widest = std::max(widest, fm.boundingRect(texts[i]).width());
    return widest;
}

// A widget that was given no colour answers with its palette's Window colour, so callers have a
// ground to measure contrast against either way.
QColor backColor(const QWidget *w)
{
    const QVariant v = w->property("backColor");
    if (v.isValid())
        return v.value<QColor>();
    return w->palette().color(QPalette::Window);
}

void setForeColor(QWidget *w, const QColor &c)
{
    // A colour chosen for a light window (a dark red, black) is made readable on the window it is shown on.
    const QColor text = readableTone(c, backColor(w));
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
    // The colour as asked for is stored, not the adjusted tone. That the property exists also
    // tells setBackColor to leave the text roles alone.
    w->setProperty("foreColor", c);
}

QColor readableTone(const QColor &fore, const QColor &back)
{
    // The contrast commonly asked of normal-sized text (WCAG level AA).
    constexpr double Least = 4.5;
    if (contrastRatio(fore, back) >= Least)
        return fore;
    // The same hue, lighter on a dark back colour and darker on a light one, until it reads.
    const bool lighten = contrastRatio(QColor(255, 255, 255), back) > contrastRatio(QColor(0, 0, 0), back);
    QColor c = fore.toHsl();
    for (int step = 0; step < 20; ++step) {
        const int l = lighten ? std::min(255, c.lightness() + 12) : std::max(0, c.lightness() - 12);
        // Hue and saturation are passed back unchanged, so the colour moves along lightness alone;
        // a grey has hue -1, which setHsl accepts.
        c.setHsl(c.hslHue(), c.hslSaturation(), l);
        if (contrastRatio(c, back) >= Least)
            return c.toRgb();
    }
    // Twenty steps of 12 move the lightness by 240 of its 255 levels at most. If that isn't
    // enough, black or white will do: the better of the two reaches at least about 4.58 on an
    // opaque ground.
    return readableOn(back);
}

// Red sits in the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue. Bits above the
// third byte are ignored.
QColor fromBgr(unsigned int bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {
// A count rather than a flag, so that QuietFocus objects may be nested: focus moves count again
// once the last one is gone.
int g_quietFocus = 0;
} // namespace

// Switching windows or opening a popup also sends focus events, though the user has not moved on
// to another control; such reasons are left out.
bool countsAsFocusMove(Qt::FocusReason reason)
{
    return g_quietFocus == 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The count is held for the object's lifetime, so leaving the scope by a return or an exception
// restores it too.
QuietFocus::QuietFocus() { ++g_quietFocus; }
QuietFocus::~QuietFocus() { --g_quietFocus; }

} // namespace ctl

// ---------------------------------------------------------------------------------------------------------- TextBox

TextBox::TextBox(const QString &name, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    // textChanged comes for typing as well as for setText, so both lead to Change.
    connect(this, &QLineEdit::textChanged, this, &TextBox::onTextChanged);
}

void TextBox::onTextChanged(const QString &t)
{
    if (t == m_last)
        return;
    // Noted before Change goes out, so a slot that sets the text again is compared with the
    // current one. It is noted in quiet mode too; otherwise a later return to the old text would
    // pass as no change.
    m_last = t;
    if (!m_quiet)
        emit Change();
}

// textChanged arrives while setText is still running, so the flag covers just this call. Other
// listeners to textChanged still hear of the new text; only Change is held back.
void TextBox::setTextQuietly(const QString &t)
{
    m_quiet = true;
    setText(t);
    m_quiet = false;
}

// Moves the cursor and drops any selection. It has to come before setSelLength, which counts from
// the start kept here.
void TextBox::setSelStart(int start)
{
    m_selStart = qBound(0, start, int(text().size()));
    setCursorPosition(m_selStart);
}

void TextBox::setSelLength(int length)
{
    // Cut to what follows the start: in a text of 10 characters with the start at 7, a length of 5
    // becomes 3.
    setSelection(m_selStart, qBound(0, length, int(text().size()) - m_selStart));
}

// Read from the box itself rather than from m_selStart, so a selection made with the mouse or
// keyboard is reported as well.
int TextBox::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TextBox::selLength() const { return int(selectedText().size()); }

void TextBox::focusInEvent(QFocusEvent *e)
{
    // The toolkit goes first because it may select the whole text on entry; a GotFocus slot that
    // sets its own selection then has the last word.
    QLineEdit::focusInEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit LostFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    // Raised before the box handles the key, so a slot still sees the old text. Keys that carry no
    // text, such as the arrows, raise nothing.
    if (!e->text().isEmpty())
        emit KeyPress(e->text().at(0).unicode());
    QLineEdit::keyPressEvent(e);
}

// ------------------------------------------------------------------------------------------------------- MaskedEdit

namespace {
// "#" is a digit place; every other character is a literal shown in the box.
QString qtMask(const QString &mask)
{
    // "9" takes a digit but lets the place stay blank. "##/##" becomes "99/99;_", while a literal
    // "A" is escaped so that it isn't read as a place for a letter.
    QString m;
    for (QChar c : mask) {
        if (c == u'#')
            m += u'9';
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c))
            m += u'\\' + QString(c);
        else
            m += c;
    }
    // The character after the semicolon is what a blank place shows.
    return m + QStringLiteral(";_");
}
} // namespace

MaskedEdit::MaskedEdit(const QString &name, const QString &mask, QWidget *parent)
    : TextBox(name, parent)
    , m_mask(mask)
{
    setInputMask(qtMask(mask));
}

// The toolkit returns the mask's literals even when nothing was entered. An untouched "##/##" box
// reads "/" there and "" here; with 12 entered both give "12/".
QString MaskedEdit::text() const
{
    const QString t = QLineEdit::text();
    for (QChar c : t)
        if (c.isDigit())
            return t;
    return QString();
}

// ------------------------------------------------------------------------------------------------------------ Label

Label::Label(const QString &name, const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setObjectName(name);
}

void Label::setText(const QString &t)
{
    // Setting the caption it already has raises no Change and causes no new layout.
    if (t == text())
        return;
    QLabel::setText(t);
    emit Change();
}

void Label::setBordered(bool on)
{
    setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
    setFrameShadow(on ? QFrame::Sunken : QFrame::Plain);
}

void Label::setChosenByKeys(bool on)
{
    m_byKeys = on;
    // Tab reaches such a label, but a mouse click on it doesn't take the focus away from the
    // control that has it.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void Label::setMarked(bool on)
{
    if (m_marked == on)
        return;
    m_marked = on;
    update();
}

void Label::keyPressEvent(QKeyEvent *e)
{
    const bool choose = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Auto-repeat is left out, so holding the key down chooses once.
    if (m_byKeys && choose && e->modifiers() == Qt::NoModifier && !e->isAutoRepeat()) {
        e->accept();
        if (isEnabled())
            emit Click();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Label::paintEvent(QPaintEvent *e)
{
    // The caption is painted first, so the mark and the focus ring lie on top of it.
    QLabel::paintEvent(e);
    if (!m_marked && !(m_byKeys && hasFocus()))
        return;
    QPainter p(this);
    const QColor mark = ctl::markOn(ctl::backColor(this));
    if (m_marked) {
        // Three pixels inside the box's own border.
        const int w = 3;
        const QRect r = rect().adjusted(frameWidth(), frameWidth(), -frameWidth(), -frameWidth());
        p.fillRect(QRect(r.left(), r.top(), r.width(), w), mark);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: with top 0 and
        // height 20 it is 19, and the strip covers rows 17 to 19. The right edge works the same
        // way.
        p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), mark);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), mark);
        p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), mark);
    }
    if (m_byKeys && hasFocus()) {
        QPen pen(mark, 1, Qt::DotLine);
        p.setPen(pen);
        // The ring starts four pixels inside the frame, clear of the three-pixel mark. drawRect
        // reaches one pixel beyond the rectangle's right and bottom, so those sides are drawn in
        // by five.
        p.drawRect(rect().adjusted(frameWidth() + 4, frameWidth() + 4, -frameWidth() - 5, -frameWidth() - 5));
    }
}

bool Label::oneLineOfPlainText() const
{
    const QString &t = text();
    // No caption at all, a picture, wrapping, rich text or an access key: the toolkit measures those itself.
    if (t.isEmpty() || wordWrap() || t.contains(u'&') || t.contains(u'\n'))
        return false;
    // Auto text counts as plain unless it looks like markup, which QLabel would lay out as rich
    // text.
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(t));
}

// The toolkit's size for a label of one line: the text's bounding box set with the label's alignment (centring
// left out, as it does), the margin on every side, the indent beside an aligned edge (the width of an "x" less
// the margins when a framed label has none of its own), the frame, at least the minimum size. Without wrapping,
// the width it offers the text makes no difference, so one measure serves the size hint and the minimum.
QSize Label::oneLineHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int align = int(alignment());
    int hextra = 2 * margin();
    int vextra = hextra;
    // A negative indent means none was set. With margin 0 and an "x" 7 pixels wide, a framed,
    // left-aligned label gets 7 extra pixels of width; an unframed one stays below zero and gets
    // none.
    int m = indent();
    if (m < 0 && frameWidth())
        m = fm.horizontalAdvance(u'x') - margin() * 2;
    if (m > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += m;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += m;
    }
    const QMargins cm = contentsMargins();
    const int flags = align & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    const QRect br = fm.boundingRect(0, 0, 2000 - hextra - cm.left() - cm.right(), 2000, flags, text());
    return QSize(br.width() + hextra + cm.left() + cm.right(), br.height() + vextra + cm.top() + cm.bottom())
        .expandedTo(minimumSize());
}

QSize Label::minimumSizeHint() const
{
    // Polishing may still change the font, for instance through a style sheet, so it has to be
    // done before anything is measured.
    ensurePolished();
    if (!oneLineOfPlainText())
        return QLabel::minimumSizeHint();
    // Whatever oneLineHint reads has to be part of this record and of the comparison below; an
    // input left out would let an outdated size be returned.
    Measured now{text(), font(), int(alignment()), indent(), margin(), frameWidth(), contentsMargins(),
                 minimumSize(), QSize()};
    const Measured &was = m_measured;
    if (!m_hasMeasured || now.text != was.text || now.alignment != was.alignment || now.indent != was.indent ||
        now.margin != was.margin || now.frameWidth != was.frameWidth || now.contents != was.contents ||
        now.minimum != was.minimum || now.font != was.font) {
        now.hint = oneLineHint();
        m_measured = now;
        m_hasMeasured = true;
    }
    return m_measured.hint;
}

QSize Label::sizeHint() const
{
    ensurePolished();
    if (!oneLineOfPlainText())
        return QLabel::sizeHint();
    return minimumSizeHint();
}

void Label::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent *e)
{
    // The press must have begun on the label and the release must fall inside it, so dragging off
    // before letting go cancels the click.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(e);
    if (click && isEnabled())
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    if (isEnabled())
        emit DblClick();
}

// --------------------------------------------------------------------------------------------------------- ComboBox

ComboBox::ComboBox(const QString &name, bool editable, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(editable);
    if (editable) {
        // Otherwise Enter in the edit part would add the typed text to the list.
        setInsertPolicy(QComboBox::NoInsert);
        lineEdit()->setObjectName(name + QStringLiteral("_edit"));
    }
    connect(this, &QComboBox::currentTextChanged, this, [this] { noteText(); });
    // activated stands for a choice by the user, also of the item already shown, so Click can come
    // without a Change, and a text set from code raises no Click.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, &ComboBox::forgetWidest);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &ComboBox::forgetWidest);
    connect(m, &QAbstractItemModel::dataChanged, this, &ComboBox::forgetWidest);
    connect(m, &QAbstractItemModel::modelReset, this, &ComboBox::forgetWidest);
}

// The width is taken on trust, in place of measuring the items. It has to be set after the list is
// filled, because adding or removing items drops it again.
void ComboBox::setWidestItemWidth(int width)
{
    m_widest = width;
    m_measuredHint = QSize();
    updateGeometry();
}

void ComboBox::forgetWidest()
{
    if (m_widest < 0)
        return;
    // -1 means not known: sizedByWidest then fails and the toolkit measures the items itself until
    // a new width is set.
    m_widest = -1;
    m_measuredHint = QSize();
    updateGeometry();
}

void ComboBox::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        forgetWidest();
    QComboBox::changeEvent(e);
}

// As the toolkit sizes a list without item icons, a minimum contents length or a placeholder: the widest text, a
// line of the font, and the style's frame and arrow around them.
bool ComboBox::sizedByWidest() const
{
    return m_widest >= 0 && count() > 0 && minimumContentsLength() == 0 && placeholderText().isEmpty() &&
           sizeAdjustPolicy() != QComboBox::AdjustToMinimumContentsLengthWithIcon;
}

QSize ComboBox::sizeHint() const
{
    if (!sizedByWidest())
        return QComboBox::sizeHint();
    if (!m_measuredHint.isValid()) {
        // A line height of 15.2 is rounded up to 16 and gives 18 with the 2 added; a font lower
        // than 14 counts as 14 and gives 16.
        const QSize text(m_widest, std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        m_measuredHint = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, text, this);
    }
    return m_measuredHint;
}

QSize ComboBox::minimumSizeHint() const
{
    if (!sizedByWidest())
        return QComboBox::minimumSizeHint();
    return sizeHint();
}

// Reached from the signal and directly from the setters; the comparison keeps one change from
// being reported twice.
void ComboBox::noteText()
{
    const QString t = currentText();
    if (t == m_last)
        return;
    m_last = t;
    if (!m_quiet)
        emit Change();
}

void ComboBox::setTextQuietly(const QString &t)
{
    m_quiet = true;
    // Unlike the text box's quiet setter, this also keeps the toolkit's own signals, such as
    // currentTextChanged, from other listeners.
    const QSignalBlocker block(this);
    setText(t);
    noteText();
    m_quiet = false;
}

void ComboBox::setText(const QString &t)
{
    if (isEditable()) {
        setEditText(t);
    } else {
        // The whole text has to match, case included. A text not in the list gives -1, which
        // leaves the combo with nothing selected.
        const int i = findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        setCurrentIndex(i);
    }
    // Needed while setTextQuietly blocks the signals, since currentTextChanged can't lead to
    // noteText then. Otherwise the signal has already done the work and this call finds nothing
    // new.
    noteText();
}

void ComboBox::focusInEvent(QFocusEvent *e)
{
    QComboBox::focusInEvent(e);
    // m_inside pairs the two signals: coming back from the dropped list, for which no LostFocus
    // was raised, raises no second GotFocus.
    if (ctl::countsAsFocusMove(e->reason()) && !m_inside) {
        m_inside = true;
        emit GotFocus();
    }
}

void ComboBox::focusOutEvent(QFocusEvent *e)
{
    QComboBox::focusOutEvent(e);
    // Dropping the list down gives the focus to the combo's own list: the designer is still in the combo.
    const QWidget *now = QApplication::focusWidget();
    // The toolkit updates focusWidget() before it sends this event, so it already names the widget
    // taking over, or null when there is none.
    const bool intoOwnList = now && view() && (now == view() || view()->window()->isAncestorOf(now));
    if (ctl::countsAsFocusMove(e->reason()) && m_inside && !intoOwnList) {
        m_inside = false;
        emit LostFocus();
    }
}

// ---------------------------------------------------------------------------------------------------- CommandButton

CommandButton::CommandButton(const QString &name, const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    // In a dialog, an auto-default button would also answer an Enter pressed in another control.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

// Raises Click directly, without the toolkit's clicked signal and without asking whether the
// button is enabled.
void CommandButton::press()
{
    emit Click();
}

void CommandButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit GotFocus();
}

void CommandButton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit LostFocus();
}

void CommandButton::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the keypad carries its own modifier, which is masked out so that both Enter keys
    // work. A held key clicks once; with m_enterClicks off the key is left to the toolkit.
    if (m_enterClicks && enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !e->isAutoRepeat()) {
        e->accept();
        if (isEnabled())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// ----------------------------------------------------------------------------------------------------- RibbonButton

RibbonButton::RibbonButton(const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setCheckable(true);
    setAutoRaise(false);
    // toggled follows the state, not the mouse: setValue raises Click too, but not when the button
    // is already in that state.
    connect(this, &QToolButton::toggled, this, [this](bool down) { emit Click(down); });
}

void RibbonButton::setValue(bool down)
{
    setChecked(down);
}

// ----------------------------------------------------------------------------------------------------- OptionButton

OptionButton::OptionButton(const QString &name, const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    setObjectName(name);
    // clicked isn't sent for changes made from code, which is why setValue raises Click on its
    // own.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (isChecked())
            emit Click();
    });
}

// Switching on raises Click as a press by the user does; switching off, or setting the value it
// already has, raises nothing.
void OptionButton::setValue(bool on)
{
    if (on == isChecked())
        return;
    if (!on) {
        // An exclusive button cannot be cleared on its own: clearing leaves the whole group empty.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
        return;
    }
    setChecked(true);
    emit Click();
}

void OptionButton::focusInEvent(QFocusEvent *e)
{
    QRadioButton::focusInEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit GotFocus();
}

void OptionButton::focusOutEvent(QFocusEvent *e)
{
    QRadioButton::focusOutEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit LostFocus();
}

void OptionButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    QRadioButton::mouseDoubleClickEvent(e);
    emit DblClick();
}

// --------------------------------------------------------------------------------------------------------- CheckBox

CheckBox::CheckBox(const QString &name, const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    // Follows the state, so setting the box from code raises Click as well whenever that changes
    // it.
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

void CheckBox::focusInEvent(QFocusEvent *e)
{
    QCheckBox::focusInEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit GotFocus();
}

void CheckBox::focusOutEvent(QFocusEvent *e)
{
    QCheckBox::focusOutEvent(e);
    if (ctl::countsAsFocusMove(e->reason()))
        emit LostFocus();
}

// ------------------------------------------------------------------------------------------------------------ Frame

Frame::Frame(const QString &name, const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
}

void Frame::mouseReleaseEvent(QMouseEvent *e)
{
    QGroupBox::mouseReleaseEvent(e);
    // Unlike Label, no press is remembered and no position tested: a left release that reaches the
    // enabled frame counts.
    if (e->button() == Qt::LeftButton && isEnabled())
        emit Click();
}

// ------------------------------------------------------------------------------------------------------------ Panel

Panel::Panel(const QString &name, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
}

void Panel::setCaption(const QString &c)
{
    m_caption = c;
    // QFrame knows nothing of the caption, so the repaint has to be asked for here.
    update();
}

void Panel::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled())
        emit Click();
}

void Panel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    // The colour group is picked by hand so that a disabled panel shows its caption in the
    // disabled colour; an enabled one keeps the active colour even when its window is in the
    // background.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}
