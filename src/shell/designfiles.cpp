#include "designfiles.h"

#include "core/atomicfile.h"
#include "core/trace.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "util/forminputs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>

namespace {
const char *const MODULE = "MDIFORM1";
const QString Extension = QStringLiteral(".SS");

// The design's file as the program last read or wrote it, to tell whether another program has changed it since.
struct FileSeen
{
    QString path; // absolute; "" when the design has no file
    atomicfile::Stamp stamp;
};
FileSeen &fileSeen()
{
    static FileSeen seen;
    return seen;
}
void noteFileSeen(const QString &path)
{
    fileSeen() = {QFileInfo(path).absoluteFilePath(), atomicfile::stampOf(path)};
}

// Saving over the design's own file asks first when another program has written it since it was opened or last
// saved: a copy on a shared drive edited by a colleague, say, would otherwise be lost without a word. A file that is
// gone is simply written again.
bool mayOverwrite(const QString &name)
{
    const Design &doc = App::instance().document();
    const FileSeen &seen = fileSeen();
    const QString path = QFileInfo(name).absoluteFilePath();
    if (doc.fileName().isEmpty() || seen.path != path || QFileInfo(doc.fileName()).absoluteFilePath() != path)
        return true;
    const atomicfile::Stamp now = atomicfile::stampOf(path);
    if (!now.exists || now == seen.stamp)
        return true;
    return App::instance().dialogs().message(
               QStringLiteral("The file was changed by another program since it was opened. Save over it?"),
               DialogService::Buttons::YesNo, DialogService::Icon::Exclamation, QString(), DialogService::Answer::No)
           == DialogService::Answer::Yes;
}
} // namespace

grid::Sheet &SummarySheet()
{
    auto *grid = App::instance().form(QStringLiteral("Spread"))->findChild<GridWidget *>(QStringLiteral("SS"));
    if (!grid)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    return grid->sheet();
}

namespace {
void setSummarySheet(const grid::Sheet &content)
{
    App::instance().form(QStringLiteral("Spread"))->findChild<GridWidget *>(QStringLiteral("SS"))->setSheetContent(content);
}
} // namespace

const QStringList &InputFormNames()
{
    // The rooms keep their entries themselves, as they go.
    static const QStringList names = {QStringLiteral("frmSiteInfo"), QStringLiteral("SS_Case"),
                                      QStringLiteral("frmACH"), QStringLiteral("frmCFM")};
    return names;
}

QString designFileName(const QString &fileName)
{
    QString name = fileName;
    // house.ss keeps its name: the extension test ignores letter case.
    if (!name.endsWith(Extension, Qt::CaseInsensitive))
        name += Extension;
    if (name.compare(Extension, Qt::CaseInsensitive) == 0)
        return QString();
    return name;
}

void CloseDesignWindows(bool tooltips)
{
    TRACE_PROC(MODULE, "-CloseDesignWindows");
    App &app = App::instance();
    DesignModel &d = app.design();
    d.ClosingByProgram = -1;
    // The dialogs that belong to the rooms and the envelope go with them, and so does the fan calculator, which
    // shows the loads of this design.
    QStringList names = {QStringLiteral("CeilFloor"), QStringLiteral("frmAddWall"), QStringLiteral("frmRoom"),
                         QStringLiteral("frmSiteInfo"), QStringLiteral("Spread"), QStringLiteral("frmACH"),
                         QStringLiteral("SS_Case"), QStringLiteral("frmCFM")};
    // The equipment and the duct sizes show this design's too.
    names << QStringLiteral("frmEquip") << QStringLiteral("frmDuct");
    if (tooltips)
        names << QStringLiteral("frmToolTip");
    for (const QString &name : names)
        for (Form *f : app.loadedForms())
            if (f->formName() == name)
                f->Unload();
    d.ClosingByProgram = 0;
    // Let the closed windows go before their successors take the names.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OpenFile(const QString &fileName)
{
    TRACE_PROC(MODULE, "-OpenFile");
    // The whole file is read and checked, sheet and design, before anything of the current design is touched.
    grid::Sheet opened;
    TextRecords records;
    // Stamped before it is read: a change made while it is read is a change the next save asks about.
    const atomicfile::Stamp before = atomicfile::stampOf(fileName);
    grid::SheetFile::load(fileName, opened, &records);
    Design loaded;
    const bool whole = !records.isEmpty();
    if (whole)
        Design::fromRecords(records, fileName, loaded);

    App &app = App::instance();
    CloseDesignWindows(false);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Design &doc = app.document();
    doc.startNew();
    if (whole)
        doc.assign(loaded);

    Form *spread = app.form(QStringLiteral("Spread"));
    setSummarySheet(opened);
    QMetaObject::invokeMethod(spread, "placeOnShow", Q_ARG(int, 0), Q_ARG(int, 0), Q_ARG(int, 9440), Q_ARG(int, 5870));
    spread->Show();
    if (whole)
        ResumeDesign();
    doc.setFileName(fileName);
    doc.setSummaryOnly(!whole);
    doc.setModified(false);
    fileSeen() = {QFileInfo(fileName).absoluteFilePath(), before};
}

void ResumeDesign()
{
    TRACE_PROC(MODULE, "-ResumeDesign");
    App &app = App::instance();
    const Design &doc = app.document();
    // The design goes back to the step it was left at; the forms of the steps before it stay closed and are
    // reached through the Design menu.
    // A design left before its rooms goes on from the form it was at, as the walk would.
    switch (doc.stage()) {
    case Design::Stage::Site:
        ShowDesignForm(QStringLiteral("frmSiteInfo"), false);
        break;
    case Design::Stage::Envelope:
        ShowDesignForm(QStringLiteral("SS_Case"), false);
        break;
    case Design::Stage::Infiltration:
        ShowDesignForm(QStringLiteral("frmACH"), false);
        break;
    case Design::Stage::Rooms:
        app.run(QStringLiteral("ResumeRooms"));
        break;
    }
}

void ShowDesignForm(const QString &name, bool revisit)
{
    TRACE_PROC(MODULE, "-ShowDesignForm");
    App &app = App::instance();
    if (!App::isRegistered(name))
        return;
    const bool loaded = app.existingForm(name) != nullptr;
    Form *f = app.form(name);
    // A form opened for the design shows the design's entries and does not walk on when accepted.
    if (!loaded)
        app.call(name, "ShowDesign", {QVariant(revisit)});
    f->Show();
    f->setWindowStateTo(Form::WindowState::Maximized);
}

void CaptureFormInputs()
{
    TRACE_PROC(MODULE, "-CaptureFormInputs");
    App &app = App::instance();
    Design &doc = app.document();
    for (const QString &name : InputFormNames())
        if (Form *f = app.existingForm(name))
            doc.setInputs(name, forminputs::capture(f));
    // How far the design has come, from the windows it has open.
    bool rooms = false;
    for (Form *f : app.loadedForms())
        rooms = rooms || f->formName() == QLatin1String("frmRoom");
    if (rooms)
        doc.setStage(Design::Stage::Rooms);
    else if (app.existingForm(QStringLiteral("frmACH")))
        doc.setStage(Design::Stage::Infiltration);
    else if (app.existingForm(QStringLiteral("SS_Case")))
        doc.setStage(Design::Stage::Envelope);
}

QString SaveFile(const QString &fileName)
{
    TRACE_PROC(MODULE, "-SaveFile");
    const QString name = designFileName(fileName);
    if (name.isEmpty())
        return QString();
    if (!mayOverwrite(name))
        return QString();
    const grid::Sheet &sheet = SummarySheet();
    Design &doc = App::instance().document();
    // A design opened from its summary alone has nothing more to keep: it stays a summary sheet.
    if (doc.isSummaryOnly()) {
        grid::SheetFile::save(sheet, name);
    } else {
        CaptureFormInputs();
        grid::SheetFile::save(sheet, name, doc.toRecords());
    }
    doc.setFileName(name);
    doc.setModified(false);
    noteFileSeen(name);
    return name;
}
