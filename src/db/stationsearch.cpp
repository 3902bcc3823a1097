#include "stationsearch.h"

#include "core/runtimeerror.h"
#include "recordset.h"

namespace {
const QString NameField = QStringLiteral("City");
}

namespace namefind {

bool holds(const QString &name, const QString &typed) { return name.contains(typed.trimmed(), Qt::CaseInsensitive); }

int best(const QStringList &names, const QString &typed, int from)
{
    const QString text = typed.trimmed();
    const int n = int(names.size());
    if (n == 0)
        return -1;
    from = from < 0 || from >= n ? 0 : from;
    int containing = -1;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        // A beginning is the best answer there is, and the first one in order wins.
        if (names.at(i).startsWith(text, Qt::CaseInsensitive))
            return i;
        if (containing < 0 && names.at(i).contains(text, Qt::CaseInsensitive))
            containing = i;
    }
    return containing;
}

int next(const QStringList &names, const QString &typed, int after)
{
    const int n = int(names.size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((after + k) % n + n) % n;
        if (holds(names.at(i), typed))
            return i;
    }
    return -1;
}

} // namespace namefind

int findStation(const RecordSet &set, const QString &within, const QString &typed)
{
    const Criterion selects = Criterion::parse(within);
    for (const QString &field : {selects.field, NameField})
        if (!set.hasField(field))
            throw RuntimeError(Err::DbItemNotFound,
                               QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                                   .arg(set.table(), field));
    QList<int> records;
    QStringList names;
    for (int n = 1; n <= set.recordCount(); ++n) {
        if (!selects.matches(set.value(n, selects.field)))
            continue;
        records << n;
        names << set.valueText(n, NameField);
    }
    if (records.isEmpty())
        return 0;
    const int i = namefind::best(names, typed);
    return records.at(i < 0 ? 0 : i);
}
