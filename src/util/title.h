#pragma once

#include "form.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class Label;
class Panel;
class QTimer;

// The product picture of the title window, the artwork and the product's name, drawn when it is first painted.
class TitlePicture : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ArtWidth = 200;
    static constexpr int ArtHeight = 130;
    static inline const QString ProductName = QStringLiteral("Calora");

    explicit TitlePicture(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap m_artwork;
};

// The start-up title window (frmTitle): a centred, borderless window with the product picture in a 3-D panel
// and the version label. Its timer ends it: what follows is handed in by the start-up code.
class FrmTitle : public Form
{
    Q_OBJECT
public:
    static constexpr int TimerInterval = 3000;

    FrmTitle();

    void Form_Load() override;

    // Runs when the timer fires, before the title window closes.
    std::function<void()> whenDone;

    // The timer's tick; start-up may fire it at once.
    Q_INVOKABLE void Timer1_Timer();

    Panel *Panel3D1;
    TitlePicture *Picture1;
    Label *Label4;
    QTimer *Timer1;
};
