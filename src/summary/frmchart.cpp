/*
 * Shows the house's load chart in a scrolling window and keeps it in step with the design.
 * ShowHouseLoads is the centre: it computes m_chart anew from the open document, writes the totals
 * line, then sizes and repaints the picture, which reads the same m_chart by reference. It runs
 * when the form loads and when the design signals a change. Showing or resizing the window only
 * sizes the picture again and leaves the figures alone. Printing goes through PrintLoadChart,
 * which builds its own chart from the design.
 */
#include "frmchart.h"

#include "core/design.h"
#include "core/trace.h"
#include "shell/app.h"
#include "summary/printsummaries.h"
#include "util/controls.h"
#include "util/position.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CALORA_REGISTER_FORM("frmChart", FrmChart)

namespace {
const char *const MODULE = "FRMCHART";

// The picture: the chart drawn over the whole widget, on white as on paper.
class ChartPicture : public QWidget
{
public:
    // Keeps a reference to the form's chart, not a copy: a new value assigned to m_chart is what
    // the next paint draws, and the chart must live as long as the picture can paint.
    ChartPicture(const report::LoadChart &chart, QWidget *parent)
        : QWidget(parent)
        , m_chart(chart)
    {
        setObjectName(QStringLiteral("picChart"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Leaves 12 pixels free on each side: a picture of 740 by 600 draws its chart in 716 by
        // 576.
        const QRectF area = QRectF(rect()).adjusted(12, 12, -12, -12);
        report::drawLoadChart(p, area, m_chart);
    }

private:
    const report::LoadChart &m_chart;
};
} // namespace

FrmChart::FrmChart()
    : Form(QStringLiteral("frmChart"), MODULE, false)
{
    setCaption(QStringLiteral("Load Chart"));
    setWindowFlag(Qt::Window);

    picChart = new ChartPicture(m_chart, nullptr);
    picChart->setAccessibleName(QStringLiteral("Load chart"));
    scrChart = new QScrollArea(this);
    scrChart->setObjectName(QStringLiteral("scrChart"));
    scrChart->setWidget(picChart);
    // The scroll area must not size the picture itself, because sizeChart does. With the width
    // held to the viewport's, only vertical scrolling is needed.
    scrChart->setWidgetResizable(false);
    scrChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblHouse = new Label(QStringLiteral("lblHouse"), QString(), this);
    cmdPrint = new CommandButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), this);
    connect(cmdPrint, &CommandButton::Click, this, &FrmChart::cmdPrint_Click);
    cmdClose = new CommandButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), this);
    connect(cmdClose, &CommandButton::Click, this, &FrmChart::cmdClose_Click);
    // Escape closes the chart as its Close does.
    setCancelButton(cmdClose);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblHouse, 1);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scrChart, 1);
    layout->addLayout(bottom);
    resize(760, 640);
    // Escape closes the window as its close box does.
    setClosesOnEscape(true);

    // The chart follows the design: every room added, corrected or deleted, and a design opened or started anew.
    Design &doc = App::instance().document();
    // Naming this as the context ends the connection with the form, so a later change in the
    // design can't call into a deleted window.
    connect(&doc, &Design::houseChanged, this,
            [this] { handler(MODULE, "+Design_HouseChanged", [this] { ShowHouseLoads(); }); });
    connect(&doc, &Design::replaced, this, [this] { handler(MODULE, "+Design_Replaced", [this] { ShowHouseLoads(); }); });
}

void FrmChart::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        CenterForm(this);
        ShowHouseLoads();
    });
}

void FrmChart::ShowHouseLoads()
{
    TRACE_PROC(MODULE, "-ShowHouseLoads");
    m_chart = report::loadChart(App::instance().document());
    double gain = 0, loss = 0;
    for (const report::LoadChart::Room &r : m_chart.rooms) {
        gain += r.sensibleGain;
        loss += r.heatLoss;
    }
    const qsizetype n = m_chart.rooms.size();
    // The order of the cases matters: a design opened from its summary sheet gets its own message
    // even when its room list is empty.
    lblHouse->setText(m_chart.summaryOnly ? QStringLiteral("Opened from its summary sheet alone: the rooms' surfaces are not known.")
                      : n == 0 ? QStringLiteral("No room in the house yet.")
                             : QStringLiteral("%1 %2: sensible gain %3 Btuh, heat loss %4 Btuh")
                                   .arg(n)
                                   .arg(n == 1 ? QStringLiteral("room") : QStringLiteral("rooms"))
                                   .arg(report::chartFigure(gain), report::chartFigure(loss)));
    // What the picture shows, for a screen reader.
    QStringList rooms;
    // The name and both figures go in by one arg call, so a room name that itself holds "%3" is
    // not taken for a placeholder.
    for (const report::LoadChart::Room &r : m_chart.rooms)
        rooms << QStringLiteral("%1 %2: sensible gain %3 Btuh, heat loss %4 Btuh")
                     .arg(r.number)
                     .arg(r.name, report::chartFigure(r.sensibleGain), report::chartFigure(r.heatLoss));
    picChart->setAccessibleDescription(rooms.join(QStringLiteral("; ")));
    sizeChart();
    // Needed besides sizeChart, since a resize to the same size repaints nothing and the old
    // figures would stay on screen.
    picChart->update();
}

void FrmChart::sizeChart()
{
    // As wide as the window; as tall as the rooms need, or the window's height when that is more.
    const int width = scrChart->viewport()->width();
    // In a viewport of 740 by 560, rooms that need 900 give a picture of 740 by 900 that scrolls;
    // rooms that need 300 give 740 by 560, so white fills the view.
    const int wanted = int(report::loadChartHeight(m_chart, width));
    picChart->resize(width, std::max(wanted, scrChart->viewport()->height()));
}

void FrmChart::showEvent(QShowEvent *e)
{
    // A size worked out while the window was hidden may rest on a viewport not yet laid out, so
    // the picture is sized again here.
    Form::showEvent(e);
    sizeChart();
}

void FrmChart::resizeEvent(QResizeEvent *e)
{
    Form::resizeEvent(e);
    sizeChart();
}

void FrmChart::cmdPrint_Click()
{
    handler(MODULE, "+cmdPrint_Click", [&] { PrintLoadChart(); });
}

void FrmChart::cmdClose_Click()
{
    handler(MODULE, "+cmdClose_Click", [&] { Unload(); });
}
