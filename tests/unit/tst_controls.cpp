/*
 * Drives the program's own controls by calls and by simulated keys and clicks, and checks which
 * events they raise and what sizes they ask for. The event tests attach a QSignalSpy and count
 * signals, so the moment the spy is attached decides what is counted. The size tests build a plain
 * Qt widget beside the program's own, or measure each text in full, and demand equal results after
 * each change that could make a remembered measurement stale. Each test makes its own controls.
 */
#include "shell/camain.h"
#include "util/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// There are no data members, so a slot or a single row can be run alone and in any order.
class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void textBoxChangeOnlyOnRealChange();
    void changeRunsSynchronouslyInChains();
    void labelChange();
    void focusEventsBetweenControls();
    void optionButtonClickByProgram();
    void checkBoxClickByProgram();
    void comboListTakesOnlyItsTexts();
    void labelSizedAsTheToolkitSizesIt_data();
    void labelSizedAsTheToolkitSizesIt();
    void widestTextAsMeasuredOneByOne_data();
    void widestTextAsMeasuredOneByOne();
    void comboSizedFromItsWidestItem_data();
    void comboSizedFromItsWidestItem();
    void maskedEdit();
};

void TestControls::textBoxChangeOnlyOnRealChange()
{
    TextBox box(QStringLiteral("txtWallft"));
    // Attached before the first text is set, so the count starts from an empty box.
    QSignalSpy spy(&box, &TextBox::Change);
    box.setText(QStringLiteral("20"));
    QCOMPARE(spy.count(), 1);
    box.setText(QStringLiteral("20"));
    QCOMPARE(spy.count(), 1);
    // Emptying a filled box is a real change, so it counts; the repeated "20" before it did not.
    box.setText(QString());
    QCOMPARE(spy.count(), 2);
    // The keys go straight to the box, which need not be shown. Two characters add two events to
    // the two already counted, making 4.
    QTest::keyClicks(&box, QStringLiteral("15"));
    QCOMPARE(spy.count(), 4); // one per typed character
    QCOMPARE(box.text(), QStringLiteral("15"));
    QCOMPARE(box.objectName(), QStringLiteral("txtWallft"));
}

void TestControls::changeRunsSynchronouslyInChains()
{
    TextBox wall(QStringLiteral("txtWallft"));
    Label gain(QStringLiteral("lblGainWall"));
    Label total(QStringLiteral("lblTotGain"));
    // Doubles the number, so 21 becomes 42. The label is the context object and lives in the same
    // thread as the box, so the connection is a plain call and not a queued one.
    connect(&wall, &TextBox::Change, &gain, [&] { gain.setText(QString::number(wall.text().toInt() * 2)); });
    // Second link of the chain: it runs inside the label's setText, which itself runs inside the
    // box's. Had either link waited for the event loop, the text compared below would not be there
    // yet.
    connect(&gain, &Label::Change, &total, [&] { total.setText(QStringLiteral("sum ") + gain.text()); });
    wall.setText(QStringLiteral("21"));
    // The whole chain has run before setText returned.
    QCOMPARE(total.text(), QStringLiteral("sum 42"));
}

void TestControls::labelChange()
{
    Label l(QStringLiteral("lblLosshtmWall"), QStringLiteral("5.1"));
    QSignalSpy spy(&l, &Label::Change);
    // The caption given to the constructor counts as the current one, so setting it again raises
    // nothing.
    l.setText(QStringLiteral("5.1"));
    QCOMPARE(spy.count(), 0);
    // setCaption must raise Change for a new caption, just as setText does on the other controls.
    l.setCaption(QStringLiteral("6.0"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(l.caption(), QStringLiteral("6.0"));
    QSignalSpy clicks(&l, &Label::Click);
    QTest::mouseClick(&l, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestControls::focusEventsBetweenControls()
{
    QWidget w;
    // The window owns both boxes and deletes them when it goes out of scope.
    auto *a = new TextBox(QStringLiteral("txtA"), &w);
    auto *b = new TextBox(QStringLiteral("txtB"), &w);
    auto *lay = new QVBoxLayout(&w);
    lay->addWidget(a);
    lay->addWidget(b);
    w.show();
    w.activateWindow();
    // The window system grants activation later than the call asks for it, and focus events reach
    // a widget only in the active window. Without the wait the counts could be 0.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The first box gets the focus before the spies exist, so they see only the move from a to b.
    a->setFocus(Qt::OtherFocusReason);
    QSignalSpy lost(a, &TextBox::LostFocus);
    QSignalSpy got(b, &TextBox::GotFocus);
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(got.count(), 1);
}

void TestControls::optionButtonClickByProgram()
{
    QWidget w;
    // Both buttons have the same parent, and that makes them one group: choosing one clears the
    // other.
    auto *o1 = new OptionButton(QStringLiteral("SSOpt400"), QStringLiteral("400"), &w);
    auto *o2 = new OptionButton(QStringLiteral("SSOptOther"), QStringLiteral("Other:"), &w);
    QSignalSpy c1(o1, &OptionButton::Click);
    QSignalSpy c2(o2, &OptionButton::Click);
    o1->setValue(true);
    o2->setValue(true);
    // The first button still counts 1 after the second was chosen, so being cleared by its
    // neighbour raises no Click.
    QCOMPARE(c1.count(), 1);
    QCOMPARE(c2.count(), 1);
    QVERIFY(!o1->value());
    QVERIFY(o2->value());
    // Qt's own exclusive groups refuse to uncheck their checked button, so this must keep working
    // if the button's base or grouping is changed.
    o2->setValue(false);
    QVERIFY(!o1->value() && !o2->value()); // a group can be left with nothing chosen
}

void TestControls::checkBoxClickByProgram()
{
    CheckBox c(QStringLiteral("Check3D1"), QStringLiteral("Slab"));
    QSignalSpy spy(&c, &CheckBox::Click);
    // Three calls give two events: checking counts, checking again does not, and clearing counts.
    c.setValue(true);
    c.setValue(true);
    c.setValue(false);
    QCOMPARE(spy.count(), 2);
}

void TestControls::comboListTakesOnlyItsTexts()
{
    // The second argument says whether the user may type a text of their own; here only the listed
    // ones can be taken.
    ComboBox list(QStringLiteral("Combo1"), false);
    list.addItems({QStringLiteral("Alabama"), QStringLiteral("Alaska")});
    // A Qt combo box makes its first item current when items are added to an empty one. Clearing
    // that first means the spy sees a single step, from nothing to Alaska.
    list.setText(QString());
    QSignalSpy spy(&list, &ComboBox::Change);
    list.setText(QStringLiteral("Alaska"));
    QCOMPARE(list.text(), QStringLiteral("Alaska"));
    QCOMPARE(spy.count(), 1);
    // A text outside the list leaves nothing chosen; the earlier Alaska must not stay behind.
    list.setText(QStringLiteral("Atlantis"));
    QCOMPARE(list.text(), QString());

    ComboBox edit(QStringLiteral("cboRm"), true);
    edit.addItems({QStringLiteral("Living"), QStringLiteral("Kitchen")});
    // The same kind of call on an editable box keeps the text although no item has it.
    edit.setText(QStringLiteral("Den"));
    QCOMPARE(edit.text(), QStringLiteral("Den"));
}

// A label measures its caption once, and comes to the sizes the toolkit's label comes to, for every kind of
// caption and look, and again after each change.
void TestControls::labelSizedAsTheToolkitSizesIt_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<int>("margin");
    // -1 leaves the indent to Qt, which then makes it depend on whether the label has a frame.
    QTest::addColumn<int>("indent");
    // 0 means that no minimum width is set at all.
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("wrap");
    // The flags are cast because the column holds plain ints; the test turns them back into
    // Qt::Alignment.
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("plain") << "Company:" << left << false << 0 << -1 << 0 << false << false;
    QTest::newRow("centred") << "Btuh Gain" << int(Qt::AlignCenter) << false << 0 << -1 << 0 << false << false;
    QTest::newRow("right, top") << "xLoss" << int(Qt::AlignRight | Qt::AlignTop) << false << 0 << -1 << 0 << false
                                << false;
    QTest::newRow("bordered figure") << "14,274" << int(Qt::AlignRight | Qt::AlignVCenter) << true << 0 << -1 << 0
                                     << true << false;
    QTest::newRow("margin and indent") << "Heating Degree Days" << left << false << 3 << 5 << 0 << false << false;
    QTest::newRow("bordered, indent") << "2,379" << int(Qt::AlignLeft | Qt::AlignBottom) << true << 2 << 4 << 0
                                      << false << false;
    QTest::newRow("minimum width") << "Zip:" << left << false << 0 << -1 << 90 << false << false;
    QTest::newRow("degree sign") << "Winter Indoor Temp. F°" << left << false << 0 << -1 << 0 << false << false;
    // The ampersand is only a marker when the label has a buddy, so the test gives both labels
    // one. Measured as a letter it would make the label too wide.
    QTest::newRow("access key") << "&Name:" << left << false << 0 << -1 << 0 << false << false;
    QTest::newRow("rich text") << "<b>Totals</b>" << left << false << 0 << -1 << 0 << false << false;
    QTest::newRow("two lines") << "Summer\nGain" << left << false << 0 << -1 << 0 << false << false;
    // With wrapping on, the height depends on the width the text is laid out in, so one line's
    // measure is not enough.
    QTest::newRow("wrapped") << "Size the ducts for the room's share of the fan's air" << left << false << 0 << -1 << 0
                             << false << true;
    QTest::newRow("no caption") << "" << left << true << 0 << -1 << 0 << false << false;
}

void TestControls::labelSizedAsTheToolkitSizesIt()
{
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(bool, bordered);
    QFETCH(int, margin);
    QFETCH(int, indent);
    QFETCH(int, minimumWidth);
    QFETCH(bool, bold);
    QFETCH(bool, wrap);
    caption.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    QWidget window;
    auto *ours = new Label(QStringLiteral("Label1"), caption, &window);
    auto *theirs = new QLabel(caption, &window);
    auto *buddy = new QLineEdit(&window);
    // Both labels are set through QLabel pointers. These setters are not virtual, so QLabel's own
    // versions run, and Label has to notice the changes some other way than by its own setters.
    for (QLabel *l : {static_cast<QLabel *>(ours), theirs}) {
        l->setAlignment(Qt::Alignment(alignment));
        if (bordered) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
        }
        l->setMargin(margin);
        l->setIndent(indent);
        if (minimumWidth)
            l->setMinimumWidth(minimumWidth);
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        l->setWordWrap(wrap);
        l->setBuddy(buddy);
    }
    // Compares the preferred and the minimum size and names the stage in the message. A failed
    // check returns from the lambda only, so the later stages still run.
    auto same = [&](const char *when) {
        QVERIFY2(ours->sizeHint() == theirs->sizeHint() && ours->minimumSizeHint() == theirs->minimumSizeHint(),
                 qPrintable(QStringLiteral("%1: %2x%3 / %4x%5 against %6x%7 / %8x%9")
                                .arg(QLatin1String(when))
                                .arg(ours->sizeHint().width()).arg(ours->sizeHint().height())
                                .arg(ours->minimumSizeHint().width()).arg(ours->minimumSizeHint().height())
                                .arg(theirs->sizeHint().width()).arg(theirs->sizeHint().height())
                                .arg(theirs->minimumSizeHint().width()).arg(theirs->minimumSizeHint().height())));
    };
    same("as built");
    // Showing polishes the widgets, and the style may then change the font or the metrics.
    window.show();
    same("shown");
    // The new text also arrives through QLabel::setText, so a width remembered for the old caption
    // must not be used again.
    for (QLabel *l : {static_cast<QLabel *>(ours), theirs})
        l->setText(caption + QStringLiteral(" and more"));
    same("longer caption");
    for (QLabel *l : {static_cast<QLabel *>(ours), theirs}) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + 5);
        l->setFont(f);
    }
    same("larger font");
    for (QLabel *l : {static_cast<QLabel *>(ours), theirs}) {
        l->setMargin(margin + 2);
        // An indent of -1 becomes 2, which switches from Qt's automatic indent to a fixed one; 5
        // becomes 8.
        l->setIndent(indent + 3);
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    same("margin, indent and alignment");
    for (QLabel *l : {static_cast<QLabel *>(ours), theirs}) {
        // Rows with a border lose it and the others gain one, so the frame's share of the size
        // changes in every row.
        l->setFrameShape(bordered ? QFrame::NoFrame : QFrame::Box);
        l->setLineWidth(2);
        l->setMinimumWidth(minimumWidth + 40);
    }
    same("frame and minimum width");
}

// The widest text found from the letters' widths is the one measuring every text in full finds.
void TestControls::widestTextAsMeasuredOneByOne_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QStringList>("texts");
    // The program's real list of states, so the search is tried on the texts it has to serve.
    const QStringList states = StateNames();
    // Kerned pairs make the set width shorter than the letters' sum; the longer sum is not the wider text.
    const QStringList kerned = {QStringLiteral("AVAVAVAVAV"), QStringLiteral("WAVYTAVAWA"), QStringLiteral("mmmmmmmm"),
                                QStringLiteral("ToTo. Yo, Te")};
    // If a family is not installed Qt puts another in its place; the check still holds, since both
    // measurements use the same metrics.
    for (const char *family : {"DejaVu Sans", "DejaVu Serif", "Nimbus Sans"}) {
        QTest::addRow("states, %s", family) << family << 10 << false << states;
        QTest::addRow("states, %s bold 14", family) << family << 14 << true << states;
        QTest::addRow("kerned, %s", family) << family << 12 << false << kerned;
    }
    QTest::newRow("one text") << "DejaVu Sans" << 9 << false << QStringList{QStringLiteral("Ohio")};
    QTest::newRow("none") << "DejaVu Sans" << 9 << false << QStringList{};
}

void TestControls::widestTextAsMeasuredOneByOne()
{
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QStringList, texts);
    QFont font(family, pointSize);
    font.setBold(bold);
    const QFontMetrics fm(font);
    // Starting from 0 makes an empty list expect 0, which is the row "none".
    int expected = 0;
    for (const QString &t : texts)
        expected = std::max(expected, fm.boundingRect(t).width());
    QCOMPARE(ctl::widestTextWidth(fm, texts), expected);
}

// A box told the width of its widest item is sized exactly as the toolkit sizes a box measuring its items, and
// measures for itself again once its items or its font change.
void TestControls::comboSizedFromItsWidestItem_data()
{
    QTest::addColumn<bool>("editable");
    // 0 keeps the application's own font size.
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QStringList>("items");
    const QStringList states = {QStringLiteral("Alabama"), QStringLiteral("District of Columbia"),
                                QStringLiteral("Iowa"), QStringLiteral("Wyoming")};
    QTest::newRow("list") << false << 0 << false << states;
    QTest::newRow("list, large bold") << false << 16 << true << states;
    QTest::newRow("editable") << true << 0 << false << states;
    QTest::newRow("one short item") << false << 9 << false << QStringList{QStringLiteral("Ohio")};
}

void TestControls::comboSizedFromItsWidestItem()
{
    QFETCH(bool, editable);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFETCH(QStringList, items);
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);

    // Builds a fresh QComboBox for each call, so the reference never carries a size remembered
    // from earlier items or an earlier font.
    auto plainLike = [&](const QStringList &texts, const QFont &f) {
        auto *plain = new QComboBox;
        plain->setEditable(editable);
        plain->setFont(f);
        plain->addItems(texts);
        const QPair<QSize, QSize> hints{plain->sizeHint(), plain->minimumSizeHint()};
        delete plain;
        return hints;
    };
    // Measures each text in full here, so this test does not depend on ctl::widestTextWidth being
    // right.
    auto widest = [](const QStringList &texts, const QFont &f) {
        int w = 0;
        for (const QString &t : texts)
            w = std::max(w, QFontMetrics(f).boundingRect(t).width());
        return w;
    };

    ComboBox box(QStringLiteral("Combo1"), editable);
    // Font and items come before the width, because a later change to either one discards the
    // width given.
    box.setFont(font);
    box.addItems(items);
    box.setWidestItemWidth(widest(items, font));
    const auto expected = plainLike(items, font);
    QCOMPARE(box.sizeHint(), expected.first);
    QCOMPARE(box.minimumSizeHint(), expected.second);

    // The width given is the one used: a box told too little is narrower.
    box.setWidestItemWidth(0);
    QVERIFY(box.sizeHint().width() < expected.first.width());

    // A valid width is put back, so that only addItem can be what makes the box measure again. Had
    // the old width stayed in force, the box would be too narrow for the long name.
    box.setWidestItemWidth(widest(items, font));
    const QStringList longer = items + QStringList{QStringLiteral("A much longer name than any state has")};
    box.addItem(longer.last());
    QCOMPARE(box.sizeHint(), plainLike(longer, font).first);

    // Given once more, now for the longer list, so that the font change alone is tested next.
    box.setWidestItemWidth(widest(longer, font));
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 6);
    box.setFont(larger);
    QCOMPARE(box.sizeHint(), plainLike(longer, larger).first);
    QCOMPARE(box.minimumSizeHint(), plainLike(longer, larger).second);
}

void TestControls::maskedEdit()
{
    MaskedEdit zip(QStringLiteral("txtForZip"), QStringLiteral("#####-####"));
    // The text includes the mask's own dash, and reading it back gives the same form.
    zip.setText(QStringLiteral("12345-6789"));
    QCOMPARE(zip.text(), QStringLiteral("12345-6789"));
    zip.clear();
    QCOMPARE(zip.text(), QString()); // not the bare "-"
    MaskedEdit phone(QStringLiteral("MaskEdBox1"), QStringLiteral("###-###-####"));
    // A mask nobody has typed in also reads as empty, not as its separators.
    QCOMPARE(phone.text(), QString());
    // The letter is refused and takes up no place, so 9 and 8 end up side by side. Only the start
    // is compared, because the rest of the mask may follow.
    QTest::keyClicks(&zip, QStringLiteral("9a8"));
    QVERIFY(zip.text().startsWith(QStringLiteral("98")));
}

// Widgets and fonts need a QApplication, which this macro creates before the slots run.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
