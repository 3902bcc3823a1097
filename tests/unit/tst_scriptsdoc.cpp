// docs/scripts.md lists every form's controls for the designers who script a house. This keeps the list honest:
// every control it names is a control of that form, by the name a script uses. Run with CALORA_LIST_CONTROLS=FILE
// it also writes the controls the forms have now, as a table to start the page's list from.
#include "core/entries.h"
#include "core/trace.h"
#include "shell/app.h"
#include "summary/summary.h"
#include "util/errorreport.h"
#include "util/form.h"
#include "closeforms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QStringList Forms = {QStringLiteral("CALORA"),   QStringLiteral("frmTitle"),   QStringLiteral("frmSiteInfo"),
                           QStringLiteral("SS_Case"),  QStringLiteral("frmACH"),     QStringLiteral("frmRoom"),
                           QStringLiteral("CeilFloor"), QStringLiteral("frmAddWall"), QStringLiteral("frmCFM"),
                           QStringLiteral("Calculator"), QStringLiteral("frmAbout"), QStringLiteral("Spread"),
                           QStringLiteral("frmToolTip"), QStringLiteral("frmErrorReport"), QStringLiteral("frmEquip"),
                           QStringLiteral("frmDuct"), QStringLiteral("frmChart")};

// The page's control lists: "### FORM" headings, then rows "| `control` | ...".
QMap<QString, QStringList> documented(QString *error)
{
    QFile f(QStringLiteral(CALORA_SOURCE_DIR "/docs/scripts.md"));
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString();
        return {};
    }
    QMap<QString, QStringList> out;
    QString form;
    bool inList = false;
    const QRegularExpression heading(QStringLiteral("^### `?([A-Za-z_]+)`?"));
    const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"));
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("## ")))
            inList = line.startsWith(QLatin1String("## Controls of every form"));
        if (!inList)
            continue;
        if (const auto m = heading.match(line); m.hasMatch())
            form = m.captured(1);
        else if (const auto m = row.match(line); m.hasMatch() && !form.isEmpty())
            out[form] << m.captured(1);
    }
    return out;
}

QWidget *window(const QString &name)
{
    App &app = App::instance();
    if (name == QLatin1String("CALORA"))
        return app.mainWindow();
    if (name == QLatin1String("frmErrorReport")) {
        static frmErrorReport *report = [] {
            ErrorReport r;
            r.number = 5;
            r.description = QStringLiteral("Illegal function call");
            return new frmErrorReport(r);
        }();
        return report;
    }
    return app.form(name);
}

QObject *control(QWidget *w, const QString &name)
{
    if (QWidget *c = w->findChild<QWidget *>(name))
        return c;
    if (QAction *a = w->findChild<QAction *>(name))
        return a;
    return w->findChild<QTimer *>(name);
}

QString kind(const QObject *o)
{
    const QString cls = QString::fromLatin1(o->metaObject()->className());
    static const QMap<QString, QString> kinds = {
        {QStringLiteral("TextBox"), QStringLiteral("text box")},
        {QStringLiteral("MaskedEdit"), QStringLiteral("masked box")},
        {QStringLiteral("Label"), QStringLiteral("label")},
        {QStringLiteral("ComboBox"), QStringLiteral("combo box")},
        {QStringLiteral("CommandButton"), QStringLiteral("button")},
        {QStringLiteral("RibbonButton"), QStringLiteral("toolbar button")},
        {QStringLiteral("OptionButton"), QStringLiteral("option button")},
        {QStringLiteral("CheckBox"), QStringLiteral("check box")},
        {QStringLiteral("Frame"), QStringLiteral("frame")},
        {QStringLiteral("Panel"), QStringLiteral("panel")},
        {QStringLiteral("GridWidget"), QStringLiteral("grid")},
        {QStringLiteral("DataControl"), QStringLiteral("data control")},
        {QStringLiteral("QListWidget"), QStringLiteral("list")},
        {QStringLiteral("QAction"), QStringLiteral("menu item")},
        {QStringLiteral("QTimer"), QStringLiteral("timer")},
        {QStringLiteral("QLabel"), QStringLiteral("label")},
        {QStringLiteral("QPushButton"), QStringLiteral("button")},
        {QStringLiteral("QPlainTextEdit"), QStringLiteral("text")},
        {QStringLiteral("QTextEdit"), QStringLiteral("text")},
    };
    return kinds.value(cls, cls);
}

QString what(const QString &form, const QObject *o)
{
    if (const entries::Rule *r = entries::find(form, o->objectName()))
        return r->field + QStringLiteral(" (") + (r->unit.isEmpty() ? QStringLiteral("count") : r->unit) + u')';
    QString caption;
    if (auto *a = qobject_cast<const QAction *>(o))
        caption = a->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(o))
        caption = b->text();
    else if (auto *l = qobject_cast<const QLabel *>(o))
        caption = l->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(o))
        caption = g->title();
    caption = caption.simplified().remove(u'&');
    const QString tag = o->property("tag").toString();
    const auto tip = QRegularExpression(QStringLiteral("TT:\\[([^\\]]*)\\]")).match(tag);
    QStringList parts;
    if (!caption.isEmpty())
        parts << QStringLiteral("\"%1\"").arg(caption);
    if (tip.hasMatch())
        parts << tip.captured(1).trimmed();
    return parts.join(QStringLiteral(": "));
}

} // namespace

class TestScriptsDoc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { closeDesignWindows(); }
    void documentedControlsExist_data();
    void documentedControlsExist();
    void everyFormIsListed();

private:
    QTemporaryDir m_home;
};

void TestScriptsDoc::initTestCase()
{
    QVERIFY(m_home.isValid());
    App::instance().initialise(m_home.path(), true);
    LoadSummaryFile(App::instance().dataFile(QStringLiteral("CALORA.SS")));
    const QString listing = qEnvironmentVariable("CALORA_LIST_CONTROLS");
    if (listing.isEmpty())
        return;
    QString out;
    for (const QString &form : Forms) {
        QWidget *w = window(form);
        if (!w)
            continue;
        out += QStringLiteral("\n### %1\n\n| control | kind | what it is |\n| --- | --- | --- |\n").arg(form);
        QList<QObject *> all;
        for (QObject *o : w->findChildren<QObject *>())
            if ((o->isWidgetType() || qobject_cast<QAction *>(o) || qobject_cast<QTimer *>(o))
                && !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
                all << o;
        for (QObject *o : all)
            // The toolkit's own parts (menu bars, layouts' helpers) are no controls of the form.
            if (kind(o) != QLatin1String(o->metaObject()->className()))
                out += QStringLiteral("| `%1` | %2 | %3 |\n").arg(o->objectName(), kind(o), what(form, o));
    }
    QFile f(listing);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(out.toUtf8());
}

void TestScriptsDoc::documentedControlsExist_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("controls");
    QString error;
    const QMap<QString, QStringList> doc = documented(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (auto it = doc.cbegin(); it != doc.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void TestScriptsDoc::documentedControlsExist()
{
    QFETCH(QString, form);
    QFETCH(QStringList, controls);
    QWidget *w = window(form);
    QVERIFY2(w, qPrintable(form + QStringLiteral(" is no form")));
    QStringList missing;
    for (const QString &c : controls)
        if (!control(w, c))
            missing << c;
    QVERIFY2(missing.isEmpty(), qPrintable(form + QStringLiteral(" has no ") + missing.join(QStringLiteral(", "))));
}

// A form a script can drive has its list on the page.
void TestScriptsDoc::everyFormIsListed()
{
    QString error;
    const QMap<QString, QStringList> doc = documented(&error);
    for (const QString &form : Forms)
        QVERIFY2(doc.value(form).size() > 0, qPrintable(form + QStringLiteral(" has no list of controls")));
}

QTEST_MAIN(TestScriptsDoc)
#include "tst_scriptsdoc.moc"
