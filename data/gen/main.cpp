// Builds the climate and HTM databases from the reviewed CSV sources in data/.
//
//   calora_datagen <data folder> <output folder>
//
// Both databases are written under temporary names and renamed only when every table has been
// built and checked, so a failed run never leaves a half-written database beside the program.
// Any malformed source row or broken rule stops the run with "file:line: message" on stderr and
// exit status 1, which fails the build.
//
// Deliberately self-contained (Qt Core and Qt Sql only): the program's own libraries may be
// half-built while the data are regenerated.

#include "belowgrade.h"
#include "psychrometrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace {

struct DataError {
    QString file;
    int line = 0;
    QString message;
};

// Marked noreturn so that a branch may end in it without yielding a value, as in the last branch
// of the degree-day choice in buildClimate. Because it throws, files and queries held by the
// callers are released on the way up.
[[noreturn]] void fail(const QString &file, int line, const QString &message)
{
    throw DataError{file, line, message};
}

// ---------------------------------------------------------------------------------------------
// CSV reading: RFC 4180 quoting, one header row, every row must have the header's field count.

struct CsvRow {
    // The line the row starts on. It cannot be worked out from the row's index, since blank lines
    // are dropped and a quoted field may run over several lines.
    int line = 0;
    QStringList fields;
};

// A whole source file in memory, its cells kept as text until one is asked for. Cells are looked
// up by header name, so the order of the columns in a source does not matter. The accessors build
// on each other: number calls required, which calls text, which calls column, and each level adds
// one check of its own.
struct Csv {
    QString path;
    QStringList header;
    std::vector<CsvRow> rows;

    int column(const QString &name) const
    {
        // The match is exact, including letter case and blanks, because header cells are kept as
        // read while data cells are trimmed.
        const int c = header.indexOf(name);
        if (c < 0)
            fail(path, 1, QStringLiteral("missing column \"%1\"").arg(name));
        return c;
    }
    // The at() call needs a row as long as the header. readCsv has compared the lengths before it
    // returns the table, so a column found in the header is present in the row too.
    QString text(const CsvRow &row, const QString &name) const { return row.fields.at(column(name)).trimmed(); }
    QString required(const CsvRow &row, const QString &name) const
    {
        const QString t = text(row, name);
        if (t.isEmpty())
            fail(path, row.line, QStringLiteral("empty \"%1\"").arg(name));
        return t;
    }
    double number(const CsvRow &row, const QString &name) const
    {
        const QString t = required(row, name);
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(path, row.line, QStringLiteral("\"%1\" is not a number: \"%2\"").arg(name, t));
        return v;
    }
    std::optional<double> optionalNumber(const CsvRow &row, const QString &name) const
    {
        // Only an empty cell counts as absent. A cell that holds something other than a number
        // still fails in number(), so a typing slip is not taken for a missing figure.
        if (text(row, name).isEmpty())
            return std::nullopt;
        return number(row, name);
    }
};

// Splits the file in one pass, a character at a time, with one flag that tells whether the
// position is inside quotes. An unquoted comma ends a field and an unquoted line feed ends a row;
// the first row that is not blank becomes the header. Field counts are compared after the whole
// file is split, so a quoting mistake is reported before a wrong count.
Csv readCsv(const QString &path)
{
    QFile f(path);
    // Opened without the Text flag, so CR characters reach the loop as they are. Outside quotes
    // they are dropped there, and inside quotes they stay part of the field.
    if (!f.open(QIODevice::ReadOnly))
        fail(path, 0, QStringLiteral("cannot open: %1").arg(f.errorString()));
    const QString all = QString::fromUtf8(f.readAll());

    Csv csv;
    csv.path = path;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool rowHasContent = false;
    int line = 1;
    int rowLine = 1;
    // Closes the field in hand and files the row. A blank line gives a single empty field without
    // content and is passed over, while a row of bare commas has more than one field and is kept,
    // so it goes on to the checks for required cells.
    auto endRow = [&] {
        fields << field;
        field.clear();
        if (rowHasContent || fields.size() > 1 || !fields.first().isEmpty()) {
            if (csv.header.isEmpty())
                csv.header = fields;
            else
                csv.rows.push_back({rowLine, fields});
        }
        fields.clear();
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar ch = all.at(i);
        if (quoted) {
            if (ch == u'"') {
                // Inside quotes a doubled quote stands for one quote character, so "8"" block" is
                // read as 8" block. The index is moved past the second one, which would otherwise
                // close the field.
                if (i + 1 < all.size() && all.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line feeds inside quotes are counted so that later messages name the right line.
                // rowLine stays where it is, as the row still began on its first line.
                if (ch == u'\n')
                    ++line;
                field += ch;
            }
            continue;
        }
        if (ch == u'"') {
            if (!field.isEmpty())
                fail(path, line, QStringLiteral("quote inside an unquoted field"));
            quoted = true;
            rowHasContent = true;
        } else if (ch == u',') {
            fields << field;
            field.clear();
            rowHasContent = true;
        } else if (ch == u'\r') {
            // CR LF line ends are accepted
        } else if (ch == u'\n') {
            endRow();
            ++line;
            rowLine = line;
        } else {
            field += ch;
        }
    }
    if (quoted)
        fail(path, rowLine, QStringLiteral("unterminated quoted field"));
    // A last line without a line feed is still open at this point and is closed as if one
    // followed. After a final line feed both are empty and no further row is added.
    if (!field.isEmpty() || !fields.isEmpty())
        endRow();
    if (csv.header.isEmpty())
        fail(path, 1, QStringLiteral("no header row"));
    for (const CsvRow &row : csv.rows)
        if (row.fields.size() != csv.header.size())
            fail(path, row.line, QStringLiteral("%1 fields where the header has %2")
                                     .arg(row.fields.size())
                                     .arg(csv.header.size()));
    return csv;
}

// ---------------------------------------------------------------------------------------------
// Numbers are stored as the grid shows them: one decimal, halves away from zero. The tiny
// nudge keeps products such as 0.087 x 25 = 2.175 from rounding down through binary error.
double oneDecimal(double v)
{
    // An example: 0.07 x 5 = 0.35 scales to about 3.5, and the nudge of 3.5e-9 lifts it past the
    // half whichever way the binary product fell, so it rounds to 4 and gives 0.4. The nudge has
    // the sign of the value, so -0.35 gives -0.4. It grows with values above 1 to stay larger than
    // their binary error.
    const double scaled = v * 10.0;
    return std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled)) / 10.0;
}

// Makes an SQL identifier of a name. The names used here include blanks, a slash and bare numbers,
// such as "Window/Door Type" and "10", which SQL takes as names only in double quotes. A quote
// within the name is doubled.
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// ---------------------------------------------------------------------------------------------
// Table writing. Ordinary rowid tables, rows inserted in record order so rowid = record number.

enum class ColumnType { Text, Real };

struct Column {
    QString name;
    ColumnType type;
};

// A table held whole in memory between being built and being written. A row must give its values
// in the order of columns and in the same number, because writeDatabase binds them by position.
struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
};

// Writes the tables to a fresh file in a single transaction, which spares SQLite a commit to disk
// for each row. A file already at the path is removed first, since its tables would clash with the
// CREATE TABLE statements.
void writeDatabase(const QString &path, const std::vector<Table> &tables)
{
    QFile::remove(path);
    // Qt keeps connections in a list for the whole process, by name. Naming each after its file
    // keeps the two databases of a run apart.
    const QString connection = QStringLiteral("calora_datagen_") + QFileInfo(path).fileName();
    {
        // The handle and the queries live in an inner block so that they are gone before
        // removeDatabase is called below. Qt requires that no query of a connection is still open
        // at that moment, or its resources leak.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            fail(path, 0, QStringLiteral("cannot create: %1").arg(db.lastError().text()));
        auto exec = [&](QSqlQuery &q, const QString &what) {
            if (!q.exec())
                fail(path, 0, QStringLiteral("%1: %2").arg(what, q.lastError().text()));
        };
        if (!db.transaction())
            fail(path, 0, db.lastError().text());
        for (const Table &t : tables) {
            QStringList defs;
            for (const Column &c : t.columns)
                defs << quoted(c.name) + (c.type == ColumnType::Text ? QStringLiteral(" TEXT") : QStringLiteral(" REAL"));
            QSqlQuery create(db);
            create.prepare(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), defs.join(QStringLiteral(", "))));
            exec(create, QStringLiteral("create table ") + t.name);

            QStringList names, marks;
            for (const Column &c : t.columns) {
                names << quoted(c.name);
                marks << QStringLiteral("?");
            }
            // Prepared once per table and bound anew for each row. The placeholders stand in the
            // order of the column list, which is what ties a row's position i to its column.
            QSqlQuery insert(db);
            if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(t.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
                fail(path, 0, insert.lastError().text());
            for (const auto &row : t.rows) {
                for (size_t i = 0; i < row.size(); ++i)
                    insert.bindValue(int(i), row[i]);
                exec(insert, QStringLiteral("insert into ") + t.name);
            }
        }
        if (!db.commit())
            fail(path, 0, db.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// ---------------------------------------------------------------------------------------------
// Keys the site form can produce.

std::vector<int> winterDifferences()
{
    // Gives 29 differences, 10 to 150 in steps of 5. The same list names the winter columns and
    // supplies the factors their values are multiplied by, so headings and values cannot drift
    // apart.
    std::vector<int> v;
    for (int td = 10; td <= 150; td += 5)
        v.push_back(td);
    return v;
}

// One summer column. The formulas read ctd and range while the database shows only name, so name
// has to say the same as the other two: "15L" goes with 15 and L.
struct SummerKey {
    QString name;
    int ctd;
    QChar range;
};

std::vector<SummerKey> constructionSummerKeys()
{
    // Five keys are listed by hand and eight differences with three letters each follow, 5 + 24 =
    // 29 in all. Within one letter the differences must rise from first to last, because
    // checkGrowth compares neighbours in this order.
    std::vector<SummerKey> keys = {{"0L", 0, u'L'}, {"0M", 0, u'M'}, {"0H", 0, u'H'}, {"10L", 10, u'L'}, {"10M", 10, u'M'}};
    for (int ctd = 15; ctd <= 50; ctd += 5)
        for (QChar r : {u'L', u'M', u'H'})
            keys.push_back({QString::number(ctd) + r, ctd, r});
    return keys;
}

std::vector<int> glassSummerDifferences()
{
    // Ten differences: 0, then 10 to 50 in steps of 5, with no 5 between them. Glass columns carry
    // no daily range letter, so a single rising list is enough.
    std::vector<int> v = {0};
    for (int ctd = 10; ctd <= 50; ctd += 5)
        v.push_back(ctd);
    return v;
}

// Every value must grow (or stay level) as its temperature difference grows. Summer series
// are checked per daily range letter; 10H does not exist (the site form maps it to 10M).
void checkGrowth(const QString &file, int line, const QString &what, const std::vector<double> &values,
                 const std::vector<QString> &names)
{
    // Each value is compared with the one before it, and names must be as long as values so that
    // the message can give both columns. Level neighbours have to pass: rounding to one decimal
    // and the floor of zero in the cooling differences both produce runs of equal values.
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[i - 1])
            fail(file, line, QStringLiteral("%1: \"%2\" (%3) is below \"%4\" (%5)")
                                 .arg(what, names[i])
                                 .arg(values[i])
                                 .arg(names[i - 1])
                                 .arg(values[i - 1]));
}

// ---------------------------------------------------------------------------------------------
// Climate database.

const QStringList kStates = {
    "Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado", "Connecticut", "Delaware",
    "District Of Columbia", "Florida", "Georgia", "Hawaii", "Idaho", "Illinois", "Indiana", "Iowa", "Kansas",
    "Kentucky", "Louisiana", "Maine", "Maryland", "Massachusetts", "Michigan", "Minnesota", "Mississippi",
    "Missouri", "Montana", "Nebraska", "Nevada", "New Hampshire", "New Jersey", "New Mexico", "New York",
    "North Carolina", "North Dakota", "Ohio", "Oklahoma", "Oregon", "Pennsylvania", "Rhode Island",
    "South Carolina", "South Dakota", "Tennessee", "Texas", "Utah", "Vermont", "Virginia", "Washington",
    "West Virginia", "Wisconsin", "Wyoming"};

// Both limits belong to the middle class: 15.9 gives L, 16.0 and 25.0 give M, and 25.1 gives H.
QString swingFor(double dailyRange)
{
    if (dailyRange < 16.0)
        return QStringLiteral("L");
    if (dailyRange <= 25.0)
        return QStringLiteral("M");
    return QStringLiteral("H");
}

// Joins two sources into the station table. The extra degree-days go into a map by WMO value, the
// station rows are checked one by one and draw on that map, and the finished list is sorted before
// the grains differences are worked out. The sources must fit exactly: a station without
// degree-days fails, and so do degree-days that no station takes.
Table buildClimate(const QDir &dir)
{
    const Csv stations = readCsv(dir.filePath(QStringLiteral("climate-stations.csv")));
    const Csv hddFill = readCsv(dir.filePath(QStringLiteral("hdd-alaska-hawaii.csv")));

    // Heating degree-days missing from the station table, from the same ASHRAE 2013 source:
    // its HDD column is in degC-days base 18.3 C; x 1.8 gives degF-days base 65 F.
    static const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QMap<QString, double> hddByWmo;
    for (const CsvRow &r : hddFill.rows) {
        const QString wmo = hddFill.required(r, QStringLiteral("WMO"));
        const double annual = hddFill.number(r, QStringLiteral("HDD18.3C Annual"));
        double sum = 0;
        for (const QString &m : months)
            sum += hddFill.number(r, m);
        // The months may miss the annual figure by up to 4 degC-days, which leaves room for
        // rounding in the thirteen figures. A larger gap is treated as an error in one of the
        // cells.
        if (std::fabs(sum - annual) > 4.0)
            fail(hddFill.path, r.line, QStringLiteral("monthly degree-days add up to %1, annual is %2").arg(sum).arg(annual));
        if (hddByWmo.contains(wmo))
            fail(hddFill.path, r.line, QStringLiteral("station %1 listed twice").arg(wmo));
        // The annual figure is converted, not the sum of the months, and kept as a whole number:
        // 5001 x 1.8 = 9001.8 is stored as 9002.
        hddByWmo.insert(wmo, std::round(annual * 1.8));
    }

    struct Station {
        int line;
        QString state, city;
        double winter, summer, wetBulb, range, hdd, elevation;
    };
    std::vector<Station> list;
    QMap<QString, int> wmoSeen;
    // The locator finds a station by its name within the state, letter case ignored: two alike would be one.
    QMap<QString, int> nameSeen;
    for (const CsvRow &r : stations.rows) {
        Station s;
        s.line = r.line;
        s.state = stations.required(r, QStringLiteral("State"));
        if (!kStates.contains(s.state))
            fail(stations.path, r.line, QStringLiteral("\"%1\" is not one of the site form's states").arg(s.state));
        s.city = stations.required(r, QStringLiteral("City"));
        // Only the city is folded, because the state has just been matched letter for letter
        // against kStates. The line feed between them keeps the two parts from running together.
        const QString nameKey = s.state + u'\n' + s.city.toCaseFolded();
        if (nameSeen.contains(nameKey))
            fail(stations.path, r.line, QStringLiteral("\"%1\" is already the name of a station of %2 on line %3")
                                            .arg(s.city, s.state)
                                            .arg(nameSeen.value(nameKey)));
        nameSeen.insert(nameKey, r.line);
        const QString wmo = stations.required(r, QStringLiteral("WMO"));
        if (wmoSeen.contains(wmo))
            fail(stations.path, r.line, QStringLiteral("station %1 also on line %2").arg(wmo).arg(wmoSeen.value(wmo)));
        wmoSeen.insert(wmo, r.line);
        s.winter = stations.number(r, QStringLiteral("Winter Design"));
        s.summer = stations.number(r, QStringLiteral("Summer Design"));
        s.wetBulb = stations.number(r, QStringLiteral("Wet Bulb"));
        s.range = stations.number(r, QStringLiteral("Daily Range"));
        s.elevation = stations.number(r, QStringLiteral("Elevation"));
        if (const auto hdd = stations.optionalNumber(r, QStringLiteral("HDD"))) {
            // Degree-days must come from exactly one of the two sources. A station with both is
            // refused even when the figures agree, so there is never a question of which one
            // counts.
            if (hddByWmo.contains(wmo))
                fail(stations.path, r.line, QStringLiteral("HDD given here and in %1").arg(hddFill.path));
            s.hdd = *hdd;
        } else if (hddByWmo.contains(wmo)) {
            // take also removes the entry. What remains in the map after the loop is therefore the
            // set of extra rows that no station claimed, and the check after the loop reports
            // them.
            s.hdd = hddByWmo.take(wmo);
        } else {
            fail(stations.path, r.line, QStringLiteral("no heating degree-days for station %1").arg(wmo));
        }
        // Wide limits that catch swapped or shifted columns, not small errors. The wet bulb may
        // equal the summer design temperature but not exceed it, since such air cannot exist and
        // the grains differences are worked from this pair.
        if (s.winter < -70 || s.winter > 80 || s.summer < 40 || s.summer > 125 || s.wetBulb < 32 || s.wetBulb > s.summer
            || s.range <= 0 || s.range > 50 || s.hdd < 0 || s.hdd > 20000 || s.elevation < -300 || s.elevation > 12000)
            fail(stations.path, r.line, QStringLiteral("design values out of any plausible range"));
        list.push_back(s);
    }
    if (!hddByWmo.isEmpty())
        fail(hddFill.path, 0, QStringLiteral("degree-days for stations not in the station table: %1").arg(hddByWmo.keys().join(u' ')));
    for (const QString &state : kStates)
        if (std::none_of(list.begin(), list.end(), [&](const Station &s) { return s.state == state; }))
            fail(stations.path, 0, QStringLiteral("no station in %1: the site form could not find it").arg(state));

    // The records are written in this order and their rowids follow it. States rank by their place
    // in kStates and cities by name within a state. indexOf cannot return -1 here, as each state
    // was checked when its row was read.
    std::stable_sort(list.begin(), list.end(), [](const Station &a, const Station &b) {
        const int sa = kStates.indexOf(a.state), sb = kStates.indexOf(b.state);
        if (sa != sb)
            return sa < sb;
        return QString::compare(a.city, b.city, Qt::CaseInsensitive) < 0;
    });

    Table t;
    t.name = QStringLiteral("Weather Data");
    t.columns = {{"State", ColumnType::Text},       {"City", ColumnType::Text},         {"Winter Design", ColumnType::Real},
                 {"Summer Design", ColumnType::Real}, {"Wet Bulb", ColumnType::Real},     {"Daily Range", ColumnType::Real},
                 {"Swing", ColumnType::Text},       {"Gr_Diff_50_RH", ColumnType::Real}, {"Gr_Diff_55_RH", ColumnType::Real},
                 {"HDD", ColumnType::Real}};
    for (const Station &s : list) {
        const double g50 = calora_psychro::grainsDifference(s.summer, s.wetBulb, s.elevation, 75.0, 0.50);
        const double g55 = calora_psychro::grainsDifference(s.summer, s.wetBulb, s.elevation, 75.0, 0.55);
        // Moister indoor air leaves a smaller difference to the outdoor air, so the 55 % figure
        // must be the lower one. The test comes before rounding, which could make two close
        // figures equal, and its negated form also fails on a NaN.
        if (!(g55 < g50))
            fail(stations.path, s.line, QStringLiteral("grains difference at 55 % is not below the one at 50 %"));
        t.rows.push_back({s.state, s.city, s.winter, s.summer, s.wetBulb, s.range, swingFor(s.range), oneDecimal(g50),
                          oneDecimal(g55), s.hdd});
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// HTM database.

struct Coefficients {
    // Figures from htm-coefficients.csv, looked up by name and then by key. A coefficient with
    // variants has one entry per key, such as a range letter or a wall group; one without variants
    // has its Key cell empty and is fetched by name alone.
    QString path;
    QMap<QString, QMap<QString, double>> values;

    double get(const QString &name, const QString &key = QString()) const
    {
        // Tested before indexing because the const operator[] of QMap gives a default value for a
        // key it lacks. Here that would be 0, and a misspelt name would flow into the tables as a
        // figure.
        if (!values.contains(name) || !values[name].contains(key))
            fail(path, 0, QStringLiteral("missing coefficient \"%1\" \"%2\"").arg(name, key));
        return values[name][key];
    }
};

Coefficients readCoefficients(const QDir &dir)
{
    const Csv csv = readCsv(dir.filePath(QStringLiteral("htm-coefficients.csv")));
    Coefficients c;
    c.path = csv.path;
    for (const CsvRow &r : csv.rows) {
        const QString name = csv.required(r, QStringLiteral("Name"));
        const QString key = csv.text(r, QStringLiteral("Key"));
        // Without this check a second row for the same name and key would replace the first
        // without a word.
        if (c.values[name].contains(key))
            fail(csv.path, r.line, QStringLiteral("\"%1\" \"%2\" given twice").arg(name, key));
        c.values[name][key] = csv.number(r, QStringLiteral("Value"));
    }
    return c;
}

// One line of wall-groups.csv: a wall of the class belongs to group when its U passes test against
// u. The rules of a class are tried in file order and the first match wins, so an "any" rule hides
// the rules after it.
struct WallGroupRule {
    QString test;
    double u;
    QString group;
};

// Cooling temperature differences of one construction for a cooling design difference and a
// daily range class. A design day cooler than the set point gives no gain, never a negative one.
class CoolingTd {
public:
    explicit CoolingTd(const Coefficients &c) : m_c(c) {}

    double adjust(QChar range) const { return m_c.get(QStringLiteral("daily range adjustment"), QString(range)); }
    // Outdoor minus 95 F, with the table's indoor temperature.
    double outdoorOver95(int ctd) const { return m_c.get(QStringLiteral("design indoor summer")) + ctd - 95.0; }

    // There is no floor at zero here as in the other methods. A door offset that made the result
    // clearly negative would be stopped by the test on summer HTMs in buildConstructions.
    double door(int ctd, QChar range) const { return ctd + m_c.get(QStringLiteral("door offset"), QString(range)); }

    double wall(double base, int ctd, QChar range) const
    {
        const double b = base * m_c.get(QStringLiteral("wall colour"), QStringLiteral("medium"));
        // With an indoor figure of 75 in the coefficients, outdoorOver95 comes to ctd - 20, and
        // the two branches then differ only in the sign of the daily range correction. The summer
        // keys that take the lower branch are those with a ctd of 0. Its 20 is fixed, so a new
        // indoor coefficient moves the first branch alone.
        if (ctd >= 10)
            return std::max(0.0, b + outdoorOver95(ctd) + adjust(range));
        // Below 10 F the correction runs the other way, as the method states it.
        return std::max(0.0, b + ctd - 20.0 - adjust(range));
    }

    double roof(double r, const QString &colourKey, int ctd, QChar range) const
    {
        // The keys are upper limits of R written as text, with "inf" for the open end. The map
        // sorts them as text, where "100" comes before "20", so the loop goes through all of them
        // and keeps the tightest limit that still covers r. With limits 10, 20 and inf, R-15 takes
        // the entry for 20.
        const auto &bases = m_c.values.value(QStringLiteral("roof base"));
        double base = std::numeric_limits<double>::quiet_NaN();
        double bestBound = std::numeric_limits<double>::infinity();
        for (auto it = bases.begin(); it != bases.end(); ++it) {
            const double bound = it.key() == QStringLiteral("inf") ? std::numeric_limits<double>::infinity() : it.key().toDouble();
            // The NaN test lets the "inf" entry be taken when nothing has matched yet, since its
            // limit is not below the infinite starting value. A finite limit met later still
            // replaces it.
            if (r <= bound && (bound < bestBound || std::isnan(base))) {
                bestBound = bound;
                base = it.value();
            }
        }
        if (std::isnan(base))
            fail(m_c.path, 0, QStringLiteral("no roof base for R-%1").arg(r));
        return std::max(0.0, base * m_c.get(QStringLiteral("roof colour"), colourKey) + outdoorOver95(ctd) + adjust(range));
    }

    double attic(const QString &key, int ctd, QChar range) const
    {
        // The base is an attic temperature for 95 F outdoors, and taking off the indoor
        // temperature leaves the difference across the ceiling. The indoor figure is also part of
        // outdoorOver95, so it cancels out: a base of 130 with a ctd of 20 and no range correction
        // gives 130 + 20 - 95 = 55 for any indoor figure.
        const double atticTemp = m_c.get(QStringLiteral("attic base"), key) + outdoorOver95(ctd) + adjust(range);
        return std::max(0.0, atticTemp - m_c.get(QStringLiteral("design indoor summer")));
    }

    double exposedFloor(int ctd, QChar range) const
    {
        return std::max(0.0, ctd + m_c.get(QStringLiteral("exposed floor offset")) + adjust(range));
    }

private:
    // Held by reference, so the coefficients must outlive this object. buildConstructions gets
    // them from main, where they last until the databases are written.
    const Coefficients &m_c;
};

// Share of the indoor-outdoor difference across a floor over a crawl space or basement.
double partitionFraction(const QString &kind, double uFloor, double uWall)
{
    // Both forms weigh the walls' U against four times the floor's U, and the vented one adds 0.11
    // to the walls. With a floor U of 0.05 and a wall U of 0.2 the unvented share is 0.2 / 0.4 =
    // 0.5 and the vented one 1 / (1 + 0.2 / 0.31), about 0.61. A better insulated floor has a
    // lower U and so a share closer to 1.
    if (kind == QStringLiteral("floor-vented"))
        return 1.0 / (1.0 + 4.0 * uFloor / (uWall + 0.11));
    return uWall / (4.0 * uFloor + uWall);
}

// U of a crawl space's walls: a figure of the table, or one over the wall's effective R.
double crawlWallU(const Coefficients &coef, const QString &key)
{
    // A direct U takes precedence over an effective R under the same key. A key found in neither
    // table fails in the second lookup, so the message then names the effective R.
    if (coef.values.value(QStringLiteral("crawl wall U")).contains(key))
        return coef.get(QStringLiteral("crawl wall U"), key);
    const double r = coef.get(QStringLiteral("crawl wall effective R"), key);
    if (!(r > 0))
        fail(coef.path, 0, QStringLiteral("crawl wall effective R of \"%1\" must be above 0").arg(key));
    return 1.0 / r;
}

// U of a basement wall's part below grade (Method Key: depth in ft; R: the wall insulation) or of a basement
// floor (Method Key: depth|shortest width|insulated yes or no).
double groundU(const Csv &csv, const CsvRow &r, const QString &kind, const QString &key, const Coefficients &coef)
{
    const double k = coef.get(QStringLiteral("soil conductivity"));
    const double storage = coef.get(QStringLiteral("soil storage factor"));
    auto figure = [&](const QString &text, const char *what, double min, double max) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        if (!ok || !(v >= min && v <= max))
            fail(csv.path, r.line, QStringLiteral("%1 \"%2\" is not a number from %3 to %4").arg(QLatin1String(what), text).arg(min).arg(max));
        return v;
    };
    if (kind == QStringLiteral("basement-wall")) {
        calora_belowgrade::WallFacts f;
        // Thickness over conductivity gives the wall's own R: 8 in at 12.5 gives 0.64.
        f.rMaterial = coef.get(QStringLiteral("foundation wall thickness")) / coef.get(QStringLiteral("concrete k_in"));
        f.rInsideFilm = coef.get(QStringLiteral("inside film"));
        f.soilK = k;
        f.storage = storage;
        const double depth = figure(key, "depth below grade", 1, 12);
        // The R cell needs a figure even for a bare wall, where it is 0, because an empty cell is
        // not a number and fails.
        return calora_belowgrade::wallU(depth, figure(csv.text(r, QStringLiteral("R")), "insulation R", 0, 60), f);
    }
    // A key of 7|24|yes means 7 ft below grade, 24 ft at the narrowest and insulated. The two
    // figures may have blanks around them, but the last part must be exactly yes or no.
    const QStringList parts = key.split(u'|');
    if (parts.size() != 3 || (parts[2] != QStringLiteral("yes") && parts[2] != QStringLiteral("no")))
        fail(csv.path, r.line, QStringLiteral("a basement floor's key is depth|width|yes or no, not \"%1\"").arg(key));
    calora_belowgrade::FloorFacts f;
    f.soilK = k;
    f.rOther = coef.get(QStringLiteral("basement floor R other"));
    f.storage = storage;
    f.insulatedFactor = coef.get(QStringLiteral("insulated basement floor factor"));
    // The coded method takes a floor shallower than 2 ft as a slab by its edge, not by this relation.
    return calora_belowgrade::floorU(figure(parts[0], "depth below grade", 2, 12), figure(parts[1], "shortest width", 4, 200),
                                     parts[2] == QStringLiteral("yes"), f);
}

// Turns each construction record into one row of HTMs. It settles the record's U, chooses by kind
// a function that gives the cooling difference for a summer key, and multiplies U by the winter
// and summer differences in turn. Records keep their order from the source, and most of the checks
// on the way protect that order and the names by which records are found.
Table buildConstructions(const QDir &dir, const Coefficients &coef)
{
    const Csv csv = readCsv(dir.filePath(QStringLiteral("htm-constructions.csv")));
    const Csv groupsCsv = readCsv(dir.filePath(QStringLiteral("wall-groups.csv")));
    QMap<QString, std::vector<WallGroupRule>> groups;
    for (const CsvRow &r : groupsCsv.rows) {
        WallGroupRule g;
        g.test = groupsCsv.required(r, QStringLiteral("Test"));
        if (!QStringList{"<=", ">=", "<", "any"}.contains(g.test))
            fail(groupsCsv.path, r.line, QStringLiteral("unknown test \"%1\"").arg(g.test));
        g.u = g.test == QStringLiteral("any") ? 0.0 : groupsCsv.number(r, QStringLiteral("U"));
        g.group = groupsCsv.required(r, QStringLiteral("ASHRAE Group"));
        // The result is not needed. The call fails at once if a rule names a group that has no
        // wall base, even when no wall in the table would fall into that group.
        coef.get(QStringLiteral("wall base"), g.group);
        groups[groupsCsv.required(r, QStringLiteral("Wall Class"))].push_back(g);
    }

    const CoolingTd etd(coef);
    const auto winter = winterDifferences();
    const auto summer = constructionSummerKeys();

    Table t;
    t.name = QStringLiteral("WinterSummerHTMs");
    // Two text columns are followed by 29 winter and 29 summer ones, 60 in all. Rows are filled
    // further down from the same two lists in the same order, which keeps values under their
    // headings. Winter names are bare numbers and summer names end in a letter, so they cannot
    // clash.
    t.columns = {{"General Area", ColumnType::Text}, {"Sheathing", ColumnType::Text}};
    for (int td : winter)
        t.columns.push_back({QString::number(td), ColumnType::Real});
    for (const SummerKey &k : summer)
        t.columns.push_back({k.name, ColumnType::Real});

    // Record blocks the envelope form's searches rely on: first record of each block.
    // The doors are the first records (their search is no search); the other blocks start where the records
    // before them end, and the envelope form finds each by its search.
    const std::vector<std::pair<QString, int>> blockOrder = {{"door", 1}, {"wall", 0}, {"ceiling", 0}, {"floor-over", 0}, {"slab", 0}};
    // Blocks in the order they were met. Its size is also the index of the block expected next in
    // blockOrder, where a 0 means that the block has no fixed starting record.
    std::vector<QString> seenBlocks;
    // The envelope form describes a taken construction by its box text (walls: General Area and
    // Sheathing; the others: General Area alone), so two records must never share one.
    QMap<QString, int> boxTexts;

    int record = 0;
    for (const CsvRow &r : csv.rows) {
        ++record;
        const QString kind = csv.required(r, QStringLiteral("Kind"));
        const QString area = csv.required(r, QStringLiteral("General Area"));
        const QString sheathing = csv.required(r, QStringLiteral("Sheathing"));
        // Two walls may thus share a General Area as long as their Sheathing differs. For the
        // other kinds a different Sheathing does not help.
        const QString boxText = area.startsWith(QStringLiteral("Walls")) ? area + u',' + sheathing : area;
        if (boxTexts.contains(boxText))
            fail(csv.path, r.line, QStringLiteral("\"%1\" describes line %2 as well").arg(boxText).arg(boxTexts.value(boxText)));
        boxTexts.insert(boxText, r.line);
        const QString key = csv.text(r, QStringLiteral("Method Key"));
        // Walls and floors against the ground take their U from the soil method, never from a typed figure.
        const bool belowGrade = kind == QStringLiteral("basement-wall") || kind == QStringLiteral("floor-basement");
        if (belowGrade && !csv.text(r, QStringLiteral("U")).isEmpty())
            fail(csv.path, r.line, QStringLiteral("a %1 record's U comes from the soil method; leave \"U\" empty").arg(kind));
        const double u = belowGrade ? groundU(csv, r, kind, key, coef) : csv.number(r, QStringLiteral("U"));
        if (u <= 0 || u > 2.0)
            fail(csv.path, r.line, QStringLiteral("U (or F) of %1 is outside 0 to 2").arg(u));

        // Several kinds share a block: knee and basement walls stand among the walls, and attics
        // and roofs among the ceilings. The block name serves the order checks below, while the
        // prefix is what the record's General Area must begin with.
        QString block;
        QString prefix;
        if (kind == QStringLiteral("door")) {
            block = QStringLiteral("door");
            prefix = QStringLiteral("Doors,");
        } else if (kind == QStringLiteral("wall") || kind == QStringLiteral("knee") || kind == QStringLiteral("basement-wall")) {
            block = QStringLiteral("wall");
            prefix = QStringLiteral("Walls");
        } else if (kind == QStringLiteral("attic") || kind == QStringLiteral("roof")) {
            block = QStringLiteral("ceiling");
            prefix = QStringLiteral("Ceilings");
        } else if (kind.startsWith(QStringLiteral("floor-"))) {
            block = QStringLiteral("floor-over");
            prefix = QStringLiteral("Floors,over");
        } else if (kind == QStringLiteral("slab")) {
            block = QStringLiteral("slab");
            prefix = QStringLiteral("Floors,Con");
        } else {
            fail(csv.path, r.line, QStringLiteral("unknown kind \"%1\"").arg(kind));
        }
        if (!area.startsWith(prefix))
            fail(csv.path, r.line, QStringLiteral("a %1 record's General Area must begin \"%2\"").arg(kind, prefix));
        // Only the right block may match another block's search.
        for (const QString &p : {QStringLiteral("Walls"), QStringLiteral("Ceilings"), QStringLiteral("Floors,over"), QStringLiteral("Floors,Con")})
            if (p != prefix && area.startsWith(p))
                fail(csv.path, r.line, QStringLiteral("General Area would also match the \"%1\" search").arg(p));

        // Entered on the first record of a block. A block that comes back after another one is
        // reported as split, and a new one must be the next in blockOrder. Kinds in the order
        // door, door, wall, attic pass; door followed by attic fails, because the second block has
        // to be walls.
        if (seenBlocks.empty() || seenBlocks.back() != block) {
            if (std::find(seenBlocks.begin(), seenBlocks.end(), block) != seenBlocks.end())
                fail(csv.path, r.line, QStringLiteral("%1 records must stay together").arg(block));
            const size_t index = seenBlocks.size();
            if (index >= blockOrder.size() || blockOrder[index].first != block)
                fail(csv.path, r.line, QStringLiteral("%1 records out of block order").arg(block));
            if (blockOrder[index].second && blockOrder[index].second != record)
                fail(csv.path, r.line, QStringLiteral("first %1 record is record %2; it must be record %3")
                                           .arg(block)
                                           .arg(record)
                                           .arg(blockOrder[index].second));
            seenBlocks.push_back(block);
        }

        // Winter: the temperature difference across the construction.
        double winterShare = 1.0;
        // Holds the kind's rule for the cooling difference. It is set in one of the branches below
        // and called for the summer keys later in the same turn of the loop, so the lambdas may
        // refer to etd and need no copy of it.
        std::function<double(const SummerKey &)> summerTd;
        if (kind == QStringLiteral("door")) {
            summerTd = [&](const SummerKey &k) { return etd.door(k.ctd, k.range); };
        } else if (kind == QStringLiteral("wall")) {
            const auto rules = groups.value(key);
            if (rules.empty())
                fail(csv.path, r.line, QStringLiteral("unknown wall class \"%1\"").arg(key));
            QString group;
            // The first rule that matches decides. With "<= 0.05" before "any", a U of 0.05 takes
            // the first rule's group and 0.06 the second's. If no rule matches, group stays empty
            // and the row fails below.
            for (const WallGroupRule &g : rules) {
                const bool match = g.test == QStringLiteral("any") || (g.test == QStringLiteral("<=") && u <= g.u)
                                   || (g.test == QStringLiteral(">=") && u >= g.u) || (g.test == QStringLiteral("<") && u < g.u);
                if (match) {
                    group = g.group;
                    break;
                }
            }
            if (group.isEmpty())
                fail(csv.path, r.line, QStringLiteral("no wall group for U %1 in class \"%2\"").arg(u).arg(key));
            const double base = coef.get(QStringLiteral("wall base"), group);
            summerTd = [&etd, base](const SummerKey &k) { return etd.wall(base, k.ctd, k.range); };
        } else if (kind == QStringLiteral("roof")) {
            const double rValue = csv.number(r, QStringLiteral("R"));
            // Called for its check alone, so that an unknown colour key stops the run before any
            // HTM of the row is worked out. The attic and knee branches do the same with their
            // keys.
            coef.get(QStringLiteral("roof colour"), key);
            summerTd = [&etd, rValue, key](const SummerKey &k) { return etd.roof(rValue, key, k.ctd, k.range); };
        } else if (kind == QStringLiteral("attic")) {
            coef.get(QStringLiteral("attic base"), key);
            summerTd = [&etd, key](const SummerKey &k) { return etd.attic(key, k.ctd, k.range); };
        } else if (kind == QStringLiteral("knee")) {
            // A wall toward a vented attic: the attic's winter temperature is the outdoor design, its summer one
            // the attic the ceilings under that roof face.
            coef.get(QStringLiteral("attic base"), key);
            summerTd = [&etd, key](const SummerKey &k) { return etd.attic(key, k.ctd, k.range); };
        } else if (kind == QStringLiteral("basement-wall") || kind == QStringLiteral("floor-basement")) {
            // The ground gains nothing in summer.
            summerTd = [](const SummerKey &) { return 0.0; };
        } else if (kind == QStringLiteral("floor-vented") || kind == QStringLiteral("floor-unvented")) {
            // The space below the floor lies between the indoor and outdoor temperatures, so the
            // same share is applied in winter and summer. The daily range letter has no part in
            // it: with a share of 0.5, the keys 20L, 20M and 20H all give a difference of 10.
            winterShare = partitionFraction(kind, u, crawlWallU(coef, key));
            summerTd = [winterShare](const SummerKey &k) { return winterShare * k.ctd; };
        } else if (kind == QStringLiteral("floor-exposed")) {
            summerTd = [&etd](const SummerKey &k) { return etd.exposedFloor(k.ctd, k.range); };
        } else {  // slab: F-factor per foot of exposed edge; no cooling gain
            summerTd = [](const SummerKey &) { return 0.0; };
        }

        std::vector<QVariant> row = {area, sheathing};
        std::vector<double> wv;
        std::vector<QString> wn;
        for (int td : winter) {
            wv.push_back(oneDecimal(u * winterShare * td));
            wn.push_back(QString::number(td));
            row.push_back(wv.back());
        }
        // checkGrowth accepts level values, so it would pass a row that never rises at all. This
        // test catches a U so small that the columns round alike: 0.0003 gives 0.0 at 10 and, from
        // 0.045, still 0.0 at 150.
        if (!(wv.back() > wv.front()))
            fail(csv.path, r.line, QStringLiteral("winter HTMs do not grow with the temperature difference"));
        checkGrowth(csv.path, r.line, area, wv, wn);
        // The summer columns run L, M, H within each difference, and neighbours with different
        // letters need not rise. Sorting the values by letter gives one series each, such as 0H,
        // 15H, 20H, which can be checked by itself.
        QMap<QChar, std::pair<std::vector<double>, std::vector<QString>>> series;
        for (const SummerKey &k : summer) {
            const double v = oneDecimal(u * summerTd(k));
            if (!std::isfinite(v) || v < 0)
                fail(csv.path, r.line, QStringLiteral("summer HTM \"%1\" is %2").arg(k.name).arg(v));
            row.push_back(v);
            series[k.range].first.push_back(v);
            series[k.range].second.push_back(k.name);
        }
        for (auto it = series.begin(); it != series.end(); ++it)
            checkGrowth(csv.path, r.line, area, it->first, it->second);
        t.rows.push_back(row);
    }
    // The blocks were accepted strictly in order, so a short count can only mean that the last
    // ones are absent.
    if (seenBlocks.size() != blockOrder.size())
        fail(csv.path, 0, QStringLiteral("the table needs doors, walls, ceilings, floors over unconditioned space and slabs"));
    return t;
}

// Each row is the glazing's U times the winter differences, with U corrected first where a storm
// panel is named. Records keep the order of the source, and every block must start at a fixed
// record number.
Table buildWinterGlass(const QDir &dir, const Coefficients &coef)
{
    const Csv csv = readCsv(dir.filePath(QStringLiteral("htm-winter-glass.csv")));
    const auto winter = winterDifferences();
    Table t;
    t.name = QStringLiteral("WinterGlass");
    t.columns = {{"Window/Door Type", ColumnType::Text}, {"Frame Type", ColumnType::Text}, {"Glass Type", ColumnType::Text}};
    for (int td : winter)
        t.columns.push_back({QString::number(td), ColumnType::Real});

    // These starts fix the size of each block but the last: 18 single pane, 14 double, 11 triple
    // and 12 skylight records. A row added to or removed from one of them moves the blocks after
    // it and fails the run until the figures here are changed to match, along with whatever relies
    // on those positions.
    const std::vector<std::pair<QString, int>> blockOrder = {
        {"Sgl. Pane", 1}, {"Dbl. Pane", 19}, {"Triple Pane", 33}, {"Skylight", 44}, {"Sliding Glass Door", 56}};
    std::vector<QString> seen;
    int record = 0;
    for (const CsvRow &r : csv.rows) {
        ++record;
        const QString type = csv.required(r, QStringLiteral("Window/Door Type"));
        // A change of type starts a new block. A type that returns later fails as well, because
        // the index has moved past its place in blockOrder.
        if (seen.empty() || seen.back() != type) {
            const size_t index = seen.size();
            if (index >= blockOrder.size() || blockOrder[index].first != type)
                fail(csv.path, r.line, QStringLiteral("\"%1\" records out of block order").arg(type));
            if (blockOrder[index].second != record)
                fail(csv.path, r.line, QStringLiteral("first \"%1\" record is record %2; it must be record %3")
                                           .arg(type)
                                           .arg(record)
                                           .arg(blockOrder[index].second));
            seen.push_back(type);
        }
        double u = csv.number(r, QStringLiteral("U"));
        const QString storm = csv.text(r, QStringLiteral("Storm"));
        if (!storm.isEmpty()) {
            // A storm panel over an existing window: U = U0 - (a U0 - b), valid from U0 = 0.45 up.
            const QString name = storm == QStringLiteral("clear") ? QStringLiteral("storm clear")
                                 : storm == QStringLiteral("low-e") ? QStringLiteral("storm low-e")
                                                                    : QString();
            if (name.isEmpty())
                fail(csv.path, r.line, QStringLiteral("storm must be \"clear\" or \"low-e\", not \"%1\"").arg(storm));
            if (u < coef.get(QStringLiteral("storm minimum base U")))
                fail(csv.path, r.line, QStringLiteral("the storm-panel relation does not hold below U %1").arg(coef.get(QStringLiteral("storm minimum base U"))));
            // The cell gives the U of the window alone, and from here on u is the U with the
            // panel. To show the arithmetic with made-up coefficients, a = 0.5 and b = 0.1 turn
            // 1.0 into 1.0 - (0.5 - 0.1) = 0.6.
            u = u - (coef.get(name, QStringLiteral("a")) * u - coef.get(name, QStringLiteral("b")));
        }
        // Tested after the storm correction, so the limits hold for the U the row is really worked
        // from.
        if (u <= 0 || u > 2.5)
            fail(csv.path, r.line, QStringLiteral("U of %1 is outside 0 to 2.5").arg(u));
        std::vector<QVariant> row = {type, csv.required(r, QStringLiteral("Frame Type")), csv.required(r, QStringLiteral("Glass Type"))};
        std::vector<double> v;
        std::vector<QString> n;
        for (int td : winter) {
            v.push_back(oneDecimal(u * td));
            n.push_back(QString::number(td));
            row.push_back(v.back());
        }
        checkGrowth(csv.path, r.line, type, v, n);
        t.rows.push_back(row);
    }
    if (seen.size() != blockOrder.size())
        fail(csv.path, 0, QStringLiteral("single, double, triple, skylight and sliding door blocks are all needed"));
    return t;
}

// Crosses eight glazing blocks with five orientations, which makes 40 records. A cell is the sum
// of a solar part, the same in all columns of a row, and a conduction part that rises with the
// temperature difference. The solar factors are first brought to the design latitude, once for
// each orientation.
Table buildSummerGlass(const QDir &dir, const Coefficients &coef)
{
    const Csv blocks = readCsv(dir.filePath(QStringLiteral("htm-summer-glass.csv")));
    const Csv factors = readCsv(dir.filePath(QStringLiteral("glass-load-factors.csv")));
    static const QStringList orientations = {"N", "NE or NW", "E or W", "SE or SW", "S"};

    // Peak solar factor at the design latitude, interpolated between the tabulated latitudes.
    const double latitude = coef.get(QStringLiteral("design latitude"));
    const std::vector<int> lats = {28, 34, 40, 46, 52, 60};
    // Outside this range no pair of tabulated latitudes would enclose the design latitude, and the
    // solar factor below would stay at 0.
    if (latitude < lats.front() || latitude > lats.back())
        fail(coef.path, 0, QStringLiteral("design latitude outside the solar factor table"));
    struct Factor {
        double psf, clfNoShade, clfShade;
    };
    QMap<QString, Factor> byOrientation;
    for (const CsvRow &r : factors.rows) {
        Factor f{};
        // Finds the two tabulated latitudes around the design latitude and interpolates on a
        // straight line: 37 lies halfway between 34 and 40, so factors of 200 and 220 would give
        // 210. A latitude that is itself tabulated fits two pairs; the break keeps the first, and
        // either would give the tabulated factor.
        for (size_t i = 0; i + 1 < lats.size(); ++i)
            if (latitude >= lats[i] && latitude <= lats[i + 1]) {
                const double a = factors.number(r, QStringLiteral("psf_lat%1").arg(lats[i]));
                const double b = factors.number(r, QStringLiteral("psf_lat%1").arg(lats[i + 1]));
                f.psf = a + (b - a) * (latitude - lats[i]) / (lats[i + 1] - lats[i]);
                break;
            }
        f.clfNoShade = factors.number(r, QStringLiteral("clf_avg_no_internal_shade"));
        f.clfShade = factors.number(r, QStringLiteral("clf_avg_with_internal_shade"));
        byOrientation.insert(factors.required(r, QStringLiteral("orientation")), f);
    }
    const QString horizontal = QStringLiteral("Horizontal (skylight)");
    // Settled here because value() further down would return zeros for an orientation it does not
    // find. The horizontal row is required even if no block is a skylight.
    for (const QString &o : orientations + QStringList{horizontal})
        if (!byOrientation.contains(o))
            fail(factors.path, 0, QStringLiteral("no factors for \"%1\"").arg(o));

    const double shgcRef = coef.get(QStringLiteral("glass SHGC reference"));
    const double iacShaded = coef.get(QStringLiteral("internal shading IAC"));
    const double tilt = coef.get(QStringLiteral("skylight tilt")) * std::numbers::pi / 180.0;
    // The curb's U is scaled by its area ratio so that it can simply be added to the glazing's U:
    // 0.5 with a ratio of 0.3 adds 0.15.
    const double curb = coef.get(QStringLiteral("skylight curb U")) * coef.get(QStringLiteral("skylight curb area ratio"));
    const double skyOffset = coef.get(QStringLiteral("skylight conduction offset"));
    const auto diffs = glassSummerDifferences();

    Table t;
    t.name = QStringLiteral("SummerGlass");
    t.columns = {{"Glazing", ColumnType::Text}, {"Orientation", ColumnType::Text}};
    for (int d : diffs)
        t.columns.push_back({QString::number(d), ColumnType::Real});

    if (blocks.rows.size() != 8)
        fail(blocks.path, 0, QStringLiteral("%1 blocks; the table holds exactly eight blocks of five").arg(blocks.rows.size()));
    int expectedFirst = 1;
    for (const CsvRow &r : blocks.rows) {
        // The column places nothing; it confirms that the rows stand in the order meant. With five
        // records to a block the eight starts must read 1, 6, 11 and so on up to 36.
        if (blocks.number(r, QStringLiteral("First Record")) != expectedFirst)
            fail(blocks.path, r.line, QStringLiteral("block must start at record %1").arg(expectedFirst));
        expectedFirst += 5;
        const QString glazing = blocks.required(r, QStringLiteral("Glazing"));
        const QString kind = blocks.required(r, QStringLiteral("Kind"));
        const QString shading = blocks.required(r, QStringLiteral("Internal Shading"));
        if (kind != QStringLiteral("window") && kind != QStringLiteral("skylight"))
            fail(blocks.path, r.line, QStringLiteral("kind must be window or skylight"));
        if (shading != QStringLiteral("yes") && shading != QStringLiteral("no"))
            fail(blocks.path, r.line, QStringLiteral("internal shading must be yes or no"));
        const bool shaded = shading == QStringLiteral("yes");
        const double u = blocks.number(r, QStringLiteral("U"));
        const double shgc = blocks.number(r, QStringLiteral("SHGC"));
        if (u <= 0 || u > 2.5 || shgc <= 0 || shgc >= 1)
            fail(blocks.path, r.line, QStringLiteral("U or SHGC out of range"));
        // Internal shading enters the solar part twice, through this factor and through the choice
        // of the shaded load factor below. Without shading the factor is 1 and drops out.
        const double iac = shaded ? iacShaded : 1.0;
        for (const QString &o : orientations) {
            const Factor f = byOrientation.value(o);
            const double clf = shaded ? f.clfShade : f.clfNoShade;
            std::vector<QVariant> row = {glazing + (shaded ? QStringLiteral(", internal shading") : QString()), o};
            std::vector<double> v;
            std::vector<QString> n;
            for (int ctd : diffs) {
                double glf;
                if (kind == QStringLiteral("window")) {
                    // With round figures: a solar factor of 200, a load factor of 0.5, an SHGC of
                    // 0.6 and a reference of 0.8 give 75 without shading, and a U of 0.5 at a ctd
                    // of 20 adds 10, so the cell holds 85.
                    glf = f.psf * clf * shgc * iac / shgcRef + u * ctd;
                } else {
                    const Factor h = byOrientation.value(horizontal);
                    const double hclf = shaded ? h.clfShade : h.clfNoShade;
                    // A sloped pane takes a mix of the two solar loads: at a tilt of 0 only the
                    // horizontal one counts, at 90 degrees only that of the wall orientation. The
                    // curb and the offset enter the conduction part alone, and the offset is added
                    // to the ctd before it is multiplied by U.
                    const double solar = std::cos(tilt) * h.psf * hclf + std::sin(tilt) * f.psf * clf;
                    glf = solar * shgc * iac / shgcRef + (u + curb) * (ctd + skyOffset);
                }
                v.push_back(oneDecimal(glf));
                n.push_back(QString::number(ctd));
                row.push_back(v.back());
            }
            checkGrowth(blocks.path, r.line, glazing + u' ' + o, v, n);
            t.rows.push_back(row);
        }
    }
    return t;
}

// The factors the window rows of "SummerGlass" are worked from, one record per orientation, so a window given
// by its rated U-factor and SHGC is worked from the very same figures: the peak solar factor at the design
// latitude, the cooling load factors without and with internal shading, the internal shading factor and the
// SHGC the solar factor is given for.
Table buildGlassFactors(const QDir &dir, const Coefficients &coef)
{
    // The latitudes and the interpolation repeat those of buildSummerGlass, and a change to one
    // must be made in the other, or rated windows would no longer agree with the table. The
    // factors are stored unrounded, unlike the HTMs, and the horizontal skylight row is left out.
    const Csv factors = readCsv(dir.filePath(QStringLiteral("glass-load-factors.csv")));
    static const QStringList orientations = {"N", "NE or NW", "E or W", "SE or SW", "S"};
    const double latitude = coef.get(QStringLiteral("design latitude"));
    const std::vector<int> lats = {28, 34, 40, 46, 52, 60};
    Table t;
    t.name = QStringLiteral("GlassFactors");
    t.columns = {{"Orientation", ColumnType::Text}, {"PSF", ColumnType::Real}, {"CLF", ColumnType::Real},
                 {"CLF Shaded", ColumnType::Real}, {"IAC Shaded", ColumnType::Real}, {"SHGC Reference", ColumnType::Real}};
    for (const QString &o : orientations) {
        // Points into factors.rows, which does not change while the pointer is in use. The loop
        // runs on after a match, so the last row of an orientation counts, just as a later insert
        // replaces an earlier one in buildSummerGlass.
        const CsvRow *row = nullptr;
        for (const CsvRow &r : factors.rows)
            if (factors.required(r, QStringLiteral("orientation")) == o)
                row = &r;
        if (!row)
            fail(factors.path, 0, QStringLiteral("no factors for \"%1\"").arg(o));
        // Stays NaN when no pair of latitudes encloses the design latitude, which the test after
        // the loop turns into an error.
        double psf = std::numeric_limits<double>::quiet_NaN();
        for (size_t i = 0; i + 1 < lats.size(); ++i)
            if (latitude >= lats[i] && latitude <= lats[i + 1]) {
                const double a = factors.number(*row, QStringLiteral("psf_lat%1").arg(lats[i]));
                const double b = factors.number(*row, QStringLiteral("psf_lat%1").arg(lats[i + 1]));
                psf = a + (b - a) * (latitude - lats[i]) / (lats[i + 1] - lats[i]);
                break;
            }
        if (!std::isfinite(psf))
            fail(coef.path, 0, QStringLiteral("design latitude outside the solar factor table"));
        t.rows.push_back({o, psf, factors.number(*row, QStringLiteral("clf_avg_no_internal_shade")),
                          factors.number(*row, QStringLiteral("clf_avg_with_internal_shade")),
                          coef.get(QStringLiteral("internal shading IAC")), coef.get(QStringLiteral("glass SHGC reference"))});
    }
    return t;
}

// QFile::rename does not overwrite, so the old file has to go first. The result of remove is
// ignored because it is also false when there was no old file, as on a first run; if an old file
// could not be removed, rename fails and the caller reports it.
bool replaceFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::rename(from, to);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument. Wrong usage ends with 2, which sets it
    // apart from the 1 of a data error.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: calora_datagen <data folder> <output folder>\n");
        return 2;
    }
    const QDir dataDir(args.at(1));
    const QDir outDir(args.at(2));
    const QString climate = outDir.filePath(QStringLiteral("CLIMATE.sqlite"));
    const QString htm = outDir.filePath(QStringLiteral("HTM.sqlite"));
    // The temporary files stand in the output folder itself, so the final rename stays on one file
    // system and does not become a copy.
    const QString climateTmp = climate + QStringLiteral(".tmp");
    const QString htmTmp = htm + QStringLiteral(".tmp");
    try {
        if (!outDir.exists() && !QDir().mkpath(outDir.path()))
            fail(outDir.path(), 0, QStringLiteral("cannot create the output folder"));
        const Table weather = buildClimate(dataDir);
        const Coefficients coef = readCoefficients(dataDir);
        const Table constructions = buildConstructions(dataDir, coef);
        const Table winterGlass = buildWinterGlass(dataDir, coef);
        const Table summerGlass = buildSummerGlass(dataDir, coef);
        const Table glassFactors = buildGlassFactors(dataDir, coef);
        // Nothing is written until the tables of both databases have been built in memory, and
        // neither old database is touched until both new files are complete.
        writeDatabase(climateTmp, {weather});
        writeDatabase(htmTmp, {constructions, winterGlass, summerGlass, glassFactors});
        if (!replaceFile(climateTmp, climate))
            fail(climate, 0, QStringLiteral("cannot replace the database"));
        if (!replaceFile(htmTmp, htm))
            fail(htm, 0, QStringLiteral("cannot replace the database"));
        std::printf("calora_datagen: %d stations, %d construction, %d winter glass and %d summer glass records\n",
                    int(weather.rows.size()), int(constructions.rows.size()), int(winterGlass.rows.size()),
                    int(summerGlass.rows.size()));
    } catch (const DataError &e) {
        // This may be reached before either file exists; removing a file that is not there merely
        // returns false.
        QFile::remove(climateTmp);
        QFile::remove(htmTmp);
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(QDir::toNativeSeparators(e.file)), e.line, qPrintable(e.message));
        return 1;
    }
    return 0;
}
