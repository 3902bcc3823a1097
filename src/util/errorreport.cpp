#include "errorreport.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The lists show their columns at fixed stops in a fixed-pitch font, with the heading above at the same stops, so
// the origin and trap markers stand under their headings.
QString atStops(const QString &row)
{
    static constexpr int stops[] = {8, 14, 16};
    const QStringList fields = row.split(u'\t');
    QString out;
    for (int i = 0; i < fields.size(); ++i) {
        out += fields.at(i);
        if (i + 1 < fields.size()) {
            const int stop = i < 3 ? stops[i] : int(out.size()) + 1;
            out += QString(std::max(1, stop - int(out.size())), u' ');
        }
    }
    return out;
}
} // namespace

QString frmErrorReport::logPlaceText(const QString &path)
{
    if (path.isEmpty())
        return QString();
    return QStringLiteral("The program's folder can't be written, so this error was logged in %1").arg(path);
}

QString frmErrorReport::headingRow()
{
    return QStringLiteral("Origin\tTrap\t \tProcedure");
}

QString frmErrorReport::stackRow(const ErrorReport &report, int index)
{
    const QString entry = report.stack.value(index);
    const QString sign = entry.startsWith(u'+') || entry.startsWith(u'-') ? entry.left(1) : QStringLiteral(" ");
    const QString rest = sign == QStringLiteral(" ") ? entry : entry.mid(1);
    const QString origin = index == report.originIndex ? QStringLiteral(">>") : QStringLiteral(" ");
    const QString trap = index == report.trapIndex ? QStringLiteral(">>") : QStringLiteral(" ");
    return origin + u'\t' + trap + u'\t' + sign + u'\t' + rest;
}

frmErrorReport::frmErrorReport(const ErrorReport &report, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrorReport"));
    setWindowTitle(QStringLiteral("- Trapline -"));
    setModal(true);

    lblError = new QLabel(QStringLiteral("Error:"), this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblErr = new QLabel(QString::number(report.number), this);
    lblErr->setObjectName(QStringLiteral("lblErr"));
    lblExplanation = new QLabel(QStringLiteral("Explanation:"), this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblErrMsg = new QLabel(report.description, this);
    lblErrMsg->setObjectName(QStringLiteral("lblErrMsg"));
    lblErrMsg->setWordWrap(true);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    txtStack = new QLineEdit(headingRow(), this);
    txtStack->setObjectName(QStringLiteral("txtStack"));
    txtStack->setReadOnly(true);
    txtStack->setFont(fixed);
    lstStack = new QListWidget(this);
    lstStack->setObjectName(QStringLiteral("lstStack"));
    lstStack->setFont(fixed);
    for (int i = 0; i < report.stack.size(); ++i)
        lstStack->addItem(atStops(stackRow(report, i)));
    txtStack->setText(atStops(headingRow()));

    lstCascade = new QListWidget(this);
    lstCascade->setObjectName(QStringLiteral("lstCascade"));
    lstCascade->setFont(fixed);
    lstCascade->addItem(atStops(QStringLiteral("Error\tProcedure")));
    for (const QString &c : report.cascade)
        lstCascade->addItem(atStops(c));

    lblLogPlace = new QLabel(logPlaceText(report.logElsewhere), this);
    lblLogPlace->setObjectName(QStringLiteral("lblLogPlace"));
    lblLogPlace->setWordWrap(true);
    lblLogPlace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblLogPlace->setVisible(!report.logElsewhere.isEmpty());

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout;
    grid->addWidget(lblError, 0, 0);
    grid->addWidget(lblErr, 0, 1);
    grid->addWidget(lblExplanation, 1, 0);
    grid->addWidget(lblErrMsg, 1, 1);
    grid->setColumnStretch(1, 1);

    auto *stackLabels = new QLabel(QStringLiteral("Procedure\nStack"), this);
    auto *cascadeLabels = new QLabel(QStringLiteral("Cascaded\nErrors"), this);
    auto *lists = new QGridLayout;
    lists->addWidget(stackLabels, 0, 0, 2, 1, Qt::AlignTop);
    lists->addWidget(txtStack, 0, 1);
    lists->addWidget(lstStack, 1, 1);
    lists->addWidget(cascadeLabels, 2, 0, Qt::AlignTop);
    lists->addWidget(lstCascade, 2, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(lists);
    v->addWidget(lblLogPlace);
    v->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(520, 380);
}
