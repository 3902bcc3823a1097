#pragma once

#include "core/entries.h"

class QWidget;
class TextBox;

// The forms' side of the entries table (core/entries.h): reading a box by its rule, and what a refused entry
// looks like to the designer — a message naming the field and its range, and the focus back in the box.
namespace entrycheck {

// Reads the box by the rule of its form and name. A refused entry shows the rule's message and puts the focus
// back into the box (when it can take it); the reading then says Refused and nothing should be derived from it.
entries::Reading read(TextBox *box, const QString &form);

// Reads without a word, for a figure the designer has not finished with yet.
entries::Reading peek(const TextBox *box, const QString &form);

// The same refusal for a rule a form checks itself (a range that depends on the design).
void refuse(TextBox *box, const QString &message);
// The same, said once for one slip: a button pressed out of the refused box refuses it again as the press moves
// the focus, and its click would say it a second time.
void refuseOnce(TextBox *box, const QString &message);

// Puts the focus back into a box by program. While it moves, the boxes it passes are not left by the designer:
// their LostFocus handlers should ask leftByDesigner() and do nothing.
void refocus(QWidget *box);

// Whether a box losing the focus is the designer leaving it: not while the program sends the focus back, and
// not while its window is being hidden (maximising a child window hides it for a moment).
bool leftByDesigner(const QWidget *box);

} // namespace entrycheck
