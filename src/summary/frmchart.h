#pragma once

#include "report/loadchart.h"
#include "util/form.h"

class CommandButton;
class Label;
class QScrollArea;

// The load chart of the house (frmChart, caption "Load Chart"): every room's sensible gain and heat loss as bars,
// and the whole house's heat loss by kind of surface, drawn from the design's rooms as they are now. The drawing is
// the printed page's (report/loadchart.h).
class FrmChart : public Form
{
    Q_OBJECT
public:
    FrmChart();

    void Form_Load() override;

    // Draws the design's rooms again (a room added, corrected or deleted, another design opened).
    Q_INVOKABLE void ShowHouseLoads();

    QWidget *picChart;
    QScrollArea *scrChart;
    // The house in one line beneath the picture: how many rooms and their totals.
    Label *lblHouse;
    CommandButton *cmdPrint;
    CommandButton *cmdClose;

    const report::LoadChart &chart() const { return m_chart; }

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void cmdPrint_Click();
    void cmdClose_Click();
    void sizeChart();

    report::LoadChart m_chart;
};
