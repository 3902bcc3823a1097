#pragma once

#include <QProxyStyle>

// The program's look: the toolkit's style, with these changes.
// - Text boxes are drawn as crisp boxes (their face filled, a one-pixel outline with its corners left out, the
//   inner shadow along the top), in the colours the toolkit's own style uses. Its anti-aliased rounded outline
//   and face cost a stroked path per box, some sixty boxes a form.
// - Frames are shaded as the toolkit's style shades them, with plain opaque fills: its way stretches a picture
//   over the frame, blended row by row and, for a frame taller than a few dozen pixels, handed to worker
//   threads and waited for.
// - Icons that widgets ask for when they are built but show later, if ever, are read the first time they are
//   drawn: the overflow arrows of menu bars and toolbars (shown only when a bar is too narrow for its items) and
//   the window buttons of a child window's system menu. Reading them at once means decoding their pictures and,
//   for the first picture read, loading every image format the toolkit has.
// Everything else is the style underneath. Screen text is set with full hinting and without ligatures (see
// install()).
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps the application's style, once, and sets the application's text with full hinting and without
    // ligatures: widgets built afterwards use both.
    static void install();

    explicit ProgramStyle(const QString &baseKey);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    void drawFrameBox(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

    bool m_crispBoxes = false;
};
