#include "about.h"

#include "controls.h"
#include "core/trace.h"
#include "position.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSysInfo>
#include <QVBoxLayout>

#ifdef Q_OS_LINUX
#include <sys/sysinfo.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
const char *const MODULE = "FRMABOUT";

QString readProcFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(f.readAll());
}

// A house under a sun and a snowflake: heating and cooling.
QPixmap houseArtwork()
{
    QPixmap pm(96, 80);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 32, 0), 2));
    p.setBrush(QColor(230, 200, 150));
    p.drawRect(22, 40, 52, 36);
    QPainterPath roof;
    roof.moveTo(14, 42);
    roof.lineTo(48, 14);
    roof.lineTo(82, 42);
    roof.closeSubpath();
    p.setBrush(QColor(170, 40, 30));
    p.drawPath(roof);
    p.setBrush(QColor(128, 255, 255));
    p.drawRect(30, 50, 14, 12);
    p.setBrush(QColor(110, 70, 30));
    p.drawRect(54, 52, 12, 24);
    p.setPen(QPen(QColor(230, 160, 0), 2));
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(QPoint(12, 12), 7, 7);
    p.setPen(QPen(QColor(0, 90, 200), 2));
    for (int a = 0; a < 3; ++a) {
        p.save();
        p.translate(84, 12);
        p.rotate(a * 60);
        p.drawLine(-8, 0, 8, 0);
        p.restore();
    }
    return pm;
}

QPixmap nameArtwork()
{
    QPixmap pm(150, 44);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setPointSize(24);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Calora"));
    return pm;
}
} // namespace

namespace about {

QString modeText()
{
    return QStringLiteral("%1 %2-bit Mode").arg(QSysInfo::currentCpuArchitecture()).arg(QSysInfo::WordSize);
}

std::optional<bool> coprocessorFromCpuInfo(const QString &cpuinfo)
{
    static const QRegularExpression line(QStringLiteral("^(flags|Features)\\s*:(.*)$"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(cpuinfo);
    if (!it.hasNext())
        return std::nullopt;
    const auto m = it.next();
    const QStringList words = m.captured(2).split(u' ', Qt::SkipEmptyParts);
    if (m.captured(1) == QStringLiteral("flags"))
        return words.contains(QStringLiteral("fpu"));
    for (const QString &w : words)
        if (w == QStringLiteral("fp") || w.startsWith(QStringLiteral("vfp")))
            return true;
    return false;
}

bool coprocessorPresent()
{
    if (const auto fromSystem = coprocessorFromCpuInfo(readProcFile(QStringLiteral("/proc/cpuinfo"))))
        return *fromSystem;
#if defined(__SOFTFP__) || defined(__NO_FPRS__)
    return false;
#else
    return true; // the compiler was allowed hardware floating point
#endif
}

Reported freeMemoryFromMemInfo(const QString &meminfo)
{
    for (const char *key : {"MemAvailable", "MemFree"}) {
        const QRegularExpression re(QStringLiteral("^%1:\\s*(\\d+)\\s*(\\S+)").arg(QLatin1String(key)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(meminfo);
        if (m.hasMatch())
            return {m.captured(1).toLongLong(), m.captured(2)};
    }
    return {};
}

Reported freeMemory()
{
    const Reported fromProc = freeMemoryFromMemInfo(readProcFile(QStringLiteral("/proc/meminfo")));
    if (fromProc.figure >= 0)
        return fromProc;
#ifdef Q_OS_LINUX
    struct sysinfo si;
    if (sysinfo(&si) == 0)
        return {qint64(si.freeram) * qint64(si.mem_unit) / 1024, QStringLiteral("kB")};
#endif
    return {};
}

qint64 freeMemoryBytes()
{
#ifdef Q_OS_WIN
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        return qint64(status.ullAvailPhys);
#endif
    const Reported free = freeMemory();
    return free.figure < 0 ? 0 : free.figure * 1024;
}

QString infoText(const QString &mode, bool coprocessor)
{
    return mode + QStringLiteral(":   Math Coprocessor  ")
        + (coprocessor ? QStringLiteral("Present") : QStringLiteral("None"));
}

QString memoryText(qint64 bytes)
{
    return QStringLiteral("Free Memory is ") + QString::number(qMax<qint64>(bytes, 0) / 1024) + QStringLiteral(" KB");
}

QString memoryText(const Reported &free)
{
    if (free.figure < 0)
        return QStringLiteral("Free Memory is unknown");
    return QStringLiteral("Free Memory is ") + QString::number(free.figure) + u' ' + free.unit;
}

} // namespace about

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"), MODULE, false)
{
    setCaption(QStringLiteral("About..."));
    setWindowFlag(Qt::Window);

    Picture1 = new Label(QStringLiteral("Picture1"), QString(), this);
    Picture1->setPixmap(houseArtwork());
    Picture2 = new Label(QStringLiteral("Picture2"), QString(), this);
    Picture2->setPixmap(nameArtwork());
    lblVersion = new Label(QStringLiteral("lblVersion"), QStringLiteral("Version 4.13-USA"), this);
    lblNotice = new Label(QStringLiteral("lblNotice"), QStringLiteral("Windows is a trademark of Microsoft Corporation "), this);
    Lbl_Info = new Label(QStringLiteral("Lbl_Info"), QString(), this);
    Lbl_InfoValues = new Label(QStringLiteral("Lbl_InfoValues"), QString(), this);
    cmdOK = new CommandButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(80);
    connect(cmdOK, &CommandButton::Click, this, &frmAbout::cmdOK_Click);

    auto *art = new QHBoxLayout;
    art->addWidget(Picture1);
    auto *right = new QVBoxLayout;
    right->addWidget(Picture2);
    right->addWidget(lblVersion, 0, Qt::AlignHCenter);
    art->addLayout(right);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(14, 12, 14, 12);
    top->addLayout(art);
    top->addSpacing(8);
    top->addWidget(Lbl_Info);
    top->addWidget(Lbl_InfoValues);
    top->addSpacing(8);
    top->addWidget(lblNotice);
    top->addWidget(cmdOK, 0, Qt::AlignHCenter);
    Lbl_Info->setMinimumWidth(320);
    Lbl_InfoValues->setMinimumWidth(320);
    lblNotice->setVisible(about::ShowsWindowsLines);
    Lbl_Info->setVisible(about::ShowsWindowsLines);
    setFixedSize(sizeHint());
}

void frmAbout::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        if (about::ShowsWindowsLines) {
            Lbl_InfoValues->setText(about::memoryText(about::freeMemoryBytes()));
            Lbl_Info->setText(about::infoText(about::modeText(), about::coprocessorPresent()));
        } else {
            Lbl_InfoValues->setText(about::memoryText(about::freeMemory()));
        }
    });
}

void frmAbout::cmdOK_Click()
{
    handler(MODULE, "+cmdOK_Click", [&] { Unload(); });
}

void frmAbout::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdOK_Click();
        return;
    }
    Form::keyPressEvent(e);
}

CALORA_REGISTER_FORM("frmAbout", frmAbout)
