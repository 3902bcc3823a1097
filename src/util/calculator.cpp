#include "calculator.h"

#include "util/accessnames.h"
#include "controls.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "entrycheck.h"
#include "position.h"
#include "core/design.h"
#include "core/entries.h"
#include "form.h"
#include "dialogs.h"
#include "util/lastentry.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
const char *const MODULE = "FRMJCALC";

const QString NumsKey = QStringLiteral("NUMS");
const QString OpsKey = QStringLiteral("OPS");
const QString NegKey = QStringLiteral("NEG");
const QString NoneKey = QStringLiteral("NONE");

// The copy button's picture: a sheet with an arrow pointing out of the calculator.
QPixmap copyPicture()
{
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(3, 3, 14, 18);
    p.setBrush(Qt::white);
    p.drawRect(10, 8, 14, 18);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawLine(13, 17, 21, 17);
    p.drawLine(18, 14, 21, 17);
    p.drawLine(18, 20, 21, 17);
    return pm;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------- CalcKeys

CalcKeys::CalcKeys() { reset(); }

QString CalcKeys::point() { return num::formatPattern(0, QStringLiteral(".")); }

QString CalcKeys::opCaption(int op)
{
    static const char *const captions[] = {"/", "+", "X", "-", "="};
    return op >= 0 && op < 5 ? QString::fromLatin1(captions[op]) : QString();
}

void CalcKeys::reset()
{
    m_pointEntered = false;
    m_operandCount = 0;
    m_lastKey = NoneKey;
    m_pending = QStringLiteral(" ");
    m_readout = num::formatPattern(0, QStringLiteral("0."));
    m_left = m_right = 0;
    m_saved.clear();
}

void CalcKeys::digit(int d)
{
    const QString pt = point();
    if (m_lastKey != NumsKey) {
        m_readout = pt;
        m_pointEntered = false;
    }
    const QString digitText = QString::number(d);
    if (m_pointEntered) {
        m_readout += digitText;
    } else {
        const int at = m_readout.indexOf(pt);
        m_readout = (at < 0 ? m_readout : m_readout.left(at)) + digitText + pt;
    }
    if (m_lastKey == NegKey)
        m_readout.prepend(u'-');
    m_lastKey = NumsKey;
}

void CalcKeys::decimalPoint()
{
    if (m_lastKey == NegKey)
        m_readout = num::formatPattern(0, QStringLiteral("-0."));
    else if (m_lastKey != NumsKey)
        m_readout = num::formatPattern(0, QStringLiteral("0."));
    m_pointEntered = true;
    m_lastKey = NumsKey;
}

void CalcKeys::op(int op)
{
    // The key works on copies and commits them at the end: a key that fails (a lone "-" read as a number, a
    // result beyond any number) leaves the calculator exactly as it was, the readout on its last good figure.
    const QString caption = opCaption(op);
    const QString saved = m_readout;
    QString readout = m_readout;
    QString lastKey = m_lastKey;
    double left = m_left;
    double right = m_right;
    qint16 count = m_operandCount;
    if (lastKey == NumsKey)
        ++count;

    switch (count) {
    case 0:
        if (op == Minus && lastKey != NegKey) {
            readout.prepend(u'-');
            lastKey = NegKey;
        }
        break;
    case 1:
        // A lone "-" (minus pressed twice after an operator) is no number: the runtime's type mismatch.
        left = num::implicitNumber(readout);
        if (op == Minus && lastKey != NumsKey && m_pending != QStringLiteral("=")) {
            readout = QStringLiteral("-");
            lastKey = NegKey;
        }
        break;
    case 2:
        right = num::implicitNumber(saved);
        if (m_pending == QStringLiteral("+")) {
            left = left + right;
        } else if (m_pending == QStringLiteral("-")) {
            left = left - right;
        } else if (m_pending == QStringLiteral("X")) {
            left = left * right;
        } else if (m_pending == QStringLiteral("/")) {
            if (right == 0) {
                if (onDivideByZero)
                    onDivideByZero();
            } else {
                left = left / right;
            }
        } else if (m_pending == QStringLiteral("=")) {
            left = right;
        }
        if (!std::isfinite(left))
            throw RuntimeError(Err::Overflow);
        readout = num::plainText(left);
        count = 1;
        break;
    default:
        break;
    }

    m_saved = saved;
    m_readout = readout;
    m_left = left;
    m_right = right;
    m_operandCount = count;
    m_lastKey = lastKey;
    if (m_lastKey != NegKey) {
        m_lastKey = OpsKey;
        m_pending = caption;
    }
}

void CalcKeys::clear()
{
    // Everything goes, the operation waiting for its second operand too: "5 + C 3 =" is 3, not 5 + 3.
    reset();
}

double squareFeet(double ft1, double in1, double ft2, double in2)
{
    return (ft1 * 12 + in1) * (ft2 * 12 + in2) / 144;
}

// -------------------------------------------------------------------------------------------------------- Calculator

namespace {
// The converter's boxes and the room between them.
constexpr int BoxWidth = 36;
constexpr int BoxSpacing = 4;

// The converter's heading is one caption for four boxes ("Ft.  In.      Ft.  In."): its word spacing is widened
// so that each word stands over the middle of its box, and the "x" between the pairs takes the room the wider
// gap in the caption leaves. The centres are measured, at no extra spacing and at one pixel, rather than
// counted from the blanks, since the font engine decides which blanks take the extra.
void alignHeading(Label *heading, Label *by, int boxWidth, int boxSpacing)
{
    const QString text = heading->text();
    QList<qsizetype> starts, ends;
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && text.at(i) == u' ')
            ++i;
        if (i == text.size())
            break;
        starts << i;
        while (i < text.size() && text.at(i) != u' ')
            ++i;
        ends << i;
    }
    if (starts.size() != 4)
        return; // not the four-word caption: leave it as it reads
    auto centres = [&](double spacing) {
        QFont f = heading->font();
        f.setWordSpacing(spacing);
        const QFontMetricsF fm(f);
        QList<double> c;
        for (int i = 0; i < 4; ++i)
            c << fm.horizontalAdvance(text.left(ends.at(i))) -
                     fm.horizontalAdvance(text.mid(starts.at(i), ends.at(i) - starts.at(i))) / 2;
        return c;
    };
    const QList<double> plain = centres(0), one = centres(1);
    const double perPixel = (one.at(1) - one.at(0)) - (plain.at(1) - plain.at(0));
    if (perPixel <= 0)
        return;
    const double pitch = boxWidth + boxSpacing;
    const double extra = std::max(0.0, (pitch - (plain.at(1) - plain.at(0))) / perPixel);
    QFont f = heading->font();
    f.setWordSpacing(extra);
    heading->setFont(f);
    const QList<double> spaced = centres(extra);
    const double between = spaced.at(2) - spaced.at(1);
    by->setAlignment(Qt::AlignCenter);
    by->setFixedWidth(std::max(by->sizeHint().width(), int(std::lround(between)) - boxWidth - 2 * boxSpacing));
    heading->setContentsMargins(std::max(0, int(std::lround(boxWidth / 2.0 - spaced.at(0)))), 0, 0, 0);
}
} // namespace

Calculator::Calculator()
    : Form(QStringLiteral("Calculator"), MODULE, false)
{
    setCaption(QStringLiteral("Calc"));
    setWindowFlag(Qt::Window);

    Readout = new Label(QStringLiteral("Readout"), QString(), this);
    Readout->setBordered(true);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setMinimumHeight(28);
    ctl::setBackColor(Readout, Qt::white);
    QFont rf = Readout->font();
    rf.setPointSize(rf.pointSize() + 3);
    Readout->setFont(rf);

    for (int i = 0; i < 10; ++i) {
        Number[size_t(i)] = new CommandButton(QStringLiteral("Number(%1)").arg(i), QString::number(i), this);
        connect(Number[size_t(i)], &CommandButton::Click, this, [this, i] { Number_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        Operator[size_t(i)] = new CommandButton(QStringLiteral("Operator(%1)").arg(i), CalcKeys::opCaption(i), this);
        connect(Operator[size_t(i)], &CommandButton::Click, this, [this, i] { Operator_Click(i); });
    }
    Decimal = new CommandButton(QStringLiteral("Decimal"), QStringLiteral("."), this);
    Cancel = new CommandButton(QStringLiteral("Cancel"), QStringLiteral("C"), this);
    Image1 = new Label(QStringLiteral("Image1"), QString(), this);
    Image1->setPixmap(copyPicture());
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setCursor(Qt::PointingHandCursor);
    // Tips go through the tooltip window, so the Tooltips switch governs them too.
    Image1->setTag(QStringLiteral("TT:[Copy into the entry field]"));
    connect(Decimal, &CommandButton::Click, this, &Calculator::Decimal_Click);
    connect(Cancel, &CommandButton::Click, this, &Calculator::Cancel_Click);
    connect(Image1, &Label::Click, this, &Calculator::Image1_Click);

    lblHeading = new Label(QStringLiteral("lblHeading"), QStringLiteral("Ft.  In.      Ft.  In."), this);
    lblHeading->setTag(QStringLiteral("TT:[Convert from ft/in to calculate sq.ft.]"));
    txtFt1 = new TextBox(QStringLiteral("txtFt1"), this);
    txtIn1 = new TextBox(QStringLiteral("txtIn1"), this);
    lblBy = new Label(QStringLiteral("lblBy"), QStringLiteral("x"), this);
    txtFt2 = new TextBox(QStringLiteral("txtFt2"), this);
    txtIn2 = new TextBox(QStringLiteral("txtIn2"), this);
    for (TextBox *t : {txtFt1, txtIn1, txtFt2, txtIn2}) {
        t->setFixedWidth(BoxWidth);
        t->setAlignment(Qt::AlignRight);
    }
    cmdEquals = new CommandButton(QStringLiteral("cmdEquals"), QStringLiteral("="), this);
    cmdEquals->setTag(QStringLiteral("TT:[Click here for sq.ft.] (BC:Y/FC:B/FS:B)"));
    connect(cmdEquals, &CommandButton::Click, this, &Calculator::cmdEquals_Click);
    txtSqFt = new Label(QStringLiteral("txtSqFt"), QString(), this);
    txtSqFt->setBordered(true);
    txtSqFt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSqFt->setMinimumWidth(60);
    lblSqFt = new Label(QStringLiteral("lblSqFt"), QStringLiteral("Sq.Ft."), this);

    // Keys in the pocket-calculator order; the Tab key goes through them row by row as they stand.
    auto *keysGrid = new QGridLayout;
    keysGrid->setSpacing(4);
    const int rows[4][4] = {{7, 8, 9, -1}, {4, 5, 6, -2}, {1, 2, 3, -3}, {0, -5, -4, -6}};
    QList<QWidget *> tabOrder;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int k = rows[r][c];
            QWidget *w = nullptr;
            if (k >= 0)
                w = Number[size_t(k)];
            else if (k == -1)
                w = Operator[CalcKeys::Divide];
            else if (k == -2)
                w = Operator[CalcKeys::Times];
            else if (k == -3)
                w = Operator[CalcKeys::Minus];
            else if (k == -4)
                w = Operator[CalcKeys::Equals];
            else if (k == -5)
                w = Decimal;
            else
                w = Operator[CalcKeys::Plus];
            w->setMinimumSize(34, 28);
            keysGrid->addWidget(w, r, c);
            tabOrder << w;
        }
    Cancel->setMinimumSize(34, 28);
    keysGrid->addWidget(Cancel, 4, 0);
    keysGrid->addWidget(Image1, 4, 3);

    auto *converter = new Panel(QStringLiteral("pnlConvert"), this);
    auto *cv = new QVBoxLayout(converter);
    cv->setContentsMargins(6, 4, 6, 6);
    cv->addWidget(lblHeading);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(BoxSpacing);
    alignHeading(lblHeading, lblBy, BoxWidth, BoxSpacing);
    boxes->addWidget(txtFt1);
    boxes->addWidget(txtIn1);
    boxes->addWidget(lblBy);
    boxes->addWidget(txtFt2);
    boxes->addWidget(txtIn2);
    boxes->addStretch();
    cv->addLayout(boxes);
    auto *result = new QHBoxLayout;
    result->addWidget(cmdEquals);
    result->addWidget(txtSqFt);
    result->addWidget(lblSqFt);
    result->addStretch();
    cv->addLayout(result);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(Readout);
    top->addLayout(keysGrid);
    top->addWidget(converter);
    setFixedSize(sizeHint());

    tabOrder << Cancel << txtFt1 << txtIn1 << txtFt2 << txtIn2 << cmdEquals;
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    speech::name(this, {
        {"Number(0)", "Digit 0"}, {"Number(1)", "Digit 1"}, {"Number(2)", "Digit 2"}, {"Number(3)", "Digit 3"},
        {"Number(4)", "Digit 4"}, {"Number(5)", "Digit 5"}, {"Number(6)", "Digit 6"}, {"Number(7)", "Digit 7"},
        {"Number(8)", "Digit 8"}, {"Number(9)", "Digit 9"},
        {"Operator(0)", "Divide"}, {"Operator(1)", "Plus"}, {"Operator(2)", "Times"}, {"Operator(3)", "Minus"},
        {"Operator(4)", "Equals"}, {"Decimal", "Decimal point"},
        {"Cancel", "Clear", "Clears the readout (Escape); Ctrl+W closes the calculator"},
        {"Readout", "Readout"},
        {"txtFt1", "First length, feet", "Feet and inches of two lengths give their square feet"},
        {"txtIn1", "First length, inches", "Feet and inches of two lengths give their square feet"},
        {"txtFt2", "Second length, feet", "Feet and inches of two lengths give their square feet"},
        {"txtIn2", "Second length, inches", "Feet and inches of two lengths give their square feet"},
        {"cmdEquals", "Square feet of the two lengths"},
        {"txtSqFt", "Square feet"},
    });
    // Enter is the equals key wherever the focus is, as on a pocket calculator.
    for (CommandButton *b : findChildren<CommandButton *>())
        b->setEnterClicks(false);
    // Escape clears, as on a pocket calculator; the window closes with Ctrl+W.
    Cancel->setTag(QStringLiteral("TT:[Clear (Esc). Ctrl+W closes the calculator]"));
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, [this] { close(); });

    m_keys.onDivideByZero = [] {
        DialogService::current().message(QStringLiteral("Can't divide by zero"), DialogService::Buttons::OK,
                                          DialogService::Icon::Exclamation, QStringLiteral("Calculator"));
    };
}

void Calculator::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        m_keys.reset();
        showReadout();
        Decimal->setText(CalcKeys::point());
        CenterForm(this);
    });
}

void Calculator::showReadout() { Readout->setText(m_keys.readout()); }

void Calculator::Number_Click(int index)
{
    handler(MODULE, "+Number_Click", [&] {
        m_keys.digit(index);
        showReadout();
    });
}

void Calculator::Decimal_Click()
{
    handler(MODULE, "+Decimal_Click", [&] {
        m_keys.decimalPoint();
        showReadout();
    });
}

void Calculator::Operator_Click(int index)
{
    handler(MODULE, "+Operator_Click", [&] {
        // The readout is shown as far as the key got, also when reading it as a number fails.
        struct Show
        {
            Calculator *c;
            ~Show() { c->showReadout(); }
        } show{this};
        try {
            m_keys.op(index);
        } catch (const RuntimeError &e) {
            if (e.number() != Err::Overflow)
                throw;
            // A result past the largest number is a slip at the keys, said as "Can't divide by zero" is; the
            // readout keeps what it showed.
            DialogService::current().message(QStringLiteral("The result is too large for the calculator."),
                                             DialogService::Buttons::OK, DialogService::Icon::Exclamation,
                                             QStringLiteral("Calculator"));
        }
    });
}

void Calculator::Cancel_Click()
{
    handler(MODULE, "+Cancel_Click", [&] {
        m_keys.clear();
        showReadout();
        txtFt1->setText(QString());
        txtIn1->setText(QString());
        txtFt2->setText(QString());
        txtIn2->setText(QString());
        txtSqFt->setText(QStringLiteral("0"));
    });
}

void Calculator::calcsqft()
{
    TRACE_PROC(MODULE, "-calcsqft");
    // Each box is read by its entry rule; the first refused one says why and takes the focus, and the result
    // keeps its last figure. An empty box counts as none.
    double figure[4] = {};
    TextBox *const boxes[4] = {txtFt1, txtIn1, txtFt2, txtIn2};
    for (int i = 0; i < 4; ++i) {
        const entries::Reading r = entrycheck::read(boxes[i], formName());
        if (!r.ok())
            return;
        figure[i] = r.value;
    }
    const double area = squareFeet(figure[0], figure[1], figure[2], figure[3]);
    txtSqFt->setText(num::plainText(num::wholeNumber32(area)));
}

void Calculator::cmdEquals_Click()
{
    handler(MODULE, "+cmdEquals_Click", [&] { calcsqft(); });
}

void Calculator::Image1_Click()
{
    handler(MODULE, "+Image1_Click", [&] {
        QObject *target = lastFocusedEntry().data();
        if (!target) {
            DialogService::current().message(
                QStringLiteral("There is no entry box to copy into.\r\nClick the entry box the figure is for first, "
                               "then copy it here."),
                DialogService::Buttons::OK, DialogService::Icon::Information, QStringLiteral("Calculator"));
            return;
        }
        // An entry box with a rule gets the figure as the rule takes it, decimals and all, or a plain refusal of a
        // figure it can't hold; the calculator stays open to change it.
        const entries::Rule *rule = nullptr;
        if (auto *box = qobject_cast<QWidget *>(target))
            for (QWidget *w = box->parentWidget(); w && !rule; w = w->parentWidget())
                if (auto *form = qobject_cast<Form *>(w))
                    rule = entries::find(form->formName(), box->objectName());
        QString text;
        if (rule) {
            const double value = num::implicitNumber(Readout->text());
            const bool fits = value >= rule->min && value <= rule->max
                              && (rule->kind == entries::Kind::Decimal || value == std::floor(value));
            if (!fits) {
                DialogService::current().message(
                    QStringLiteral("%1 can't go into that box. %2").arg(num::plainText(value), rule->message()),
                    DialogService::Buttons::OK, DialogService::Icon::Exclamation, QStringLiteral("Calculator"));
                return;
            }
            text = num::plainText(value);
        } else {
            text = num::plainText(int(num::wholeNumber16(Readout->text())));
        }
        if (auto *box = qobject_cast<QLineEdit *>(target))
            box->setText(text); // a TextBox raises Change, so the target's recalculations run
        else if (!target->setProperty("text", text))
            throw RuntimeError(438, QStringLiteral("Object doesn't support this property or method"));
        // The box stays the copy target until another entry box gets the focus: coming back to its window is
        // no new choice, and a second copy goes where the first went.
        Unload();
    });
}

void Calculator::keyPressEvent(QKeyEvent *e)
{
    // Typing in a converter box stays there; Enter there works out the square feet as "=" does.
    if (qobject_cast<QLineEdit *>(focusWidget())) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            cmdEquals_Click();
        else
            Form::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    const QChar c = t.isEmpty() ? QChar() : t.at(0);
    if (c >= u'0' && c <= u'9') {
        Number_Click(c.unicode() - u'0');
    } else if (t == CalcKeys::point() || c == u'.' || c == u',') {
        Decimal_Click();
    } else if (c == u'+') {
        Operator_Click(CalcKeys::Plus);
    } else if (c == u'-') {
        Operator_Click(CalcKeys::Minus);
    } else if (c == u'*' || c == u'x' || c == u'X') {
        Operator_Click(CalcKeys::Times);
    } else if (c == u'/') {
        Operator_Click(CalcKeys::Divide);
    } else if (c == u'=' || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Operator_Click(CalcKeys::Equals);
    } else if (e->key() == Qt::Key_Escape) {
        Cancel_Click();
    } else {
        Form::keyPressEvent(e);
    }
}

CALORA_REGISTER_FORM("Calculator", Calculator)
