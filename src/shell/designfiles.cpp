#include "designfiles.h"

#include "core/trace.h"
#include "grid/gridwidget.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "shell/app.h"
#include "summary/spread.h"
#include "util/forminputs.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
const char *const MODULE = "MDIFORM1";
const QString Extension = QStringLiteral(".SS");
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
    grid::Sheet opened;
    grid::SheetFile::load(fileName, opened);

    App &app = App::instance();
    CloseDesignWindows(false);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.document().startNew();

    auto *spread = app.form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    spread->SS->setSheetContent(opened);
    spread->placeOnShow(0, 0, 9440, 5870);
    spread->Show();
    Design &doc = app.document();
    doc.setFileName(fileName);
    doc.setSummaryOnly(true);
    doc.setModified(false);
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
    auto *spread = App::instance().form<Spread>(QStringLiteral("Spread"));
    if (!spread)
        throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The summary window could not be created."));
    Design &doc = App::instance().document();
    // A design opened from its summary alone has nothing more to keep: it stays a summary sheet.
    if (doc.isSummaryOnly()) {
        grid::SheetFile::save(spread->SS->sheet(), name);
    } else {
        CaptureFormInputs();
        grid::SheetFile::save(spread->SS->sheet(), name, doc.toRecords());
    }
    doc.setFileName(name);
    doc.setModified(false);
    return name;
}
