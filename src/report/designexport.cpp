#include "designexport.h"

#include "core/design.h"
#include "core/numbers.h"
#include "core/roomload.h"
#include "core/trace.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "report/designreport.h"

#include <QList>
#include <QPair>

namespace designexport {
namespace {

const char *const MODULE = "EXPORT";

// ---- JSON, written with its keys in the documented order

// A JSON string. Characters outside the basic plane come as surrogate pairs: texts are encoded in runs, so that
// the pairs stay whole.
QByteArray jsonText(const QString &s)
{
    QByteArray out = "\"";
    QString run;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u != u'"' && u != u'\\') {
            run += c;
            continue;
        }
        out += run.toUtf8();
        run.clear();
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        }
    }
    return out + run.toUtf8() + '"';
}

QByteArray jsonNumber(const std::optional<double> &v) { return v ? num::plainText(*v).toUtf8() : QByteArray("null"); }

QByteArray indent(int level) { return QByteArray(2 * level, ' '); }

using Members = QList<QPair<const char *, QByteArray>>;

QByteArray object(const Members &members, int level)
{
    if (members.isEmpty())
        return "{}";
    QByteArray out = "{\n";
    for (int i = 0; i < members.size(); ++i) {
        out += indent(level + 1) + '"' + members.at(i).first + "\": " + members.at(i).second;
        out += i + 1 < members.size() ? ",\n" : "\n";
    }
    return out + indent(level) + '}';
}

QByteArray array(const QList<QByteArray> &items, int level)
{
    if (items.isEmpty())
        return "[]";
    QByteArray out = "[\n";
    for (int i = 0; i < items.size(); ++i)
        out += indent(level + 1) + items.at(i) + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent(level) + ']';
}

std::optional<double> value(const QString &shown) { return report::figureValue(shown); }

QByteArray surfaceJson(const report::SurfaceLine &s, int level)
{
    return object({{"surface", jsonText(s.surface)},
                   {"construction", jsonText(s.construction)},
                   {"area", jsonNumber(value(s.area))},
                   {"gain_htm", jsonNumber(value(s.gainHtm))},
                   {"gain", jsonNumber(value(s.gain))},
                   {"loss_htm", jsonNumber(value(s.lossHtm))},
                   {"loss", jsonNumber(value(s.loss))}},
                  level);
}

QByteArray roomJson(const report::RoomLoads &r, int level)
{
    QList<QByteArray> surfaces;
    for (const report::SurfaceLine &s : r.surfaces)
        surfaces << surfaceJson(s, level + 2);
    return object({{"number", QByteArray::number(r.number)},
                   {"name", jsonText(r.name)},
                   {"area", jsonNumber(value(r.area))},
                   {"sensible_gain", jsonNumber(value(r.totalGain))},
                   {"heat_loss", jsonNumber(value(r.totalLoss))},
                   {"cfm", jsonNumber(value(r.cfm))},
                   {"surfaces", array(surfaces, level + 1)}},
                  level);
}

// ---- CSV

// A spreadsheet takes a cell that begins with one of these as a formula (a tab or carriage return can hide one
// after it), and a formula in a room's name could run when the file is opened there. Such a text gets the usual
// leading apostrophe, which spreadsheets show as text and do not print.
bool looksLikeFormula(const QString &s)
{
    if (s.isEmpty())
        return false;
    const QChar c = s.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

QByteArray csvText(const QString &text)
{
    const QString s = looksLikeFormula(text) ? QStringLiteral("'") + text : text;
    const bool quote = s.contains(u',') || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')
                       || s != s.trimmed();
    if (!quote)
        return s.toUtf8();
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

QByteArray csvNumber(const std::optional<double> &v) { return v ? num::plainText(*v).toUtf8() : QByteArray(); }

} // namespace

std::optional<Format> formatNamed(const QString &name)
{
    if (name == QLatin1String("json"))
        return Format::Json;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

void readDesignFile(const QString &path, grid::Sheet &sheet, Design &design)
{
    TRACE_PROC(MODULE, "-ReadDesignFile");
    grid::Sheet read;
    TextRecords records;
    grid::SheetFile::load(path, read, &records);
    Design opened;
    if (records.isEmpty()) {
        opened.startNew();
        opened.setSummaryOnly(true);
    } else {
        Design::fromRecords(records, path, opened);
    }
    sheet.assign(read);
    design.assign(opened);
}

QByteArray json(const Design &design, const grid::Sheet &sheet)
{
    TRACE_PROC(MODULE, "-ExportJson");
    const report::DesignFacts facts = report::designFacts(design, sheet);
    const report::Conditions &c = facts.conditions;
    const QByteArray conditions = object({{"winter_indoor", jsonNumber(value(c.winterIndoor))},
                                          {"winter_outdoor", jsonNumber(value(c.winterOutdoor))},
                                          {"winter_td", jsonNumber(value(c.winterDiff))},
                                          {"summer_indoor", jsonNumber(value(c.summerIndoor))},
                                          {"summer_outdoor", jsonNumber(value(c.summerOutdoor))},
                                          {"summer_td", jsonNumber(value(c.summerDiff))},
                                          {"daily_range", jsonNumber(value(c.dailyRange))},
                                          {"grains", jsonNumber(value(c.grains))}},
                                         2);
    const QByteArray designPart = object({{"prepared_for", jsonText(facts.preparedFor)},
                                          {"station", jsonText(facts.station)},
                                          {"state", jsonText(facts.state)},
                                          {"conditions", conditions}},
                                         1);
    QList<QByteArray> rooms;
    for (const report::RoomLoads &r : report::houseRooms(design, sheet))
        rooms << roomJson(r, 2);
    const report::HouseTotals t = report::houseTotals(design, sheet);
    const QByteArray totals = object({{"heat_loss", jsonNumber(value(t.heatLoss))},
                                      {"sensible_gain", jsonNumber(value(t.sensibleGain))},
                                      {"latent", jsonNumber(value(t.latentLoad))},
                                      {"total_gain", jsonNumber(value(t.totalGain))},
                                      {"tons", jsonNumber(value(t.coolingTons))}},
                                     1);
    return object({{"design", designPart}, {"rooms", array(rooms, 1)}, {"totals", totals}}, 0) + '\n';
}

QByteArray csv(const Design &design, const grid::Sheet &sheet)
{
    TRACE_PROC(MODULE, "-ExportCsv");
    QByteArray out = "number,name,area,sensible_gain,heat_loss,cfm\n";
    for (const report::RoomLoads &r : report::houseRooms(design, sheet)) {
        out += QByteArray::number(r.number) + ',' + csvText(r.name) + ',' + csvNumber(value(r.area)) + ','
               + csvNumber(value(r.totalGain)) + ',' + csvNumber(value(r.totalLoss)) + ',' + csvNumber(value(r.cfm))
               + '\n';
    }
    return out;
}

QByteArray exportFile(const QString &path, Format format)
{
    TRACE_PROC(MODULE, "-ExportFile");
    grid::Sheet sheet;
    Design design;
    readDesignFile(path, sheet, design);
    return format == Format::Json ? json(design, sheet) : csv(design, sheet);
}

} // namespace designexport
