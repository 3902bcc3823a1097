#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class Label;
class QObject;
class QWidget;
class TextBox;

// What the Equipment and Duct Sizing forms share: their figure labels, their boxes' traced events and their
// following of the house.
namespace permitform {

// A bordered, right-aligned label on white that shows one figure.
Label *valueLabel(const QString &name, QWidget *parent, int width = 80);

// Each box's Change and LostFocus are traced under the box's own name (txtCoil_Change, ...), as handlers of their
// own. The names are kept in procedures, which must live as long as the boxes.
void connectFigures(QObject *form, const QList<TextBox *> &boxes, QList<QByteArray> &procedures,
                    const std::function<void(const char *)> &change,
                    const std::function<void(const char *, TextBox *)> &lostFocus);

// Runs show once each change of the house (a room added, corrected or deleted, the fan CFM applied) is done,
// however many steps the change took.
void followHouse(QObject *form, const std::function<void()> &show);

} // namespace permitform
