#include "runtimeerror.h"

#include <QHash>

QString RuntimeError::excerpt(const QString &word)
{
    if (word.size() <= ExcerptLength)
        return word;
    // Never half a character: a pair that the cut would split goes whole or not at all.
    qsizetype cut = ExcerptLength;
    if (word.at(cut - 1).isHighSurrogate())
        --cut;
    return word.left(cut) + QChar(0x2026);
}

QString RuntimeError::standardDescription(int number)
{
    static const QHash<int, QString> table = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Illegal function call")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {28, QStringLiteral("Out of stack space")},
        {48, QStringLiteral("Error in loading DLL")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {64, QStringLiteral("Bad file name")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable not set")},
        {94, QStringLiteral("Invalid use of Null")},
        {380, QStringLiteral("Invalid property value")},
        {482, QStringLiteral("Printer error")},
        {3024, QStringLiteral("Couldn't find file.")},
        {3078, QStringLiteral("Couldn't find input table or query.")},
        {3265, QStringLiteral("Item not found in this collection.")},
    };
    return table.value(number);
}

RuntimeError::RuntimeError(int number, const QString &description)
    : m_number(number)
    , m_description(description.isEmpty() ? standardDescription(number) : description)
{
    m_what = QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString();
}
