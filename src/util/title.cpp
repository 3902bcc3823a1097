#include "title.h"

#include "controls.h"
#include "core/trace.h"
#include "position.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char *const MODULE = "FRMTITLE";

// The product picture: a house in section with the warm and the cool side of the year.
QPixmap titleArtwork()
{
    const int w = TitlePicture::ArtWidth, h = TitlePicture::ArtHeight;
    QPixmap pm(w * 2, h * 2);
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, w, 0);
    sky.setColorAt(0, QColor(250, 200, 120));
    sky.setColorAt(1, QColor(150, 200, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
    p.setBrush(QColor(235, 235, 225));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.drawRect(QRectF(55, 60, 90, 55));
    p.setBrush(QColor(170, 60, 45));
    p.drawPolygon(QPolygonF({{45, 62}, {100, 22}, {155, 62}}));
    p.setBrush(QColor(160, 205, 235));
    p.drawRect(QRectF(68, 75, 20, 18));
    p.drawRect(QRectF(112, 75, 20, 18));
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(QRectF(92, 88, 16, 27));
    // Heat in on the left, cool air on the right.
    p.setPen(QPen(QColor(200, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const double y = 70 + i * 14;
        wave.moveTo(10, y);
        wave.cubicTo(20, y - 6, 30, y + 6, 42, y);
        p.drawPath(wave);
    }
    p.setPen(QPen(QColor(30, 90, 180), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double y = 70 + i * 14;
        p.drawLine(QPointF(158, y), QPointF(190, y));
        p.drawLine(QPointF(158, y), QPointF(164, y - 4));
        p.drawLine(QPointF(158, y), QPointF(164, y + 4));
    }
    return pm;
}
} // namespace

TitlePicture::TitlePicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(sizeHint());
}

// The artwork with the product's name beneath it, in a band two lines of the window's font high: the name is
// set in bold at twice the font's size.
QSize TitlePicture::sizeHint() const { return {ArtWidth, ArtHeight + 2 * fontMetrics().height() + 6}; }

// Drawn the first time it is shown: a start-up that skips the title window never draws it.
void TitlePicture::paintEvent(QPaintEvent *)
{
    if (m_artwork.isNull())
        m_artwork = titleArtwork();
    QPainter p(this);
    p.drawPixmap(QPointF((width() - ArtWidth) / 2.0, 0), m_artwork);

    QFont name = font();
    name.setPointSizeF(font().pointSizeF() * 2);
    name.setBold(true);
    const QRect band(0, ArtHeight, width(), height() - ArtHeight);
    // A font wider than the picture gets the name made smaller, never cut.
    const int wide = QFontMetrics(name).horizontalAdvance(ProductName);
    if (wide > band.width())
        name.setPointSizeF(name.pointSizeF() * band.width() / wide);
    p.setFont(name);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(band, Qt::AlignCenter, ProductName);
}

CALORA_REGISTER_FORM("frmTitle", FrmTitle)

FrmTitle::FrmTitle()
    : Form(QStringLiteral("frmTitle"), MODULE, false)
    , Panel3D1(new Panel(QStringLiteral("Panel3D1"), this))
    , Picture1(new TitlePicture(Panel3D1))
    , Label4(new Label(QStringLiteral("Label4"), QStringLiteral("Version 4.13  (USA)"), Panel3D1))
    , Timer1(new QTimer(this))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(TitlePicture::ProductName);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerInterval);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &FrmTitle::Timer1_Timer);

    Label4->setAlignment(Qt::AlignCenter);

    auto *inner = new QVBoxLayout(Panel3D1);
    inner->setContentsMargins(18, 14, 18, 14);
    inner->addWidget(Picture1, 0, Qt::AlignHCenter);
    inner->addWidget(Label4);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(Panel3D1);
    setFixedSize(sizeHint());
}

void FrmTitle::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        Timer1->start();
    });
}

void FrmTitle::Timer1_Timer()
{
    handler(MODULE, "+Timer1_Timer", [&] {
        Timer1->stop();
        std::function<void()> next = std::move(whenDone);
        whenDone = nullptr;
        // The title window goes once the start-up has run, whatever the start-up meets.
        struct Closer
        {
            FrmTitle *title;
            ~Closer() { title->Unload(); }
        } closer{this};
        if (next)
            next();
    });
}
