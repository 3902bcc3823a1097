#include "helpwindow.h"

#include "app.h"
#include "util/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow()
    : txtTopic(new QTextBrowser)
    , cmdContents(new QPushButton(QStringLiteral("&Contents")))
    , cmdBack(new QPushButton(QStringLiteral("&Back")))
    , cmdClose(new QPushButton(QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Calora Help"));
    txtTopic->setObjectName(QStringLiteral("txtTopic"));
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtTopic->setOpenLinks(true);
    txtTopic->setOpenExternalLinks(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addWidget(cmdBack);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(txtTopic);
    resize(560, 520);

    cmdBack->setEnabled(false);
    connect(txtTopic, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(cmdBack, &QPushButton::clicked, txtTopic, &QTextBrowser::backward);
    connect(cmdContents, &QPushButton::clicked, this,
            [this] { showHelp(QStringLiteral("CALORA.HLP"), DialogService::HelpContents, 0); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the help as its Close button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(txtTopic, &QTextBrowser::sourceChanged, this, [this] { updateCaption(); });
}

QString HelpWindow::helpFolder()
{
    const QString dir = App::instance().dataFile(QStringLiteral("help"));
    if (QFileInfo::exists(QDir(dir).filePath(QStringLiteral("contents.html"))))
        return QFileInfo(dir).absoluteFilePath();
    return QString();
}

namespace {
// Every window's help topic and the page that holds it. The envelope, quick start and support topics are the ones
// the program has always called by number; the others are named for what they explain.
struct Topic
{
    int context;
    const char *page;
    const char *forms[2];
};
const Topic Topics[] = {
    {1001, "context1001.html", {"SS_Case", nullptr}},
    {1002, "site.html", {"frmSiteInfo", nullptr}},
    {1003, "other.html", {"frmACH", nullptr}},
    {1004, "rooms.html", {"frmRoom", nullptr}},
    {1005, "ceilfloor.html", {"CeilFloor", nullptr}},
    {1006, "addwall.html", {"frmAddWall", nullptr}},
    {1007, "summary.html", {"Spread", nullptr}},
    {1008, "context1008.html", {nullptr, nullptr}},
    {1009, "cfm.html", {"frmCFM", nullptr}},
    {1010, "calculator.html", {"Calculator", nullptr}},
    {1011, "chart.html", {"frmChart", nullptr}},
    {1012, "permit.html", {"frmEquip", "frmDuct"}},
    {1015, "context1015.html", {"frmErrorReport", "frmAbout"}},
};
} // namespace

int HelpWindow::formTopic(const QString &formName)
{
    for (const Topic &t : Topics)
        for (const char *form : t.forms)
            if (form && formName == QLatin1String(form))
                return t.context;
    return 0;
}

QString HelpWindow::pageFor(int command, int context)
{
    switch (command) {
    case DialogService::HelpContext:
        for (const Topic &t : Topics)
            if (t.context == context)
                return QString::fromLatin1(t.page);
        return QStringLiteral("context%1.html").arg(context);
    case DialogService::HelpOnHelp:
        return QStringLiteral("usinghelp.html");
    default:
        return QStringLiteral("contents.html");
    }
}

bool HelpWindow::showHelp(const QString &, int command, int context)
{
    const QString folder = helpFolder();
    if (folder.isEmpty())
        return false;
    QString page = QDir(folder).filePath(pageFor(command, context));
    // A topic the pages do not have opens the contents, as the old help engine did for unknown contexts.
    if (!QFileInfo::exists(page))
        page = QDir(folder).filePath(QStringLiteral("contents.html"));
    txtTopic->setSearchPaths({folder});
    txtTopic->setSource(QUrl::fromLocalFile(page));
    updateCaption();
    show();
    raise();
    activateWindow();
    return true;
}

void HelpWindow::updateCaption()
{
    const QString topic = txtTopic->documentTitle();
    setWindowTitle(topic.isEmpty() ? QStringLiteral("Calora Help") : QStringLiteral("Calora Help: ") + topic);
}

HelpWindow *helpWindow()
{
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    return window;
}
