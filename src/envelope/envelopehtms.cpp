#include "envelopehtms.h"

#include "core/design.h"
#include "core/designmodel.h"
#include "core/numbers.h"
#include "core/ratedglass.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "db/glassfactors.h"
#include "db/recordset.h"
#include "grid/sheet.h"
#include "shell/app.h"
#include "summary/summary.h"

#include <QMap>
#include <QStringList>
#include <optional>

namespace envelopehtms {

namespace {

const char *const MODULE = "SS_CASE";

// Each construction with the summary rows that carry its description and multipliers.
struct Construction
{
    int row; // the first summary row: its column 2 holds the description
    int secondRow;
    bool wall;
    void (*store)(DesignModel &d, double loss, double gain);
};

const Construction kConstructions[] = {
    {cells::Wall1Row, cells::NetWall1Row, true,
     [](DesignModel &d, double l, double g) { d.LossHtmWall = l; d.GainHtmWall = num::toSingle(g); }},
    {cells::Wall2Row, cells::NetWall2Row, true,
     [](DesignModel &d, double l, double g) { d.LossHtmWall2 = num::toSingle(l); d.GainHtmWall2 = g; }},
    {cells::Floor1Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmFloorA = l; d.GainHtmFloorA = g; }},
    {cells::Floor2Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmFloorB = l; d.GainHtmFloorB = g; }},
    {cells::Door1Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmDoorA = l; d.GainHtmDoorA = g; }},
    {cells::Door2Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmDoorB = l; d.GainHtmDoorB = g; }},
    {cells::Ceiling1Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmCeilA = l; d.GainHtmCeilA = g; }},
    {cells::Ceiling2Row, 0, false, [](DesignModel &d, double l, double g) { d.LossHtmCeilB = l; d.GainHtmCeilB = g; }},
};

struct Glass
{
    int row;
    void (*store)(DesignModel &d, const QString &winter);
};

const Glass kGlass[] = {
    {cells::Glass1Row, [](DesignModel &d, const QString &w) { d.LossHtmWinA = num::textValue(w); }},
    {cells::Glass2Row, [](DesignModel &d, const QString &w) { d.LossHtmWinB = num::textValue(w); }},
    {cells::GlassDoorRow, [](DesignModel &d, const QString &w) { d.LossHtmDoorGlass = num::textValue(w); }},
    {cells::SkylightRow,
     [](DesignModel &d, const QString &w) { d.LossHtmSky = num::toSingle(num::implicitNumber(w)); }},
};

// The first record whose description (the fields the take joins with commas) is the given one.
int recordOf(const RecordSet &set, const QStringList &fields, const QString &description)
{
    for (int r = 1; r <= set.recordCount(); ++r) {
        QStringList parts;
        for (const QString &f : fields)
            parts << set.valueText(r, f);
        if (parts.join(u',') == description)
            return r;
    }
    return 0;
}

bool on(const QMap<QString, QString> &inputs, const char *name)
{
    return inputs.value(QLatin1String(name)) == QLatin1String("1");
}

} // namespace

QString shownHtm(const QString &text, bool thousands)
{
    // What the envelope's grids show: a number cell of one decimal within the grids' limits.
    grid::Sheet cell;
    cell.setMaxCols(1);
    cell.setMaxRows(1);
    grid::NumberFormat f;
    f.decimals = 1;
    f.thousands = thousands;
    cell.setNumberFormat(grid::Block{1, 1, 1, 1}, f);
    cell.setText(1, 1, text);
    return cell.text(1, 1);
}

QStringList retake(DesignModel &d, const QString &htmDatabase, const QMap<QString, QString> &envelopeInputs)
{
    TRACE_PROC(MODULE, "-RetakeEnvelope");
    QStringList problems;
    const QString winterKey = d.WinterTempDiff.toText().trimmed();
    const QString summerKey = d.SummerHtmColumn.trimmed();
    const QString glassKey = d.SummerTempDiff.toText().trimmed();

    const RecordSet constructions(htmDatabase, QStringLiteral("WinterSummerHTMs"));
    const bool constructionKeys = constructions.hasField(winterKey) && constructions.hasField(summerKey);
    for (const Construction &c : kConstructions) {
        const QString description = SummaryCellRead(cells::DescriptionCol, c.row);
        if (description.isEmpty())
            continue;
        const QStringList fields = c.wall ? QStringList{QStringLiteral("General Area"), QStringLiteral("Sheathing")}
                                          : QStringList{QStringLiteral("General Area")};
        const int r = recordOf(constructions, fields, description);
        if (!r || !constructionKeys) {
            problems << description;
            continue;
        }
        const QString winter = shownHtm(constructions.valueText(r, winterKey), true);
        const QString summer = shownHtm(constructions.valueText(r, summerKey), true);
        for (int row : {c.row, c.secondRow}) {
            if (!row)
                continue;
            SummaryCellWrite(cells::WinterHtmCol, row, winter);
            SummaryCellWrite(cells::SummerHtmCol, row, summer);
        }
        c.store(d, num::textValue(winter), num::textValue(summer));
    }

    // A window given by its label is worked again from its rating, not looked up.
    const bool rated = on(envelopeInputs, "optGlassRated") && d.GlassRatedU.isNumber() && d.GlassRatedSHGC.isNumber();
    std::optional<ratedglass::Multipliers> ratedHtms;
    if (rated) {
        try {
            ratedHtms = ratedglass::multipliers(readGlassFactors(htmDatabase), d.GlassRatedU.toNumber(),
                                                d.GlassRatedSHGC.toNumber(), on(envelopeInputs, "chkShade"),
                                                d.WinterTempDiff.toNumber(), d.SummerTempDiff.toNumber());
        } catch (const RuntimeError &) {
            problems << ratedglass::description(d.GlassRatedU.toNumber(), d.GlassRatedSHGC.toNumber());
        }
    }

    const RecordSet glass(htmDatabase, QStringLiteral("WinterGlass"));
    for (const Glass &g : kGlass) {
        const QString description = SummaryCellRead(cells::DescriptionCol, g.row);
        if (description.isEmpty())
            continue;
        if (ratedglass::isRatedDescription(description)) {
            if (ratedHtms) {
                const QString winter = QString::number(ratedHtms->winter, 'f', 1);
                SummaryCellWrite(cells::WinterHtmCol, g.row, winter);
                g.store(d, winter);
            }
            continue;
        }
        const int r = recordOf(glass, {QStringLiteral("Window/Door Type"), QStringLiteral("Frame Type"),
                                       QStringLiteral("Glass Type")},
                               description);
        if (!r || !glass.hasField(winterKey)) {
            problems << description;
            continue;
        }
        const QString winter = glass.valueText(r, winterKey);
        SummaryCellWrite(cells::WinterHtmCol, g.row, winter);
        g.store(d, winter);
    }

    // The summer glass: the block of the general glazing and shading chosen, and the skylight's row.
    const RecordSet summer(htmDatabase, QStringLiteral("SummerGlass"));
    const int glazing = on(envelopeInputs, "Option3D1") ? 1 : on(envelopeInputs, "Option3D2") ? 2
                        : on(envelopeInputs, "Option3D3") ? 3 : 0;
    const bool shaded = on(envelopeInputs, "chkShade");
    const bool answered = shaded || on(envelopeInputs, "chkNoshade");
    if (ratedHtms) {
        for (int i = 0; i < ratedglass::Orientations; ++i)
            SummaryCellWrite(cells::SummerHtmCol, cells::SummerGlassFirstRow + i,
                             QString::number(ratedHtms->summer[i], 'f', 1));
        d.GainHtmN = ratedHtms->summer[0];
        d.GainHtmNE = num::toSingle(ratedHtms->summer[1]);
        d.GainHtmEW = ratedHtms->summer[2];
        d.GainHtmSE = ratedHtms->summer[3];
        d.GainHtmS = ratedHtms->summer[4];
    }
    if (!summer.hasField(glassKey)) {
        if (glazing && answered)
            problems << QStringLiteral("the summer glass for a difference of %1").arg(glassKey);
        return problems;
    }
    if (glazing && answered) {
        const int b = (shaded ? 26 : 1) + (glazing - 1) * 5;
        QString shown[5];
        for (int i = 0; i < 5; ++i) {
            shown[i] = shownHtm(summer.valueText(b + i, glassKey), false);
            SummaryCellWrite(cells::SummerHtmCol, cells::SummerGlassFirstRow + i, shown[i]);
        }
        d.GainHtmN = num::textValue(shown[0]);
        d.GainHtmNE = num::toSingle(num::textValue(shown[1]));
        d.GainHtmEW = num::textValue(shown[2]);
        d.GainHtmSE = num::textValue(shown[3]);
        d.GainHtmS = num::textValue(shown[4]);
    }
    const char *const directions[] = {"SSOption4", "SSOption5", "SSOption6", "SSOption7", "SSOption8"};
    int offset = -1;
    for (int i = 0; i < 5; ++i)
        if (on(envelopeInputs, directions[i]))
            offset = i;
    const bool single = on(envelopeInputs, "SSOption1"), twin = on(envelopeInputs, "SSOption2");
    if (offset >= 0 && (single || twin) && d.SkylightChosen == -1) {
        const QString text = summer.valueText((twin ? 21 : 16) + offset, glassKey);
        SummaryCellWrite(cells::SummerHtmCol, cells::SkylightSummerRow, text);
        d.GainHtmSky = num::toSingle(num::implicitNumber(text));
    }
    return problems;
}

} // namespace envelopehtms

namespace {
// The design's temperature differences changed: its envelope taken again, said when something can't be.
void RetakeEnvelope()
{
    App &app = App::instance();
    Design &doc = app.document();
    const QStringList problems = envelopehtms::retake(doc.model(), app.dataFile(QStringLiteral("HTM.sqlite")),
                                                      doc.inputs(QStringLiteral("SS_Case")));
    if (problems.isEmpty())
        return;
    app.dialogs().message(QStringLiteral("These envelope components can't be read for the design's new "
                                         "temperature differences and keep their earlier multipliers:\r\n  ") +
                              problems.join(QStringLiteral("\r\n  ")),
                          DialogService::Buttons::OK, DialogService::Icon::Exclamation,
                          QStringLiteral("HTM Database"));
}
} // namespace

CALORA_REGISTER_PROCEDURE("RetakeEnvelope", RetakeEnvelope)
