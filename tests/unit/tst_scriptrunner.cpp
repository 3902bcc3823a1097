#include "core/designmodel.h"
#include "shell/app.h"
#include "shell/scriptrunner.h"
#include "db/datacontrol.h"
#include "util/controls.h"
#include "util/form.h"

#include <QTemporaryDir>
#include <limits>
#include <QTest>

namespace {
QStringList g_events;

// A small form whose handlers write down what ran, in order.
class FrmFixture : public Form
{
    Q_OBJECT
public:
    FrmFixture()
        : Form(QStringLiteral("frmFixture"), "FIXTURE", false)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{txtA, txtB, cboList, cboEdit, chkX, cmdGo, cmdOff, lblOut, datX})
            w->setParent(this);
        int y = 5;
        for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            w->setGeometry(5, y, 200, 24);
            y += 28;
        }
        resize(220, y + 5);
        cboList->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        cboEdit->addItems({QStringLiteral("Red"), QStringLiteral("Green")});
        cmdOff->setEnabled(false);
        datX->setDatabaseName(QStringLiteral("NO-SUCH-DATABASE.sqlite"));
        datX->setRecordSource(QStringLiteral("Weather Data"));
        connect(txtA, &TextBox::GotFocus, this, [] { g_events << QStringLiteral("txtA_GotFocus"); });
        connect(txtA, &TextBox::LostFocus, this, [] { g_events << QStringLiteral("txtA_LostFocus"); });
        connect(txtA, &TextBox::Change, this, [this] { g_events << QStringLiteral("txtA_Change ") + txtA->text(); });
        connect(txtB, &TextBox::GotFocus, this, [] { g_events << QStringLiteral("txtB_GotFocus"); });
        connect(cboList, &ComboBox::Click, this, [this] { g_events << QStringLiteral("cboList_Click ") + cboList->text(); });
        connect(cboEdit, &ComboBox::Change, this, [this] { g_events << QStringLiteral("cboEdit_Change ") + cboEdit->text(); });
        connect(chkX, &CheckBox::Click, this, [this] { g_events << QStringLiteral("chkX_Click %1").arg(chkX->value()); });
        connect(cmdGo, &CommandButton::Click, this, [this] {
            g_events << QStringLiteral("cmdGo_Click");
            lblOut->setText(QStringLiteral("went"));
        });
    }
    TextBox *txtA = new TextBox(QStringLiteral("txtA"));
    TextBox *txtB = new TextBox(QStringLiteral("txtB"));
    ComboBox *cboList = new ComboBox(QStringLiteral("cboList"), false);
    ComboBox *cboEdit = new ComboBox(QStringLiteral("cboEdit"), true);
    CheckBox *chkX = new CheckBox(QStringLiteral("chkX"), QStringLiteral("X"));
    CommandButton *cmdGo = new CommandButton(QStringLiteral("cmdGo"), QStringLiteral("&Go"));
    CommandButton *cmdOff = new CommandButton(QStringLiteral("cmdOff"), QStringLiteral("Off"));
    Label *lblOut = new Label(QStringLiteral("lblOut"));
    DataControl *datX = new DataControl(QStringLiteral("datX"));
};
} // namespace

CALORA_REGISTER_FORM("frmFixture", FrmFixture)

class TestScriptRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        App::instance().initialise(m_home.path(), true);
    }
    void init()
    {
        g_events.clear();
        if (Form *f = App::instance().existingForm(QStringLiteral("frmFixture")))
            delete f;
        App::instance().form(QStringLiteral("frmFixture"))->Show();
    }

    void tokenize_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "type  frm.txt 12" << QStringList{"type", "frm.txt", "12"} << true;
        QTest::newRow("quoted blanks") << "set x \"  Calora\"" << QStringList{"set", "x", "  Calora"} << true;
        QTest::newRow("empty text") << "type x \"\"" << QStringList{"type", "x", ""} << true;
        QTest::newRow("escapes") << "expect message \"a\\\"b\\\\c\\td\\ne\"" << QStringList{"expect", "message", "a\"b\\c\td\r\ne"} << true;
        QTest::newRow("backslash outside quotes stays") << "file C:\\x\\n" << QStringList{"file", "C:\\x\\n"} << true;
        QTest::newRow("unclosed") << "expect x text \"abc" << QStringList{"expect", "x", "text"} << false;
    }
    void tokenize()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, words);
        QFETCH(bool, ok);
        bool gotOk = true;
        const QStringList got = ScriptRunner::tokenize(line, &gotOk);
        QCOMPARE(gotOk, ok);
        if (ok)
            QCOMPARE(got, words);
    }

    // Typing runs the got-focus handler first, then one change per key; moving on runs the lost-focus handler.
    void typeAndFocusRunTheHandlersInOrder()
    {
        ScriptRunner first;
        QCOMPARE(first.runLines({"focus frmFixture.txtB"}), 0);
        g_events.clear();
        ScriptRunner r;
        QCOMPARE(r.runLines({"type frmFixture.txtA 42", "focus frmFixture.txtB", "expect frmFixture.txtA text 42",
                             "type frmFixture.txtA \"\""}),
                 0);
        QCOMPARE(g_events, (QStringList{"txtA_GotFocus", "txtA_Change 4", "txtA_Change 42", "txtA_LostFocus",
                                        "txtB_GotFocus", "txtA_GotFocus", "txtA_Change "}));
    }

    // Any text a person can type goes in key by key, one change per character: accented letters, the euro sign,
    // Greek, a character beyond the first 65536 (two UTF-16 units, one key).
    void typeAnyCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1") << QStringLiteral("Zoë Ångström");
        QTest::newRow("euro and Greek") << QStringLiteral("€5 Ω µ");
        QTest::newRow("beyond 16 bits") << QString::fromUtf8("x\xF0\x9D\x9B\x91y");
    }
    void typeAnyCharacter()
    {
        QFETCH(QString, text);
        ScriptRunner r;
        const QString quotedText = u'"' + text + u'"';
        QCOMPARE(r.runLines({"type frmFixture.txtA " + quotedText, "expect frmFixture.txtA text " + quotedText}), 0);
        QStringList changes;
        for (const QString &e : std::as_const(g_events))
            if (e.startsWith(QStringLiteral("txtA_Change ")))
                changes << e.mid(12);
        QCOMPARE(changes.size(), text.toUcs4().size());
        QCOMPARE(changes.last(), text);
    }

    // A click moves the focus as a person's does: the box left runs its lost-focus handler, the one clicked its
    // got-focus handler.
    void clickMovesTheFocus()
    {
        ScriptRunner first;
        QCOMPARE(first.runLines({"focus frmFixture.txtB"}), 0);
        g_events.clear();
        ScriptRunner r;
        QCOMPARE(r.runLines({"type frmFixture.txtA 7", "click frmFixture.txtB"}), 0);
        QCOMPARE(g_events, (QStringList{"txtA_GotFocus", "txtA_Change 7", "txtA_LostFocus", "txtB_GotFocus"}));
    }

    // An infinite field matches only its own infinity, not every number (nor a not-a-number).
    void fieldsCompareAsNumbers()
    {
        DesignModel &d = App::instance().design();
        const float kept = d.GainHtmWall;
        d.GainHtmWall = std::numeric_limits<float>::infinity();
        ScriptRunner r;
        const int rc = r.runLines({"expect field GainHtmWall inf", "expect field GainHtmWall 5",
                                   "expect field GainHtmWall -inf", "expect field GainHtmWall nan"});
        d.GainHtmWall = 0.9f;
        ScriptRunner near;
        const int nearRc = near.runLines({"expect field GainHtmWall 0.9", "expect field GainHtmWall 0.9000001",
                                          "expect field GainHtmWall 0.91", "expect field GainHtmWall inf"});
        d.GainHtmWall = kept;
        QCOMPARE(rc, 1);
        QCOMPARE(r.passed(), 1);
        QCOMPARE(nearRc, 1);
        QCOMPARE(near.passed(), 2);
    }

    void chooseClickAndSet()
    {
        ScriptRunner r;
        QCOMPARE(r.runLines({"choose frmFixture.cboList Two", "choose frmFixture.cboEdit Purple",
                             "click frmFixture.chkX", "click frmFixture.cmdGo", "expect frmFixture.lblOut caption went",
                             "expect frmFixture.chkX checked", "set frmFixture.lblOut \"by program\"",
                             "expect frmFixture.lblOut text \"by program\""}),
                 0);
        QVERIFY2(g_events.contains("cboList_Click Two"), qPrintable(g_events.join(u'|')));
        QVERIFY(g_events.contains("cboEdit_Change Purple"));
        QVERIFY(g_events.contains("chkX_Click 1"));
        QVERIFY(g_events.contains("cmdGo_Click"));
    }

    // Failures are counted and the run goes on; a failed run exits non-zero.
    void failuresAreCountedAndTheRunGoesOn()
    {
        ScriptRunner r;
        const int rc = r.runLines({"click frmFixture.cmdOff", "choose frmFixture.cboList Four", "type frmFixture.nope 1",
                                   "frobnicate", "expect frmFixture.txtA text \"not this\"", "# a comment", "",
                                   "click frmFixture.cmdGo", "expect frmFixture.cmdOff disabled"});
        QCOMPARE(rc, 1);
        QCOMPARE(r.failed(), 5);
        QCOMPARE(r.passed(), 2);
        QVERIFY(g_events.contains("cmdGo_Click"));
    }

    // A print queue the system doesn't have fails the line that names it; nothing waits for the printer dialog.
    void printerQueueMustExist()
    {
        ScriptRunner r;
        QCOMPARE(r.runLines({"printer-queue \"No Such Queue 4711\"", "printer-queue"}), 1);
        QCOMPARE(r.failed(), 2);
        QCOMPARE(App::instance().dialogs().pendingPrinters(), 0);
    }

    // navigate presses the arrow, so a move that fails reaches the error report as it would for a person.
    void navigatePressesTheArrows()
    {
        const qsizetype before = App::instance().dialogs().reports.size();
        ScriptRunner r;
        QCOMPARE(r.runLines({"navigate frmFixture.datX next", "expect error 3024", "navigate frmFixture.datX sideways",
                             "navigate frmFixture.txtA next"}),
                 1);
        QCOMPARE(r.failed(), 2);
        QCOMPARE(App::instance().dialogs().reports.size(), before + 1);
    }

    void messagesAreExpectedOldestFirst()
    {
        DialogService &d = App::instance().dialogs();
        ScriptRunner r;
        QCOMPARE(r.runLines({"answer No"}), 0);
        QCOMPARE(d.message("First?", DialogService::Buttons::YesNo, DialogService::Icon::Question, "Q"),
                 DialogService::Answer::No);
        d.message("Second\r\nline");
        ScriptRunner r2;
        QCOMPARE(r2.runLines({"expect message First? icon question title Q", "expect message \"Second\\nline\" title Calora",
                              "expect no-message"}),
                 0);
        d.message("Third");
        ScriptRunner r3;
        QCOMPARE(r3.runLines({"expect message First?", "expect message \"Second\\nline\"", "expect no-message"}), 1);
        QCOMPARE(r3.failed(), 1);
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
