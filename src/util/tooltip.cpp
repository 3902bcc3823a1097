#include "tooltip.h"

#include "controls.h"
#include "core/numbers.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <cctype>
#include <cmath>

namespace {

const QColor LightCyan(128, 255, 255);
const QColor LightGreen(128, 255, 128);
const QColor LightYellow(255, 255, 192);

// The value of one style setting: from after its key to the next stop character (or the end of the tag).
// Missing keys give a null string.
QString settingValue(const QString &tag, const QString &key, QChar stop)
{
    const int at = tag.indexOf(key);
    if (at < 0)
        return QString();
    const int from = at + int(key.size());
    const int end = tag.indexOf(stop, from);
    return end < 0 ? tag.mid(from) : tag.mid(from, end - from);
}

// A colour written as a number: decimal, or "&H" hexadecimal as the design writes colours (&HBBGGRR).
QColor colourNumber(const QString &value, bool *isZero)
{
    qint64 n = 0;
    const QString v = value.trimmed();
    if (v.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        int i = 2;
        while (i < v.size() && std::isxdigit(v.at(i).toLatin1()) && i < 10) {
            n = n * 16 + QString(v.at(i)).toInt(nullptr, 16);
            ++i;
        }
    } else {
        const double d = num::textValue(v);
        n = std::isfinite(d) && std::fabs(d) < 4294967296.0 ? qint64(d) : 0;
    }
    *isZero = n == 0;
    return ctl::fromBgr(unsigned(n) & 0xFFFFFFu);
}

} // namespace

TooltipStyle parseTooltipTag(const QString &tag)
{
    TooltipStyle s;
    const QString open = QStringLiteral("TT:[");
    const int at = tag.indexOf(open);
    if (at < 0)
        return s;
    s.present = true;
    const int from = at + int(open.size());
    const int close = tag.indexOf(u']', from);
    s.text = close < 0 ? tag.mid(from) : tag.mid(from, close - from);

    const QString back = settingValue(tag, QStringLiteral("(BC:"), u'/');
    if (back == QStringLiteral("A")) {
        s.backColor = LightCyan;
    } else if (back == QStringLiteral("G")) {
        s.backColor = LightGreen;
    } else if (back == QStringLiteral("Y") || back.isNull()) {
        s.backColor = LightYellow;
    } else {
        bool zero = false;
        const QColor c = colourNumber(back, &zero);
        s.backColor = zero ? LightYellow : c;
    }

    const QString fore = settingValue(tag, QStringLiteral("/FC:"), u'/');
    if (fore.isNull() || fore == QStringLiteral("0")) {
        s.foreColor = QColor(0, 0, 0);
    } else if (fore == QStringLiteral("B")) {
        s.foreColor = QColor(0, 0, 255);
    } else if (fore == QStringLiteral("G")) {
        s.foreColor = QColor(0, 255, 0);
    } else if (fore == QStringLiteral("R")) {
        s.foreColor = QColor(255, 0, 0);
    } else {
        bool zero = false;
        s.foreColor = colourNumber(fore, &zero);
    }

    const QString style = settingValue(tag, QStringLiteral("/FS:"), u')');
    s.bold = style == QStringLiteral("B") || style == QStringLiteral("X");
    s.italic = style == QStringLiteral("I") || style == QStringLiteral("X");
    return s;
}

QRect placeTooltip(const QPoint &cursor, const QSize &size, const QRect &screen)
{
    int left = cursor.x() - 10;
    int top = cursor.y() + 11;
    if (left + size.width() > screen.left() + screen.width())
        left = screen.left() + screen.width() - size.width();
    if (top + size.height() > screen.top() + screen.height())
        top = screen.top() + screen.height() - size.height();
    return QRect(QPoint(left, top), size);
}

// ------------------------------------------------------------------------------------------------------ frmToolTip

frmToolTip::frmToolTip()
    : Form(QStringLiteral("frmToolTip"), "TOOLTIP", false)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    lblToolTip = new Label(QStringLiteral("lblToolTip"), QString(), this);
    lblToolTip->move(0, 0);
    lblToolTip->setTextFormat(Qt::PlainText);
    tmrToolTip = new QTimer(this);
    tmrToolTip->setObjectName(QStringLiteral("tmrToolTip"));
    connect(tmrToolTip, &QTimer::timeout, this, &frmToolTip::TickTip);
}

void frmToolTip::Form_Load()
{
    tmrToolTip->setInterval(IdleInterval);
    tmrToolTip->start();
}

void frmToolTip::Form_Unload()
{
    tmrToolTip->stop();
    hide();
}

void frmToolTip::TickTip()
{
    const QPoint cursor = QCursor::pos();
    tickAt(QApplication::widgetAt(cursor), cursor);
}

void frmToolTip::tickAt(QWidget *under, const QPoint &cursor)
{
    // The tip itself may come to lie under the cursor near the screen's bottom edge: that is no new control.
    if (under && under->window() == this)
        under = m_lastWindow;
    if (under == m_lastWindow) {
        if (++m_count > HideLimit) {
            m_count = 0;
            HideTip();
        }
        return;
    }
    m_lastWindow = under;
    m_count = 0;
    m_control = FindControlAt(under);
    if (m_control && m_control->property("tag").toString().contains(QStringLiteral("TT:[")))
        ShowTip(m_control, cursor.x(), cursor.y());
    else
        HideTip();
}

void frmToolTip::ShowTip(QWidget *control, int x, int y)
{
    const TooltipStyle s = parseTooltipTag(control ? control->property("tag").toString() : QString());

    ctl::setBackColor(this, s.backColor);
    ctl::setBackColor(lblToolTip, s.backColor);
    ctl::setForeColor(lblToolTip, s.foreColor);
    QFont f = QApplication::font();
    f.setBold(s.bold);
    f.setItalic(s.italic);
    lblToolTip->setFont(f);

    lblToolTip->setWordWrap(false);
    lblToolTip->setMinimumSize(0, 0);
    lblToolTip->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    lblToolTip->setText(QStringLiteral("  ") + s.text + QStringLiteral("  "));
    lblToolTip->adjustSize();
    const int wrapWidth = twips(WrapWidthTwips);
    if (lblToolTip->width() > wrapWidth) {
        lblToolTip->setWordWrap(true);
        lblToolTip->resize(wrapWidth, lblToolTip->heightForWidth(wrapWidth));
    }

    // One pixel more, 20 twips less, than the label, to the nearest pixel.
    auto frameSide = [](int labelPixels) {
        return int(std::lround(double(toTwips(labelPixels) + TwipsPerPixel - 20) / TwipsPerPixel));
    };
    const QSize size(frameSide(lblToolTip->width()), frameSide(lblToolTip->height()));
    const QPoint cursor(x, y);
    QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    setGeometry(placeTooltip(cursor, size, area));

    if (!isVisible()) {
        show(); // shown without activation: the focus stays where the designer works
        raise();
    }
    tmrToolTip->setInterval(ShownInterval);
}

void frmToolTip::HideTip()
{
    hide();
    tmrToolTip->setInterval(IdleInterval);
}

QWidget *frmToolTip::FindControlAt(QWidget *window)
{
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (qobject_cast<Form *>(w))
            return nullptr; // reached the form itself: no control owns the spot
        if (w->metaObject()->indexOfProperty("tag") >= 0)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

CALORA_REGISTER_FORM("frmToolTip", frmToolTip)
