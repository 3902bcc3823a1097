#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

namespace speech {

// What a screen reader says for a control: its name (what it is) and, where no label leads to it, a description.
struct Spoken
{
    const char *control; // objectName
    const char *name;
    const char *description = nullptr;
};

// Names the form's controls by their object names. A name missing from the form is a fault of the table, said in
// the debug output (the check that every control is named finds what it leaves unnamed).
void name(QWidget *form, std::initializer_list<Spoken> table);

} // namespace speech
