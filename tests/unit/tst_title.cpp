// The title window: shown for three seconds by its timer, then it hands over to the start-up and goes, even when
// what follows fails.
#include "core/runtimeerror.h"
#include "shell/app.h"
#include "util/title.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestTitle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        App::instance().initialise(m_home.path(), true);
    }

    void timerRunsThreeSecondsOnce()
    {
        QPointer<FrmTitle> title = App::instance().form<FrmTitle>(QStringLiteral("frmTitle"));
        int handedOver = 0;
        title->whenDone = [&] { ++handedOver; };
        title->Show();
        QVERIFY(title->isVisible());
        QVERIFY(title->Timer1->isActive());
        QCOMPARE(title->Timer1->interval(), 3000);
        QVERIFY(title->Timer1->isSingleShot());
        QCOMPARE(handedOver, 0);

        title->Timer1_Timer();
        QCOMPARE(handedOver, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!title || !title->isVisible());
        QVERIFY(!App::instance().existingForm(QStringLiteral("frmTitle")));
        QVERIFY(App::instance().dialogs().reports.isEmpty());
    }

    // The picture is drawn when the window is painted: the artwork above, the product's name in the band below.
    void pictureDrawnWhenPainted()
    {
        QPointer<FrmTitle> title = App::instance().form<FrmTitle>(QStringLiteral("frmTitle"));
        title->whenDone = [] {};
        title->Show();
        TitlePicture *picture = title->Picture1;
        QCOMPARE(picture->objectName(), QStringLiteral("Picture1"));
        QVERIFY(picture->height() > TitlePicture::ArtHeight + picture->fontMetrics().height());
        const QImage shot = picture->grab().toImage();
        auto count = [&](int top, int bottom, auto pred) {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += pred(shot.pixelColor(x, y)) ? 1 : 0;
            return n;
        };
        const qreal dpr = shot.devicePixelRatio();
        const int artBottom = int(TitlePicture::ArtHeight * dpr);
        // The roof's red, and text darker than the window behind it in the name's band only.
        QVERIFY(count(0, artBottom, [](const QColor &c) { return c.red() > 150 && c.green() < 90 && c.blue() < 80; }) > 100);
        const int window = picture->palette().color(QPalette::Window).lightness();
        QVERIFY(count(artBottom, shot.height(), [&](const QColor &c) { return c.lightness() < window / 2; }) > 50);
        title->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An error in the start-up that follows is reported, and the title window still goes.
    void titleGoesWhenTheStartUpFails()
    {
        QPointer<FrmTitle> title = App::instance().form<FrmTitle>(QStringLiteral("frmTitle"));
        title->whenDone = [] { throw RuntimeError(Err::FileNotFound, QStringLiteral("The sheet file CALORA.SS was not found.")); };
        title->Show();
        title->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!App::instance().existingForm(QStringLiteral("frmTitle")));
        QCOMPARE(App::instance().dialogs().reports.size(), 1);
        QCOMPARE(App::instance().dialogs().reports.first().number, 53);
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestTitle)
#include "tst_title.moc"
