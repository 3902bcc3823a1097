#pragma once

#include "form.h"

#include <QString>
#include <array>
#include <functional>

class CommandButton;
class Label;
class TextBox;
class QKeyEvent;

// The pocket-calculator half of the Calculator window, without widgets: the readout and the key logic. The
// readout is built as text, digits going in before the trailing point until the point key is pressed, so
// "12." becomes "123." after a 3.
class CalcKeys
{
public:
    enum Op { Divide = 0, Plus = 1, Times = 2, Minus = 3, Equals = 4 };

    CalcKeys();

    // The decimal point as the number rules write it (0 formatted with ".").
    static QString point();
    // Operator captions by index: "/", "+", "X", "-", "=".
    static QString opCaption(int op);

    void reset(); // as when the window loads
    void digit(int d);
    void decimalPoint();
    // Throws RuntimeError 13 when the readout must be read as a number and is none (a lone "-"), 6 when the
    // result is beyond any number (1E+160 X 1E+160); the calculator is then left as it was before the key.
    void op(int op);
    // "C": clears the readout, both operands and the operation waiting for its second operand.
    void clear();

    QString readout() const { return m_readout; }

    // Called, in the middle of an operator key, when a division by zero is refused.
    std::function<void()> onDivideByZero;

    // State, readable for the tests and the error report.
    double leftOperand() const { return m_left; }
    double rightOperand() const { return m_right; }
    bool pointEntered() const { return m_pointEntered; }
    int operandCount() const { return m_operandCount; }
    QString lastKey() const { return m_lastKey; }
    QString pendingOperator() const { return m_pending; }

private:
    QString m_readout;
    double m_left = 0;
    double m_right = 0;
    bool m_pointEntered = false;
    qint16 m_operandCount = 0;
    QString m_lastKey;
    QString m_pending;
    QString m_saved;
};

// Square feet of a length by a width given in feet and inches.
double squareFeet(double ft1, double in1, double ft2, double in2);

// The feet-and-inches calculator (form Calculator, caption "Calc"): a four-function calculator, a converter from
// two lengths to square feet, and a copy button that puts the readout into the entry box that had the focus last.
class Calculator : public Form
{
    Q_OBJECT
public:
    Calculator();

    void Form_Load() override;

    // The converter's "=" (also callable from other forms).
    Q_INVOKABLE void calcsqft();

    Label *Readout;
    std::array<CommandButton *, 10> Number{};
    std::array<CommandButton *, 5> Operator{};
    CommandButton *Decimal;
    CommandButton *Cancel;
    Label *Image1;
    Label *lblHeading;
    TextBox *txtFt1;
    TextBox *txtIn1;
    Label *lblBy;
    TextBox *txtFt2;
    TextBox *txtIn2;
    CommandButton *cmdEquals;
    Label *txtSqFt;
    Label *lblSqFt;

    const CalcKeys &keys() const { return m_keys; }

    void Number_Click(int index);
    void Operator_Click(int index);
    void Decimal_Click();
    void Cancel_Click();
    void cmdEquals_Click();
    void Image1_Click();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showReadout();
    CalcKeys m_keys;
};
