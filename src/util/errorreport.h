#pragma once

#include "core/trace.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The modal error report: the error, its explanation, the procedure stack with the origin and the trap marked,
// and the errors cascaded before it in the same event.
class frmErrorReport : public QDialog
{
    Q_OBJECT
public:
    explicit frmErrorReport(const ErrorReport &report, QWidget *parent = nullptr);

    // One row of the stack list: origin marker, trap marker, sign, the rest of the entry text (tab-separated).
    static QString stackRow(const ErrorReport &report, int index);
    static QString headingRow();

    QLabel *lblError;
    QLabel *lblErr;
    QLabel *lblExplanation;
    QLabel *lblErrMsg;
    QLineEdit *txtStack;
    QListWidget *lstStack;
    QListWidget *lstCascade;
    // Where the error log went, when not beside the program; hidden otherwise.
    QLabel *lblLogPlace;
    QPushButton *cmdClose;

    static QString logPlaceText(const QString &path);
};
