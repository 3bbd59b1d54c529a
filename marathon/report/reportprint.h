#pragma once

#include "report.h"

#include <functional>

class QPrinter;
class QWidget;

// Prints the report's page through the system's print dialog. Cancelling the dialog prints
// nothing; a printer that cannot be drawn on is a Failure.
void PrintReport(QWidget* parent, const ReportPage& page);

// Asks where and how to print, true to go on. Tests put a printer into a PDF file in place of
// the dialog; an empty function brings the dialog back.
using PrintDialogFunction = std::function<bool(QWidget* parent, QPrinter& printer)>;
void SetPrintDialog(PrintDialogFunction dialog);
