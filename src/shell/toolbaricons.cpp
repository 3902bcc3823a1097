#include "toolbaricons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int Size = 20; // logical pixels

const QColor Ink(40, 40, 40);
const QColor Paper(250, 250, 245);
const QColor Folder(230, 190, 80);
const QColor Blue(40, 90, 170);
const QColor Green(40, 140, 70);
const QColor Red(190, 50, 40);

void drawOpen(QPainter &p)
{
    // A folder with its flap opening.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Folder.darker(115));
    p.drawPolygon(QPolygonF({{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 16}, {2, 16}}));
    p.setBrush(Folder);
    p.drawPolygon(QPolygonF({{4, 10}, {19, 10}, {17, 16}, {2, 16}}));
}

void drawSave(QPainter &p)
{
    // A diskette: body, shutter and label.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Blue);
    p.drawPolygon(QPolygonF({{3, 3}, {15, 3}, {17, 5}, {17, 17}, {3, 17}}));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(6, 3, 7, 5));
    p.setBrush(Ink);
    p.drawRect(QRectF(10, 4, 2, 3));
    p.setBrush(Paper);
    p.drawRect(QRectF(5, 11, 10, 6));
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    p.drawLine(QPointF(6.5, 13), QPointF(13.5, 13));
    p.drawLine(QPointF(6.5, 15), QPointF(13.5, 15));
}

void drawPrint(QPainter &p)
{
    // A printer with a sheet coming out.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawRect(QRectF(6, 2, 8, 6));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(2, 8, 16, 7), 1.5, 1.5);
    p.setBrush(Paper);
    p.drawRect(QRectF(5, 13, 10, 5));
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    p.drawLine(QPointF(6.5, 15.5), QPointF(13.5, 15.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(15.5, 10.5), 1.0, 1.0);
}

void drawRoom(QPainter &p)
{
    // A house front with a door: the latest room.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Red);
    p.drawPolygon(QPolygonF({{1.5, 9}, {10, 2}, {18.5, 9}}));
    p.setBrush(Paper);
    p.drawRect(QRectF(4, 9, 12, 9));
    p.setBrush(Folder.darker(140));
    p.drawRect(QRectF(8.5, 12, 3, 6));
    p.setBrush(QColor(160, 200, 235));
    p.drawRect(QRectF(5.5, 10.5, 2, 2));
    p.drawRect(QRectF(12.5, 10.5, 2, 2));
}

void drawSheet(QPainter &p)
{
    // A ruled sheet of cells with a heading row: the summary.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawRect(QRectF(2, 3, 16, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 210, 235));
    p.drawRect(QRectF(2.5, 3.5, 15, 3));
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    for (double y : {6.5, 10.0, 13.5})
        p.drawLine(QPointF(2.5, y), QPointF(17.5, y));
    for (double x : {7.5, 12.5})
        p.drawLine(QPointF(x, 3.5), QPointF(x, 16.5));
}

void drawCalculator(QPainter &p)
{
    // A pocket calculator: display and keys.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(QColor(90, 95, 105));
    p.drawRoundedRect(QRectF(4, 1.5, 12, 17), 1.5, 1.5);
    p.setBrush(QColor(180, 220, 170));
    p.drawRect(QRectF(6, 3.5, 8, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(6 + c * 3, 8.5 + r * 3, 2, 2));
}

void drawHelp(QPainter &p)
{
    // A question mark in a blue disc.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Blue);
    p.drawEllipse(QPointF(10, 10), 8, 8);
    p.setPen(QPen(Paper, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath q;
    q.moveTo(7, 8);
    q.cubicTo(7, 4.5, 13, 4.5, 13, 8);
    q.cubicTo(13, 10, 10, 10, 10, 12);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(10, 15), 1.3, 1.3);
}

void drawCfm(QPainter &p)
{
    // A fan: three blades round a hub, for the air flow calculator.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
    p.setBrush(Green);
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(10, 10);
        p.rotate(i * 120.0);
        QPainterPath blade;
        blade.moveTo(0, 0);
        blade.cubicTo(2, -3, 6, -5, 6.5, -1.5);
        blade.cubicTo(5, 0, 2, 0.5, 0, 0);
        p.drawPath(blade);
        p.restore();
    }
    p.setBrush(Ink);
    p.drawEllipse(QPointF(10, 10), 1.5, 1.5);
}

QPixmap picture(int index, bool disabled, int density)
{
    QPixmap pm(Size * density, Size * density);
    pm.setDevicePixelRatio(density);
    pm.fill(Qt::transparent);
    if (disabled) {
        // The normal look laid on at a third of its strength, in one go: each shape drawn faint would have the
        // painter blend it row by row, and hand the larger ones to worker threads.
        QPainter p(&pm);
        p.setOpacity(0.35);
        p.drawPixmap(0, 0, picture(index, false, density));
        return pm;
    }
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0:
        drawOpen(p);
        break;
    case 1:
        drawSave(p);
        break;
    case 2:
        drawPrint(p);
        break;
    case 3:
        drawRoom(p);
        break;
    case 4:
        drawSheet(p);
        break;
    case 5:
        drawCalculator(p);
        break;
    case 6:
        drawHelp(p);
        break;
    case 7:
        drawCfm(p);
        break;
    default:
        break;
    }
    return pm;
}

// A toolbar picture in its normal and its disabled look, each drawn the first time it is asked for: most buttons
// are never seen disabled, some never enabled, and the window icon never at all on some desktops. A look is drawn
// at the density it is shown at: once for a picture of up to its own size in device pixels (a toolbar on an
// ordinary screen), at twice the density for a larger one. Once drawn, a look is kept in an ordinary pixmap
// icon, which does the sizing, the active and selected looks and the painting. Whatever is asked for first, every
// look a request could be answered from has been drawn before it is answered, so the icon answers as one holding
// all its looks from the start.
class DrawnIconEngine : public QIconEngine
{
public:
    explicit DrawnIconEngine(int index) : m_index(index) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return looks(mode, size).pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return looks(mode, size).actualSize(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        looks(mode, rect.size() * dpr).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return looks(mode, QSize(Size, Size)).availableSizes(mode, state);
    }
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return QStringLiteral("DrawnIconEngine"); }
    void virtual_hook(int id, void *data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto &arg = *static_cast<QIconEngine::ScaledPixmapArgument *>(data);
            arg.pixmap = looks(arg.mode, arg.size).pixmap(arg.size / arg.scale, arg.scale, arg.mode, arg.state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    // The icon with the look a mode is drawn from (the disabled look for Disabled, the normal one for the rest),
    // holding it at the density a request for so many device pixels is drawn at.
    const QIcon &looks(QIcon::Mode mode, const QSize &devicePixels)
    {
        const bool disabled = mode == QIcon::Disabled;
        const int density = std::max(devicePixels.width(), devicePixels.height()) > Size ? 2 : 1;
        const int bit = 1 << ((disabled ? 2 : 0) + density - 1);
        if (!(m_drawn & bit)) {
            m_icon.addPixmap(picture(m_index, disabled, density), disabled ? QIcon::Disabled : QIcon::Normal);
            m_drawn |= bit;
        }
        return m_icon;
    }

    int m_index;
    QIcon m_icon;
    int m_drawn = 0; // one bit for each look at each density
};

} // namespace

QIcon toolbarIcon(int index)
{
    return QIcon(new DrawnIconEngine(index));
}
