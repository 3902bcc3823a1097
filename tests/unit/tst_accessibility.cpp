#include "core/designmodel.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/controls.h"
#include "util/form.h"
#include "closeforms.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

// What a person who works by keyboard, a screen reader or another palette meets on every form: each control has
// a name that says what it is and a label or description, no access key repeats another or a menu title, text
// reads on its background in the light and in a dark palette, chosen states show by more than their colour, and
// every control can be brought into view on a small screen.

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void everyControlNamed_data();
    void everyControlNamed();
    void accessKeys_data();
    void accessKeys();
    void menuAccessKeys();
    void contrast_data();
    void contrast();
    void contrastRatios_data();
    void contrastRatios();
    void keysOnControls_data();
    void keysOnControls();
    void chosenStateMarked();
    void textBoxOutline_data();
    void textBoxOutline();
    void escapeAndFocusBack_data();
    void escapeAndFocusBack();
    void everyControlReachable_data();
    void everyControlReachable();

private:
    Form *openForm(const QString &name);
    QTemporaryDir m_home;
    QPalette m_light;
};

namespace {

const QStringList FormNames = {QStringLiteral("frmSiteInfo"), QStringLiteral("SS_Case"),   QStringLiteral("frmACH"),
                               QStringLiteral("frmRoom"),     QStringLiteral("CeilFloor"), QStringLiteral("frmAddWall"),
                               QStringLiteral("frmCFM"),      QStringLiteral("Calculator"), QStringLiteral("frmAbout"),
                               QStringLiteral("frmEquip"),    QStringLiteral("frmDuct"),   QStringLiteral("Spread"),
                               QStringLiteral("frmChart")};

// A control of a composite (a combo box's line edit, a scroll area's bars and viewport) is part of it.
bool partOfComposite(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !qobject_cast<const Form *>(p); p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const DataControl *>(p))
            return true;
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p)) {
            if (qobject_cast<const QScrollArea *>(p) && area->viewport()->isAncestorOf(w))
                continue; // a control on a scrolled page
            return true;
        }
    }
    return qobject_cast<const QScrollBar *>(w) != nullptr;
}

// The controls a person can reach with Tab on the form, in no particular order.
QList<QWidget *> controlsOf(QWidget *form)
{
    QList<QWidget *> out;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || partOfComposite(w))
            continue;
        if (qobject_cast<QScrollArea *>(w))
            continue; // a page that scrolls is not a control of its own
        out << w;
    }
    return out;
}

QString spokenName(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    return ai ? ai->text(QAccessible::Name).trimmed() : QString();
}

QString spokenDescription(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    return ai ? ai->text(QAccessible::Description).trimmed() : QString();
}

bool hasBuddy(QWidget *form, QWidget *w)
{
    for (QLabel *l : form->findChildren<QLabel *>())
        if (l->buddy() == w)
            return true;
    return false;
}

// A button, check box or option button carries its label in its own caption.
bool labelsItself(QWidget *w)
{
    auto *b = qobject_cast<QAbstractButton *>(w);
    return b && !b->text().trimmed().isEmpty();
}

QChar accessKeyOf(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return caption.at(i + 1).toUpper();
    }
    return QChar();
}

// Every access key of the form: buttons, check and option buttons, labels that lead to a control, frame titles.
QMap<QString, QChar> accessKeysOf(QWidget *form)
{
    QMap<QString, QChar> keys;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        QString caption;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            caption = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            caption = g->title();
        const QChar k = accessKeyOf(caption);
        if (!k.isNull())
            keys.insert(w->objectName(), k);
    }
    return keys;
}

QStringList menuTitleKeys()
{
    QStringList keys;
    QMainWindow *main = App::instance().mainWindow();
    for (QAction *a : main->menuBar()->actions()) {
        const QChar k = accessKeyOf(a->text());
        if (!k.isNull())
            keys << QString(k);
    }
    return keys;
}

QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 30), text(235, 235, 235), button(60, 60, 64);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(60, 120, 215));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(QPalette::Light, QColor(90, 90, 90));
    p.setColor(QPalette::Midlight, QColor(70, 70, 70));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(128, 128, 128));
    return p;
}

// The colour a widget's text is drawn on: its own fill, or that of the nearest parent that fills itself.
QColor backgroundOf(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w))
        return w->palette().color(qobject_cast<const QComboBox *>(w) && !static_cast<const QComboBox *>(w)->isEditable()
                                      ? QPalette::Button
                                      : QPalette::Base);
    if (qobject_cast<const QPushButton *>(w))
        return w->palette().color(QPalette::Button);
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
        if (auto *area = qobject_cast<const QScrollArea *>(p))
            return area->viewport()->palette().color(area->viewport()->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

QColor foregroundOf(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) || (qobject_cast<const QComboBox *>(w) && static_cast<const QComboBox *>(w)->isEditable()))
        return w->palette().color(QPalette::Text);
    if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QComboBox *>(w))
        return w->palette().color(QPalette::ButtonText);
    return w->palette().color(w->foregroundRole());
}

bool showsText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().trimmed().isEmpty() && l->pixmap().isNull();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return !b->text().trimmed().isEmpty();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->text().isEmpty();
    if (qobject_cast<const QComboBox *>(w))
        return true;
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return !g->title().trimmed().isEmpty();
    return false;
}

} // namespace

void TestAccessibility::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
    LoadSummaryFile(App::instance().dataFile(QStringLiteral("CALORA.SS")));
    m_light = QApplication::palette();
}

void TestAccessibility::cleanup()
{
    closeDesignWindows();
    QApplication::setPalette(m_light);
    App::instance().dialogs().messages.clear();
    App::instance().dialogs().reports.clear();
}

Form *TestAccessibility::openForm(const QString &name)
{
    DesignModel &d = App::instance().design();
    d.WinterTempDiff = DesignValue(70.0);
    d.SummerTempDiff = DesignValue(20.0);
    d.SummerHtmColumn = QStringLiteral(" 20M");
    Form *f = App::instance().form(name);
    if (f)
        f->Show();
    return f;
}

void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("form");
    for (const QString &f : FormNames)
        QTest::newRow(qPrintable(f)) << f;
}

// Each control a person reaches by Tab says what it is (a name with words in it, different from every other
// control's on the form) and is labelled (a label that leads to it, a caption of its own or a description).
void TestAccessibility::everyControlNamed()
{
    QFETCH(QString, form);
    Form *f = openForm(form);
    QVERIFY(f);
    QStringList faults;
    QHash<QString, QString> seen;
    for (QWidget *w : controlsOf(f)) {
        const QString name = spokenName(w);
        const QString id = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (name.isEmpty() || !name.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}")))) {
            faults << id + QStringLiteral(": no name that says what it is (\"") + name + u'"' + u')';
            continue;
        }
        if (seen.contains(name))
            faults << id + QStringLiteral(": the same name as ") + seen.value(name) + QStringLiteral(" (\"") + name + u'"' + u')';
        seen.insert(name, id);
        if (!hasBuddy(f, w) && !labelsItself(w) && spokenDescription(w).isEmpty())
            faults << id + QStringLiteral(": neither a label that leads to it nor a description");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

void TestAccessibility::accessKeys_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("keys");
    // control:key for every access key the form has
    QTest::newRow("envelope") << "SS_Case"
                              << QStringList{"Command5:A",  "Command6:L",  "Command7:O", "Command8:R", "Command1:1",
                                             "Command3:2",  "Command2:C",  "Command4:E", "Command9:G", "Command10:#",
                                             "Command11:S", "Command12:K", "SSCommand1:N", "lblFindConstruction:I"};
    QTest::newRow("other considerations") << "frmACH" << QStringList{"SSCommand1:C"};
    QTest::newRow("site") << "frmSiteInfo" << QStringList{};
    QTest::newRow("room") << "frmRoom" << QStringList{};
    QTest::newRow("ceiling and floor") << "CeilFloor" << QStringList{};
    QTest::newRow("additional wall") << "frmAddWall" << QStringList{};
    QTest::newRow("fan air flow") << "frmCFM" << QStringList{};
    QTest::newRow("calculator") << "Calculator" << QStringList{};
    QTest::newRow("load chart") << "frmChart" << QStringList{"cmdPrint:P", "cmdClose:C"};
}

// No access key of a form repeats another of it; a child window of the main window uses none of the menu
// titles' keys, which the menu bar would take first.
void TestAccessibility::accessKeys()
{
    QFETCH(QString, form);
    QFETCH(QStringList, keys);
    Form *f = openForm(form);
    QVERIFY(f);
    const QMap<QString, QChar> actual = accessKeysOf(f);
    QStringList found;
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        found << it.key() + u':' + it.value();
    QStringList expected = keys;
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
    QHash<QChar, QString> owner;
    for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
        QVERIFY2(!owner.contains(it.value()),
                 qPrintable(QStringLiteral("%1 and %2 share %3").arg(owner.value(it.value()), it.key(), it.value())));
        owner.insert(it.value(), it.key());
        if (f->isMdiChild())
            QVERIFY2(!menuTitleKeys().contains(QString(it.value())),
                     qPrintable(QStringLiteral("%1 takes the menu bar's Alt+%2").arg(it.key(), it.value())));
    }
}

// The menu titles have keys of their own, and so has every item within its menu.
void TestAccessibility::menuAccessKeys()
{
    QMainWindow *main = App::instance().mainWindow();
    QHash<QChar, QString> titles;
    for (QAction *title : main->menuBar()->actions()) {
        const QChar k = accessKeyOf(title->text());
        QVERIFY2(!k.isNull(), qPrintable(title->text() + QStringLiteral(" has no access key")));
        QVERIFY2(!titles.contains(k), qPrintable(title->text() + QStringLiteral(" shares its key with ") + titles.value(k)));
        titles.insert(k, title->text());
        QMenu *menu = title->menu();
        QVERIFY(menu);
        emit menu->aboutToShow();
        QHash<QChar, QString> items;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            const QChar ik = accessKeyOf(a->text());
            if (ik.isNull())
                continue;
            QVERIFY2(!items.contains(ik), qPrintable(QStringLiteral("%1: %2 and %3 share %4")
                                                          .arg(title->text(), items.value(ik), a->text(), QString(ik))));
            items.insert(ik, a->text());
        }
    }
    // The Window menu's own items.
    QStringList window;
    for (QAction *title : main->menuBar()->actions())
        if (title->text() == QLatin1String("&Window"))
            for (QAction *a : title->menu()->actions())
                window << a->text();
    QVERIFY(window.contains(QStringLiteral("Summary &Sheet")));
    QVERIFY(window.contains(QStringLiteral("Latest &Room")));
}

void TestAccessibility::contrast_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("dark");
    for (const QString &f : FormNames) {
        QTest::newRow(qPrintable(f + QStringLiteral(", light"))) << f << false;
        QTest::newRow(qPrintable(f + QStringLiteral(", dark"))) << f << true;
    }
}

// The text of every enabled control reads on what it is drawn on at 4.5:1 or more, in the light palette and in
// a dark one; the chosen states of the envelope and the locator as well.
void TestAccessibility::contrast()
{
    QFETCH(QString, form);
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    Form *f = openForm(form);
    QVERIFY(f);
    // The palette reaches the windows by events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The form is drawn in the palette under test.
    QCOMPARE(f->palette().color(QPalette::Window), (dark ? darkPalette() : m_light).color(QPalette::Window));
    QStringList faults;
    auto check = [&faults](const QString &what, const QColor &fg, const QColor &bg, double least) {
        const double r = ctl::contrastRatio(fg, bg);
        if (r < least)
            faults << QStringLiteral("%1: %2 on %3 is %4:1").arg(what, fg.name(), bg.name()).arg(r, 0, 'f', 2);
    };
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (!w->isEnabled() || !showsText(w) || !w->isVisibleTo(f))
            continue;
        check(w->objectName(), foregroundOf(w), backgroundOf(w), 4.5);
    }
    // The states the forms colour: the envelope's chosen box and its active search, the site's active locator.
    if (form == QLatin1String("SS_Case")) {
        for (const unsigned bgr : {0xC0C0C0u, 0xFFFF00u}) {
            auto *box = f->findChild<Label *>(QStringLiteral("Label9"));
            ctl::setBackColor(box, ctl::fromBgr(bgr));
            check(QStringLiteral("Label9 as %1").arg(bgr, 6, 16), foregroundOf(box), backgroundOf(box), 4.5);
            check(QStringLiteral("Label9's mark"), ctl::markOn(ctl::backColor(box)), ctl::backColor(box), 3.0);
        }
        auto *dc = f->findChild<DataControl *>(QStringLiteral("SS_Bound"));
        dc->setBackColor(QColor(0, 192, 0));
        auto *caption = dc->findChild<QLabel *>(QStringLiteral("SS_Bound_caption"));
        check(QStringLiteral("SS_Bound active"), foregroundOf(caption), backgroundOf(caption), 4.5);
        check(QStringLiteral("SS_Bound's mark"), ctl::markOn(dc->backColor()), dc->backColor(), 3.0);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

void TestAccessibility::contrastRatios_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("either way round") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
    QTest::newRow("a colour on itself") << QColor(192, 192, 192) << QColor(192, 192, 192) << 1.0;
    QTest::newRow("grey 777 on white, just short of 4.5") << QColor(0x77, 0x77, 0x77) << QColor(255, 255, 255) << 4.48;
    QTest::newRow("white on the envelope's grey") << QColor(255, 255, 255) << QColor(0xC0, 0xC0, 0xC0) << 1.82;
    QTest::newRow("cyan on grey") << QColor(0, 255, 255) << QColor(0xC0, 0xC0, 0xC0) << 1.45;
}

// The ratios the checks rest on, as readers of a screen perceive them.
void TestAccessibility::contrastRatios()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ctl::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ctl::contrastRatio(a, b), 'f', 3)));
    // Whatever the back colour, the readable colour and a readable tone of any colour read on it.
    QVERIFY(ctl::contrastRatio(ctl::readableOn(b), b) >= 4.5);
    QVERIFY(ctl::contrastRatio(ctl::readableTone(a, b), b) >= 4.5);
    if (ctl::contrastRatio(a, b) >= 4.5)
        QCOMPARE(ctl::readableTone(a, b), a);
}

void TestAccessibility::keysOnControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("button, Return") << "button" << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("button, keypad Enter") << "button" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("button, Space") << "button" << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("button, Ctrl+Return") << "button" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("button, a letter") << "button" << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    QTest::newRow("button whose form keeps Enter") << "calculator key" << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    QTest::newRow("component box, Space") << "box" << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("component box, Return") << "box" << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("component box, Shift+Space") << "box" << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
    QTest::newRow("component box, a letter") << "box" << int(Qt::Key_X) << int(Qt::NoModifier) << false;
    QTest::newRow("plain label, Space") << "label" << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
    QTest::newRow("disabled box, Space") << "disabled box" << int(Qt::Key_Space) << int(Qt::NoModifier) << false;
}

// Which keys click a button or choose a box that has the focus.
void TestAccessibility::keysOnControls()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, clicks);
    QWidget window;
    int clicked = 0;
    QWidget *target = nullptr;
    if (control == QLatin1String("button") || control == QLatin1String("calculator key")) {
        auto *b = new CommandButton(QStringLiteral("cmdProbe"), QStringLiteral("OK"), &window);
        b->setEnterClicks(control == QLatin1String("button"));
        connect(b, &CommandButton::Click, &window, [&clicked] { ++clicked; });
        target = b;
    } else {
        auto *l = new Label(QStringLiteral("lblProbe"), QStringLiteral("Box"), &window);
        l->setChosenByKeys(control != QLatin1String("label"));
        l->setEnabled(control != QLatin1String("disabled box"));
        connect(l, &Label::Click, &window, [&clicked] { ++clicked; });
        target = l;
    }
    QCOMPARE(bool(target->focusPolicy() & Qt::TabFocus), control != QLatin1String("label"));
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked, clicks ? 1 : 0);
}

// A chosen component and an active search show so by a mark too, and lose it with their colour.
void TestAccessibility::chosenStateMarked()
{
    Form *f = openForm(QStringLiteral("SS_Case"));
    QVERIFY(f);
    auto *box = f->findChild<Label *>(QStringLiteral("Label9"));
    auto *search = f->findChild<DataControl *>(QStringLiteral("SS_Bound"));
    QVERIFY(box && search);
    QVERIFY(!box->isMarked());
    QVERIFY(!search->isMarked());
    QVERIFY(box->focusPolicy() & Qt::TabFocus);
    QMainWindow *main = App::instance().mainWindow();
    main->show();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(box->isMarked());
    QVERIFY(search->isMarked());
    QCOMPARE(ctl::backColor(box), ctl::fromBgr(0xFFFF00));
    // The next step is the search: the arrow keys step through its records.
    QCOMPARE(QApplication::focusWidget(), search);
    const int at = search->Recordset()->recordNumber();
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(search->Recordset()->recordNumber(), at + 1);
    QTest::keyClick(search, Qt::Key_PageDown);
    QCOMPARE(search->Recordset()->recordNumber(), at + 1 + DataControl::PageRecords);
    QTest::keyClick(search, Qt::Key_Home);
    QCOMPARE(search->Recordset()->recordNumber(), 1);
    QTest::keyClick(search, Qt::Key_End);
    QCOMPARE(search->Recordset()->recordNumber(), search->Recordset()->recordCount());
    QTest::keyClick(search, Qt::Key_PageDown);
    QCOMPARE(search->Recordset()->recordNumber(), search->Recordset()->recordCount());
    // Space again on the box lets it go.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isMarked());
    QVERIFY(!search->isMarked());
}

void TestAccessibility::textBoxOutline_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// A text box shows its edge against the window: in a dark palette at 3:1 or more.
void TestAccessibility::textBoxOutline()
{
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    QWidget window;
    auto *box = new TextBox(QStringLiteral("txtProbe"), &window);
    box->setGeometry(10, 10, 120, 24);
    window.resize(140, 44);
    const QImage img = box->grab().toImage();
    const QColor edge = img.pixelColor(img.width() / 2, img.height() - 1);
    const QColor back = window.palette().color(QPalette::Window);
    const double least = dark ? 3.0 : 1.5;
    QVERIFY2(ctl::contrastRatio(edge, back) >= least,
             qPrintable(QStringLiteral("%1 on %2").arg(edge.name(), back.name())));
}

void TestAccessibility::escapeAndFocusBack_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("closes");
    QTest::newRow("ceiling and floor worksheet") << "CeilFloor" << true;
    QTest::newRow("additional wall") << "frmAddWall" << true;
    QTest::newRow("fan air flow") << "frmCFM" << true;
    QTest::newRow("about") << "frmAbout" << true;
    QTest::newRow("equipment") << "frmEquip" << true;
    QTest::newRow("duct sizing") << "frmDuct" << true;
    QTest::newRow("load chart") << "frmChart" << true;
    // The calculator's Escape is its clear key.
    QTest::newRow("calculator") << "Calculator" << false;
}

// Escape closes a window of its own that has a close, from any of its controls, and the focus goes back to the
// control it was opened from.
void TestAccessibility::escapeAndFocusBack()
{
    QFETCH(QString, form);
    QFETCH(bool, closes);
    QMainWindow *main = App::instance().mainWindow();
    main->show();
    Form *site = openForm(QStringLiteral("frmSiteInfo"));
    QVERIFY(site);
    main->activateWindow();
    QApplication::setActiveWindow(main);
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto *opener = site->findChild<QWidget *>(QStringLiteral("txtForName"));
    opener->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), opener);
    QPointer<Form> f = openForm(form);
    QVERIFY(f);
    QApplication::setActiveWindow(f->window());
    QWidget *from = nullptr;
    for (QWidget *w : controlsOf(f))
        if (w->isVisibleTo(f) && w->isEnabled()) {
            from = w;
            break;
        }
    QVERIFY(from);
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(!f || !f->isVisible(), closes);
    if (closes)
        QCOMPARE(QApplication::focusWidget(), opener);
}

void TestAccessibility::everyControlReachable_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("screen");
    // Logical sizes: 1920x1080 at a scale of 1.5 is 1280x720, at 2 it is 960x540; 1024x768 at 2 is 512x384.
    const QList<QPair<const char *, QSize>> screens = {{"1024x768", QSize(1024, 768)},
                                                       {"1366x768", QSize(1366, 768)},
                                                       {"1920x1080 x1.5", QSize(1280, 720)},
                                                       {"1920x1080 x2", QSize(960, 540)},
                                                       {"1024x768 x2", QSize(512, 384)}};
    for (const QString &f : FormNames)
        for (const auto &s : screens)
            QTest::newRow(qPrintable(f + QStringLiteral(" at ") + QLatin1String(s.first))) << f << s.second;
}

// On each screen every control of every form lies inside the window, or is scrolled into view when the focus
// comes to it.
void TestAccessibility::everyControlReachable()
{
    QFETCH(QString, form);
    QFETCH(QSize, screen);
    QMainWindow *main = App::instance().mainWindow();
    main->showNormal();
    main->setGeometry(QRect(QPoint(0, 0), screen));
    QApplication::setActiveWindow(main);
    Form *f = openForm(form);
    QVERIFY(f);
    if (f->isMdiChild())
        f->setWindowStateTo(Form::WindowState::Maximized);
    QCoreApplication::processEvents();
    QWidget *top = f->isMdiChild() ? static_cast<QWidget *>(App::instance().mainWindow()->findChild<QMdiArea *>()->viewport())
                                   : f->frame();
    if (!f->isMdiChild()) {
        const QSize need = f->frame()->minimumSizeHint().expandedTo(f->frame()->minimumSize());
        QVERIFY2(need.width() <= screen.width() && need.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3").arg(form).arg(need.width()).arg(need.height())));
        f->frame()->resize(f->frame()->size().boundedTo(screen));
        QCoreApplication::processEvents();
    }
    const QRect area = f->isMdiChild() ? top->rect() : QRect(QPoint(0, 0), f->frame()->size());
    QStringList faults;
    for (QWidget *w : controlsOf(f)) {
        if (!w->isVisibleTo(f))
            continue;
        // The focus coming to the control scrolls the page to it; one that cannot have the focus yet (disabled
        // until an earlier step) is scrolled to as it will be when it gets it.
        // (One that had the focus already, the window's first control, is scrolled to as a focus move would.)
        const bool hadFocus = w->hasFocus();
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!w->hasFocus() || hadFocus)
            for (QWidget *p = w->parentWidget(); p && p != f; p = p->parentWidget())
                if (auto *scroll = qobject_cast<QScrollArea *>(p))
                    forms::scrollIntoView(scroll, w);
        QCoreApplication::processEvents();
        QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        // Through every scrolled page on the way, the part that shows.
        QRect shown = r;
        for (QWidget *p = w->parentWidget(); p && p != top && p != f->frame(); p = p->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                shown &= QRect(scroll->viewport()->mapTo(top, QPoint(0, 0)), scroll->viewport()->size());
        // A control larger than the view shows as much of itself as the view holds.
        QSize view = area.size();
        for (QWidget *p = w->parentWidget(); p && p != top && p != f->frame(); p = p->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                view = view.boundedTo(scroll->viewport()->size());
        const QSize least = r.size().boundedTo(view - QSize(8, 8));
        if (shown.width() < least.width() || shown.height() < least.height() || !area.contains(shown))
            faults << QStringLiteral("%1 at %2,%3 %4x%5 is out of view").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                          + QStringLiteral(" (%1x%2 of it shows in a view of %3x%4%5)")
                                .arg(shown.width()).arg(shown.height()).arg(view.width()).arg(view.height())
                                .arg(w->hasFocus() ? QString() : QStringLiteral(", without the focus"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
