#pragma once

#include <QString>
#include <QStringList>

class ComboBox;
class QFont;
class Form;

// The main code module's shared procedures (module CAMAIN). Each lives in the file of the part of the program
// that uses it most; all are declared here.

// Selects the whole text of the focused entry box.
void SetSelected();
// Latent load of the infiltration air: GrainsDiff × SummerInfilCfm × 0.68, whole part; starts the whole-house
// latent load again from it.
void CalcLatentLoad();

// The site form's remembered entries (section "ByInfo") and its state lists.
void StateList(ComboBox *combo);
// The 50 states and the District of Columbia, in the order the lists show them.
const QStringList &StateNames();
// The width of the longest state name's text in a font.
int StateNamesWidth(const QFont &font);
void GetByDefaults();
void SaveByDefaults();
// Rounds the text form of a temperature difference to the table steps of 5 (text in, text out).
QString Round(const QString &text);

// Fills a freshly created room form with the design's multipliers, infiltration HTMs, duct factors and the
// common ceiling height.
void TransferMultipliers(Form *roomForm);
