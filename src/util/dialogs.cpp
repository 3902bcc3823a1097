/*
 * Shows message boxes, file, print and error-report dialogs, or answers them from queues when the
 * service is scripted, so a run can go through without a person. Callers reach the service through
 * a global pointer, with a scripted fallback when none is set. Messages, file requests, help calls
 * and error reports are logged in both modes, so what was asked can be read back afterwards;
 * printer choices are not logged. The button table drives real and scripted message boxes alike,
 * which keeps their answers the same.
 */
#include "dialogs.h"

#include "errorreport.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
QMessageBox::Icon qtIcon(DialogService::Icon i)
{
    switch (i) {
    case DialogService::Icon::Information:
        return QMessageBox::Information;
    case DialogService::Icon::Exclamation:
        return QMessageBox::Warning;
    case DialogService::Icon::Question:
        return QMessageBox::Question;
    case DialogService::Icon::Critical:
        return QMessageBox::Critical;
    case DialogService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec
{
    QMessageBox::StandardButton button;
    DialogService::Answer answer;
};

// The order matters: the first entry is the default answer and the last is what closing the box
// gives. For YesNoCancel these are Yes and Cancel.
QList<ButtonSpec> buttonsOf(DialogService::Buttons b)
{
    using A = DialogService::Answer;
    switch (b) {
    case DialogService::Buttons::OK:
        return {{QMessageBox::Ok, A::OK}};
    case DialogService::Buttons::OKCancel:
        return {{QMessageBox::Ok, A::OK}, {QMessageBox::Cancel, A::Cancel}};
    case DialogService::Buttons::YesNo:
        return {{QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}};
    case DialogService::Buttons::YesNoCancel:
        return {{QMessageBox::Yes, A::Yes}, {QMessageBox::No, A::No}, {QMessageBox::Cancel, A::Cancel}};
    case DialogService::Buttons::RetryCancel:
        return {{QMessageBox::Retry, A::Retry}, {QMessageBox::Cancel, A::Cancel}};
    case DialogService::Buttons::AbortRetryIgnore:
        return {{QMessageBox::Abort, A::Abort}, {QMessageBox::Retry, A::Retry}, {QMessageBox::Ignore, A::Ignore}};
    }
    // Reached by a value outside the enumerators; the list is thus never empty, which the calls to
    // first() and last() depend on.
    return {{QMessageBox::Ok, A::OK}};
}
} // namespace

namespace {
// Not owned: nothing here deletes it, so a service must outlive its time as the current one or be
// replaced first.
DialogService *g_current = nullptr;
}

DialogService &DialogService::current()
{
    if (!g_current) {
        // Before the program has set one up (a test of a single form): a service of its own, answered by default.
        static DialogService fallback;
        fallback.setScripted(true);
        return fallback;
    }
    return *g_current;
}

// Passing null brings back the scripted fallback.
void DialogService::setCurrent(DialogService *service) { g_current = service; }

DialogService::Answer DialogService::defaultAnswer(Buttons b)
{
    return buttonsOf(b).first().answer;
}

// The default button is also the scripted answer when the queue is empty. With OKCancel and no
// requested default, a queued Yes is taken off the queue but matches no button, so the answer
// stays OK.
DialogService::Answer DialogService::message(const QString &text, Buttons buttons, Icon icon, const QString &title,
                                             std::optional<Answer> defaultButton)
{
    Answer byDefault = defaultAnswer(buttons);
    // A requested default counts when the box offers it; otherwise the first button stays the
    // default.
    if (defaultButton)
        for (const ButtonSpec &s : buttonsOf(buttons))
            if (s.answer == *defaultButton)
                byDefault = *defaultButton;
    Message m{text, title.isEmpty() ? QString::fromLatin1(DefaultTitle) : title, icon, buttons, byDefault};
    if (m_scripted) {
        if (!m_answers.isEmpty()) {
            const Answer a = m_answers.dequeue();
            // An answer the box does not offer falls back to its default button.
            for (const ButtonSpec &s : buttonsOf(buttons))
                if (s.answer == a)
                    m.answer = a;
        }
    } else {
        // Line ends are changed for display alone; the logged message keeps the text as it was
        // passed.
        QMessageBox box(qtIcon(icon), m.title, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                        QMessageBox::NoButton, parentWindow ? parentWindow() : nullptr);
        const QList<ButtonSpec> specs = buttonsOf(buttons);
        for (const ButtonSpec &s : specs)
            box.addButton(s.button);
        // Runs after the buttons are added, because a standard button can be made the default only
        // once the box holds it.
        for (const ButtonSpec &s : specs)
            if (s.answer == byDefault)
                box.setDefaultButton(s.button);
        const int r = box.exec();
        m.answer = specs.last().answer; // closing the box by its title bar answers like Cancel/last button
        for (const ButtonSpec &s : specs)
            if (s.button == r)
                m.answer = s.answer;
    }
    // Logged once the answer is known, so a message raised while this box is open comes before it
    // in the log.
    messages << m;
    return m.answer;
}

// Turns "description|pattern" pairs into Qt's ";;" list: "Text|*.txt|All (*.*)|*.*" becomes "Text
// (*.txt);;All (*.*)". A description that already has a parenthesis is used as it stands, and a
// last part without a partner is dropped.
QString DialogService::qtFilter(const QString &designFilter)
{
    const QStringList parts = designFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts.at(i);
        const QString pattern = parts.at(i + 1);
        filters << (desc.contains(u'(') ? desc : desc + QStringLiteral(" (") + pattern + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

// An empty result means cancelled, or a scripted run with no file queued; the request is logged
// either way.
QString DialogService::fileDialog(bool save, const QString &title, const QString &filter, int filterIndex)
{
    QString result;
    if (m_scripted) {
        if (!m_files.isEmpty())
            result = m_files.dequeue();
    } else {
        const QString qt = qtFilter(filter);
        const QStringList filters = qt.split(QStringLiteral(";;"));
        // The index counts from 1, so 2 picks the second filter; 0 or one past the end falls back
        // to the first.
        QString selected = filters.value(filterIndex - 1, filters.value(0));
        QWidget *parent = parentWindow ? parentWindow() : nullptr;
        result = save ? QFileDialog::getSaveFileName(parent, title.isEmpty() ? QStringLiteral("Save As") : title,
                                                     QString(), qt, &selected)
                      : QFileDialog::getOpenFileName(parent, title.isEmpty() ? QStringLiteral("Open") : title,
                                                     QString(), qt, &selected);
    }
    fileRequests << FileRequest{save, title, filter, filterIndex, result};
    return result;
}

QString DialogService::openFile(const QString &title, const QString &filter, int filterIndex)
{
    return fileDialog(false, title, filter, filterIndex);
}

QString DialogService::saveFile(const QString &title, const QString &filter, int filterIndex)
{
    return fileDialog(true, title, filter, filterIndex);
}

// False means no printing. In a scripted choice a queue name wins over a PDF path, and with
// neither the choice counts as cancelled. The printer may already have been altered when false is
// returned.
bool DialogService::choosePrinter(QPrinter &printer)
{
    // A queue's paper is what its owner set it up with (A4 in most of the world): the document is laid out on it,
    // not on the paper a PDF would have.
    const auto queuePaper = [&printer] {
        // PDF output or a printer without a name has no queue to ask, so its page size is left
        // alone.
        if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
            return;
        const QPrinterInfo info(printer);
        if (!info.isNull() && info.defaultPageSize().isValid())
            printer.setPageSize(info.defaultPageSize());
    };
    if (m_scripted) {
        const PrinterChoice choice = m_printers.isEmpty() ? PrinterChoice() : m_printers.dequeue();
        if (!choice.queue.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(choice.queue);
            // A queue that isn't there would print on another printer, or nowhere: cancelled instead.
            if (printer.printerName() != choice.queue || QPrinterInfo::printerInfo(choice.queue).isNull())
                return false;
            // Must follow setPrinterName, since the paper is looked up for the queue the printer
            // then names.
            queuePaper();
            return true;
        }
        if (choice.pdfPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(choice.pdfPath);
        return true;
    }
    // Done before the dialog opens, so a paper size picked there is not overwritten.
    queuePaper();
    QPrintDialog dlg(&printer, parentWindow ? parentWindow() : nullptr);
    return dlg.exec() == QDialog::Accepted;
}

void DialogService::help(const QString &helpFile, int command, int context)
{
    // Logged even when no viewer is set, in which case nothing is shown.
    helpCalls << HelpCall{helpFile, command, context};
    if (helpViewer)
        helpViewer(helpFile, command, context);
}

void DialogService::errorReport(const ErrorReport &report)
{
    reports << report;
    if (m_scripted) {
        // A script reads the report from the dialog's controls; it is built but not shown, so the focus stays
        // where the run left it. The newest replaces the one before.
        static QPointer<frmErrorReport> built;
        // Widgets need a QApplication; without one the report is logged and no dialog is built.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        // The QPointer turns null when the dialog deletes itself on closing, so this never deletes
        // the same dialog twice.
        delete built;
        built = new frmErrorReport(report);
        built->setAttribute(Qt::WA_DeleteOnClose);
        return;
    }
    frmErrorReport dlg(report, parentWindow ? parentWindow() : nullptr);
    dlg.exec();
}

// Goes through message, so a scripted run spends one queued answer here although the result is
// dropped.
void DialogService::warning(const QString &title, const QString &text)
{
    message(text, Buttons::OK, Icon::Exclamation, title);
}
