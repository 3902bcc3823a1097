#pragma once

#include "core/roomload.h"

#include <QString>

class Form;
class Label;
class TextBox;
struct DesignModel;

// Copying the design's multipliers into a room form. The room form's figures are read back from these labels, so
// the texts and their order are what the room computations see.
namespace htmtransfer {

// The 26 envelope labels, window glass first, each with its design-model field as a number.
struct EnvelopeLabel
{
    const char *control;
    double (*value)(const DesignModel &d);
};
const EnvelopeLabel *envelopeLabels(int *count);

// A named control of a room form; a form without it is a runtime error naming both.
Label *roomLabel(Form *room, const char *control);
TextBox *roomTextBox(Form *room, const char *control);

// The room form's multipliers as given: to a holder as numbers, to any other form as its labels' captions
// (each label found by name, in the transfer's order; a missing one is a runtime error naming it).
void giveMultipliers(Form *room, const roomload::Multipliers &m);
// Gives the room these of the multipliers, keeping the others it has.
void giveSomeMultipliers(Form *room, const roomload::Multipliers &some);

// The 26 envelope multipliers, in table order (their captions "##0.0").
void fillEnvelopeHtms(Form *room, const DesignModel &d);
// The common ceiling height as typed (8.5 stays 8.5), without a leading blank.
void fillCeilingHeight(Form *room, const DesignModel &d);

// The multipliers a new room gets from the design, as TransferMultipliers writes them into its labels.
roomload::Multipliers transferMultipliers(const DesignModel &d);

// Whether two rooms' multipliers are the same figures.
bool sameFigures(const roomload::Multipliers &a, const roomload::Multipliers &b);

// "frmRoom" for room 1, "frmRoom[2]" for the others: how scripts and reports name a room window.
QString formLabel(const Form *form);

} // namespace htmtransfer
