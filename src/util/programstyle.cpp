#include "programstyle.h"

#include "controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// A standard icon of a style, asked of the style the first time it is drawn or measured.
class DeferredStandardIcon : public QIconEngine
{
public:
    DeferredStandardIcon(QStyle *style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    void virtual_hook(int id, void *data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto &arg = *static_cast<QIconEngine::ScaledPixmapArgument *>(data);
            arg.pixmap = icon().pixmap(arg.size / arg.scale, arg.scale, arg.mode, arg.state);
            return;
        }
        if (id == QIconEngine::IsNullHook) {
            // Asked when a bar is built: answering it must not read the icon.
            *static_cast<bool *>(data) = false;
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon &icon()
    {
        if (!m_read) {
            QStyle *style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which);
            m_read = true;
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_read = false;
};

QColor outlineOf(const QPalette &pal)
{
    if (pal.window().style() == Qt::TexturePattern)
        return QColor(0, 0, 0, 160);
    const QColor window = pal.window().color();
    if (window.lightness() >= 128)
        return window.darker(140);
    // On a dark window a darker outline would not show: a lighter one, at 3:1 against the window.
    QColor c = window.toHsl();
    while (ctl::contrastRatio(c, window) < 3.0 && c.lightness() < 255)
        c.setHsl(c.hslHue(), c.hslSaturation(), std::min(255, c.lightness() + 6));
    return c.toRgb();
}

QColor focusOutlineOf(const QPalette &pal)
{
    QColor c = pal.highlight().color().darker(125);
    if (c.value() > 160)
        c.setHsl(c.hue(), c.saturation(), 160);
    return c;
}

// A one-pixel outline of r with its four corner pixels left out.
void outline(QPainter *p, const QRect &r, const QColor &c)
{
    if (r.width() < 3 || r.height() < 3) {
        p->fillRect(r, c);
        return;
    }
    p->fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), c);
    p->fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), c);
    p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), c);
    p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), c);
}

// The window colour darkened as a black wash of the given opacity (0-255) over it would leave it, as an opaque
// colour: an opaque fill is a plain rectangle fill, where a translucent one is blended row by row.
QColor washed(const QColor &under, int alpha)
{
    const double keep = 1.0 - alpha / 255.0;
    return QColor(qRound(under.red() * keep), qRound(under.green() * keep), qRound(under.blue() * keep));
}

// The standard icons widgets ask for when they are built but show only later, if ever: the bars' overflow
// arrows, and the window buttons of a child window's system menu.
bool deferred(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarCloseButton:
        return true;
    default:
        return false;
    }
}

// A line edit inside a combo box or spin box is drawn as part of that control.
bool insideComposite(const QWidget *w)
{
    const QWidget *parent = w ? w->parentWidget() : nullptr;
    return parent && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent));
}

} // namespace

void ProgramStyle::install()
{
    if (qobject_cast<ProgramStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    // Screen text set with full hinting: crisp letters on whole pixels, and each letter drawn once for its size,
    // where lighter hinting places letters at fractions of a pixel and draws each one again for every fraction it
    // falls on. A font the user chose a hinting for keeps it.
    QFont font = QApplication::font();
    if (font.hintingPreference() == QFont::PreferDefaultHinting)
        font.setHintingPreference(QFont::PreferFullHinting);
    // A family the machine lacks (the toolkit's "Sans Serif" where no configuration maps that name) falls back
    // to the machine's sans-serif face, not to whichever font happens to be listed first.
    if (font.styleHint() == QFont::AnyStyle)
        font.setStyleHint(QFont::SansSerif);
    // Letters set one by one, never joined into ligatures, whichever font the machine has: "ff" stays two letters
    // on screen as in print, where a ligature would keep the words from being found in the printed file.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(font);
}

ProgramStyle::ProgramStyle(const QString &baseKey)
    : QProxyStyle(QStyleFactory::create(baseKey))
    , m_crispBoxes(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (m_crispBoxes && element == PE_FrameGroupBox) {
        drawFrameBox(option, painter, widget);
        return;
    }
    // Only a text box of its own: the frames a combo box or spin box asks for are theirs.
    const bool textBox = qobject_cast<const QLineEdit *>(widget) && !insideComposite(widget);
    if (!m_crispBoxes || !textBox || (element != PE_PanelLineEdit && element != PE_FrameLineEdit)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    if (element == PE_PanelLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->fillRect(r.adjusted(1, 1, -1, -1), option->palette.base());
        if (frame->lineWidth > 0)
            drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    const bool focused = option->state & State_HasFocus;
    outline(painter, r, focused ? focusOutlineOf(option->palette) : outlineOf(option->palette));
    if (focused) {
        QColor soft = focusOutlineOf(option->palette);
        soft.setAlpha(40);
        outline(painter, r.adjusted(1, 1, -1, -1), soft);
    }
    painter->fillRect(QRect(r.left() + 2, r.top() + 1, r.width() - 4, 1), QColor(0, 0, 0, 18));
}

// A frame's box as the toolkit's style shades it (a faint face, a lighter ring inside a one-pixel outline with
// softened corners, starting below the title), in opaque colours worked out from the window colour behind it.
void ProgramStyle::drawFrameBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int gap = 3;
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? gap
                        : std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                   option->fontMetrics.height()) + gap;
    // The style's picture leaves a pixel clear along the top and the left.
    const QRect r = option->rect.adjusted(1, top + 1, 0, 0);
    if (r.width() < 4 || r.height() < 4)
        return;
    const QColor under = option->palette.window().color();
    painter->fillRect(r.adjusted(2, 2, -2, -2), washed(under, 3));
    // The ring inside the outline: a little darker along the top and left than along the bottom and right.
    const QColor upper = washed(under, 8), lower = washed(under, 6);
    painter->fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), upper);
    painter->fillRect(QRect(r.left() + 1, r.top() + 2, 1, r.height() - 3), upper);
    painter->fillRect(QRect(r.left() + 2, r.bottom() - 1, r.width() - 3, 1), lower);
    painter->fillRect(QRect(r.right() - 1, r.top() + 2, 1, r.height() - 4), lower);
    outline(painter, r, washed(under, 26));
    const QColor corner = washed(under, 10);
    for (const QPoint &p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        painter->fillRect(QRect(p, QSize(1, 1)), corner);
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (!option && deferred(icon))
        return QIcon(new DeferredStandardIcon(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
