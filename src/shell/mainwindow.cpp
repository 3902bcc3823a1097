#include "mainwindow.h"

#include "app.h"
#include "core/numbers.h"
#include "core/recentfiles.h"
#include "core/trace.h"
#include "helpwindow.h"
#include "toolbaricons.h"
#include "util/controls.h"
#include "util/dialogs.h"
#include "util/form.h"
#include "util/openingsnotice.h"
#include "util/position.h"

#include "designfiles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char *const MODULE = "MDIFORM1";
const QString HelpFile = QStringLiteral("CALORA.HLP");
const QString DesignFilter = QStringLiteral("SS Files  (*.ss)|*.ss");
constexpr int DesignFilterIndex = 2;

// Toolbar buttons, left to right: index and x position in twips.
constexpr int RibbonX[8] = {120, 540, 960, 1560, 1980, 2580, 3420, 3000};
constexpr int RibbonSizeTwips = 420;

App &app() { return App::instance(); }

const QString CloseSaveTitle = QStringLiteral("Select a project  name to save as.");
const QString CloseSaveFilter = QStringLiteral("Spreadsheet files (*.SS)|*.ss");

Form *formIfRegistered(const QString &name)
{
    return App::isRegistered(name) ? app().form(name) : nullptr;
}

void unloadAll(const QString &name)
{
    for (Form *f : app().loadedForms())
        if (f->formName() == name)
            f->Unload();
}

QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
} // namespace

MainWindow::MainWindow()
    : m_mdi(new QMdiArea)
{
    setObjectName(QStringLiteral("CALORA"));
    setWindowTitle(QStringLiteral("  Calora"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(QColor(128, 128, 128));

    buildMenus();
    buildToolbar();

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Picture1);
    layout->addWidget(Picture2);
    layout->addWidget(Picture3);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);

    // Main window creation: normal state at the top left, with the program's help file; the template and the
    // centring follow in MDIForm_Load once the frame is known to the application.
    // The frame was drawn for a small screen; on a larger one it takes most of the screen so that the maximised
    // forms have their room, and never less than its drawn size.
    QSize size(twips(9480), twips(6510));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        size = size.expandedTo(QSize(avail.width() * 9 / 10, avail.height() * 9 / 10)).boundedTo(avail.size());
    }
    resize(size);
    qApp->setWindowIcon(toolbarIcon(3));
    setWindowState(Qt::WindowNoState);
    move(0, 0);

    app().dialogs().helpViewer = [](const QString &file, int command, int context) {
        if (!helpWindow()->showHelp(file, command, context))
            App::instance().dialogs().message(
                QStringLiteral("The help pages of %1 cannot be found beside the program.").arg(file),
                DialogService::Buttons::OK, DialogService::Icon::Exclamation, QStringLiteral("Help"));
    };
    qApp->installEventFilter(this);

    showRecentFiles();
    connect(&app().document(), &Design::modifiedChanged, this, [this] { updateCaption(); });

    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) { subWindowActivated(active); });
}

void MainWindow::MDIForm_Load()
{
    handler(MODULE, "+MDIForm_Load", [&] {
        if (App::isRegistered(QStringLiteral("Spread")))
            app().run(QStringLiteral("LoadSummaryTemplate"));
        app().document().setModified(false);
    });
    // Centred on the screen, as CenterForm places forms.
    move(twips((screenWidthTwips() - toTwips(frameGeometry().width())) / 2),
         twips((screenHeightTwips() - toTwips(frameGeometry().height())) / 2));
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile_item"));
    filenew = item(mnuFile, "filenew", QStringLiteral("&New Design"), QKeySequence(Qt::CTRL | Qt::Key_N));
    smnuExist = item(mnuFile, "smnuExist", QStringLiteral("&Open Design Summary"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave = item(mnuFile, "mnuFileSave", QStringLiteral("&Save Design Summary"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", QStringLiteral("Save Design Summary &As..."),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    mnuBar = separator(mnuFile, "mnuBar");
    mnuFilePrint = item(mnuFile, "mnuFilePrint", QStringLiteral("&Print Summary"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFilePrintPacket = item(mnuFile, "mnuFilePrintPacket", QStringLiteral("Print Permit Pac&ket"));
    connect(mnuFilePrintPacket, &QAction::triggered, this, &MainWindow::mnuFilePrintPacket_Click);
    mnuBar1 = separator(mnuFile, "mnuBar1");
    mnuFexit = item(mnuFile, "mnuFexit", QStringLiteral("E&xit"));
    mnuFileList = separator(mnuFile, "mnuFileList");
    for (int i = 0; i < recentfiles::MaxFiles; ++i) {
        mnuFileRecent[i] = mnuFile->addAction(QString());
        mnuFileRecent[i]->setObjectName(QStringLiteral("mnuFileRecent(%1)").arg(i + 1));
        mnuFileRecent[i]->setVisible(false);
        connect(mnuFileRecent[i], &QAction::triggered, this, [this, i] { mnuFileRecent_Click(i + 1); });
    }
    // The separator marks where the list begins: alone at the foot of the menu it would stand for nothing.
    mnuFileList->setVisible(false);

    // The design's first steps, to correct them once the rooms are under way.
    mnuDesign = bar->addMenu(QStringLiteral("&Design"));
    mnuDesign->setObjectName(QStringLiteral("mnuDesign"));
    mnuDesign->menuAction()->setObjectName(QStringLiteral("mnuDesign_item"));
    mnuDesignSite = item(mnuDesign, "mnuDesignSite", QStringLiteral("&Site Information"));
    mnuDesignEnvelope = item(mnuDesign, "mnuDesignEnvelope", QStringLiteral("&Envelope Components"));
    mnuDesignOther = item(mnuDesign, "mnuDesignOther", QStringLiteral("&Other Considerations"));
    connect(mnuDesignSite, &QAction::triggered, this, &MainWindow::mnuDesignSite_Click);
    connect(mnuDesignEnvelope, &QAction::triggered, this, &MainWindow::mnuDesignEnvelope_Click);
    connect(mnuDesignOther, &QAction::triggered, this, &MainWindow::mnuDesignOther_Click);
    mnuDesignEquipment = item(mnuDesign, "mnuDesignEquipment", QStringLiteral("E&quipment"));
    connect(mnuDesignEquipment, &QAction::triggered, this, &MainWindow::mnuDesignEquipment_Click);
    mnuDesignOpenings = item(mnuDesign, "mnuDesignOpenings", QStringLiteral("Openings From &Rooms"));
    mnuDesignOpenings->setToolTip(QStringLiteral("Take the rooms' windows and doors as the envelope's total opening "
                                                 "and recalculate"));
    connect(mnuDesignOpenings, &QAction::triggered, this, &MainWindow::mnuDesignOpenings_Click);

    mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    mnuWList = item(mnuWindow, "mnuWList", QStringLiteral("&List"));
    // The toolbar's summary sheet and latest room, for the keyboard: the toolbar takes no focus.
    mnuWSummary = item(mnuWindow, "mnuWSummary", QStringLiteral("Summary &Sheet"), QKeySequence(Qt::Key_F11));
    mnuWLatestRoom = item(mnuWindow, "mnuWLatestRoom", QStringLiteral("Latest &Room"), QKeySequence(Qt::Key_F12));
    for (QAction *a : {mnuWSummary, mnuWLatestRoom})
        a->setShortcutContext(Qt::ApplicationShortcut);
    connect(mnuWSummary, &QAction::triggered, this, [this] { windowButton_Click(4); });
    connect(mnuWLatestRoom, &QAction::triggered, this, [this] { windowButton_Click(3); });
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
        mnuWSummary->setEnabled(SSRibbon1[4]->isEnabled());
        mnuWLatestRoom->setEnabled(SSRibbon1[3]->isEnabled());
        rebuildWindowList();
    });

    mnuTools = bar->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    smnuCalc = item(mnuTools, "smnuCalc", QStringLiteral("Ca&lculator"), QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuCFM = item(mnuTools, "mnuCFM", QStringLiteral("C&FM"), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuDuct = item(mnuTools, "mnuDuct", QStringLiteral("&Duct Sizing"));
    connect(mnuDuct, &QAction::triggered, this, &MainWindow::mnuDuct_Click);
    mnuLoadChart = item(mnuTools, "mnuLoadChart", QStringLiteral("Load &Chart"));
    mnuTooltips = item(mnuTools, "mnuTooltips", QStringLiteral("&Tooltips"));
    mnuTooltips->setCheckable(true);
    mnuTooltips->setChecked(true);

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHContents = item(mnuHelp, "mnuHContents", QStringLiteral("&Contents"));
    mnuHQuickStart = item(mnuHelp, "mnuHQuickStart", QStringLiteral("&Quick Start"));
    mnuHelpUsingHelp = item(mnuHelp, "mnuHelpUsingHelp", QStringLiteral("&Using Help"));
    mnuHTech = item(mnuHelp, "mnuHTech", QStringLiteral("&Obtaining Technical Support"));
    mnuBar2 = separator(mnuHelp, "mnuBar2");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("&About Calora..."));

    connect(filenew, &QAction::triggered, this, &MainWindow::filenew_Click);
    connect(smnuExist, &QAction::triggered, this, &MainWindow::smnuExist_Click);
    connect(mnuFileSave, &QAction::triggered, this, &MainWindow::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &MainWindow::mnuFileSaveAs_Click);
    connect(mnuFilePrint, &QAction::triggered, this, &MainWindow::mnuFilePrint_Click);
    connect(mnuFexit, &QAction::triggered, this, &MainWindow::mnuFexit_Click);
    connect(smnuCalc, &QAction::triggered, this, &MainWindow::smnuCalc_Click);
    connect(mnuCFM, &QAction::triggered, this, &MainWindow::mnuCFM_Click);
    connect(mnuLoadChart, &QAction::triggered, this, &MainWindow::mnuLoadChart_Click);
    connect(mnuTooltips, &QAction::triggered, this, &MainWindow::mnuTooltips_Click);
    connect(mnuHContents, &QAction::triggered, this, &MainWindow::mnuHContents_Click);
    connect(mnuHQuickStart, &QAction::triggered, this, &MainWindow::mnuHQuickStart_Click);
    connect(mnuHelpUsingHelp, &QAction::triggered, this, &MainWindow::mnuHelpUsingHelp_Click);
    connect(mnuHTech, &QAction::triggered, this, &MainWindow::mnuHTech_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &MainWindow::mnuHelpAbout_Click);
}

void MainWindow::buildToolbar()
{
    Picture1 = new Panel(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(twips(470) + 2);
    Picture2 = new Panel(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(std::max(2, twips(45)));
    Picture2->setFrameShape(QFrame::NoFrame);
    ctl::setBackColor(Picture2, QColor(128, 128, 128));
    Picture3 = new Panel(QStringLiteral("Picture3"));
    Picture3->setFixedHeight(std::max(1, twips(15)));
    Picture3->setFrameShape(QFrame::NoFrame);
    ctl::setBackColor(Picture3, QColor(0, 0, 0));

    static const char *const names[8] = {"Open a design summary",  "Save the design summary", "Print the summaries",
                                         "Latest room",            "Summary sheet",           "Calculator",
                                         "Help contents",          "CFM calculator"};
    const int size = twips(RibbonSizeTwips);
    for (int i = 0; i < 8; ++i) {
        auto *b = new RibbonButton(QStringLiteral("SSRibbon1(%1)").arg(i), Picture1);
        b->setIcon(toolbarIcon(i));
        b->setIconSize(QSize(20, 20));
        b->setGeometry(twips(RibbonX[i]), (Picture1->height() - size) / 2, size, size);
        b->setAccessibleName(QString::fromLatin1(names[i]));
        // The pictures say little on their own: the program's tooltips name each button.
        b->setTag(QStringLiteral("TT:[%1]").arg(QString::fromLatin1(names[i])));
        b->setFocusPolicy(Qt::NoFocus);
        SSRibbon1[i] = b;
        connect(b, &RibbonButton::Click, this, [this, i](bool value) { SSRibbon1_Click(i, value); });
    }
    Picture1->setMinimumWidth(twips(RibbonX[6] + RibbonSizeTwips + 120));
    // The latest room, the summary sheet and the CFM calculator wait for the first room.
    SSRibbon1[3]->setEnabled(false);
    SSRibbon1[4]->setEnabled(false);
    SSRibbon1[7]->setEnabled(false);
}

// ------------------------------------------------------------------------------------------------- toolbar

void MainWindow::SSRibbon1_Click(int index, bool value)
{
    handler(MODULE, "+SSRibbon1_Click", [&] {
        if (!value)
            return; // a button going up does nothing
        {
            // The button comes up again even when its command fails.
            struct Raise
            {
                RibbonButton *button;
                ~Raise() { button->setValue(false); }
            } raise{SSRibbon1[index]};
            ButtconPushed(index);
        }
        if (index == 4)
            SSRibbon1[3]->setEnabled(true);
        if (index == 3)
            SSRibbon1[4]->setEnabled(true);
    });
}

void MainWindow::windowButton_Click(int index)
{
    // As a press of the toolbar button, which waits, disabled, until there is something to show.
    if (SSRibbon1[index] && SSRibbon1[index]->isEnabled())
        SSRibbon1_Click(index, true);
}

void MainWindow::ButtconPushed(int buttonNumber)
{
    TRACE_PROC(MODULE, "-ButtconPushed");
    DialogService &dialogs = app().dialogs();
    switch (buttonNumber) {
    case 0:
        openDesign();
        break;
    case 1: {
        // As any editor's Save: a design with a file goes back to it; only a new one asks where.
        const QString name = app().document().fileName();
        SaveFile(name.isEmpty() ? dialogs.saveFile(QString(), DesignFilter, DesignFilterIndex) : name);
        break;
    }
    case 2:
        printSummaries();
        break;
    case 3: {
        const QString tag = num::signedText(double(app().design().LastRoomTag));
        for (Form *f : app().loadedForms()) {
            if (f->tagText() == tag) {
                f->Show();
                f->setWindowStateTo(Form::WindowState::Maximized);
            }
        }
        break;
    }
    case 4:
        if (Form *f = formIfRegistered(QStringLiteral("Spread"))) {
            f->Show();
            f->setWindowStateTo(Form::WindowState::Maximized);
        }
        break;
    case 5:
        showCalculator();
        break;
    case 6:
        dialogs.help(HelpFile, DialogService::HelpContents);
        break;
    case 7:
        showCfm();
        break;
    default:
        break;
    }
}

void MainWindow::showCalculator()
{
    TRACE_PROC(MODULE, "-showCalculator");
    Form *f = formIfRegistered(QStringLiteral("Calculator"));
    if (!f)
        return;
    f->Show();
    f->setWindowStateTo(Form::WindowState::Normal);
    f->moveTwips((screenWidthTwips() - f->widthTwips()) / 2, (screenHeightTwips() - f->heightTwips()) / 2);
}

void MainWindow::showCfm()
{
    TRACE_PROC(MODULE, "-showCfm");
    if (Form *f = formIfRegistered(QStringLiteral("frmCFM")))
        f->Show();
}

void MainWindow::printSummaries()
{
    TRACE_PROC(MODULE, "-printSummaries");
    app().run(QStringLiteral("PrintSummaries"));
}

// ---------------------------------------------------------------------------------------------- design files

// The main window's public operations are the design files' own procedures, which report to the trace
// themselves: a second entry here would show each of them twice on the stack.
void MainWindow::OpenFile(const QString &fileName)
{
    ::OpenFile(fileName);
    rememberFile(fileName);
    updateCaption();
}

QString MainWindow::SaveFile(const QString &fileName)
{
    // A house whose rooms' openings are not the envelope's says so before it is written, so that the file keeps
    // that it was said.
    if (!fileName.isEmpty())
        SayOpeningsDiffer();
    const QString saved = ::SaveFile(fileName);
    if (!saved.isEmpty())
        rememberFile(saved);
    updateCaption();
    return saved;
}

void MainWindow::rememberFile(const QString &path)
{
    Settings &s = app().settings();
    recentfiles::save(s, recentfiles::withFile(recentfiles::load(s), path));
    showRecentFiles();
}

void MainWindow::showRecentFiles()
{
    const QStringList files = recentfiles::load(app().settings());
    for (int i = 0; i < recentfiles::MaxFiles; ++i) {
        QAction *a = mnuFileRecent[i];
        const bool listed = i < files.size();
        a->setVisible(listed);
        a->setText(listed ? recentfiles::caption(i + 1, files.at(i)) : QString());
        a->setData(listed ? files.at(i) : QString());
        a->setStatusTip(listed ? files.at(i) : QString());
    }
    mnuFileList->setVisible(!files.isEmpty());
}

void MainWindow::updateCaption()
{
    const Design &doc = app().document();
    QString caption = QStringLiteral("  Calora");
    if (!doc.fileName().isEmpty())
        caption += QStringLiteral(" - ") + QFileInfo(doc.fileName()).fileName();
    if (doc.isModified())
        caption += QStringLiteral(" *");
    if (caption == m_caption)
        return;
    m_caption = caption;
    // A maximised child window adds its own title to the frame's ("  Calora - [Site Information]"): it takes the
    // new caption up from here as the frame's own.
    setWindowTitle(caption);
}

// ---------------------------------------------------------------------------------------------------- menus

void MainWindow::smnuExist_Click()
{
    handler(MODULE, "+smnuExist_Click", [&] {
        if (openDesign())
            QCoreApplication::processEvents();
    });
}

bool MainWindow::openDesign()
{
    TRACE_PROC(MODULE, "-openDesign");
    // Unsaved work is settled before the file dialog shows; a cancelled dialog opens nothing and keeps the sheet.
    if (!settleUnsavedWork(QStringLiteral("Save Summary before opening another design?"), QString(), QString(),
                           DesignFilter, DesignFilterIndex))
        return false;
    const QString name = app().dialogs().openFile(QString(), DesignFilter, DesignFilterIndex);
    if (name.isEmpty())
        return false;
    OpenFile(name);
    // The opened summary can be shown again once it is hidden.
    SSRibbon1[4]->setEnabled(true);
    return true;
}

bool MainWindow::openDesignFile(const QString &fileName)
{
    TRACE_PROC(MODULE, "-openDesignFile");
    if (!settleUnsavedWork(QStringLiteral("Save Summary before opening another design?"), QString(), QString(),
                           DesignFilter, DesignFilterIndex))
        return false;
    OpenFile(fileName);
    SSRibbon1[4]->setEnabled(true);
    return true;
}

bool MainWindow::settleUnsavedWork(const QString &question, const QString &title, const QString &dialogTitle,
                                   const QString &filter, int filterIndex)
{
    TRACE_PROC(MODULE, "-settleUnsavedWork");
    Design &doc = app().document();
    if (!doc.isModified())
        return true;
    DialogService &dialogs = app().dialogs();
    const auto answer =
        dialogs.message(question, DialogService::Buttons::YesNoCancel, DialogService::Icon::Question, title);
    if (answer == DialogService::Answer::Cancel)
        return false;
    if (answer == DialogService::Answer::No)
        return true;
    // A design saved before goes back to its file; a new one asks where. A cancelled dialog keeps everything, and
    // a failed save throws, which stops the command with the design as it was.
    QString name = doc.fileName();
    if (name.isEmpty())
        name = dialogs.saveFile(dialogTitle, filter, filterIndex);
    if (name.isEmpty())
        return false;
    return !SaveFile(name).isEmpty();
}

void MainWindow::mnuFileSave_Click()
{
    handler(MODULE, "+mnuFileSave_Click", [&] { ButtconPushed(1); });
}

void MainWindow::mnuFileSaveAs_Click()
{
    handler(MODULE, "+mnuFileSaveAs_Click",
            [&] { SaveFile(app().dialogs().saveFile(QString(), DesignFilter, DesignFilterIndex)); });
}

void MainWindow::mnuFileRecent_Click(int index)
{
    handler(MODULE, "+mnuFileRecent_Click", [&] {
        const QString path = mnuFileRecent[index - 1]->data().toString();
        if (path.isEmpty())
            return;
        if (!QFileInfo::exists(path)) {
            Settings &s = app().settings();
            recentfiles::save(s, recentfiles::withoutFile(recentfiles::load(s), path));
            showRecentFiles();
            app().dialogs().message(
                QStringLiteral("The design %1 can't be found: it may have been moved, renamed or deleted. It is taken "
                               "off the list of recent designs.")
                    .arg(QDir::toNativeSeparators(path)),
                DialogService::Buttons::OK, DialogService::Icon::Exclamation);
            return;
        }
        if (openDesignFile(path))
            QCoreApplication::processEvents();
    });
}

void MainWindow::mnuFilePrint_Click()
{
    handler(MODULE, "+mnuFilePrint_Click", [&] { ButtconPushed(2); });
}

void MainWindow::smnuCalc_Click()
{
    handler(MODULE, "+smnuCalc_Click", [&] { ButtconPushed(5); });
}

void MainWindow::mnuCFM_Click()
{
    handler(MODULE, "+mnuCFM_Click", [&] { ButtconPushed(7); });
}

void MainWindow::mnuLoadChart_Click()
{
    handler(MODULE, "+mnuLoadChart_Click", [&] {
        if (Form *f = formIfRegistered(QStringLiteral("frmChart"))) {
            f->Show();
            f->raise();
        }
    });
}

void MainWindow::mnuHContents_Click()
{
    handler(MODULE, "+mnuHContents_Click", [&] { ButtconPushed(6); });
}

void MainWindow::mnuHQuickStart_Click()
{
    handler(MODULE, "+mnuHQuickStart_Click",
            [&] { app().dialogs().help(HelpFile, DialogService::HelpContext, 1008); });
}

void MainWindow::mnuHelpUsingHelp_Click()
{
    handler(MODULE, "+mnuHelpUsingHelp_Click", [&] { app().dialogs().help(HelpFile, DialogService::HelpOnHelp); });
}

void MainWindow::mnuHTech_Click()
{
    handler(MODULE, "+mnuHTech_Click", [&] { app().dialogs().help(HelpFile, DialogService::HelpContext, 1015); });
}

void MainWindow::mnuHelpAbout_Click()
{
    handler(MODULE, "+mnuHelpAbout_Click", [&] {
        if (Form *f = formIfRegistered(QStringLiteral("frmAbout")))
            f->Show();
    });
}

void MainWindow::mnuTooltips_Click()
{
    handler(MODULE, "+mnuTooltips_Click", [&] {
        // The item has already changed its check mark: unchecked now means it was on.
        if (!mnuTooltips->isChecked()) {
            unloadAll(QStringLiteral("frmToolTip"));
        } else {
            formIfRegistered(QStringLiteral("frmToolTip"));
        }
    });
}

void MainWindow::ShowDesignWindows()
{
    TRACE_PROC(MODULE, "-ShowDesignWindows");
    // The summary window is created with the design and shown on request (toolbar button 4, Window list).
    formIfRegistered(QStringLiteral("Spread"));
    // Tooltips turned off in the Tools menu stay off through New Design: the check mark and the window agree.
    if (mnuTooltips->isChecked())
        formIfRegistered(QStringLiteral("frmToolTip"));
    if (Form *site = formIfRegistered(QStringLiteral("frmSiteInfo"))) {
        site->Show();
        site->setWindowStateTo(Form::WindowState::Maximized);
    }
}

void MainWindow::filenew_Click()
{
    handler(MODULE, "+filenew_Click", [&] {
        if (!settleUnsavedWork(QStringLiteral("Save Summary before starting a new design?"), QString(), QString(),
                               DesignFilter, DesignFilterIndex))
            return;
        // Every design window goes, the dialogs that belong to the rooms and the envelope with them.
        CloseDesignWindows(true);
        app().document().startNew();
        if (App::isRegistered(QStringLiteral("Spread")))
            app().run(QStringLiteral("LoadSummaryTemplate"));
        ShowDesignWindows();
        app().document().setModified(false);
        updateCaption();
    });
}

// ---------------------------------------------------------------------------------------------- Design menu

void MainWindow::revisit(const QString &form, bool reached, const QString &notYet)
{
    TRACE_PROC(MODULE, "-revisit");
    Design &doc = app().document();
    if (doc.isSummaryOnly()) {
        app().dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                                DialogService::Icon::Information);
        return;
    }
    if (!reached && !app().existingForm(form)) {
        app().dialogs().message(notYet, DialogService::Buttons::OK, DialogService::Icon::Information);
        return;
    }
    ShowDesignForm(form, true);
}

void MainWindow::mnuDesignSite_Click()
{
    handler(MODULE, "+mnuDesignSite_Click", [&] { revisit(QStringLiteral("frmSiteInfo"), true, QString()); });
}

void MainWindow::mnuDesignEnvelope_Click()
{
    handler(MODULE, "+mnuDesignEnvelope_Click", [&] {
        const DesignModel &d = app().design();
        revisit(QStringLiteral("SS_Case"), d.SiteInfoDone && !d.SummerHtmColumn.isEmpty(),
                QStringLiteral("The envelope components come after the site: accept the site and its weather "
                               "station first."));
    });
}

void MainWindow::mnuDesignOther_Click()
{
    handler(MODULE, "+mnuDesignOther_Click", [&] {
        revisit(QStringLiteral("frmACH"), app().design().HouseVolume > 0 || app().design().FloorArea > 0,
                QStringLiteral("Other Considerations come after the envelope components: finish those with "
                               "\"&Next\" first."));
    });
}

// ---------------------------------------------------------------------------------------------- the permit

void MainWindow::mnuDesignEquipment_Click()
{
    handler(MODULE, "+mnuDesignEquipment_Click", [&] {
        if (app().document().isSummaryOnly()) {
            app().dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                                    DialogService::Icon::Information);
            return;
        }
        if (Form *f = formIfRegistered(QStringLiteral("frmEquip")))
            f->Show();
    });
}

void MainWindow::mnuDuct_Click()
{
    handler(MODULE, "+mnuDuct_Click", [&] {
        if (app().document().isSummaryOnly()) {
            app().dialogs().message(Design::summaryOnlyMessage(), DialogService::Buttons::OK,
                                    DialogService::Icon::Information);
            return;
        }
        if (Form *f = formIfRegistered(QStringLiteral("frmDuct")))
            f->Show();
    });
}

void MainWindow::mnuFilePrintPacket_Click()
{
    handler(MODULE, "+mnuFilePrintPacket_Click", [&] { app().run(QStringLiteral("PrintPermitPacket")); });
}

void MainWindow::mnuDesignOpenings_Click()
{
    handler(MODULE, "+mnuDesignOpenings_Click", [&] { app().run(QStringLiteral("TakeRoomOpenings")); });
}

// ---------------------------------------------------------------------------------------------- exit, close

void MainWindow::mnuFexit_Click()
{
    handler(MODULE, "+mnuFexit_Click", [&] {
        const auto answer = app().dialogs().message(QStringLiteral(" Quit Calora ?"), DialogService::Buttons::OKCancel,
                                                    DialogService::Icon::Information, QStringLiteral("Quit"));
        if (answer != DialogService::Answer::OK)
            return;
        app().design().ClosingByProgram = -1;
        if (!close())
            app().design().ClosingByProgram = 0;
    });
}

bool MainWindow::closeAllForms()
{
    TRACE_PROC(MODULE, "-closeAllForms");
    const QList<Form *> forms = app().loadedForms();
    // Every window is asked first; one refusal keeps them all.
    for (Form *f : forms)
        if (!f->QueryUnload())
            return false;
    for (Form *f : app().loadedForms())
        f->Unload();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    bool closing = false;
    handler(MODULE, "+MDIForm_QueryUnload", [&] {
        // Asked only when there is work to lose. Cancel, a cancelled save dialog or a failed save keeps the
        // program, and the design, open.
        if (!settleUnsavedWork(QStringLiteral("Save Summary before closing?"), QStringLiteral("Save Dialog"),
                               CloseSaveTitle, CloseSaveFilter, 1))
            return;
        if (!closeAllForms())
            return;
        closing = true;
    });
    if (!closing) {
        app().design().ClosingByProgram = 0;
        e->ignore();
        return;
    }
    if (HelpWindow *h = helpWindow())
        h->close();
    e->accept();
    if (!app().scripted())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// ------------------------------------------------------------------------------------------------ Window list

bool MainWindow::isRoomWindow(const QMdiSubWindow *sub)
{
    const QWidget *w = sub ? sub->widget() : nullptr;
    return w && w->objectName() == QLatin1String("frmRoom");
}

void MainWindow::subWindowActivated(QMdiSubWindow *active)
{
    // The room being worked on stands in front of the others, maximised; the others wait hidden behind it,
    // listed in the Window menu. Tens of rooms then cost a new room no more than a few: a child window shown
    // among visible siblings is laid against each of them.
    if (isRoomWindow(active)) {
        for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
            if (sub == active || !isRoomWindow(sub))
                continue;
            // Out of the frame altogether while it waits: every widget left inside the frame is walked whenever
            // the front window is maximised again.
            QWidget *room = sub->widget();
            // A focus left inside would be passed on along the chain into the room in front as this one hides.
            if (QWidget *focus = QApplication::focusWidget(); focus && room->isAncestorOf(focus))
                focus->clearFocus();
            room->hide();
            room->setParent(nullptr);
            delete sub;
        }
    }
    if (auto *form = active ? qobject_cast<Form *>(active->widget()) : nullptr)
        form->restoreFocus();
    // Once the events of the moment are done: a reopened design shows its rooms one after another.
    queueWindowList();
}

void MainWindow::rebuildWindowList()
{
    for (QAction *a : m_windowItems) {
        mnuWindow->removeAction(a);
        a->deleteLater();
    }
    m_windowItems.clear();
    // The windows on the screen in the order they opened, then every room by its number (the one in front and
    // those waiting behind it).
    QList<QWidget *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if ((sub->isVisible() || sub->isMinimized()) && !isRoomWindow(sub))
            windows << sub;
    QList<Form *> rooms;
    for (Form *f : app().loadedForms())
        if (f->formName() == QLatin1String("frmRoom"))
            rooms << f;
    std::sort(rooms.begin(), rooms.end(), [](Form *a, Form *b) { return a->instance() < b->instance(); });
    for (Form *room : rooms)
        windows << room;
    int n = 0;
    for (QWidget *w : windows) {
        auto *sub = qobject_cast<QMdiSubWindow *>(w);
        Form *form = qobject_cast<Form *>(w);
        if (n == 0)
            m_windowItems << separator(mnuWindow, "mnuWindowBar");
        ++n;
        QAction *a = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(n).arg(w->windowTitle()));
        a->setObjectName(QStringLiteral("mnuWindowItem(%1)").arg(n));
        a->setCheckable(true);
        QWidget *frame = form ? form->frame() : sub;
        a->setChecked(frame && frame == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub), form = QPointer<Form>(form)] {
            if (form) {
                // A room waiting behind the one in front comes forward.
                form->Show();
                form->setWindowStateTo(Form::WindowState::Maximized);
                return;
            }
            if (!sub)
                return;
            if (sub->isMinimized())
                sub->showNormal();
            m_mdi->setActiveSubWindow(sub);
        });
        if (!w->property("calora_listed").toBool()) {
            w->setProperty("calora_listed", true);
            connect(w, &QObject::destroyed, this, [this] { queueWindowList(); });
            connect(w, &QWidget::windowTitleChanged, this, [this] { queueWindowList(); });
        }
        m_windowItems << a;
    }
}

void MainWindow::queueWindowList()
{
    if (m_listQueued)
        return;
    m_listQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_listQueued = false;
        rebuildWindowList();
    });
}

// ---------------------------------------------------------------------------------------------------- F1

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes to the focused box, or to the active window when nothing in it takes the focus: F1 is answered
    // there once, not again by every parent it passes on to.
    const auto receiver = [watched] {
        if (QWidget *focus = QApplication::focusWidget())
            return watched == focus;
        return watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow();
    };
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1 && receiver()) {
        // The help of the focused control, or of the nearest control around it that has one; else the page of the
        // window it is in (the help window's own F1 explains the help).
        int context = 0;
        for (QObject *o = watched; o && context == 0; o = o->parent())
            context = o->property("helpContextId").toInt();
        bool onHelp = false;
        for (QObject *o = watched; o && context == 0 && !onHelp; o = o->parent()) {
            onHelp = o->objectName() == QLatin1String("frmHelp");
            context = HelpWindow::formTopic(o->objectName());
        }
        handler(MODULE, "+F1", [&] {
            if (onHelp)
                app().dialogs().help(HelpFile, DialogService::HelpOnHelp);
            else if (context > 0)
                app().dialogs().help(HelpFile, DialogService::HelpContext, context);
            else
                app().dialogs().help(HelpFile, DialogService::HelpContents);
        });
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {
const bool mainWindowRegistered = [] {
    App::setMainWindowFactory([] { return new MainWindow; });
    return true;
}();
} // namespace
