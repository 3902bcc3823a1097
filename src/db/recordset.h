#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A whole table of a database file in stored order, with a current record: what a data control shows and a
// search grid lists. Record numbers count from 1 in stored (insertion) order.
class RecordSet : public QObject
{
    Q_OBJECT
public:
    // Opens the table of the database file (a path; look bare names up with App::dataFile). Throws
    // RuntimeError 3024 naming the file when it can't be found or opened, 3078 naming the table.
    RecordSet(const QString &databaseFile, const QString &table, QObject *parent = nullptr);
    ~RecordSet() override;

    QString databaseFile() const { return m_file; }
    QString table() const { return m_table; }
    QStringList fieldNames() const { return m_fields; }
    bool hasField(const QString &name) const;

    int recordCount() const { return int(m_rows.size()); }
    // 1-based number of the current record; 0 when there is none (empty set, or before the first / after the last).
    int recordNumber() const { return m_current + 1; }
    // Before the first / after the last record (the C library's EOF macro rules out the bare names).
    bool isBOF() const { return m_current < 0; }
    bool isEOF() const { return m_current >= recordCount(); }

    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // Moves to a record by number (1-based); out of range is ignored.
    void moveTo(int recordNumber);

    // The two criterion forms the forms use: Field = 'literal' and [Field] Like 'pattern*' (* any run, ? one
    // character); the criterion is parsed, never pasted into SQL. Without a match the current record stays and
    // NoMatch() is true. A malformed criterion throws 3077 naming it; an unknown field 3265.
    void FindFirst(const QString &criteria);
    bool NoMatch() const { return m_noMatch; }
    // Whether the current record satisfies a criterion of the same two forms; false when there is no current
    // record, the criterion is malformed or names a field the set does not have. Never throws.
    bool currentMatches(const QString &criteria) const;

    // The current record's field; throws 3265 for a field that isn't in the set, 3021 when there is no current
    // record.
    QVariant field(const QString &name) const;
    QString fieldText(const QString &name) const;
    // Any record's field by number (1-based), for grids.
    QVariant value(int recordNumber, const QString &name) const;
    // The same as the text a bound box or grid cell shows ("" for a null).
    QString valueText(int recordNumber, const QString &name) const;

signals:
    void currentChanged(int recordNumber);

private:
    int column(const QString &name) const;
    void setCurrent(int index);

    QString m_file;
    QString m_table;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current = -1;
    bool m_noMatch = false;
};

// A parsed criterion, kept apart so it can be tested (and fuzzed) on its own.
struct Criterion
{
    static constexpr int SyntaxError = 3077;
    enum class Op { Equals, Like } op = Op::Equals;
    QString field;
    QString literal;
    // Throws RuntimeError 3077 for a text that is neither form.
    static Criterion parse(const QString &text);
    bool matches(const QVariant &value) const;
    static bool likeMatch(const QString &text, const QString &pattern);
};
