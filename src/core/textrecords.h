#pragma once

#include <QList>
#include <QStringList>

// A record of a text file read as words (blanks between them, texts in quotes unquoted), with the line it stood
// on, so that a reader can say where a fault is.
struct TextRecord
{
    int line = 0;
    QStringList words;
};
using TextRecords = QList<TextRecord>;
