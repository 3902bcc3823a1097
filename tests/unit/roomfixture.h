#pragma once

// What the room suites share: a plain test house's multipliers, a stand-in for the main window's toolbar and
// menu, and typing into a box as a person does (focus in, text, focus out).
#include "core/designmodel.h"
#include "shell/app.h"
#include "util/controls.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

namespace {

App &app() { return App::instance(); }
DesignModel &design() { return App::instance().design(); }
DialogService &dialogs() { return App::instance().dialogs(); }

// A designer's entry: the box gets the focus, the text is typed, the focus leaves.
void enter(TextBox *box, const QString &text)
{
    emit box->GotFocus();
    box->setText(text);
    emit box->LostFocus();
}

void leaveCombo(ComboBox *combo, const QString &text)
{
    emit combo->GotFocus();
    combo->setText(text);
    emit combo->LostFocus();
}

// The multipliers of a plain test house; every test starts from them.
void setHouse()
{
    DesignModel &d = design();
    d.ResetForNewDesign();
    d.GainHtmWall = 2.5f;
    d.LossHtmWall = 5.1;
    d.GainHtmWall2 = 1.5;
    d.LossHtmWall2 = 3.0f;
    d.GainHtmN = 35.0;
    d.GainHtmNE = 40.0f;
    d.GainHtmEW = 55.0;
    d.GainHtmSE = 45.0;
    d.GainHtmS = 30.0;
    d.GainHtmSky = 80.0f;
    d.LossHtmWinA = 16.0;
    d.LossHtmWinB = 12.0;
    d.LossHtmDoorGlass = 14.0;
    d.LossHtmSky = 18.0f;
    d.GainHtmDoorA = 3.3;
    d.LossHtmDoorA = 4.5;
    d.GainHtmDoorB = 2.0;
    d.LossHtmDoorB = 3.0;
    d.GainHtmCeilA = 1.9;
    d.LossHtmCeilA = 2.6;
    d.GainHtmCeilB = 1.0;
    d.LossHtmCeilB = 2.0;
    d.GainHtmFloorA = 0.0;
    d.LossHtmFloorA = 1.5;
    d.GainHtmFloorB = 0.5;
    d.LossHtmFloorB = 1.0;
    d.SummerInfilHtm = 2.0;
    d.WinterInfilHtm = 10.0f;
    d.DuctGainFactor = 0.15f;
    d.DuctLossFactor = 0.15;
    d.CommonCeilingHeight = 8;
    d.LatentInfilLoad = 686;
    d.WholeHouseLatentLoad = 686;
}

// A stand-in for the main window's toolbar and menu: the room form enables these by name.
QMainWindow *makeMainWindow()
{
    auto *w = new QMainWindow;
    w->setObjectName(QStringLiteral("CALORA"));
    w->setCentralWidget(new QMdiArea);
    auto *bar = new QToolBar(w);
    for (int i = 0; i < 8; ++i) {
        auto *b = new RibbonButton(QStringLiteral("SSRibbon1(%1)").arg(i), bar);
        b->setEnabled(i != 3 && i != 4 && i != 7);
        bar->addWidget(b);
    }
    w->addToolBar(bar);
    QAction *cfm = w->menuBar()->addMenu(QStringLiteral("&Tools"))->addAction(QStringLiteral("C&FM"));
    cfm->setObjectName(QStringLiteral("mnuCFM"));
    cfm->setEnabled(false);
    return w;
}

} // namespace
