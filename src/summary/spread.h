#pragma once

#include "util/form.h"

class GridWidget;

// The summary window: one grid showing the design's summary sheet (the design keeps it; the window only shows
// it and writes a designer's edits into it).
class Spread : public Form
{
    Q_OBJECT
public:
    Spread();

    GridWidget *SS;

    void Form_Load() override;

    // Where the window opens: left 0, top 0, 9440 × 5680 twips (a design opened from a file asks for 5870).
    Q_INVOKABLE void placeOnShow(int left, int top, int width, int height);

protected:
    void showEvent(QShowEvent *e) override;
    // The close box (or Ctrl+F4) hides the window: the sheet is the design's and lives until the program
    // closes the window (New Design, Open, exit).
    void closeEvent(QCloseEvent *e) override;

private:
    int m_left = 0, m_top = 0, m_width = 9440, m_height = 5680;
    bool m_placed = false;
};
