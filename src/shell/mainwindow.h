#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class Panel;
class RibbonButton;

// The multiple-document frame CALORA: menus, the eight-button toolbar, the commands that start, open, save and
// print a design, New Design, exit, and the help commands.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow();

    // Public operations of the main window.
    Q_INVOKABLE void OpenFile(const QString &fileName);
    Q_INVOKABLE QString SaveFile(const QString &fileName);
    Q_INVOKABLE void ButtconPushed(int buttonNumber);
    // Opens the design file as File > Open does once a file is chosen: unsaved work is settled first (the question,
    // Yes saving it). False when the designer kept the design worked on.
    bool openDesignFile(const QString &fileName);

    // Loads the sheet template into the summary window (creating it); done once the frame exists.
    void MDIForm_Load();
    // The child windows of a design, created and shown as at start-up: the summary, the tooltips, the site form.
    void ShowDesignWindows();

    QMdiArea *mdiArea() const { return m_mdi; }
    RibbonButton *ribbon(int index) const { return SSRibbon1[index]; }

    Panel *Picture1;
    Panel *Picture2;
    Panel *Picture3;
    RibbonButton *SSRibbon1[8];

    QMenu *mnuFile, *mnuDesign, *mnuWindow, *mnuTools, *mnuHelp;
    QAction *mnuDesignSite, *mnuDesignEnvelope, *mnuDesignOther;
    // The rooms' windows and doors as the envelope's total opening, and everything recalculated from it.
    QAction *mnuDesignOpenings;
    QAction *filenew, *smnuExist, *mnuFileSave, *mnuBar, *mnuFilePrint, *mnuBar1, *mnuFexit, *mnuFileList;
    QAction *mnuFileSaveAs;
    // The last designs opened or saved, at the list separator: mnuFileRecent(1) ... (4), hidden while unused.
    QAction *mnuFileRecent[4];
    QAction *mnuWList;
    QAction *mnuWSummary, *mnuWLatestRoom;
    QAction *smnuCalc, *mnuCFM, *mnuTooltips;
    QAction *mnuLoadChart;
    // The permit: the equipment, the duct sizes and the packet that prints them with the loads.
    QAction *mnuDesignEquipment = nullptr, *mnuDuct = nullptr, *mnuFilePrintPacket = nullptr;
    QAction *mnuHContents, *mnuHQuickStart, *mnuHelpUsingHelp, *mnuHTech, *mnuBar2, *mnuHelpAbout;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SSRibbon1_Click(int index, bool value);
    void filenew_Click();
    void smnuExist_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileRecent_Click(int index);
    void mnuFilePrint_Click();
    void mnuFexit_Click();
    void mnuDesignSite_Click();
    void mnuDesignEnvelope_Click();
    void mnuDesignOther_Click();
    void mnuDesignOpenings_Click();
    // A form of the design's first steps again; said plainly when the design can't show it.
    void revisit(const QString &form, bool reached, const QString &notYet);
    void smnuCalc_Click();
    void mnuCFM_Click();
    void mnuLoadChart_Click();
    void mnuDesignEquipment_Click();
    void mnuDuct_Click();
    void mnuFilePrintPacket_Click();
    void mnuTooltips_Click();
    void mnuHContents_Click();
    void mnuHQuickStart_Click();
    void mnuHelpUsingHelp_Click();
    void mnuHTech_Click();
    void mnuHelpAbout_Click();

    void buildMenus();
    // The caption: the program, the design's file name and a "*" while it has unsaved work.
    void updateCaption();
    // The recent designs of the settings store into the File menu.
    void showRecentFiles();
    void rememberFile(const QString &path);
    void buildToolbar();
    void rebuildWindowList();
    // The Window menu's summary sheet (4) and latest room (3): the toolbar button's press.
    void windowButton_Click(int index);
    void subWindowActivated(QMdiSubWindow *active);
    static bool isRoomWindow(const QMdiSubWindow *sub);
    void queueWindowList();
    void showCalculator();
    void showCfm();
    void printSummaries();
    bool closeAllForms();
    bool openDesign();
    // Unsaved work before the design is given up: asks question (Yes / No / Cancel) when there is some, and on
    // Yes saves it (to its file, or through the save dialog with dialogTitle and filter when it has none).
    // True to go on; false to stop with everything as it was.
    bool settleUnsavedWork(const QString &question, const QString &title, const QString &dialogTitle,
                           const QString &filter, int filterIndex);

    QMdiArea *m_mdi;
    QList<QAction *> m_windowItems;
    bool m_listQueued = false;
    QString m_caption = QStringLiteral("  Calora");
};
