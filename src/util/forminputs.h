#pragma once

#include <QMap>
#include <QString>

class QWidget;

// The designer's entries on a form, kept with the design so that a saved design opens as it was left: text and
// masked boxes and combo boxes by their text, check boxes and option buttons as "1" or "0", each by its control
// name. Boxes the program fills itself (read-only ones) are not entries.
namespace forminputs {

// A box with this property set true is no input of the design: capture leaves it out.
inline constexpr char NotAnInput[] = "caloraNotAnInput";

QMap<QString, QString> capture(const QWidget *form);

// Puts entries back without running any handler; the form works out what follows from them itself. Names the
// form does not have are left out.
void restore(QWidget *form, const QMap<QString, QString> &inputs);

} // namespace forminputs
