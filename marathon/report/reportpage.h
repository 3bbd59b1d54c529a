#pragma once

#include "report.h"

#include <QByteArray>

class QPagedPaintDevice;

// The report drawn as a page of paper, A4 upright: real text in fonts carried in the file, so a
// PDF reader finds every name and number, and a chart of the totals drawn with lines and
// boxes. A lesson fits on one page; a long class list or many scores go on to more.

// Draws the report on a PDF writer or a printer that has been set up; returns the number of
// pages, 0 when the device could not be drawn on.
int PaintReport(QPagedPaintDevice& device, const ReportPage& page);

// The report as the bytes of a PDF file.
QByteArray ReportPdf(const ReportPage& page);

// Sets a PDF writer or printer to the report's paper: A4 upright, 15 mm margins.
void SetReportPaper(QPagedPaintDevice& device);
