/*
 * Prints the report page on a high-resolution QPrinter set to the report paper, after a
 * replaceable dialog function accepts it; a false answer prints nothing. A device that cannot be
 * painted on becomes a Failure naming the printer, or its output file when it has no printer name.
 */
#include "reportprint.h"

#include "failure.h"
#include "reportpage.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

bool AskPrintDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать итогов"));
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogFunction& printDialog()
{
    // The function-local static keeps the current dialog function between calls.
    static PrintDialogFunction dialog = AskPrintDialog;
    return dialog;
}

} // namespace

void PrintReport(QWidget* parent, const ReportPage& page)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page.title);
    SetReportPaper(printer);
    if (!printDialog()(parent, printer))
        return;
    if (PaintReport(printer, page) == 0) {
        const QString printerName = printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        throw Failure(QStringLiteral("Итоги не напечатаны: «%1» не принимает страницу.").arg(printerName));
    }
}

// An empty function brings back the system dialog.
void SetPrintDialog(PrintDialogFunction dialog) { printDialog() = dialog ? std::move(dialog) : AskPrintDialog; }
