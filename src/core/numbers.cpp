#include "numbers.h"

#include "runtimeerror.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace num {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Reads a decimal number from text[pos..]; returns false when no digit was found. Blanks before the number are
// skipped when leadingBlanks is set (the leading-number reading); a blank after that ends the number like any
// other character ("8 5" reads 8). Thousands commas are dropped when allowCommas is set.
struct Scan
{
    std::string digits; // normalised number text for toDouble
    int end = 0;
    bool anyDigit = false;
};

Scan scanNumber(const QString &text, int pos, bool leadingBlanks, bool allowCommas)
{
    Scan s;
    const int n = text.size();
    int i = pos;
    while (leadingBlanks && i < n && isBlank(text.at(i)))
        ++i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            s.digits += '-';
        ++i;
    }
    bool point = false;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            s.digits += char(c.unicode());
            s.anyDigit = true;
        } else if (c == u'.' && !point) {
            point = true;
            s.digits += '.';
        } else if (allowCommas && c == u',' && !point && s.anyDigit) {
            // thousands separator: dropped
        } else {
            break;
        }
        ++i;
    }
    s.end = i;
    if (s.anyDigit && i < n && (text.at(i) == u'e' || text.at(i) == u'E' || text.at(i) == u'd' || text.at(i) == u'D')) {
        int j = i + 1;
        std::string exp = "e";
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-')) {
            exp += char(text.at(j).unicode());
            ++j;
        }
        bool expDigit = false;
        while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            exp += char(text.at(j).unicode());
            expDigit = true;
            ++j;
        }
        if (expDigit) {
            s.digits += exp;
            s.end = j;
        }
    }
    return s;
}

// Reads the normalised number text ("-12.5e3"). The conversion never looks at the process locale: "." is the
// decimal point whatever the user's country writes (the C library's strtod would stop at it under a decimal-comma
// locale and read 3.9 as 3). Beyond the double range the value is infinite (overflow) or zero (underflow), with
// its sign, as strtod gives.
double toDouble(const std::string &digits)
{
    const char *first = digits.data();
    const char *last = first + digits.size();
    double v = 0.0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc())
        return v;
    if (res.ec != std::errc::result_out_of_range)
        return 0.0;
    // Out of range: the decimal exponent of the first significant digit tells overflow from underflow.
    const bool negative = *first == '-';
    int lead = 0, pointAt = -1, firstSig = -1, i = negative ? 1 : 0;
    const int n = int(digits.size());
    long exp = 0;
    for (; i < n; ++i) {
        const char c = digits[size_t(i)];
        if (c == '.') {
            pointAt = lead;
        } else if (c >= '0' && c <= '9') {
            if (firstSig < 0 && c != '0')
                firstSig = lead;
            ++lead;
        } else {
            break;
        }
    }
    if (i < n && (digits[size_t(i)] == 'e' || digits[size_t(i)] == 'E')) {
        const char *e = first + i + 1;
        if (e < last && *e == '+')
            ++e;
        if (std::from_chars(e, last, exp).ec == std::errc::result_out_of_range)
            exp = *e == '-' ? -1000000 : 1000000;
    }
    if (pointAt < 0)
        pointAt = lead;
    const long magnitude = firstSig < 0 ? -1 : long(pointAt - firstSig - 1) + exp;
    const double r = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -r : r;
}

// Writes value with printf's %.{precision}{g|e} layout, independent of the process locale.
std::string cText(double value, int precision, std::chars_format format)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    return std::string(buf, res.ptr);
}

template <typename T>
T wholeNumber(double value)
{
    if (std::isnan(value))
        throw RuntimeError(Err::Overflow);
    const double r = std::nearbyint(value); // default rounding mode: halves to even
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw RuntimeError(Err::Overflow);
    return T(r);
}

// Mantissa and exponent in the runtime's style: "1E+15", "1.5E-05".
QString withExponent(const QString &cText)
{
    const int e = cText.indexOf(u'e');
    if (e < 0)
        return cText;
    QString mant = cText.left(e);
    QString exp = cText.mid(e + 1);
    QChar sign = u'+';
    if (exp.startsWith(u'-') || exp.startsWith(u'+')) {
        sign = exp.at(0);
        exp = exp.mid(1);
    }
    while (exp.size() > 2 && exp.startsWith(u'0'))
        exp = exp.mid(1);
    if (exp.size() < 2)
        exp.prepend(u'0');
    return mant + u'E' + sign + exp;
}

} // namespace

double textValue(const QString &text)
{
    const Scan s = scanNumber(text, 0, true, false);
    if (!s.anyDigit)
        return 0.0;
    return toDouble(s.digits);
}

bool isNumeric(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    const Scan s = scanNumber(t, 0, false, true);
    return s.anyDigit && s.end == t.size();
}

double implicitNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        throw RuntimeError(Err::TypeMismatch);
    const Scan s = scanNumber(t, 0, false, true);
    if (!s.anyDigit || s.end != t.size())
        throw RuntimeError(Err::TypeMismatch);
    const double v = toDouble(s.digits);
    if (std::isinf(v))
        throw RuntimeError(Err::Overflow);
    return v;
}

qint16 wholeNumber16(double value) { return wholeNumber<qint16>(value); }
qint32 wholeNumber32(double value) { return wholeNumber<qint32>(value); }
qint16 wholeNumber16(const QString &text) { return wholeNumber<qint16>(implicitNumber(text)); }
qint32 wholeNumber32(const QString &text) { return wholeNumber<qint32>(implicitNumber(text)); }

double intPart(double value) { return std::floor(value); }
double fixPart(double value) { return std::trunc(value); }

float toSingle(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        throw RuntimeError(Err::Overflow);
    return float(value);
}

double divide(double a, double b)
{
    if (b == 0.0)
        throw RuntimeError(a == 0.0 ? Err::Overflow : Err::DivisionByZero);
    return a / b;
}

QString plainText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    return withExponent(QString::fromStdString(cText(value, 15, std::chars_format::general)));
}

QString plainText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    QString t = QString::fromLatin1(buf, int(res.ptr - buf));
    // to_chars picks the shortest form, which may be scientific for ordinary magnitudes (1e+02): write those out.
    const double a = std::fabs(double(value));
    if (t.contains(u'e') && a >= 1e-4 && a < 1e15) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        t = QString::fromLatin1(buf, int(res.ptr - buf));
    }
    return withExponent(t);
}

QString plainText(int value) { return QString::number(value); }

QString signedText(double value) { return value < 0 ? plainText(value) : u' ' + plainText(value); }
QString signedText(float value) { return value < 0 ? plainText(value) : u' ' + plainText(value); }
QString signedText(int value) { return value < 0 ? plainText(value) : u' ' + plainText(value); }

double decimalValue(float value)
{
    return toDouble(plainText(value).replace(u'E', u'e').toStdString());
}

QString formatPattern(float value, const QString &pattern)
{
    return formatPattern(decimalValue(value), pattern);
}

QString formatPattern(double value, const QString &pattern)
{
    // Split the pattern into literal prefix, the digit section and literal suffix.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'#' || c == u'0' || c == u',' || c == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString section = pattern.mid(first, last - first + 1);
    const int point = section.indexOf(u'.');
    const QString intSection = point < 0 ? section : section.left(point);
    const QString decSection = point < 0 ? QString() : section.mid(point + 1);
    const bool grouping = intSection.contains(u',');
    const int minIntDigits = int(intSection.count(u'0'));
    const int maxDecimals = int(decSection.count(u'#') + decSection.count(u'0'));
    // Required decimals are the zeros from the left of the decimal section ("#.00" needs two, "0.##" none).
    int minDecimals = 0;
    for (QChar c : decSection) {
        if (c == u'0')
            ++minDecimals;
        else if (c == u'#')
            break;
    }

    // Round the decimal value (its 15-digit text, as the runtime shows it) halves away from zero.
    const bool negative = value < 0;
    const std::string sci = cText(std::fabs(value), 15, std::chars_format::scientific);
    const char *buf = sci.c_str();
    // buf: d.ddddddddddddddde[+-]xx
    std::string mant;
    mant += buf[0];
    mant += std::string(buf + 2, buf + 17);
    const char *expText = buf + 18;
    if (*expText == '+')
        ++expText;
    int exp10 = 0;
    std::from_chars(expText, sci.c_str() + sci.size(), exp10);
    // digits of mant represent mant[0].mant[1..] × 10^exp10; build integer and fraction digit strings.
    std::string intDigits, fracDigits;
    const int pointPos = exp10 + 1; // digits before the decimal point
    if (pointPos <= 0) {
        intDigits = "";
        fracDigits = std::string(size_t(-pointPos), '0') + mant;
    } else if (pointPos >= int(mant.size())) {
        intDigits = mant + std::string(size_t(pointPos - int(mant.size())), '0');
    } else {
        intDigits = mant.substr(0, size_t(pointPos));
        fracDigits = mant.substr(size_t(pointPos));
    }
    if (fracDigits.size() > size_t(maxDecimals)) {
        const bool roundUp = fracDigits[size_t(maxDecimals)] >= '5';
        fracDigits.resize(size_t(maxDecimals));
        if (roundUp) {
            std::string all = intDigits + fracDigits;
            int i = int(all.size()) - 1;
            while (i >= 0 && all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
                --i;
            }
            if (i >= 0)
                all[size_t(i)]++;
            else {
                all.insert(all.begin(), '1');
            }
            const size_t intLen = all.size() - fracDigits.size();
            intDigits = all.substr(0, intLen);
            fracDigits = all.substr(intLen);
        }
    }
    // Strip leading zeros of the integer part, then pad to the required digits.
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string::npos ? std::string() : intDigits.substr(nz);
    while (int(intDigits.size()) < minIntDigits)
        intDigits.insert(intDigits.begin(), '0');
    // Optional decimals drop trailing zeros down to the required ones.
    while (int(fracDigits.size()) > minDecimals && !fracDigits.empty() && fracDigits.back() == '0')
        fracDigits.pop_back();
    while (int(fracDigits.size()) < minDecimals)
        fracDigits.push_back('0');

    QString intText = QString::fromLatin1(intDigits.c_str());
    if (grouping) {
        for (int i = int(intText.size()) - 3; i > 0; i -= 3)
            intText.insert(i, u',');
    }
    QString body = intText;
    if (point >= 0)
        body += u'.' + QString::fromLatin1(fracDigits.c_str());
    const bool allZero = intDigits.find_first_not_of('0') == std::string::npos
        && fracDigits.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero)
        body.prepend(u'-');
    return prefix + body + suffix;
}

} // namespace num
