// The program's style: text boxes drawn as crisp boxes in the toolkit style's colours, everything else as the
// style underneath draws it, and the bars' overflow arrows read only when shown.
#include "shell/app.h"
#include "util/controls.h"
#include "util/programstyle.h"
#include "grid/sheet.h"
#include "pinnedfont.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {
// The glyphs the text is set in with this font, as a widget or the printer draws it.
int glyphsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int n = 0;
    for (const QGlyphRun &run : layout.glyphRuns())
        n += int(run.glyphIndexes().size());
    return n;
}

QImage shot(QWidget *w)
{
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    img.setDevicePixelRatio(1.0);
    return img;
}
} // namespace

class TestProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        App::instance().initialise(m_home.path(), true);
    }

    void installedOnceOverTheToolkitStyle()
    {
        auto *style = qobject_cast<ProgramStyle *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
        ProgramStyle::install();
        QCOMPARE(QApplication::style(), style);
        // Screen text is set with full hinting, and widgets inherit it.
        QCOMPARE(QApplication::font().hintingPreference(), QFont::PreferFullHinting);
        Label label(QStringLiteral("lblCity"), QStringLiteral("City"));
        QCOMPARE(label.font().hintingPreference(), QFont::PreferFullHinting);
    }

    // Shown text and the sheet's text are set letter by letter: a font that joins "ffi" when it shapes text still
    // shows each letter, so the words read on screen as they print.
    void textSetWithoutLigatures()
    {
        const QString family = pinned::loadFamily(pinned::DejaVuSansFile);
        if (family.isEmpty())
            QSKIP(pinned::DejaVuSansMissing);
        const QString words = QStringLiteral("office difference");
        // The font itself joins them when asked to shape: the check below could fail.
        QVERIFY(glyphsOf(words, QFont(family, 9)) < words.size());
        Label label(QStringLiteral("lblWords"), words);
        QFont shown = label.font();
        shown.setFamily(family);
        QCOMPARE(glyphsOf(words, shown), int(words.size()));
        QCOMPARE(glyphsOf(words, grid::fontOf(grid::FontSpec{family, 9})), int(words.size()));
    }

    void textBoxDrawnCrisp_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focused");
        QTest::newRow("enabled") << true << false;
        QTest::newRow("disabled") << false << false;
        QTest::newRow("focused") << true << true;
    }

    void textBoxDrawnCrisp()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, focused);
        QWidget window;
        auto *box = new TextBox(QStringLiteral("txtRunFt"), &window);
        box->setGeometry(10, 10, 120, 24);
        auto *other = new QPushButton(QStringLiteral("OK"), &window);
        other->setGeometry(10, 50, 60, 24);
        box->setEnabled(enabled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QWidget *focus = focused ? static_cast<QWidget *>(box) : other;
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        const QImage img = shot(box);
        const QPalette pal = box->palette();
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        const QColor face = pal.color(group, QPalette::Base);
        QColor edge = pal.color(group, QPalette::Window).darker(140);
        if (focused) {
            edge = pal.color(group, QPalette::Highlight).darker(125);
            if (edge.value() > 160)
                edge.setHsl(edge.hue(), edge.saturation(), 160);
        }
        const int w = img.width(), h = img.height();
        // The outline along each side, its corners left out, and the face inside.
        QCOMPARE(img.pixel(w / 2, h - 1), edge.rgb());
        QCOMPARE(img.pixel(0, h / 2), edge.rgb());
        QCOMPARE(img.pixel(w - 1, h / 2), edge.rgb());
        QCOMPARE(img.pixel(w / 2, 0), edge.rgb());
        QVERIFY(img.pixel(0, 0) != edge.rgb());
        QCOMPARE(img.pixel(w / 2 + 30, h / 2 + 3), face.rgb());
    }

    // A frame is shaded as the style underneath shades it: the same outline, ring and face, in the same places;
    // only its softened corners may differ.
    void frameShadedAsTheStyleUnderneath_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("titled") << QStringLiteral("Prepared For") << true;
        QTest::newRow("titled, disabled") << QStringLiteral("Site Locator") << false;
        QTest::newRow("untitled") << QString() << true;
    }

    void frameShadedAsTheStyleUnderneath()
    {
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QImage images[2];
        for (int i = 0; i < 2; ++i) {
            QWidget window;
            window.resize(340, 240);
            auto *frame = new Frame(QStringLiteral("fraSite"), title, &window);
            frame->setGeometry(10, 10, 320, 220);
            frame->setEnabled(enabled);
            if (i == 1)
                frame->setStyle(fusion.get());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            images[i] = shot(&window);
        }
        QCOMPARE(images[0].size(), images[1].size());
        int differing = 0, darkest = 255;
        for (int y = 0; y < images[0].height(); ++y)
            for (int x = 0; x < images[0].width(); ++x) {
                const QColor a = images[0].pixelColor(x, y), b = images[1].pixelColor(x, y);
                darkest = std::min(darkest, a.red());
                if (std::abs(a.red() - b.red()) > 3 || std::abs(a.green() - b.green()) > 3 ||
                    std::abs(a.blue() - b.blue()) > 3)
                    ++differing;
            }
        QVERIFY2(differing <= 12, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        // The outline was drawn at all.
        QVERIFY(darkest < images[0].pixelColor(2, 2).red() - 15);
    }

    // A combo box and a push button look exactly as the style underneath draws them.
    void otherControlsAsTheStyleUnderneath()
    {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        auto compare = [&](QWidget *a, QWidget *b) {
            b->setStyle(fusion.get());
            for (QWidget *w : {a, b}) {
                w->resize(140, 26);
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
            }
            QCOMPARE(shot(a), shot(b));
            a->hide();
            b->hide();
        };
        ComboBox list(QStringLiteral("Combo1"), false), plainList(QStringLiteral("Combo1"), false);
        list.addItems({QStringLiteral("Ohio"), QStringLiteral("Texas")});
        plainList.addItems({QStringLiteral("Ohio"), QStringLiteral("Texas")});
        compare(&list, &plainList);
        ComboBox edit(QStringLiteral("cboRm"), true), plainEdit(QStringLiteral("cboRm"), true);
        edit.setText(QStringLiteral("Den"));
        plainEdit.setText(QStringLiteral("Den"));
        compare(&edit, &plainEdit);
        QPushButton ok(QStringLiteral("OK")), plainOk(QStringLiteral("OK"));
        compare(&ok, &plainOk);
    }

    // The icons read when first drawn are the style underneath's own: the bars' overflow arrows and the window
    // buttons of a child window's system menu.
    void deferredIconsAsTheStyleUnderneath_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("overflow arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("overflow arrow, vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("minimise") << int(QStyle::SP_TitleBarMinButton);
        QTest::newRow("maximise") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("restore") << int(QStyle::SP_TitleBarNormalButton);
        QTest::newRow("close") << int(QStyle::SP_TitleBarCloseButton);
    }

    void deferredIconsAsTheStyleUnderneath()
    {
        QFETCH(int, which);
        const auto sp = QStyle::StandardPixmap(which);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon icon = QApplication::style()->standardIcon(sp);
        const QIcon own = fusion->standardIcon(sp);
        QVERIFY(!icon.isNull());
        for (int side : {16, 24}) {
            QCOMPARE(icon.actualSize(QSize(side, side)), own.actualSize(QSize(side, side)));
            QCOMPARE(icon.pixmap(QSize(side, side)).toImage(), own.pixmap(QSize(side, side)).toImage());
            QCOMPARE(icon.pixmap(QSize(side, side), QIcon::Disabled).toImage(),
                     own.pixmap(QSize(side, side), QIcon::Disabled).toImage());
        }
    }

    // A child window's system menu shows its window buttons' pictures.
    void systemMenuShowsItsIcons()
    {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QMdiArea area;
        QMdiSubWindow *sub = area.addSubWindow(new QLabel(QStringLiteral("Site")));
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        int withIcons = 0;
        for (QAction *a : sub->systemMenu()->actions()) {
            if (a->icon().isNull())
                continue;
            QVERIFY(!a->icon().pixmap(QSize(16, 16)).isNull());
            ++withIcons;
        }
        QVERIFY(withIcons >= 4);
        const QIcon close = sub->systemMenu()->actions().last()->icon();
        QCOMPARE(close.pixmap(QSize(16, 16)).toImage(),
                 fusion->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(QSize(16, 16)).toImage());
    }

    // A menu bar too narrow for its menus shows its overflow arrow.
    void overflowArrowShownWhenNeeded()
    {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon own = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);

        QMenuBar bar;
        for (const char *m : {"&File", "&Window", "&Tools", "&Help", "&Reports", "&Options"})
            bar.addMenu(QString::fromLatin1(m));
        bar.resize(60, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QToolButton *extension = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QTRY_VERIFY(extension->isVisible());
        QCOMPARE(extension->icon().pixmap(QSize(16, 16)).toImage(), own.pixmap(QSize(16, 16)).toImage());
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
