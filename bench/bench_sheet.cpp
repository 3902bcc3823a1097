// Sheet benchmark: saving and loading a full summary sheet file, find-first over a 1,000-record table, the climate
// locator's station search in the largest state of the shipped climate table, and printing both summaries to PDF. Prints one "key value" line per figure (the median of the runs, in
// milliseconds) for the bench driver.
//
//   bench_sheet [TEMPLATE [PDF-COPY]]
#include "db/recordset.h"
#include "db/stationsearch.h"
#include "grid/gridprint.h"
#include "grid/sheet.h"
#include "grid/sheetfile.h"
#include "summary/printsummaries.h"
#include "timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::medianMs;

namespace {

void fullSheet(grid::Sheet &s, const QString &templ)
{
    grid::SheetFile::load(templ, s);
    for (int r = 7; r <= 41; ++r) {
        s.setText(13, r, QStringLiteral("Bedroom %1").arg(r - 6));
        s.setText(14, r, QStringLiteral("12,%1").arg(r * 7 % 1000, 3, 10, QLatin1Char('0')));
        s.setText(15, r, QStringLiteral("9,%1").arg(r * 13 % 1000, 3, 10, QLatin1Char('0')));
        if (r <= 20)
            s.setText(16, r, QStringLiteral(" %1").arg(r * 11));
    }
    // Every cell the program writes, and no label.
    for (int r : {7, 8, 10, 11, 12, 13, 22, 23, 25, 26, 28, 29, 31, 32}) {
        s.setText(2, r, QStringLiteral("Walls,Frame R-13 sheathing %1").arg(r));
        s.setText(3, r, QStringLiteral("%1.3").arg(r));
        s.setText(4, r, QStringLiteral("%1.7").arg(r));
    }
    for (int r = 15; r <= 20; ++r)
        s.setText(4, r, QStringLiteral("%1.0").arg(r * 2));
    s.setText(3, 34, QStringLiteral("0.87"));
    s.setText(4, 34, QStringLiteral("1.2"));
    for (int r : {6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 20})
        s.setText(11, r, QStringLiteral("Job line %1").arg(r));
    for (int r : {25, 26, 27, 29, 30, 31, 32, 33, 36, 39, 40, 41})
        s.setText(12, r, QStringLiteral("%1").arg(r * 3));
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString templ = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CALORA_TEMPLATE);
    QTemporaryDir dir;

    grid::Sheet sheet;
    fullSheet(sheet, templ);
    const QString path = dir.filePath(QStringLiteral("house.SS"));
    std::printf("sheet_bytes %lld\n", qlonglong(grid::SheetFile::serialize(sheet).size()));
    std::printf("sheet_save_ms %.4f\n", medianMs(200, [&] { grid::SheetFile::save(sheet, path); }));
    std::printf("sheet_load_ms %.4f\n", medianMs(200, [&] {
                    grid::Sheet back;
                    grid::SheetFile::load(path, back);
                }));

    const QString db = dir.filePath(QStringLiteral("bench.sqlite"));
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        c.setDatabaseName(db);
        c.open();
        QSqlQuery q(c);
        q.exec(QStringLiteral("CREATE TABLE \"Weather Data\" (State TEXT, City TEXT, \"Winter Design\" REAL)"));
        c.transaction();
        for (int i = 1; i <= 1000; ++i) {
            q.prepare(QStringLiteral("INSERT INTO \"Weather Data\" VALUES (?, ?, ?)"));
            q.addBindValue(QStringLiteral("State %1").arg(i / 20));
            q.addBindValue(QStringLiteral("City %1").arg(i));
            q.addBindValue(i % 60 - 20);
            q.exec();
        }
        c.commit();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    std::printf("recordset_open_ms %.4f\n",
                medianMs(50, [&] { RecordSet rs(db, QStringLiteral("Weather Data")); }));
    RecordSet rs(db, QStringLiteral("Weather Data"));
    std::printf("findfirst_equals_ms %.4f\n",
                medianMs(500, [&] { rs.FindFirst(QStringLiteral("City = 'City 1000'")); }));
    std::printf("findfirst_like_ms %.4f\n",
                medianMs(500, [&] { rs.FindFirst(QStringLiteral("[City] Like 'City 10?0*'")); }));

    // A name no station has is the longest search: every station of the state is tried for a beginning and
    // then read again for the text inside it, and the whole table is passed over for the state.
    const RecordSet climate(QStringLiteral(CALORA_CLIMATE), QStringLiteral("Weather Data"));
    QMap<QString, int> perState;
    for (int n = 1; n <= climate.recordCount(); ++n)
        ++perState[climate.valueText(n, QStringLiteral("State"))];
    QString largest;
    for (auto it = perState.cbegin(); it != perState.cend(); ++it)
        if (largest.isEmpty() || it.value() > perState.value(largest))
            largest = it.key();
    const QString within = QStringLiteral("State = '") + largest + u'\'';
    std::printf("station_search_stations %d\n", perState.value(largest));
    std::printf("station_search_ms %.4f\n",
                medianMs(500, [&] { findStation(climate, within, QStringLiteral("no such station")); }));
    std::printf("station_search_typed_ms %.4f\n", medianMs(500, [&] { findStation(climate, within, QStringLiteral("an")); }));

    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    const QList<grid::PrintOptions> reports = summaryReports(sheet);
    std::printf("sheet_print_ms %.4f\n", medianMs(10, [&] {
                    QPrinter printer(QPrinter::HighResolution);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                    QPainter p(&printer);
                    for (int i = 0; i < reports.size(); ++i)
                        grid::printSheet(sheet, p, printer, reports.at(i), i > 0);
                }));
    if (argc > 2)
        QFile::copy(pdf, QString::fromLocal8Bit(argv[2]));
    return 0;
}
