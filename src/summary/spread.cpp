#include "spread.h"

#include "core/trace.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "shell/app.h"
#include "report/summarycells.h"

#include <QCloseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char *const MODULE = "SPREAD";
}

CALORA_REGISTER_FORM("Spread", Spread)

Spread::Spread()
    : Form(QStringLiteral("Spread"), MODULE, true)
    // The summary is written from the first room on but seldom looked at: its grid lays out when first shown.
    , SS(new GridWidget(QStringLiteral("SS"), this, GridWidget::LayOutWhenShown, &App::instance().document().sheet()))
{
    setCaption(QStringLiteral("Spread Sheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SS);
    SS->setAccessibleName(QStringLiteral("Design summary sheet"));
    SS->setAccessibleDescription(QStringLiteral("The design's summary, a cell for each figure; the arrow keys move from cell to cell"));
}

void Spread::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        // The sheet holds 16 columns and 42 rows of the design; room rows beyond grow it as they are written.
        SS->setMaxCols(cells::RoomCfmCol);
        SS->setMaxRows(cells::DesignSummaryLastRow);
        setWindowStateTo(WindowState::Normal);
    });
    // Whatever is written into the sheet - by a form or typed into a cell - is work the designer would lose.
    connect(&SS->sheet(), &grid::Sheet::cellsChanged, this, [] { App::instance().document().setModified(true); });
}

void Spread::closeEvent(QCloseEvent *e)
{
    if (unloading()) {
        Form::closeEvent(e);
        return;
    }
    e->ignore();
    // Hidden once the close has been turned down, so the window's own close handling is over.
    QTimer::singleShot(0, this, [this] {
        if (QWidget *f = frame())
            f->hide();
    });
}

void Spread::placeOnShow(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (m_placed) {
        moveTwips(m_left, m_top);
        resizeTwips(m_width, m_height);
    }
}

void Spread::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    // The frame exists only once the window is shown; it takes the design's place then, once.
    if (!m_placed && frame() != this) {
        m_placed = true;
        moveTwips(m_left, m_top);
        resizeTwips(m_width, m_height);
    }
}
