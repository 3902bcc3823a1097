#include "recordset.h"

#include "core/runtimeerror.h"

#include <QAtomicInt>
#include <memory>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int NoCurrentRecord = 3021;
// "Couldn't use '<file>'; file already in use."
constexpr int FileInUse = 3045;

// Another program holds the file locked: the engine's busy and locked results, extended codes included.
bool lockedError(const QSqlError &e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6);
}

QString lockedText(const QString &file)
{
    return QStringLiteral("Couldn't use '%1'; file already in use: another program has it locked.").arg(file);
}

QString connectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("calora-recordset-%1").arg(serial.fetchAndAddRelaxed(1));
}

QString quotedIdentifier(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// Like patterns, compiled once per search (defined with the criteria below).
struct LikePattern;
std::shared_ptr<LikePattern> compileLike(const QString &pattern);
bool likeMatches(const LikePattern &p, const QString &text);

[[noreturn]] void fileError(const QString &file, const QString &why)
{
    throw RuntimeError(Err::DbFileNotFound, QStringLiteral("Couldn't find file '%1'%2").arg(file, why));
}
} // namespace

RecordSet::RecordSet(const QString &databaseFile, const QString &table, QObject *parent)
    : QObject(parent)
    , m_file(databaseFile)
    , m_table(table)
{
    const QFileInfo info(databaseFile);
    if (!info.exists() || !info.isFile())
        fileError(databaseFile, QStringLiteral("."));

    const QString name = connectionName();
    QString error;
    int errorNumber = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        // The program only reads; nothing it does may change a data file. A file another program holds locked
        // is said to be so at once, rather than after the engine's wait of some seconds.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            errorNumber = Err::DbFileNotFound;
            error = QStringLiteral("Couldn't find file '%1': %2").arg(databaseFile, db.lastError().text());
        } else {
            // The table must be one the file has; its name is then quoted as an identifier, never pasted.
            QString actual;
            const QStringList tables = db.tables(QSql::AllTables);
            if (tables.isEmpty() && !db.lastError().text().isEmpty()) {
                errorNumber = lockedError(db.lastError()) ? FileInUse : Err::DbFileNotFound;
                error = errorNumber == FileInUse
                    ? lockedText(databaseFile)
                    : QStringLiteral("'%1' isn't a database file: %2").arg(databaseFile, db.lastError().text());
            }
            for (const QString &t : tables)
                if (t == table)
                    actual = t;
            if (actual.isEmpty())
                for (const QString &t : tables)
                    if (t.compare(table, Qt::CaseInsensitive) == 0)
                        actual = t;
            if (errorNumber == 0 && actual.isEmpty()) {
                // A file that isn't a database lists no tables without saying why; ask it something.
                QSqlQuery probe(db);
                if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                    if (lockedError(probe.lastError())) {
                        errorNumber = FileInUse;
                        error = lockedText(databaseFile);
                    } else {
                        errorNumber = Err::DbFileNotFound;
                        error = QStringLiteral("'%1' isn't a database file: %2").arg(databaseFile, probe.lastError().text());
                    }
                } else {
                    errorNumber = Err::DbTableNotFound;
                    error = QStringLiteral("Couldn't find input table or query '%1' in '%2'.").arg(table, databaseFile);
                }
            }
            if (errorNumber == 0) {
                m_table = actual;
                QSqlQuery q(db);
                q.setForwardOnly(true);
                // Stored order is insertion order: the row id, not whatever order the engine finds convenient.
                if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedIdentifier(actual)))) {
                    errorNumber = lockedError(q.lastError()) ? FileInUse : Err::DbTableNotFound;
                    error = errorNumber == FileInUse ? lockedText(databaseFile)
                                                     : QStringLiteral("Couldn't read table '%1' of '%2': %3")
                                                           .arg(table, databaseFile, q.lastError().text());
                } else {
                    const QSqlRecord rec = q.record();
                    for (int i = 0; i < rec.count(); ++i)
                        m_fields << rec.fieldName(i);
                    while (q.next()) {
                        QVector<QVariant> row(rec.count());
                        for (int i = 0; i < rec.count(); ++i)
                            row[i] = q.value(i);
                        m_rows << row;
                    }
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (errorNumber)
        throw RuntimeError(errorNumber, error);
    m_current = m_rows.isEmpty() ? -1 : 0;
}

RecordSet::~RecordSet() = default;

int RecordSet::column(const QString &name) const
{
    const int exact = int(m_fields.indexOf(name));
    if (exact >= 0)
        return exact;
    // Field names compare as the engine compares them: without regard to case.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RecordSet::hasField(const QString &name) const { return column(name) >= 0; }

void RecordSet::setCurrent(int index)
{
    const int before = m_current;
    m_current = index;
    if (before != m_current)
        emit currentChanged(recordNumber());
}

void RecordSet::MoveFirst() { setCurrent(m_rows.isEmpty() ? -1 : 0); }
void RecordSet::MoveLast() { setCurrent(m_rows.isEmpty() ? -1 : recordCount() - 1); }
void RecordSet::MoveNext()
{
    if (m_current < recordCount())
        setCurrent(m_current + 1);
}
void RecordSet::MovePrevious()
{
    if (m_current >= 0)
        setCurrent(m_current - 1);
}
void RecordSet::moveTo(int recordNumber)
{
    if (recordNumber >= 1 && recordNumber <= recordCount())
        setCurrent(recordNumber - 1);
}

void RecordSet::FindFirst(const QString &criteria)
{
    const Criterion c = Criterion::parse(criteria);
    const int col = column(c.field);
    if (col < 0)
        throw RuntimeError(Err::DbItemNotFound,
                           QStringLiteral("Item not found in this collection: the table '%1' has no field '%2' (criterion %3).")
                               .arg(m_table, RuntimeError::excerpt(c.field), RuntimeError::excerpt(criteria)));
    const std::shared_ptr<LikePattern> like = c.op == Criterion::Op::Like ? compileLike(c.literal) : nullptr;
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant &v = m_rows.at(i).at(col);
        if (like ? (!v.isNull() && likeMatches(*like, v.toString())) : c.matches(v)) {
            m_noMatch = false;
            setCurrent(i);
            return;
        }
    }
    m_noMatch = true;
}

bool RecordSet::currentMatches(const QString &criteria) const
{
    if (m_current < 0 || m_current >= recordCount())
        return false;
    try {
        const Criterion c = Criterion::parse(criteria);
        const int col = column(c.field);
        return col >= 0 && c.matches(m_rows.at(m_current).at(col));
    } catch (const RuntimeError &) {
        return false;
    }
}

QVariant RecordSet::value(int recordNumber, const QString &name) const
{
    const int col = column(name);
    if (col < 0)
        throw RuntimeError(Err::DbItemNotFound,
                           QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.").arg(m_table, name));
    if (recordNumber < 1 || recordNumber > recordCount())
        return QVariant();
    return m_rows.at(recordNumber - 1).at(col);
}

QVariant RecordSet::field(const QString &name) const
{
    const int col = column(name);
    if (col < 0)
        throw RuntimeError(Err::DbItemNotFound,
                           QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.").arg(m_table, name));
    if (m_current < 0 || m_current >= recordCount())
        throw RuntimeError(NoCurrentRecord, QStringLiteral("No current record in table '%1'.").arg(m_table));
    return m_rows.at(m_current).at(col);
}

QString RecordSet::fieldText(const QString &name) const
{
    const QVariant v = field(name);
    return v.isNull() ? QString() : v.toString();
}

// ---- criteria

namespace {
[[noreturn]] void syntaxError(const QString &text, const QString &why)
{
    throw RuntimeError(Criterion::SyntaxError,
                       QStringLiteral("Syntax error in search criterion %1: %2.").arg(RuntimeError::excerpt(text), why));
}
} // namespace

Criterion Criterion::parse(const QString &text)
{
    Criterion c;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    if (i >= n)
        syntaxError(text, QStringLiteral("it is empty"));
    if (text.at(i) == u'[') {
        const int close = int(text.indexOf(u']', i + 1));
        if (close < 0)
            syntaxError(text, QStringLiteral("the field name has no closing bracket"));
        c.field = text.mid(i + 1, close - i - 1);
        i = close + 1;
    } else {
        const int start = i;
        while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'_'))
            ++i;
        c.field = text.mid(start, i - start);
    }
    if (c.field.trimmed().isEmpty())
        syntaxError(text, QStringLiteral("no field is named"));
    skipBlanks();
    if (i < n && text.at(i) == u'=') {
        c.op = Op::Equals;
        ++i;
    } else if (i + 4 <= n && text.mid(i, 4).compare(QStringLiteral("like"), Qt::CaseInsensitive) == 0
               && (i + 4 == n || !text.at(i + 4).isLetterOrNumber())) {
        c.op = Op::Like;
        i += 4;
    } else {
        syntaxError(text, QStringLiteral("= or Like is expected after the field"));
    }
    skipBlanks();
    if (i >= n || (text.at(i) != u'\'' && text.at(i) != u'"'))
        syntaxError(text, QStringLiteral("a quoted text is expected"));
    const QChar quote = text.at(i++);
    bool closed = false;
    while (i < n) {
        const QChar ch = text.at(i++);
        if (ch == quote) {
            // A doubled quote stands for one quote inside the text.
            if (i < n && text.at(i) == quote) {
                c.literal += quote;
                ++i;
                continue;
            }
            closed = true;
            break;
        }
        c.literal += ch;
    }
    if (!closed)
        syntaxError(text, QStringLiteral("the quoted text is not closed"));
    skipBlanks();
    if (i < n)
        syntaxError(text, QStringLiteral("unexpected text after the quoted text"));
    return c;
}

bool Criterion::matches(const QVariant &value) const
{
    if (value.isNull())
        return false;
    const QString text = value.toString();
    if (op == Op::Like)
        return likeMatch(text, literal);
    // A number field compares as numbers when the literal reads as one.
    const QMetaType::Type t = QMetaType::Type(value.typeId());
    if (t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
        || t == QMetaType::ULongLong) {
        bool ok = false;
        const double lit = literal.trimmed().toDouble(&ok);
        if (ok)
            return value.toDouble() == lit;
    }
    return text.compare(literal, Qt::CaseInsensitive) == 0;
}

namespace {
struct Token
{
    enum Kind { Literal, One, Digit, Any, Set } kind;
    QChar ch;
    bool negated = false;
    QList<QPair<QChar, QChar>> ranges;
};

QList<Token> tokenize(const QString &pattern)
{
    QList<Token> out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'*') {
            if (out.isEmpty() || out.last().kind != Token::Any)
                out << Token{Token::Any, {}, false, {}};
        } else if (c == u'?') {
            out << Token{Token::One, {}, false, {}};
        } else if (c == u'#') {
            out << Token{Token::Digit, {}, false, {}};
        } else if (c == u'[') {
            const int close = int(pattern.indexOf(u']', i + 1));
            if (close < 0) {
                // An unclosed bracket is an ordinary character.
                out << Token{Token::Literal, c, false, {}};
                continue;
            }
            Token t{Token::Set, {}, false, {}};
            int j = i + 1;
            if (j < close && pattern.at(j) == u'!') {
                t.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                QChar lo = pattern.at(j), hi = lo;
                if (j + 2 < close && pattern.at(j + 1) == u'-') {
                    hi = pattern.at(j + 2);
                    j += 2;
                }
                t.ranges << qMakePair(lo.toCaseFolded(), hi.toCaseFolded());
            }
            out << t;
            i = close;
        } else {
            out << Token{Token::Literal, c.toCaseFolded(), false, {}};
        }
    }
    return out;
}

bool tokenMatches(const Token &t, QChar c)
{
    switch (t.kind) {
    case Token::Literal:
        return t.ch == c;
    case Token::One:
        return true;
    case Token::Digit:
        return c.isDigit();
    case Token::Set: {
        bool in = false;
        for (const auto &r : t.ranges)
            if (c >= r.first && c <= r.second)
                in = true;
        return in != t.negated;
    }
    case Token::Any:
        break;
    }
    return false;
}
struct LikePattern
{
    QList<Token> tokens;
};

std::shared_ptr<LikePattern> compileLike(const QString &pattern)
{
    auto p = std::make_shared<LikePattern>();
    p->tokens = tokenize(pattern);
    return p;
}

bool likeMatches(const LikePattern &pattern, const QString &text)
{
    // Case-insensitive, as the engine's text comparison is. Greedy with one back-track point per star: linear
    // in practice, quadratic at worst, never exponential.
    const QString s = text.toCaseFolded();
    const QList<Token> &p = pattern.tokens;
    int si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p.at(pi).kind == Token::Any) {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && tokenMatches(p.at(pi), s.at(si))) {
            ++pi;
            ++si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p.at(pi).kind == Token::Any)
        ++pi;
    return pi == p.size();
}
} // namespace

bool Criterion::likeMatch(const QString &text, const QString &pattern) { return likeMatches(*compileLike(pattern), text); }

QString RecordSet::valueText(int recordNumber, const QString &name) const
{
    const QVariant v = value(recordNumber, name);
    return v.isNull() ? QString() : v.toString();
}
