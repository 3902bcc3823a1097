#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

struct DesignModel;

// The envelope's multipliers are read for the design's temperature differences. When those change (the site
// revisited), every component the designer took is looked up again in the HTM database - by the description
// the summary sheet holds for it - and its multipliers are read from the new columns, as taking it again on the
// envelope form would read them; the summer glass and the skylight follow their options the same way.
namespace envelopehtms {

// Takes the envelope again for the design's differences: the model's HTM fields and the sheet's material rows.
// Returns what could not be taken (a construction no longer in the database, a column the database lacks).
QStringList retake(DesignModel &d, const QString &htmDatabase, const QMap<QString, QString> &envelopeInputs);

// The text a grid number cell shows for a figure (one decimal for the HTM columns, grouped when asked).
QString shownHtm(const QString &text, bool thousands);

} // namespace envelopehtms
