#pragma once

#include <QString>
#include <exception>
#include <string>

// The runtime errors the forms were designed around. Every unexpected failure in a procedure is one of these;
// the event handler that catches it reports it through the trace (trace.h).
namespace Err {
constexpr int IllegalFunctionCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIOError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int ObjectVariableNotSet = 91;
constexpr int InvalidPropertyValue = 380;
constexpr int PrinterError = 482;
constexpr int DbFileNotFound = 3024;
constexpr int DbTableNotFound = 3078;
constexpr int DbItemNotFound = 3265;
} // namespace Err

class RuntimeError : public std::exception
{
public:
    // An empty description takes the standard one for the number.
    explicit RuntimeError(int number, const QString &description = QString());

    int number() const { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // The runtime's own text for an error number; "" for a number it does not know.
    static QString standardDescription(int number);

    // A word of the input as a description quotes it: at most its first ExcerptLength characters, then "…". A
    // damaged file or a pasted text of any length makes a description of one line.
    static constexpr int ExcerptLength = 60;
    static QString excerpt(const QString &word);

private:
    int m_number;
    QString m_description;
    std::string m_what;
};
