// The equipment checked against the loads, the heat pump's balance point, the duct sizes by the friction-rate
// method, and the design-file records that keep them: figures worked out by hand beside each case.
#include "core/design.h"
#include "core/ductsizing.h"
#include "core/equipment.h"
#include "core/permitrecords.h"
#include "core/runtimeerror.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"

#include <QFile>
#include <QTest>

using equipment::Item;
using equipment::Status;
using equipment::System;
// Qt Test keeps column values in its meta-type system, so a type has to be declared there before
// addColumn and QFETCH can carry it. The macro works only at global scope, hence its place ahead
// of the anonymous namespace.
Q_DECLARE_METATYPE(equipment::Item)
Q_DECLARE_METATYPE(equipment::Status)
Q_DECLARE_METATYPE(equipment::System)
Q_DECLARE_METATYPE(ductsizing::Material)

namespace {

// A house of 40,000 Btuh heat loss and 30,000 Btuh total gain (24,000 sensible, 6,000 latent).
equipment::Loads house(double heatLoss = 40000)
{
    // Only the heat loss varies from row to row. The total gain stays at 30,000, so an argument
    // above or below that decides whether heating or cooling governs. The winter figures lie 53 °F
    // apart.
    equipment::Loads l;
    l.heatLoss = heatLoss;
    l.sensible = 24000;
    l.latent = 6000;
    l.total = 30000;
    l.winterIndoor = 70;
    l.winterOutdoor = 17;
    return l;
}

// The gain and loss are text with a thousands comma, not numbers. The loss is the same for each
// room, so rooms differ only in name and in the gain that shares out the air.
RoomRecord room(const QString &name, const QString &gain)
{
    RoomRecord r;
    r.entries.name = name;
    r.gain = gain;
    r.loss = QStringLiteral("1,000");
    return r;
}

// Sends the records through the sheet file's own bytes and back, with an empty sheet beside them.
// What comes out has been written and parsed as a saved file would be, and is in the form
// Design::fromRecords takes.
TextRecords recordsOf(const QList<QStringList> &design)
{
    grid::Sheet s;
    const QByteArray bytes = grid::SheetFile::serialize(s, design);
    grid::Sheet back;
    TextRecords records;
    grid::SheetFile::parse(bytes, back, QStringLiteral("house.SS"), &records);
    return records;
}

} // namespace

// Checks three parts that meet in Design: equipment checks, duct sizing and the records that keep
// both. The equipment and friction tests call the functions on plain entries. The room tests go
// through a Design with rooms, totals and a fan setting, and the record tests write a Design out
// and read it into another. Each test builds its own objects, so none depends on the one before
// it.
class TestEquipment : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs these by name: the slot ending in _data fills the table, then its namesake
    // runs once for each row. Renaming one without the other parts the test from its rows. A slot
    // with no such partner runs once.
    void limitsAtAndAroundEachEdge_data();
    void limitsAtAndAroundEachEdge();
    void checksOfEachSystem_data();
    void checksOfEachSystem();
    void balancePoint_data();
    void balancePoint();
    void limitsTableMatchesDocs();

    void pressuresAndFrictionRate_data();
    void pressuresAndFrictionRate();
    void ductSizes_data();
    void ductSizes();
    void roomsFollowTheFanCfm();
    void nothingSizedBeforeTheFanCfm();

    void recordsReadBackWhole();
    void versionTwoFileWithoutThemOpensEmpty();
    void damagedRecordRefusedWhole_data();
    void damagedRecordRefusedWhole();
};

// ---------------------------------------------------------------------------------------------- equipment

void TestEquipment::limitsAtAndAroundEachEdge_data()
{
    // The values of each row must follow this order and these types. Qt Test does not convert
    // numbers, so a whole figure needs its decimal point: 40000.0, not 40000. The figure is in
    // Btuh, the auxiliary heat in kW, and the percent is the expected result to one tenth.
    QTest::addColumn<System>("system");
    QTest::addColumn<Item>("item");
    QTest::addColumn<double>("heatLoss");
    QTest::addColumn<double>("figure");
    QTest::addColumn<double>("aux");
    QTest::addColumn<double>("percent");
    QTest::addColumn<Status>("status");

    // Total cooling, 90–115 % of 30,000: 27,000 is 90.0 %, 26,970 is 89.9 %, 34,530 is 115.1 %.
    QTest::newRow("total at 90") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 27000.0 << 0.0 << 90.0 << Status::Pass;
    // 27,030 / 30,000 = 90.1 %.
    QTest::newRow("total just inside 90") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 27030.0 << 0.0 << 90.1 << Status::Pass;
    // 26,985 × 1000 / 30,000 = 899.5: the tenth rounds up to the limit, and the tenth shown is the one checked.
    QTest::newRow("total rounds to 90") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 26985.0 << 0.0 << 90.0 << Status::Pass;
    // One tenth of a percent is 30 Btuh on a 30,000 load, which is the step between the rows on
    // either side of each total cooling limit.
    QTest::newRow("total just below 90") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 26970.0 << 0.0 << 89.9 << Status::OutOfLimit;
    // Both ends of the range belong to it: 34,500 / 30,000 is exactly 115.0 % and passes, as 90.0
    // % does above.
    QTest::newRow("total at 115") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 34500.0 << 0.0 << 115.0 << Status::Pass;
    QTest::newRow("total just inside 115") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 34470.0 << 0.0 << 114.9 << Status::Pass;
    QTest::newRow("total just above 115") << System::FurnaceAC << Item::CoolingTotal << 40000.0 << 34530.0 << 0.0 << 115.1 << Status::OutOfLimit;
    // A heat pump where the heating governs (40,000 loss > 30,000 gain) may reach 125 %: 37,500 of 30,000.
    QTest::newRow("heat pump 115.1 passes") << System::HeatPump << Item::CoolingTotal << 40000.0 << 34530.0 << 0.0 << 115.1 << Status::Pass;
    // A heat pump with auxiliary heat gets the same wider cooling limit as one without. The
    // auxiliary heat plays no part in it.
    QTest::newRow("heat pump at 125") << System::HeatPumpAux << Item::CoolingTotal << 40000.0 << 37500.0 << 0.0 << 125.0 << Status::Pass;
    QTest::newRow("heat pump just inside 125") << System::HeatPump << Item::CoolingTotal << 40000.0 << 37470.0 << 0.0 << 124.9 << Status::Pass;
    // 37,530 / 30,000 = 125.1 %: the wider limit still ends, one tenth above it.
    QTest::newRow("heat pump just above 125") << System::HeatPump << Item::CoolingTotal << 40000.0 << 37530.0 << 0.0 << 125.1 << Status::OutOfLimit;
    // ... but not where the cooling governs (20,000 loss < 30,000 gain): 115 % again.
    QTest::newRow("heat pump, cooling governs") << System::HeatPump << Item::CoolingTotal << 20000.0 << 34530.0 << 0.0 << 115.1 << Status::OutOfLimit;
    // The heat loss must be greater than the total gain for the 125 % limit. At 30,000 against
    // 30,000 the heating does not govern, so 115.1 % is out.
    QTest::newRow("heat pump, equal loads") << System::HeatPump << Item::CoolingTotal << 30000.0 << 34530.0 << 0.0 << 115.1 << Status::OutOfLimit;
    // Sensible at least 24,000; latent at least 6,000.
    QTest::newRow("sensible at 100") << System::FurnaceAC << Item::CoolingSensible << 40000.0 << 24000.0 << 0.0 << 100.0 << Status::Pass;
    QTest::newRow("sensible just inside") << System::FurnaceAC << Item::CoolingSensible << 40000.0 << 24024.0 << 0.0 << 100.1 << Status::Pass;
    // 23,976 / 24,000 = 99.9 %. The step here is 24 Btuh, a tenth of a percent of the sensible
    // gain.
    QTest::newRow("sensible just below") << System::FurnaceAC << Item::CoolingSensible << 40000.0 << 23976.0 << 0.0 << 99.9 << Status::OutOfLimit;
    // Sensible capacity has a lower limit only: twice the load, 200 %, still passes.
    QTest::newRow("sensible far above") << System::CoolingOnly << Item::CoolingSensible << 40000.0 << 48000.0 << 0.0 << 200.0 << Status::Pass;
    QTest::newRow("latent at 100") << System::FurnaceAC << Item::CoolingLatent << 40000.0 << 6000.0 << 0.0 << 100.0 << Status::Pass;
    QTest::newRow("latent just inside") << System::FurnaceAC << Item::CoolingLatent << 40000.0 << 6006.0 << 0.0 << 100.1 << Status::Pass;
    // 5,994 / 6,000 = 99.9 %, the step being 6 Btuh on the latent gain.
    QTest::newRow("latent just below") << System::FurnaceAC << Item::CoolingLatent << 40000.0 << 5994.0 << 0.0 << 99.9 << Status::OutOfLimit;
    // Furnace or boiler 100–140 % of 40,000.
    QTest::newRow("furnace at 100") << System::FurnaceAC << Item::HeatingOutput << 40000.0 << 40000.0 << 0.0 << 100.0 << Status::Pass;
    QTest::newRow("furnace just inside 100") << System::FurnaceAC << Item::HeatingOutput << 40000.0 << 40040.0 << 0.0 << 100.1 << Status::Pass;
    QTest::newRow("furnace just below 100") << System::FurnaceAC << Item::HeatingOutput << 40000.0 << 39960.0 << 0.0 << 99.9 << Status::OutOfLimit;
    // The heating-only system is held to the same range as the furnace, with the upper end
    // included: 56,000 / 40,000 = 140.0 %.
    QTest::newRow("boiler at 140") << System::HeatingOnly << Item::HeatingOutput << 40000.0 << 56000.0 << 0.0 << 140.0 << Status::Pass;
    QTest::newRow("boiler just inside 140") << System::HeatingOnly << Item::HeatingOutput << 40000.0 << 55960.0 << 0.0 << 139.9 << Status::Pass;
    QTest::newRow("boiler just above 140") << System::HeatingOnly << Item::HeatingOutput << 40000.0 << 56040.0 << 0.0 << 140.1 << Status::OutOfLimit;
    // Heat pump at the winter design plus 5 kW (17,060.7 Btuh) of auxiliary heat against 40,000.
    QTest::newRow("coverage at 100") << System::HeatPumpAux << Item::HeatPumpCoverage << 40000.0 << 22940.0 << 5.0 << 100.0 << Status::Pass;
    // 22,980 + 17,060.7 = 40,040.7, which is 100.1 % of 40,000.
    QTest::newRow("coverage just inside") << System::HeatPumpAux << Item::HeatPumpCoverage << 40000.0 << 22980.0 << 5.0 << 100.1 << Status::Pass;
    // 22,900 + 17,060.7 = 39,960.7, which is 99.9 %. The heat pump and the auxiliary heat are
    // added before the ratio is taken and rounded.
    QTest::newRow("coverage just below") << System::HeatPumpAux << Item::HeatPumpCoverage << 40000.0 << 22900.0 << 5.0 << 99.9 << Status::OutOfLimit;
    // A heat pump without auxiliary heat has none to count, whatever the box holds: 22,940 of 40,000.
    QTest::newRow("no auxiliary counted") << System::HeatPump << Item::HeatPumpCoverage << 40000.0 << 22940.0 << 5.0 << 57.4 << Status::OutOfLimit;
}

// Runs one item's check for one row and compares the percent and the status, so a limit moved by a
// tenth shows up in the rows beside it.
void TestEquipment::limitsAtAndAroundEachEdge()
{
    QFETCH(System, system);
    QFETCH(Item, item);
    QFETCH(double, heatLoss);
    QFETCH(double, figure);
    QFETCH(double, aux);
    QFETCH(double, percent);
    QFETCH(Status, status);
    equipment::Entries e;
    e.system = system;
    // The same figure goes into every capacity, so the row's item alone decides which entry and
    // which load are compared, and one column serves all the items.
    e.totalCooling = e.sensibleCooling = e.latentCooling = e.heatingOutput = e.heatPumpDesign = figure;
    e.auxiliaryKw = aux;
    const equipment::Check c = equipment::check(item, e, house(heatLoss));
    // Must come before the percent is read: on failure QVERIFY leaves the function, so an empty
    // value is never dereferenced.
    QVERIFY(c.percent.has_value());
    // QCOMPARE allows doubles only a tiny relative difference, so the percent has to arrive
    // already rounded to a tenth. The 26,985 row would give 89.95 unrounded and fail against 90.0.
    QCOMPARE(*c.percent, percent);
    // Compared as text so that a failure prints the two states in words.
    QCOMPARE(equipment::statusText(c.status), equipment::statusText(status));
}

void TestEquipment::checksOfEachSystem_data()
{
    // The expected limit keys stand in one string, in the order the checks are returned, parted by
    // single spaces.
    QTest::addColumn<System>("system");
    QTest::addColumn<QString>("items");
    QTest::newRow("furnace + air conditioner") << System::FurnaceAC << "heating-output cooling-sensible cooling-latent cooling-total";
    // The default house loses 40,000 against a gain of 30,000, so the heating governs and the
    // total cooling check carries the heat pump's own limit key.
    QTest::newRow("heat pump") << System::HeatPump << "heat-pump-coverage cooling-sensible cooling-latent cooling-total-heat-pump";
    QTest::newRow("heat pump + auxiliary") << System::HeatPumpAux << "heat-pump-coverage cooling-sensible cooling-latent cooling-total-heat-pump";
    QTest::newRow("heating only") << System::HeatingOnly << "heating-output";
    QTest::newRow("cooling only") << System::CoolingOnly << "cooling-sensible cooling-latent cooling-total";
}

// Only the sensible capacity is entered, 25,000 against 24,000, so one check can pass and the
// others have to report that nothing was entered. The heating-only system has no sensible check,
// so there the single check is not entered.
void TestEquipment::checksOfEachSystem()
{
    QFETCH(System, system);
    QFETCH(QString, items);
    equipment::Entries e;
    e.system = system;
    e.sensibleCooling = 25000;
    QStringList keys;
    QList<equipment::Check> checks = equipment::checks(e, house());
    for (const equipment::Check &c : checks)
        keys << c.limit->key;
    // Joining the keys makes one comparison catch a check that is missing, added or out of order.
    QCOMPARE(keys.join(u' '), items);
    // What is not entered says so; what is, is checked.
    for (const equipment::Check &c : checks)
        QCOMPARE(c.status, c.item == Item::CoolingSensible ? Status::Pass : Status::NotEntered);
    // No room in the house yet: a ratio to no load says nothing.
    equipment::Loads none;
    // Only checks with an entered figure are compared here. The rest have nothing to set against a
    // load.
    for (const equipment::Check &c : equipment::checks(e, none))
        if (c.figure)
            QCOMPARE(c.status, Status::NoLoad);
}

void TestEquipment::balancePoint_data()
{
    // Capacities in Btuh at 47 °F and at the winter design temperature, then the heat loss at that
    // design temperature. The two capacities fix one straight line; the loss and the indoor
    // temperature fix the other.
    QTest::addColumn<double>("c47");
    QTest::addColumn<double>("cDesign");
    QTest::addColumn<double>("heatLoss");
    QTest::addColumn<double>("indoor");
    QTest::addColumn<double>("outdoor");
    QTest::addColumn<double>("expected"); // NaN: no balance point
    // s = 16,000 / 30 = 533.33 Btuh/°F, k = 40,000 / 53 = 754.72: T = (52,830.2 − 36,000 + 25,066.7) / 1,288.05
    QTest::newRow("typical") << 36000.0 << 20000.0 << 40000.0 << 70.0 << 17.0 << 32.52734375;
    // s = 20,000 / 37, k = 30,000 / 60 = 500: (35,000 − 60,000 + 25,405.4) / 1,040.54 = 0.39 °F, below the design
    QTest::newRow("large heat pump") << 60000.0 << 40000.0 << 30000.0 << 70.0 << 10.0 << 0.38961038961;
    // The capacity line falls as the loss line rises: s = −k = −1,000 Btuh/°F, they never meet.
    QTest::newRow("parallel") << 10000.0 << 40000.0 << 53000.0 << 70.0 << 17.0 << qQNaN();
    // A loss of zero gives no loss line for the capacity to meet.
    QTest::newRow("no heat loss") << 36000.0 << 20000.0 << 0.0 << 70.0 << 17.0 << qQNaN();
    // Both capacities would belong to the same temperature, and the slope would divide by 47 − 47
    // = 0.
    QTest::newRow("design at 47") << 36000.0 << 20000.0 << 40000.0 << 70.0 << 47.0 << qQNaN();
}

// Checks the result three ways: against the worked figure, against the two lines it should lie on,
// and through the overload that takes the figures from the entries and loads.
void TestEquipment::balancePoint()
{
    QFETCH(double, c47);
    QFETCH(double, cDesign);
    QFETCH(double, heatLoss);
    QFETCH(double, indoor);
    QFETCH(double, outdoor);
    QFETCH(double, expected);
    const std::optional<double> t = equipment::balancePoint(c47, cDesign, heatLoss, indoor, outdoor);
    // NaN equals nothing, itself included, so it has to be asked for with isnan. The row ends
    // here, since the steps below need a temperature.
    if (std::isnan(expected)) {
        QVERIFY(!t);
        return;
    }
    QVERIFY(t);
    // On failure the result is printed to 12 digits, enough to set beside the expected column.
    QVERIFY2(std::abs(*t - expected) < 1e-6, qPrintable(QString::number(*t, 'g', 12)));
    // At the balance point the heat pump's capacity is the house's loss.
    const double capacity = c47 + (c47 - cDesign) / (47 - outdoor) * (*t - 47);
    // The loss falls in a straight line from the full heat loss at the outdoor design to zero at
    // the indoor temperature. In the typical row both lines give 28,281.25 Btuh at 32.527 °F.
    const double loss = heatLoss * (indoor - *t) / (indoor - outdoor);
    QVERIFY(std::abs(capacity - loss) < 1e-6);
    // The entries' own: only for a heat pump with both figures.
    equipment::Entries e;
    e.system = System::HeatPump;
    e.heatPump47 = c47;
    e.heatPumpDesign = cDesign;
    equipment::Loads l = house(heatLoss);
    l.winterIndoor = indoor;
    l.winterOutdoor = outdoor;
    QCOMPARE(equipment::temperatureText(equipment::balancePoint(e, l)), equipment::temperatureText(t));
    // The heat pump figures stay entered; changing the system alone must take the balance point
    // away.
    e.system = System::FurnaceAC;
    QVERIFY(!equipment::balancePoint(e, l));
}

// Builds the table row for each limit in the code and looks for it in the document, so a limit
// changed in one place and not the other fails the test.
void TestEquipment::limitsTableMatchesDocs()
{
    // CALORA_SOURCE_DIR has to be defined as a quoted string, because it is joined to the path
    // beside it as literals are.
    QFile f(QStringLiteral(CALORA_SOURCE_DIR "/docs/equipment.md"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(f.readAll());
    // A limit with no lower or upper end is shown as a dash in the table; 90 becomes "90 %".
    const auto pct = [](const std::optional<double> &p) { return p ? QString::number(*p) + QStringLiteral(" %") : QString::fromUtf8("—"); };
    for (const equipment::Limit &l : equipment::limits()) {
        // The match is exact, down to the spaces and bars. All seven texts go into one arg() call,
        // which fills the places in a single pass, so a percent sign inside a value is not taken
        // for another place.
        const QString row = QStringLiteral("| `%1` | %2 | %3 | %4 | %5 | %6 | %7 |")
                                .arg(l.key, l.figure, l.load, pct(l.minPercent), pct(l.maxPercent),
                                     l.when.isEmpty() ? QStringLiteral("always") : l.when, l.source);
        QVERIFY2(doc.contains(row), qPrintable(QStringLiteral("docs/equipment.md lacks: ") + row));
    }
}

// ---------------------------------------------------------------------------------------------- ducts

void TestEquipment::pressuresAndFrictionRate_data()
{
    // Pressures are in inches of water column and lengths in feet. The drops that do not vary are
    // set in the test itself, so a row's available pressure is less than these columns alone
    // suggest.
    QTest::addColumn<double>("external");
    QTest::addColumn<double>("coil");
    QTest::addColumn<double>("filter");
    QTest::addColumn<double>("supply");
    QTest::addColumn<double>("ret");
    QTest::addColumn<double>("available");
    QTest::addColumn<double>("friction"); // 0: refused
    // 0.8 − (0.25 + 0.1 + 0.03 + 0.03 + 0.03 + 0) = 0.36 over 150 + 90 ft: 0.36 × 100 / 240 = 0.15
    QTest::newRow("typical") << 0.8 << 0.25 << 0.1 << 150.0 << 90.0 << 0.36 << 0.15;
    // 0.5 − 0.44 = 0.06 over 300 ft: 0.02
    QTest::newRow("little left") << 0.5 << 0.3 << 0.05 << 200.0 << 100.0 << 0.06 << 0.02;
    // Components taking all of it, or more, leave no friction rate.
    QTest::newRow("none left") << 0.5 << 0.36 << 0.05 << 150.0 << 90.0 << 0.0 << 0.0;
    // 0.3 − (0.36 + 0.05 + 0.09) = −0.2. The shortfall is reported as a negative available
    // pressure, not cut off at zero.
    QTest::newRow("more than all") << 0.3 << 0.36 << 0.05 << 150.0 << 90.0 << -0.2 << 0.0;
}

void TestEquipment::pressuresAndFrictionRate()
{
    QFETCH(double, external);
    QFETCH(double, coil);
    QFETCH(double, filter);
    QFETCH(double, supply);
    QFETCH(double, ret);
    QFETCH(double, available);
    QFETCH(double, friction);
    ductsizing::Entries e;
    e.externalStatic = external;
    e.coil = coil;
    e.filter = filter;
    // These three take 0.09 in. w.c. from every row.
    e.supplyOutlet = e.returnGrille = e.damper = 0.03;
    e.supplyLength = supply;
    e.returnLength = ret;
    const ductsizing::Pressures p = ductsizing::pressures(e);
    // Asks whether there is a figure, not whether it is above zero: the row with nothing left has
    // 0.0 here and must get past this line.
    QVERIFY(p.available);
    // An absolute tolerance, because sums of decimals leave small remainders and a relative
    // comparison would not forgive one next to the expected 0.
    QVERIFY(std::abs(*p.available - available) < 1e-9);
    // Zero is the table's own mark for no friction rate. It is written as a literal in the rows,
    // so comparing it exactly is sound.
    if (friction == 0) {
        QVERIFY(!p.frictionRate);
        QVERIFY(p.problem.contains(QLatin1String("no pressure is left")));
    } else {
        QVERIFY(p.frictionRate);
        QVERIFY(std::abs(*p.frictionRate - friction) < 1e-9);
        QVERIFY(p.problem.isEmpty());
    }
}

void TestEquipment::ductSizes_data()
{
    // The exact diameter in inches comes before rounding up to a round size. The velocity belongs
    // to the size chosen, not to the exact diameter, and a size of 0 means that no round size is
    // large enough.
    QTest::addColumn<double>("cfm");
    QTest::addColumn<double>("friction");
    QTest::addColumn<ductsizing::Material>("material");
    QTest::addColumn<double>("exact");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("fpm");
    QTest::addColumn<bool>("fast");
    using ductsizing::Material;
    // D = (0.109136 · Q^1.9 / f)^(1/5.02); v = Q / (π D² / 4 / 144).
    // 100 cfm at 0.1: (0.109136 × 6,309.6 / 0.1)^(1/5.02) = 5.815 in → 6 in, 509.3 fpm
    QTest::newRow("100 cfm") << 100.0 << 0.1 << Material::SheetMetal << 5.8148 << 6 << 509.30 << false;
    // 60 cfm at 0.08: 5.0104 in, just over 5: up a size to 6 in, 305.6 fpm
    QTest::newRow("just over a size") << 60.0 << 0.08 << Material::SheetMetal << 5.0104 << 6 << 305.58 << false;
    // 120 cfm at 0.1: 6.230 in → 7 in, 449.0 fpm
    QTest::newRow("120 cfm") << 120.0 << 0.1 << Material::SheetMetal << 6.2302 << 7 << 449.01 << false;
    // 400 cfm at 0.2: 8.559 in → 9 in, 400 / 0.4418 = 905.4 fpm: above 900
    QTest::newRow("fast branch") << 400.0 << 0.2 << Material::SheetMetal << 8.5593 << 9 << 905.41 << true;
    // 250 cfm at 0.25: 6.853 in → 7 in, 935.4 fpm
    QTest::newRow("fast small branch") << 250.0 << 0.25 << Material::SheetMetal << 6.8530 << 7 << 935.44 << true;
    // A trunk of 1,200 cfm at 0.1: 14.893 in → 16 in, 859.4 fpm
    QTest::newRow("trunk") << 1200.0 << 0.1 << Material::SheetMetal << 14.8933 << 16 << 859.44 << false;
    // Flex one common size up: 100 cfm 6 → 7 in (374.2 fpm); 400 cfm at 0.2 9 → 10 in (733.4 fpm, no longer fast)
    QTest::newRow("flex") << 100.0 << 0.1 << Material::Flex << 5.8148 << 7 << 374.18 << false;
    QTest::newRow("flex slows it") << 400.0 << 0.2 << Material::Flex << 8.5593 << 10 << 733.39 << false;
    // A flex trunk: 1,200 cfm at 0.1, 16 in as sheet metal, 18 in as flex at 679.1 fpm; 2,200 cfm, 18.73 in, is
    // 20 in as sheet metal (1,008.4 fpm, fast) and more than the largest size as flex.
    QTest::newRow("flex trunk") << 1200.0 << 0.1 << Material::Flex << 14.8933 << 18 << 679.06 << false;
    QTest::newRow("largest size") << 2200.0 << 0.1 << Material::SheetMetal << 18.7337 << 20 << 1008.41 << true;
    // With no size chosen the velocity stays 0 and the duct is not marked fast, while the exact
    // diameter is still given.
    QTest::newRow("flex past the largest") << 2200.0 << 0.1 << Material::Flex << 18.7337 << 0 << 0.0 << false;
    // 3,000 cfm at 0.05: 24.19 in, more than the largest round size
    QTest::newRow("over 20 in") << 3000.0 << 0.05 << Material::SheetMetal << 24.1864 << 0 << 0.0 << false;
}

void TestEquipment::ductSizes()
{
    QFETCH(double, cfm);
    QFETCH(double, friction);
    QFETCH(ductsizing::Material, material);
    QFETCH(double, exact);
    QFETCH(int, size);
    QFETCH(double, fpm);
    QFETCH(bool, fast);
    const ductsizing::Duct d = ductsizing::size(cfm, friction, material);
    // Half a unit in the fourth decimal, which is how far the column is written. The material does
    // not touch this figure: 100 cfm at 0.1 gives 5.8148 in both as sheet metal and as flex.
    QVERIFY2(std::abs(d.exact - exact) < 5e-5, qPrintable(QString::number(d.exact, 'f', 5)));
    QCOMPARE(d.size, size);
    QVERIFY2(std::abs(d.fpm - fpm) < 0.01, qPrintable(QString::number(d.fpm, 'f', 3)));
    QCOMPARE(d.fast, fast);
    // Too large and size 0 must go together, in both directions.
    QCOMPARE(d.tooLarge(), size == 0);
    // The equation back: the exact diameter has the friction rate.
    QVERIFY(std::abs(ductsizing::frictionPer100(cfm, d.exact) - friction) < 1e-12);
    // The text for a duct without a size names the largest one, 20 in, rather than printing the 0.
    QCOMPARE(ductsizing::sizeText(d), size ? QStringLiteral("%1 in").arg(size) : QStringLiteral("over 20 in"));
}

// Follows the air from the fan to the rooms: each gets the fan's cfm in proportion to its sensible
// gain, and its duct is sized at the house's one friction rate.
void TestEquipment::roomsFollowTheFanCfm()
{
    Design d;
    d.startNew();
    // Two rooms of 1,800 and 600 Btuh sensible; an actual fan of 400 cfm gives 400 / 2,400 a Btuh.
    d.setRoom(1, room(QStringLiteral("Living"), QStringLiteral("1,800")));
    d.setRoom(2, room(QStringLiteral("Bath"), QStringLiteral("600")));
    // The house totals are worked out from the rooms and put into the design after each change of
    // rooms, before the sizing reads it.
    d.applyTotals(d.totalsOf(d.rooms()));
    d.setFanBasis(fancfm::Basis{true, 400});
    ductsizing::Entries e;
    // 0.5 − 0.2 − 0.1 leaves the 0.2 in. w.c. used for the friction rate.
    e.externalStatic = 0.5;
    e.coil = 0.2;
    e.filter = 0.1;
    e.supplyLength = 120;
    e.returnLength = 80; // 0.2 × 100 / 200 = 0.1
    ductsizing::Sizing s = ductsizing::work(e, d);
    QVERIFY2(s.sized(), qPrintable(s.problem));
    // The count is checked first because at() must not be given an index past the end.
    QCOMPARE(s.rooms.size(), 2);
    // 1,800 × 0.1667 = 300 cfm; 600 × 0.1667 = 100 cfm
    QCOMPARE(s.rooms.at(0).duct.cfm, 300.0);
    QCOMPARE(s.rooms.at(1).duct.cfm, 100.0);
    // 100 cfm at 0.1 needs 5.81 in, so 6 in.
    QCOMPARE(s.rooms.at(1).duct.size, 6);
    QCOMPARE(s.rooms.at(1).name, QStringLiteral("Bath"));
    QCOMPARE(s.houseCfm, 400.0);
    // The supply trunk carries the whole 400 cfm, so it must come out as the sizing function gives
    // it for that flow alone.
    QCOMPARE(s.supplyTrunk.size, ductsizing::size(400, 0.1, ductsizing::Material::SheetMetal).size);
    // A room added: the rooms' air flow is worked out again for the house as it is.
    d.setRoom(3, room(QStringLiteral("Den"), QStringLiteral("1,600")));
    d.applyTotals(d.totalsOf(d.rooms()));
    // The earlier sizing is a result, not a live view, so it has to be worked again after the room
    // is added.
    s = ductsizing::work(e, d);
    QCOMPARE(s.rooms.size(), 3);
    // The new room takes its air from the others: 180 + 60 + 160 is still the fan's 400 cfm.
    QCOMPARE(s.rooms.at(0).duct.cfm, 180.0); // 1,800 × 400 / 4,000
    QCOMPARE(s.houseCfm, 400.0);
}

void TestEquipment::nothingSizedBeforeTheFanCfm()
{
    Design d;
    d.startNew();
    d.setRoom(1, room(QStringLiteral("Living"), QStringLiteral("1,800")));
    d.applyTotals(d.totalsOf(d.rooms()));
    ductsizing::Entries e;
    // Pressure and lengths are entered, so that the missing fan setting is what the problem names.
    e.externalStatic = 0.5;
    e.supplyLength = 100;
    e.returnLength = 100;
    const ductsizing::Sizing s = ductsizing::work(e, d);
    QVERIFY(!s.fanApplied);
    QVERIFY(!s.sized());
    // The expected text comes from the function that supplies it, so a change of wording does not
    // break the test.
    QCOMPARE(s.problem, ductsizing::noFanMessage());
    QVERIFY(s.rooms.isEmpty());
    // The trunk, like the room list, stays empty: no part of the sizing is given on its own.
    QCOMPARE(s.supplyTrunk.size, 0);
}

// ---------------------------------------------------------------------------------------------- records

void TestEquipment::recordsReadBackWhole()
{
    // Entries are mixed on purpose: some figures are set and others, such as the latent capacity,
    // are not, so the comparison also proves that a blank stays blank.
    Design d;
    d.startNew();
    equipment::Entries e;
    e.system = System::HeatPumpAux;
    // The quotation marks have to survive the text form of the file.
    e.make = QStringLiteral("Maker \"M\"");
    e.model = QStringLiteral("HP 36 / 10 kW");
    e.totalCooling = 34000;
    e.sensibleCooling = 25500;
    e.heatPumpDesign = 21000;
    e.heatPump47 = 35500;
    e.auxiliaryKw = 7.5;
    e.coolingCfm = 1200;
    d.setEquipment(e);
    ductsizing::Entries k;
    k.material = ductsizing::Material::Flex;
    k.externalStatic = 0.5;
    k.coil = 0.23;
    k.supplyLength = 145.5;
    k.returnLength = 60;
    d.setDucts(k);
    d.setSiteFacts(SiteFacts{QStringLiteral("SE"), 3, QStringLiteral("HVAC-0042")});
    QVERIFY(d.isModified());
    Design back;
    Design::fromRecords(recordsOf(d.toRecords()), QStringLiteral("house.SS"), back);
    // An optional has to be seen to hold something before the next line reads through it.
    QVERIFY(back.equipment());
    QVERIFY(*back.equipment() == e);
    QVERIFY(back.ducts());
    QVERIFY(*back.ducts() == k);
    QVERIFY(back.siteFacts() == d.siteFacts());
    // Saved again, the records come out word for word as they went in.
    QCOMPARE(back.toRecords(), d.toRecords());
    // Nothing entered writes nothing, and reads back as nothing.
    d.setEquipment(std::nullopt);
    d.setDucts(std::nullopt);
    d.setSiteFacts(SiteFacts());
    // The design's other records may remain, so only the kinds the permit reader owns are ruled
    // out. The kind is a record's first field, and value(0) gives an empty text for a record with
    // no fields where at(0) would stop the program.
    for (const QStringList &r : d.toRecords())
        QVERIFY(!permitrecords::Reader::owns(r.value(0)));
}

void TestEquipment::versionTwoFileWithoutThemOpensEmpty()
{
    Design back;
    // Given an equipment beforehand, so the test can tell a design cleared by the reading from one
    // left as it was.
    back.setEquipment(equipment::Entries{});
    Design::fromRecords(recordsOf({{QStringLiteral("stage"), QStringLiteral("rooms")},
                                   {QStringLiteral("model"), QStringLiteral("CommonCeilingHeight"), QStringLiteral("8")}}),
                        QStringLiteral("house.SS"), back);
    QVERIFY(!back.equipment());
    QVERIFY(!back.ducts());
    QVERIFY(back.siteFacts().isEmpty());
}

void TestEquipment::damagedRecordRefusedWhole_data()
{
    // Each row holds the records to read and a piece of the message expected. The message is
    // searched for that piece, so the file name and line around it do not matter here.
    QTest::addColumn<QList<QStringList>>("records");
    QTest::addColumn<QString>("why");
    const QStringList stage{QStringLiteral("stage"), QStringLiteral("rooms")};
    const QStringList system{QStringLiteral("equipment"), QStringLiteral("system"), QStringLiteral("heat-pump")};
    // A record of three texts: its kind, the name of the figure and the value.
    const auto rec = [](const char *a, const char *b, const char *c) {
        return QStringList{QString::fromLatin1(a), QString::fromLatin1(b), QString::fromUtf8(c)};
    };
    QTest::newRow("unknown system") << QList<QStringList>{stage, rec("equipment", "system", "geothermal")} << "unknown system of equipment \"geothermal\"";
    // A figure means nothing without the system it belongs to, so the system is required as soon
    // as there is an equipment record.
    QTest::newRow("no system") << QList<QStringList>{stage, rec("equipment", "total", "36000")} << "the equipment has no system";
    // A value with a unit letter is refused rather than read as 36 or 36,000.
    QTest::newRow("figure refused") << QList<QStringList>{stage, system, rec("equipment", "total", "36k")} << "Total cooling capacity: enter a whole number";
    QTest::newRow("figure out of range") << QList<QStringList>{stage, system, rec("equipment", "aux-kw", "250")} << "Auxiliary heat: enter a number from 0 to 100 kW";
    // The repeat is refused even though both records say the same.
    QTest::newRow("given twice") << QList<QStringList>{stage, system, system} << "the equipment system is given twice";
    QTest::newRow("unknown figure") << QList<QStringList>{stage, system, rec("equipment", "seer", "16")} << "unknown equipment record \"seer\"";
    // The count leaves out the kind: after "ducts" come coil, 0.2 and x, three fields where two
    // belong.
    QTest::newRow("too many fields") << QList<QStringList>{stage, QStringList{QStringLiteral("ducts"), QStringLiteral("coil"), QStringLiteral("0.2"), QStringLiteral("x")}} << "a ducts record has 3 fields, not 2";
    QTest::newRow("no material") << QList<QStringList>{stage, rec("ducts", "coil", "0.2")} << "the ducts have no material";
    QTest::newRow("unknown material") << QList<QStringList>{stage, rec("ducts", "material", "fibreglass")} << "unknown duct material \"fibreglass\"";
    // The material record ahead of the bad one is good, so this row also shows that nothing read
    // before the damage is kept.
    QTest::newRow("negative pressure") << QList<QStringList>{stage, rec("ducts", "material", "flex"), rec("ducts", "filter", "-0.1")} << "Filter pressure drop: enter a number from 0 to 5 in. w.c.";
    QTest::newRow("front door") << QList<QStringList>{stage, rec("site", "frontdoor", "Up")} << "the front door faces \"Up\", which is no direction";
    QTest::newRow("bedrooms") << QList<QStringList>{stage, rec("site", "bedrooms", "3.5")} << "Bedrooms: enter a whole number from 0 to 99";
    QTest::newRow("unknown site record") << QList<QStringList>{stage, rec("site", "storeys", "2")} << "unknown site record \"storeys\"";
}

void TestEquipment::damagedRecordRefusedWhole()
{
    QFETCH(QList<QStringList>, records);
    QFETCH(QString, why);
    Design d;
    d.startNew();
    equipment::Entries before;
    // A mark to look for afterwards: it is gone if the reading changed the design before refusing.
    before.make = QStringLiteral("untouched");
    d.setEquipment(before);
    try {
        Design::fromRecords(recordsOf(records), QStringLiteral("house.SS"), d);
        // Reached only when nothing was thrown. Without it, a damaged file taken without complaint
        // would go on to the checks below.
        QFAIL("the records were taken");
    } catch (const RuntimeError &e) {
        QCOMPARE(e.number(), 321);
        QVERIFY2(e.description().contains(QLatin1String("house.SS is damaged at line")), qPrintable(e.description()));
        QVERIFY2(e.description().contains(why), qPrintable(e.description()));
    }
    // Refused whole: the design it was read into is as it was.
    QVERIFY(d.equipment());
    QCOMPARE(d.equipment()->make, QStringLiteral("untouched"));
    // The design had no ducts, so a good record read ahead of a bad one, as in the negative
    // pressure row, would show up here.
    QVERIFY(!d.ducts());
}

// Runs without a window system, on QCoreApplication. The moc file is included at the end because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEquipment)
#include "tst_equipment.moc"
