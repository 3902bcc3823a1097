#include "stationsearch.h"

#include "core/runtimeerror.h"
#include "recordset.h"

namespace {
const QString NameField = QStringLiteral("City");
}

int findStation(const RecordSet &set, const QString &within, const QString &typed)
{
    const Criterion selects = Criterion::parse(within);
    for (const QString &field : {selects.field, NameField})
        if (!set.hasField(field))
            throw RuntimeError(Err::DbItemNotFound,
                               QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                                   .arg(set.table(), field));
    const QString text = typed.trimmed();
    int first = 0;
    int containing = 0;
    for (int n = 1; n <= set.recordCount(); ++n) {
        if (!selects.matches(set.value(n, selects.field)))
            continue;
        const QString name = set.valueText(n, NameField);
        // A beginning is the best answer there is, and the first one in stored order wins.
        if (name.startsWith(text, Qt::CaseInsensitive))
            return n;
        if (!first)
            first = n;
        if (!containing && name.contains(text, Qt::CaseInsensitive))
            containing = n;
    }
    return containing ? containing : first;
}
