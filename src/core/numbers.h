#pragma once

#include <QString>
#include <QtGlobal>

// The number rules every form relies on, in one place. Figures on the forms are texts; these read them back
// and write them out exactly as the forms were designed to.
namespace num {

// Leading number of a text: blanks before it skipped, then sign, digits, one decimal point, exponent; reading
// stops at the first other character, a blank included ("8 5" gives 8). "" or letters give 0, "1,250" gives 1.
// Never fails.
double textValue(const QString &text);

// Whether the whole text reads as a number the way implicitNumber() reads it.
bool isNumeric(const QString &text);

// The locale's reading of a whole text as a number: thousands separators accepted ("1,250" is 1250),
// surrounding blanks ignored, a leading "." allowed. Throws RuntimeError 13 for "", letters or "12abc".
double implicitNumber(const QString &text);

// Nearest whole number, exact halves to the even neighbour. Throws 6 outside the type's range.
qint16 wholeNumber16(double value);
qint32 wholeNumber32(double value);
// A text is read as an implicit number first (13 when it is not one).
qint16 wholeNumber16(const QString &text);
qint32 wholeNumber32(const QString &text);

// Whole-number part toward minus infinity (Int) and toward zero (Fix).
double intPart(double value);
double fixPart(double value);

// A value stored in a single-precision field. Throws 6 beyond the float range.
float toSingle(double value);

// a / b, failing as the runtime does: non-zero / 0 is 11, 0 / 0 is 6.
double divide(double a, double b);

// Shortest decimal text, at most 15 significant digits, no leading blank (97.5, 1250, 0.25).
QString plainText(double value);
// A single's shortest text that reads back as the same float (41.15, not 41.150001525878906).
QString plainText(float value);
QString plainText(int value);
// Plain text with a leading blank when not negative (" 120", "-3").
QString signedText(double value);
QString signedText(float value);
QString signedText(int value);

// Display patterns: "#" optional digit, "0" required digit, "," thousands grouping, "." decimal point (always
// shown); literal characters around them are kept. Rounds the decimal value halves away from zero.
// "###,###" shows zero as "", "##.##" shows zero as ".", "##0.0" as "0.0".
QString formatPattern(double value, const QString &pattern);
// A single is shown from its decimal value, the shortest decimal that reads back as it (0.35f shows "0.4" in
// "##0.0", not the "0.3" of its binary expansion 0.3499999940...).
QString formatPattern(float value, const QString &pattern);
inline QString formatPattern(int value, const QString &pattern) { return formatPattern(double(value), pattern); }
inline QString formatPattern(qint64 value, const QString &pattern) { return formatPattern(double(value), pattern); }

// The decimal value of a single: its shortest text read back as a double (41.15f is 41.15).
double decimalValue(float value);

} // namespace num
