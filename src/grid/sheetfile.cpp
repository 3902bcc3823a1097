/*
 * Writes a Sheet as lines of UTF-8 text and reads such text back, throwing a RuntimeError where
 * the text breaks the format. The writing side puts a magic word and a version first, then one
 * record per line, then an end record with their count; the reading side checks them in that
 * order, with a helper that splits lines into tokens and names the line in its errors. The size
 * must lead, because column and row numbers are checked against it. A design's records follow the
 * sheet's as plain words, and their presence decides the version written. File access is wrapped
 * around this, with a size limit on reading.
 */
#include "sheetfile.h"

#include "core/atomicfile.h"
#include "core/runtimeerror.h"
#include "sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace grid {
namespace {

// The writer puts it at the start of the first line and the reader compares it twice, as raw bytes
// and as a token. It must stay a word without blanks or quotes, and changing it makes existing
// files unreadable.
const QByteArray Magic = "CALORA-SHEET";

// ---- writing

QByteArray quotedText(const QString &s)
{
    // Characters outside the basic plane come as surrogate pairs: encode the string in runs to keep them whole.
    QByteArray out = "\"";
    QString run;
    // Must run before an escape is added, or the escape would overtake the plain characters still
    // waiting in the run: for a, tab, b the order is "a", then \t, then "b".
    auto flush = [&] {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const char *esc = nullptr;
        switch (u) {
        case u'\\':
            esc = "\\\\";
            break;
        case u'"':
            esc = "\\\"";
            break;
        case u'\n':
            esc = "\\n";
            break;
        case u'\r':
            esc = "\\r";
            break;
        case u'\t':
            esc = "\\t";
            break;
        default:
            break;
        }
        if (esc) {
            flush();
            out += esc;
        } else if (u < 0x20 || u == 0x7f) {
            flush();
            out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
        } else {
            run += c;
        }
    }
    flush();
    return out + '"';
}

// 17 significant digits are enough to read back exactly the same double, and 'g' keeps whole
// values short: 9.0 is written as 9, while 0.1 becomes 0.10000000000000001.
QByteArray number(double v) { return QByteArray::number(v, 'g', 17); }

// A word written without quotes: plain letters, digits and a few signs, never empty.
bool isBareWord(const QString &w)
{
    // An empty word has to be quoted, since between two blanks it would vanish and the fields
    // after it would move up by one.
    if (w.isEmpty())
        return false;
    // A blank would split the word and a quote inside it is refused by the tokenizer, so anything
    // beyond this small ASCII set goes into quotes.
    for (const QChar c : w)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+' && c != u'_')
            return false;
    return true;
}

// These words must stay the ones Reader::style compares with; a name changed here alone gives
// files that can't be read back.
QByteArray alignName(HAlign a)
{
    switch (a) {
    case HAlign::Left:
        return "left";
    case HAlign::Center:
        return "center";
    case HAlign::Right:
        return "right";
    case HAlign::General:
        break;
    }
    return "general";
}

// Each property starts with its own blank, so the result can be put straight behind the record's
// head: a right-aligned text cell gives " align right text". Unset properties leave no trace, and
// the order of the fields is the order Reader::style takes them in.
QByteArray styleProps(const CellStyle &s)
{
    QByteArray out;
    if (s.align)
        out += " align " + alignName(*s.align);
    if (s.font) {
        const FontSpec &f = *s.font;
        out += " font " + quotedText(f.family) + ' ' + number(f.pointSize) + ' ' + (f.bold ? '1' : '0') + ' '
            + (f.italic ? '1' : '0') + ' ' + (f.underline ? '1' : '0');
    }
    // The outer optional says whether this layer decides the cell type at all, the inner one
    // whether it is a number or a text cell. An unset outer one writes neither word, so the type
    // still falls through to the next layer after reading.
    if (s.number) {
        if (*s.number) {
            const NumberFormat &n = **s.number;
            // A default NumberFormat comes out as: number 2 -9999999 9999999 0 ".". The decimal
            // character is quoted because the reader accepts it only as a quoted text.
            out += " number " + QByteArray::number(n.decimals) + ' ' + number(n.min) + ' ' + number(n.max) + ' '
                + (n.thousands ? '1' : '0') + ' ' + quotedText(QString(n.decimalChar));
        } else {
            out += " text";
        }
    }
    return out;
}

// ---- reading

struct Token
{
    // The content after unescaping, without the surrounding quotes.
    QString text;
    // Keeps a quoted "1" apart from a bare 1: numbers, flags and record kinds must be bare, while
    // families, headings and cell texts must be quoted.
    bool quoted = false;
};

QString word(const QString &w) { return RuntimeError::excerpt(w); }

// Knows only the file's name and the current line, not the sheet. Its checks end in fail(), which
// throws, so a value that comes back has passed its check and callers need not test it.
class Reader
{
public:
    Reader(const QString &name)
        : m_name(name)
    {
    }

    [[noreturn]] void fail(const QString &why) const
    {
        if (m_line > 0)
            throw RuntimeError(SheetFile::FormatError,
                               QStringLiteral("The sheet file %1 is damaged at line %2: %3.").arg(m_name).arg(m_line).arg(why));
        throw RuntimeError(SheetFile::FormatError, QStringLiteral("The file %1 %2.").arg(m_name, why));
    }

    // Lines count from 1; 0 goes back to messages about the file as a whole.
    void setLine(int n) { m_line = n; }

    // Splits a line at blanks, so that cell 2 5 "a b" gives four tokens, the last one quoted.
    // Several blanks count as one, and a line of blanks gives an empty list. Only the space
    // separates: a tab outside quotes becomes part of a word.
    QList<Token> tokenize(const QString &line) const
    {
        QList<Token> out;
        int i = 0;
        const int n = int(line.size());
        while (i < n) {
            if (line.at(i) == u' ') {
                ++i;
                continue;
            }
            Token t;
            if (line.at(i) == u'"') {
                t.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    // The index moves past the character before it is looked at, so after the
                    // closing quote it already stands on the next character, which the check for a
                    // following blank relies on.
                    const QChar c = line.at(i++);
                    if (c == u'"') {
                        // Tells a text ended by its quote from one that ran to the end of the
                        // line. A text can't go on in the next line, since its line feeds are
                        // written as \n.
                        closed = true;
                        break;
                    }
                    if (c != u'\\') {
                        t.text += c;
                        continue;
                    }
                    if (i >= n)
                        fail(QStringLiteral("a text ends in the middle of an escape"));
                    const QChar e = line.at(i++);
                    switch (e.unicode()) {
                    case u'\\':
                        t.text += u'\\';
                        break;
                    case u'"':
                        t.text += u'"';
                        break;
                    case u'n':
                        t.text += u'\n';
                        break;
                    case u'r':
                        t.text += u'\r';
                        break;
                    case u't':
                        t.text += u'\t';
                        break;
                    case u'u': {
                        if (i + 4 > n)
                            fail(QStringLiteral("a \\u escape needs four hex digits"));
                        bool ok = false;
                        const uint code = line.mid(i, 4).toUInt(&ok, 16);
                        if (!ok)
                            fail(QStringLiteral("a \\u escape needs four hex digits"));
                        // One escape gives one UTF-16 unit, so a character outside the basic plane
                        // takes two of them. Whether the halves fit together can only be judged
                        // once the whole text is read.
                        t.text += QChar(char16_t(code));
                        i += 4;
                        break;
                    }
                    default:
                        fail(QStringLiteral("unknown escape \\%1 in a text").arg(e));
                    }
                }
                if (!closed)
                    fail(QStringLiteral("a text has no closing quote"));
                // A \u escape may give half of a character; only both halves, in order, make one that can be
                // written back.
                for (qsizetype k = 0; k < t.text.size(); ++k) {
                    const QChar c = t.text.at(k);
                    // D83D followed by DE00 passes, and the extra step skips the low half, which
                    // would otherwise be taken for a lone one on the next round.
                    if (c.isHighSurrogate() && k + 1 < t.text.size() && t.text.at(k + 1).isLowSurrogate())
                        ++k;
                    else if (c.isSurrogate())
                        fail(QStringLiteral("a text holds \\u%1, half of a character without its other half")
                                 .arg(QString::number(c.unicode(), 16)));
                }
                // Without this check "a"b would pass as two tokens although no blank separates
                // them.
                if (i < n && line.at(i) != u' ')
                    fail(QStringLiteral("a blank must follow a quoted text"));
            } else {
                const int start = i;
                // Bare words are taken as they stand: a backslash has no meaning outside quotes.
                while (i < n && line.at(i) != u' ') {
                    if (line.at(i) == u'"')
                        fail(QStringLiteral("a quote inside a word"));
                    ++i;
                }
                t.text = line.mid(start, i - start);
            }
            out << t;
        }
        return out;
    }

    // Both limits are allowed values. A quoted token leaves ok false and is refused even if it
    // holds digits, and so is a number too large for an int.
    int integer(const Token &t, int lo, int hi, const char *what) const
    {
        bool ok = false;
        const int v = t.quoted ? 0 : t.text.toInt(&ok);
        if (!ok || v < lo || v > hi)
            fail(QStringLiteral("%1 \"%2\" is not a whole number from %3 to %4").arg(QLatin1String(what), word(t.text)).arg(lo).arg(hi));
        return v;
    }

    double real(const Token &t, const char *what) const
    {
        bool ok = false;
        const double v = t.quoted ? 0 : t.text.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(QStringLiteral("%1 \"%2\" is not a number").arg(QLatin1String(what), word(t.text)));
        return v;
    }

    // Strictly a bare 0 or 1: "true", 01 or a quoted "1" end in fail(), which never returns, so no
    // value is needed after it.
    bool flag(const Token &t, const char *what) const
    {
        if (!t.quoted && t.text == u'0')
            return false;
        if (!t.quoted && t.text == u'1')
            return true;
        fail(QStringLiteral("%1 must be 0 or 1, not \"%2\"").arg(QLatin1String(what), word(t.text)));
    }

    // The text may be empty; where that is not allowed, as for a cell, the caller checks it.
    QString text(const Token &t, const char *what) const
    {
        if (!t.quoted)
            fail(QStringLiteral("%1 must be a quoted text").arg(QLatin1String(what)));
        return t.text;
    }

    // The count includes the record's kind, while the message leaves it out: a size record needs 3
    // tokens, so "size 26" is reported as having 2 fields, not 1.
    void need(const QList<Token> &tokens, int count, const char *record) const
    {
        if (tokens.size() != count)
            fail(QStringLiteral("a %1 record has %2 fields, not %3").arg(QLatin1String(record)).arg(count - 1).arg(tokens.size() - 1));
    }

    // Reads style properties from tokens[from...] into a style.
    CellStyle style(const QList<Token> &tokens, int from) const
    {
        CellStyle s;
        int i = from;
        // Claims the next tokens for a property and returns the index of the first. The index
        // already stands behind the property's name, which is why the message finds the name at i
        // - 1. In style col 2 font "Arial" 9 1 0 0 the font is token 3, so take(5) returns 4 and
        // leaves i at 9, the end.
        auto take = [&](int count) {
            if (i + count > tokens.size())
                fail(QStringLiteral("a style property \"%1\" is cut short").arg(word(tokens.at(i - 1).text)));
            const int at = i;
            i += count;
            return at;
        };
        // The writer leaves out empty styles, so a style record without properties is an error and
        // not an unset style.
        if (i >= tokens.size())
            fail(QStringLiteral("a style record sets nothing"));
        while (i < tokens.size()) {
            const Token &p = tokens.at(i++);
            if (p.quoted)
                fail(QStringLiteral("a style property name must not be quoted"));
            if (p.text == QLatin1String("align")) {
                if (s.align)
                    fail(QStringLiteral("the alignment is set twice"));
                const QString a = tokens.value(take(1)).text;
                if (a == QLatin1String("left"))
                    s.align = HAlign::Left;
                else if (a == QLatin1String("center"))
                    s.align = HAlign::Center;
                else if (a == QLatin1String("right"))
                    s.align = HAlign::Right;
                else if (a == QLatin1String("general"))
                    s.align = HAlign::General;
                else
                    fail(QStringLiteral("unknown alignment \"%1\"").arg(word(a)));
            } else if (p.text == QLatin1String("font")) {
                // The optional itself remembers that the property was seen, even if its values
                // equal the defaults.
                if (s.font)
                    fail(QStringLiteral("the font is set twice"));
                const int at = take(5);
                FontSpec f;
                f.family = text(tokens.at(at), "a font family");
                f.pointSize = real(tokens.at(at + 1), "a font size");
                // 0 is allowed here and means the sheet's default size; the font record of the
                // sheet, which sets that default, must be above 0.
                if (f.pointSize < 0 || f.pointSize > 400)
                    fail(QStringLiteral("a font size of %1 points").arg(f.pointSize));
                f.bold = flag(tokens.at(at + 2), "bold");
                f.italic = flag(tokens.at(at + 3), "italic");
                f.underline = flag(tokens.at(at + 4), "underline");
                s.font = f;
            } else if (p.text == QLatin1String("number")) {
                if (s.number)
                    fail(QStringLiteral("the cell type is set twice"));
                const int at = take(5);
                NumberFormat n;
                n.decimals = integer(tokens.at(at), 0, 15, "the decimals");
                n.min = real(tokens.at(at + 1), "the minimum");
                n.max = real(tokens.at(at + 2), "the maximum");
                // Equal limits pass, which pins the cell to a single value.
                if (n.min > n.max)
                    fail(QStringLiteral("the minimum is above the maximum"));
                n.thousands = flag(tokens.at(at + 3), "the thousands separator");
                const QString d = text(tokens.at(at + 4), "the decimal character");
                // The length is tested first, so at(0) is only reached when there is a character.
                // A digit or a minus as the separator would make the shown number ambiguous.
                if (d.size() != 1 || d.at(0).isDigit() || d.at(0).isSpace() || d.at(0) == u'-')
                    fail(QStringLiteral("the decimal character must be one character other than a digit, blank or minus"));
                n.decimalChar = d.at(0);
                s.number = std::optional<NumberFormat>(n);
            } else if (p.text == QLatin1String("text")) {
                // Text and number fill the same optional, so a style can hold one of them but not
                // both.
                if (s.number)
                    fail(QStringLiteral("the cell type is set twice"));
                // Sets the outer optional and leaves the inner one empty, which means a text cell.
                // Assigning std::nullopt would clear the outer one instead and leave the type
                // unset.
                s.number = std::optional<NumberFormat>();
            } else {
                fail(QStringLiteral("unknown style property \"%1\"").arg(word(p.text)));
            }
        }
        return s;
    }

private:
    QString m_name;
    // Starts at 0, so what goes wrong before the header is read is reported for the whole file.
    int m_line = 0;
};

} // namespace

// Without design records the text gets the summary version.
QByteArray SheetFile::serialize(const Sheet &s) { return serialize(s, {}); }

// Gathers the records in a list first, because the end record needs their number. The first word
// of each design record must be a bare word and none of the sheet's own kinds, or the reader would
// refuse it or take it for a part of the sheet.
QByteArray SheetFile::serialize(const Sheet &s, const QList<QStringList> &designRecords)
{
    QList<QByteArray> records;
    // Has to be the first record: the reader refuses any other kind before it.
    records << "size " + QByteArray::number(s.maxCols()) + ' ' + QByteArray::number(s.maxRows());
    records << "font " + quotedText(s.defaultFontFamily()) + ' ' + number(s.defaultFontSize());
    records << QByteArray("headers ") + (s.showColHeaders() ? '1' : '0') + ' ' + (s.showRowHeaders() ? '1' : '0') + ' '
            + (s.showGridLines() ? '1' : '0');
    // Only columns with an entry of their own are written; the others get the default width again
    // on reading. The map runs in ascending column order, so the same widths give the same lines.
    for (auto it = s.colWidths().cbegin(); it != s.colWidths().cend(); ++it)
        records << "width " + QByteArray::number(it.key()) + ' ' + number(it.value());
    for (auto it = s.colHeadings().cbegin(); it != s.colHeadings().cend(); ++it)
        records << "heading " + QByteArray::number(it.key()) + ' ' + quotedText(it.value());
    if (!s.sheetStyle().isEmpty())
        records << "style sheet" + styleProps(s.sheetStyle());
    for (auto it = s.colStyles().cbegin(); it != s.colStyles().cend(); ++it)
        if (!it->isEmpty())
            records << "style col " + QByteArray::number(it.key()) + styleProps(*it);
    for (auto it = s.rowStyles().cbegin(); it != s.rowStyles().cend(); ++it)
        if (!it->isEmpty())
            records << "style row " + QByteArray::number(it.key()) + styleProps(*it);
    // Cells by row, then column: the order a reader of the file expects.
    QList<Sheet::Key> styleKeys = s.cellStyles().keys();
    // A key holds the column in its upper half, so the map itself runs column by column. For the
    // cells (column 1, row 2) and (column 2, row 1) the map gives the first one first; this
    // comparison puts row 1 ahead.
    auto byRow = [](Sheet::Key a, Sheet::Key b) {
        return std::pair(Sheet::keyRow(a), Sheet::keyCol(a)) < std::pair(Sheet::keyRow(b), Sheet::keyCol(b));
    };
    std::sort(styleKeys.begin(), styleKeys.end(), byRow);
    for (Sheet::Key k : styleKeys) {
        // value() returns a copy; binding it to a const reference keeps that copy alive to the end
        // of the loop body.
        const CellStyle &st = s.cellStyles().value(k);
        if (!st.isEmpty())
            records << "style cell " + QByteArray::number(Sheet::keyCol(k)) + ' ' + QByteArray::number(Sheet::keyRow(k))
                    + styleProps(st);
    }
    QList<Sheet::Key> cellKeys = s.cells().keys();
    std::sort(cellKeys.begin(), cellKeys.end(), byRow);
    for (Sheet::Key k : cellKeys)
        records << "cell " + QByteArray::number(Sheet::keyCol(k)) + ' ' + QByteArray::number(Sheet::keyRow(k)) + ' '
                + quotedText(s.cells().value(k));

    // The design's own records follow the sheet's; a file without any is a summary sheet of the first version.
    for (const QStringList &words : designRecords) {
        QByteArray r;
        for (int i = 0; i < words.size(); ++i) {
            if (i > 0)
                r += ' ';
            // The first word is never quoted, since the reader refuses a quoted kind. The words
            // "a", "b c" and "2" become: a "b c" 2.
            r += i == 0 || isBareWord(words.at(i)) ? words.at(i).toUtf8() : quotedText(words.at(i));
        }
        records << r;
    }
    const int version = designRecords.isEmpty() ? SummaryVersion : Version;
    QByteArray out = Magic + ' ' + QByteArray::number(version) + '\n';
    for (const QByteArray &r : records)
        out += r + '\n';
    // The count leaves out the header line and the end record itself: a sheet with only its size,
    // font and headers ends with "end 3".
    out += "end " + QByteArray::number(records.size()) + '\n';
    return out;
}

// The null pointer says that no design is expected, so a file carrying one is refused.
void SheetFile::parse(const QByteArray &data, Sheet &into, const QString &name) { parse(data, into, name, nullptr); }

// Reads everything into a sheet of its own and hands the results over after the last check, so
// text that fails one leaves the caller's sheet and design records as they were.
void SheetFile::parse(const QByteArray &data, Sheet &into, const QString &name, TextRecords *designRecords)
{
    Reader rd(name);
    int fileVersion = 0;
    TextRecords design;
    // Editors may put a byte-order mark in front of UTF-8 text; it is no part of the sheet.
    static const QByteArray Bom("\xEF\xBB\xBF");
    const QByteArrayView body = data.startsWith(Bom) ? QByteArrayView(data).sliced(Bom.size()) : QByteArrayView(data);
    // Compared on the raw bytes, before the whole text is decoded and split. The blank belongs to
    // the test, so a longer word with the same beginning does not pass.
    if (!body.startsWith(Magic + ' '))
        rd.fail(QStringLiteral("is not a sheet file"));
    // The whole text comes in one call. Stateless makes a character cut off at the end an error at
    // once instead of keeping its first bytes for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString all = decoder(body);
    if (decoder.hasError())
        rd.fail(QStringLiteral("is not a sheet file: it is not UTF-8 text"));
    if (all.contains(QChar(0)))
        rd.fail(QStringLiteral("is not a sheet file: it holds binary data"));

    QStringList lines = all.split(u'\n');
    // The last record ends with a line feed, so the split leaves one empty piece, and blank lines after it (an
    // editor's) leave more; a file whose last record has no line feed is cut.
    const auto blank = [](const QString &l) {
        return std::all_of(l.cbegin(), l.cend(), [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; });
    };
    bool endsWithNewline = false;
    // At least one line always stays, so the header check can use lines.first(). A text ending in
    // "end 3" and a line feed splits off one empty piece, which sets the flag; without the line
    // feed the flag stays false and the check after the loop refuses the file.
    while (lines.size() > 1 && blank(lines.last())) {
        lines.removeLast();
        endsWithNewline = true;
    }
    // Accepts files saved with CR LF line ends; a CR left behind a quoted text would fail as a
    // missing blank. No cell text is harmed, since a carriage return inside one is written as \r.
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);

    // Header: the magic word and the version.
    {
        rd.setLine(1);
        const QList<Token> head = rd.tokenize(lines.first());
        if (head.size() != 2 || head.at(0).quoted || head.at(0).text != QLatin1String(Magic))
            rd.fail(QStringLiteral("the first line must be \"%1 <version>\"").arg(QLatin1String(Magic)));
        bool ok = false;
        const int version = head.at(1).text.toInt(&ok);
        if (!ok || head.at(1).quoted)
            rd.fail(QStringLiteral("the version \"%1\" is not a number").arg(word(head.at(1).text)));
        // Thrown directly and not through fail(), which would call the file damaged although only
        // its version is unknown.
        if (version != Version && version != SummaryVersion)
            throw RuntimeError(FormatError,
                               QStringLiteral("The sheet file %1 is of version %2; this program reads versions %3 and %4.")
                                   .arg(name)
                                   .arg(version)
                                   .arg(SummaryVersion)
                                   .arg(Version));
        fileVersion = version;
    }

    Sheet s;
    bool sawSize = false, sawFont = false, sawHeaders = false, sawEnd = false;
    int records = 0;
    // These remember which columns, rows and cells were already given, so a second record for the
    // same one is refused instead of competing with the first.
    QSet<int> widths, headings, colStyles, rowStyles;
    QSet<Sheet::Key> cells, cellStyles;
    bool sheetStyle = false;
    // Asks the sheet for its size at each call, so it works only once the size record is read. A
    // column beyond that size is refused here, before writing to it could make the sheet grow.
    auto column = [&](const Token &t) { return rd.integer(t, 1, s.maxCols(), "the column"); };
    auto rowOf = [&](const Token &t) { return rd.integer(t, 1, s.maxRows(), "the row"); };

    for (int i = 1; i < lines.size(); ++i) {
        rd.setLine(i + 1);
        // Blank lines at the end of the file were removed before, so whatever still follows the
        // end record is real content or a blank line in front of some.
        if (sawEnd)
            rd.fail(QStringLiteral("there is more after the end record"));
        const QList<Token> t = rd.tokenize(lines.at(i));
        if (t.isEmpty())
            rd.fail(QStringLiteral("an empty line"));
        if (t.first().quoted)
            rd.fail(QStringLiteral("a record must start with its kind"));
        const QString kind = t.first().text;
        if (kind == QLatin1String("end")) {
            rd.need(t, 2, "end");
            const int count = rd.integer(t.at(1), 0, std::numeric_limits<int>::max(), "the record count");
            // Catches whole lines lost or added in the middle, which leave the remaining records
            // valid one by one.
            if (count != records)
                rd.fail(QStringLiteral("the end record counts %1 records but the file has %2; it is truncated or spliced")
                            .arg(count)
                            .arg(records));
            sawEnd = true;
            continue;
        }
        // Counts before the kind is known, so design records are included, as they are in the
        // writer's count. The end record has already left the loop round.
        ++records;
        if (!sawSize && kind != QLatin1String("size"))
            rd.fail(QStringLiteral("the size record must come first"));
        if (kind == QLatin1String("size")) {
            if (sawSize)
                rd.fail(QStringLiteral("the size is given twice"));
            rd.need(t, 3, "size");
            s.setMaxCols(rd.integer(t.at(1), 1, Sheet::MaxCols, "the number of columns"));
            s.setMaxRows(rd.integer(t.at(2), 1, Sheet::MaxRows, "the number of rows"));
            sawSize = true;
        } else if (kind == QLatin1String("font")) {
            if (sawFont)
                rd.fail(QStringLiteral("the default font is given twice"));
            rd.need(t, 3, "font");
            const QString family = rd.text(t.at(1), "the font family");
            const double size = rd.real(t.at(2), "the font size");
            if (size <= 0 || size > 400)
                rd.fail(QStringLiteral("a font size of %1 points").arg(size));
            s.setDefaultFont(family, size);
            sawFont = true;
        } else if (kind == QLatin1String("headers")) {
            if (sawHeaders)
                rd.fail(QStringLiteral("the headers record is given twice"));
            rd.need(t, 4, "headers");
            s.setShowColHeaders(rd.flag(t.at(1), "the column headers"));
            s.setShowRowHeaders(rd.flag(t.at(2), "the row headers"));
            s.setShowGridLines(rd.flag(t.at(3), "the grid lines"));
            sawHeaders = true;
        } else if (kind == QLatin1String("width")) {
            rd.need(t, 3, "width");
            const int c = column(t.at(1));
            if (widths.contains(c))
                rd.fail(QStringLiteral("the width of column %1 is given twice").arg(c));
            widths.insert(c);
            const double w = rd.real(t.at(2), "the width");
            // Written so that 0 is a valid width.
            if (w < 0 || w > 255)
                rd.fail(QStringLiteral("a column width of %1").arg(w));
            s.setColWidth(c, w);
        } else if (kind == QLatin1String("heading")) {
            rd.need(t, 3, "heading");
            const int c = column(t.at(1));
            if (headings.contains(c))
                rd.fail(QStringLiteral("the heading of column %1 is given twice").arg(c));
            headings.insert(c);
            s.setColHeading(c, rd.text(t.at(2), "the heading"));
        } else if (kind == QLatin1String("cell")) {
            rd.need(t, 4, "cell");
            const int c = column(t.at(1));
            const int r = rowOf(t.at(2));
            if (cells.contains(Sheet::key(c, r)))
                rd.fail(QStringLiteral("cell %1,%2 is given twice").arg(c).arg(r));
            cells.insert(Sheet::key(c, r));
            const QString text = rd.text(t.at(3), "the cell text");
            // A cell holding "" is the same as no cell, so such a record would have no meaning of
            // its own.
            if (text.isEmpty())
                rd.fail(QStringLiteral("cell %1,%2 is empty; empty cells are left out").arg(c).arg(r));
            s.setText(c, r, text);
        } else if (kind == QLatin1String("style")) {
            if (t.size() < 2 || t.at(1).quoted)
                rd.fail(QStringLiteral("a style record must name its scope"));
            const QString scope = t.at(1).text;
            Block b;
            // The index of the first property, behind the kind, the scope and the scope's address:
            // 2 for the sheet, 3 for a column or row, 4 for a cell.
            int from = 0;
            if (scope == QLatin1String("sheet")) {
                if (sheetStyle)
                    rd.fail(QStringLiteral("the sheet style is given twice"));
                sheetStyle = true;
                // The order is col1, row1, col2, row2, and the pair 0 and -1 stands for the full
                // extent, here in both directions.
                b = Block{0, 0, -1, -1};
                from = 2;
            } else if (scope == QLatin1String("col")) {
                if (t.size() < 3)
                    rd.fail(QStringLiteral("a column style names no column"));
                const int c = column(t.at(2));
                if (colStyles.contains(c))
                    rd.fail(QStringLiteral("the style of column %1 is given twice").arg(c));
                colStyles.insert(c);
                // For column 3 this is 3, 0, 3, -1: one column over all rows, which putStyle
                // stores as the column's style and not cell by cell.
                b = Block{c, 0, c, -1};
                from = 3;
            } else if (scope == QLatin1String("row")) {
                if (t.size() < 3)
                    rd.fail(QStringLiteral("a row style names no row"));
                const int r = rowOf(t.at(2));
                if (rowStyles.contains(r))
                    rd.fail(QStringLiteral("the style of row %1 is given twice").arg(r));
                rowStyles.insert(r);
                // The mirror image of the column: row 5 gives 0, 5, -1, 5.
                b = Block{0, r, -1, r};
                from = 3;
            } else if (scope == QLatin1String("cell")) {
                if (t.size() < 4)
                    rd.fail(QStringLiteral("a cell style names no cell"));
                const int c = column(t.at(2));
                const int r = rowOf(t.at(3));
                if (cellStyles.contains(Sheet::key(c, r)))
                    rd.fail(QStringLiteral("the style of cell %1,%2 is given twice").arg(c).arg(r));
                cellStyles.insert(Sheet::key(c, r));
                b = Block{c, r, c, r};
                from = 4;
            } else {
                rd.fail(QStringLiteral("unknown style scope \"%1\"").arg(word(scope)));
            }
            // Each style lands in its own layer, whatever order the file lists them in.
            s.putStyle(b, rd.style(t, from));
        } else if (fileVersion >= Version) {
            // A design's own record: read as words here, understood by the design.
            QStringList words;
            // Only the text is passed on, so the design can't tell a quoted word from a bare one.
            for (const Token &w : t)
                words << w.text;
            // Carries the line number, counted from 1 as in the messages here, along with the
            // words.
            design << TextRecord{i + 1, words};
        } else {
            rd.fail(QStringLiteral("unknown record \"%1\"").arg(word(kind)));
        }
    }
    // The checks below concern the file as a whole, so their messages name no line.
    rd.setLine(0);
    if (!sawEnd || !endsWithNewline)
        rd.fail(QStringLiteral("ends before its end record: it is truncated"));
    if (!sawSize)
        rd.fail(QStringLiteral("has no size record"));
    // A design file carries its design after its sheet; without it, it would open as a summary alone and be saved
    // back as one, losing the rooms it was made for.
    if (fileVersion >= Version && design.isEmpty())
        rd.fail(QStringLiteral("is a design file of version %1 without its design records: they were cut").arg(Version));
    // Reached only after the checks on the end, the size and the design, so the caller never gets
    // records of a cut file.
    if (designRecords)
        *designRecords = design;
    else if (!design.isEmpty())
        // Where no design is asked for (the template), a file that carries one is not what it claims to be.
        throw RuntimeError(FormatError, QStringLiteral("The file %1 is a design, not a sheet.").arg(name));
    into.assign(s);
}

void SheetFile::load(const QString &path, Sheet &into) { load(path, into, nullptr); }

void SheetFile::load(const QString &path, Sheet &into, TextRecords *designRecords)
{
    const QFileInfo info(path);
    // Missing paths and paths that are no file, such as folders, are told apart so that each gets
    // its own error.
    if (!info.exists())
        throw atomicfile::notFoundError(path, QStringLiteral("The sheet file"));
    if (!info.isFile())
        throw RuntimeError(Err::PathFileAccessError, QStringLiteral("%1 is not a file.").arg(path));
    // Refuses a large file before any of it is read. The size may change afterwards, so the loop
    // below keeps its own limit.
    if (info.size() > MaxFileSize)
        throw RuntimeError(FormatError, QStringLiteral("The file %1 is too large to be a sheet file.").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw RuntimeError(Err::PathFileAccessError, QStringLiteral("The sheet file %1 can't be read: %2.").arg(path, f.errorString()));
    // Read in pieces, as much as the file holds: reserving the largest size a sheet may have for every file would
    // ask for far more memory than a design needs (and fail where memory is limited). A file that grows past the
    // limit while it is read is refused like one that was too large from the start.
    QByteArray data;
    data.reserve(qMin(info.size(), MaxFileSize) + 1);
    constexpr qint64 Piece = 64 * 1024;
    for (;;) {
        const qint64 had = data.size();
        // Asks for at most one byte beyond the limit, which is enough to know that the file is too
        // large. It stays at 1 or more, because the loop ends as soon as the data passes the
        // limit.
        const qint64 want = qMin<qint64>(Piece, MaxFileSize + 1 - had);
        data.resize(had + want);
        const qint64 got = f.read(data.data() + had, want);
        if (got < 0)
            throw RuntimeError(Err::DeviceIOError, QStringLiteral("Reading the sheet file %1 failed: %2.").arg(path, f.errorString()));
        // Cuts off the part of the piece that was not filled, so a short read leaves no stray
        // bytes and the next one continues right behind it.
        data.resize(had + got);
        // Only a read of 0 bytes counts as the end; a short read just leads to another round.
        if (got == 0 || data.size() > MaxFileSize)
            break;
    }
    if (data.size() > MaxFileSize)
        throw RuntimeError(FormatError, QStringLiteral("The file %1 is too large to be a sheet file.").arg(path));
    // The path serves as the name in the parser's messages.
    parse(data, into, path, designRecords);
}

void SheetFile::save(const Sheet &sheet, const QString &path, const QList<QStringList> &designRecords)
{
    // The complete text is built in memory before the file is touched, so an error while building
    // it can't leave a half-written file.
    atomicfile::save(path, serialize(sheet, designRecords));
}

} // namespace grid
