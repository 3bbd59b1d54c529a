/*
 * Lays out and paints the report onto any paged paint device. PaintReport scales the painter so
 * that one unit is a tenth of a point across the printable width. DrawHeader then draws the title,
 * the facts, the leader and, through DrawChart, the bars for the three rows. After that, three
 * columns of Lines built by ColumnOf flow side by side down the page. When a column overflows, a
 * footer is added and a new page is begun with a continuation title and a re-inserted heading for
 * each unfinished column. ReportPdf runs the same painting into an in-memory PDF, and
 * SetReportPaper gives either device its A4 layout.
 */
#include "reportpage.h"


#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace {

// Drawn in tenths of a point, so text is measured finely whatever the device's resolution.
constexpr double Pt = 10;
// Applied on all four sides by SetReportPaper; the painted area is what lies inside these margins.
constexpr double MarginMm = 15;
// Space between the three columns, and the height of the band around the rule under the header.
constexpr double Gap = 14 * Pt;

// The screens' red and blue, a little softer on paper, where large areas of pure colour glare.
const QColor Ink(38, 40, 62);
const QColor Faint(120, 124, 140);
const QColor Red(222, 38, 46);
const QColor Blue(30, 91, 216);

// DejaVu Sans comes with the programs and has every letter the page needs, the tick included,
// so one face is carried in the file.
QFont PageFont(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // Because the painter is scaled to tenths of a point, a pixel size of points × Pt gives the
    // point size; for example, 10.5 pt becomes 105 units.
    font.setPixelSize(int(points * Pt));
    font.setBold(bold);
    // Paper needs no snapping of outlines to a pixel grid, and hinting them costs most of the
    // time a page takes.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Absent marks a pupil who is not ticked, drawn in the faint colour.
enum class Style { Heading, Label, Text, Absent };

// One drawn line of a column; indent is in page units from the column's left edge.
struct Line {
    QString text;
    Style style;
    double indent = 0;
};

QFont FontOf(Style style)
{
    switch (style) {
    case Style::Heading: return PageFont(13, true);
    case Style::Label: return PageFont(9.5, true);
    case Style::Text:
    case Style::Absent: return PageFont(10.5);
    }
    // Reached only for a value outside the enumerators, which then falls back to body text.
    return PageFont(10.5);
}

QColor ColorOf(Style style)
{
    switch (style) {
    case Style::Heading: return Blue;
    case Style::Label:
    case Style::Absent: return Faint;
    case Style::Text: return Ink;
    }
    return Ink;
}

// The same height is used to decide page breaks and to size the drawing box, so the measurement
// and the drawing agree; headings get extra space.
double HeightOf(Style style) { return QFontMetricsF(FontOf(style)).lineSpacing() * (style == Style::Heading ? 1.3 : 1.1); }

// Breaks text into lines of at most width: at blanks, and inside a word only when the word
// alone is wider.
QStringList Wrapped(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
    // word is a copy because an overlong word is cut down in place.
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line.clear();
        // An overlong word gets its own lines: the longest prefix that fits is found by trying one
        // character shorter each time, and the rest carries on.
        while (!fits(word)) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines.append(word.left(n));
            word = word.mid(n);
        }
        line = word;
    }
    // Empty text still yields one empty line, so every call adds at least one Line.
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

void AddWrapped(std::vector<Line>& out, const QString& text, Style style, double width, double indent = 0)
{
    // The text is wrapped to the width left after the indent, so indented lines stay inside the
    // column.
    for (const QString& piece : Wrapped(text, FontOf(style), width - indent))
        out.push_back({piece, style, indent});
}

// One row's column below the chart: its total, its scores and its pupils.
std::vector<Line> ColumnOf(const ReportRow& row, bool hasPupils, double width)
{
    std::vector<Line> lines;
    AddWrapped(lines, QStringLiteral("%1 — итог %2").arg(row.caption).arg(row.total), Style::Heading, width);
    // The count includes the unlisted scores, which are not shown one by one but still counted.
    const qint64 count = row.scores.size() + row.unlisted;
    AddWrapped(lines, count == 0 ? QStringLiteral("Баллов нет") : QStringLiteral("Баллы (%1):").arg(count), Style::Label,
               width);
    if (!row.scores.isEmpty())
        AddWrapped(lines, row.scores.join(QStringLiteral(", ")), Style::Text, width);
    if (row.unlisted > 0)
        AddWrapped(lines, UnlistedScores(row.unlisted), Style::Text, width);
    if (!hasPupils)
        return lines;
    // An empty line separates the scores from the pupils.
    lines.push_back({QString(), Style::Label});
    AddWrapped(lines,
               row.pupils.isEmpty() ? QStringLiteral("Учеников в списке нет")
                                    : QStringLiteral("Ученики (✓ — %1 из %2):")
                                          .arg(row.present)
                                          .arg(row.pupils.size()),
               Style::Label, width);
    const QFontMetricsF text(FontOf(Style::Text));
    const double mark = text.horizontalAdvance(QStringLiteral("✓ "));
    // A name that wraps hangs its further lines deeper than any name begins, so one pupil is
    // never read as several.
    const double hang = mark + text.horizontalAdvance(QStringLiteral("    "));
    for (const ShownPupil& pupil : row.pupils) {
        const std::size_t first = lines.size();
        // Every line of the name is wrapped at the hang. Then the first line is pulled back to the
        // mark's indent, so only the continuation lines sit deeper.
        AddWrapped(lines, pupil.name, pupil.ticked ? Style::Text : Style::Absent, width, hang);
        lines[first].indent = mark;
        if (pupil.ticked)
            lines[first] = {QStringLiteral("✓ ") + lines[first].text, Style::Text, 0};
    }
    return lines;
}

void DrawText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    painter.setFont(font);
    painter.setPen(color);
    // TextDontClip lets text that overruns its box still be drawn whole.
    painter.drawText(box, int(align) | Qt::TextDontClip, text);
}

// The three totals as bars standing on (or hanging from) the zero line, each with its total
// and its row under the chart; the leading rows in red.
void DrawChart(QPainter& painter, const QRectF& area, const ReportPage& page)
{
    const QFont number = PageFont(11, true);
    const QFont caption = PageFont(10.5, true);
    const double label = QFontMetricsF(number).height() * 1.2;
    const double under = QFontMetricsF(caption).height() * 1.4;
    // Room under the line for the totals of bars hanging below it, when there are any.
    const bool anyBelow = std::any_of(page.chart.bars.begin(), page.chart.bars.end(),
                                      [](const ChartBar& bar) { return bar.total < 0; });
    // Number labels take space above the plot, and below it when a bar hangs under zero; captions
    // take the bottom.
    const QRectF plot(area.left(), area.top() + label, area.width(),
                      area.height() - label - (anyBelow ? label : 0) - under);
    const double zeroY = plot.top() + page.chart.zero * plot.height();
    const double slot = plot.width() / 3;
    for (int r = 0; r < 3; ++r) {
        const ChartBar& bar = page.chart.bars[r];
        const QColor color = bar.leads ? Red : Blue;
        // Each bar is 60% of its slot wide, starting 20% in, so it is centred in the slot.
        const double left = plot.left() + slot * r + slot * 0.2;
        const QRectF box(left, plot.top() + bar.top * plot.height(), slot * 0.6,
                         std::max((bar.bottom - bar.top) * plot.height(), 0.0));
        painter.fillRect(box, color);
        const bool below = bar.total < 0;
        // The number box spans the whole slot. It sits above the bar, or below a bar that hangs
        // under zero.
        const QRectF numberBox(box.left() - slot * 0.2, below ? box.bottom() : box.top() - label, slot, label);
        DrawText(painter, numberBox, QString::number(bar.total), number, color,
                 Qt::AlignHCenter | (below ? Qt::AlignTop : Qt::AlignBottom));
        DrawText(painter, QRectF(plot.left() + slot * r, area.bottom() - under, slot, under), page.rows[r].caption,
                 caption, Ink, Qt::AlignHCenter | Qt::AlignBottom);
    }
    // The zero line is drawn after the bars, so it stays visible across them.
    painter.setPen(QPen(Ink, 1.2 * Pt));
    painter.drawLine(QPointF(plot.left(), zeroY), QPointF(plot.right(), zeroY));
}

// What stands above the columns on the first page; returns where the columns begin.
double DrawHeader(QPainter& painter, const QRectF& area, const ReportPage& page)
{
    const QFont title = PageFont(18, true);
    double y = area.top();
    const QFontMetricsF titleMetrics(title);
    for (const QString& line : Wrapped(page.title, title, area.width())) {
        DrawText(painter, QRectF(area.left(), y, area.width(), titleMetrics.height()), line, title, Red);
        y += titleMetrics.lineSpacing();
    }
    y += 6 * Pt;
    const double half = area.width() / 2;
    const double chartHeight = 150 * Pt;
    // The chart fills the right half, 150 pt tall, beside the text drawn on the left.
    DrawChart(painter, QRectF(area.left() + half, y, half, chartHeight), page);

    double left = y;
    const auto say = [&](const QString& text, const QFont& font, const QColor& color, double after) {
        const QFontMetricsF metrics(font);
        for (const QString& line : Wrapped(text, font, half - Gap)) {
            DrawText(painter, QRectF(area.left(), left, half - Gap, metrics.height()), line, font, color);
            left += metrics.lineSpacing();
        }
        left += after;
    };
    say(QStringLiteral("Папка класса: «%1»").arg(page.classroom), PageFont(10.5), Ink, 2 * Pt);
    say(QStringLiteral("Итоги подсчитаны %1").arg(page.when), PageFont(10.5), Ink, 2 * Pt);
    if (!page.tasks.isEmpty())
        say(QStringLiteral("Задания: %1").arg(page.tasks), PageFont(10.5), Ink, 2 * Pt);
    if (page.hasPupils)
        say(QStringLiteral("✓ — ученик отмечен присутствующим"), PageFont(10.5), Faint, 0);
    left += 12 * Pt;
    const auto& bars = page.chart.bars;
    // "Лидер:" is drawn only when some bar leads; the leader text itself is always drawn.
    if (std::any_of(bars.begin(), bars.end(), [](const ChartBar& bar) { return bar.leads; }))
        say(QStringLiteral("Лидер:"), PageFont(10.5), Faint, 2 * Pt);
    say(page.leader, PageFont(16, true), Red, 0);
    // The rule goes below whichever is taller, the text or the chart, centred in a Gap; the
    // columns begin half a Gap below it.
    const double end = std::max(left, y + chartHeight) + Gap / 2;
    painter.setPen(QPen(Faint, 0.5 * Pt));
    painter.drawLine(QPointF(area.left(), end), QPointF(area.right(), end));
    return end + Gap / 2;
}

} // namespace

void SetReportPaper(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
}

int PaintReport(QPagedPaintDevice& device, const ReportPage& page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    // Whatever the device's resolution and paper, the page is laid out in tenths of a point
    // across the printable width.
    const QRectF printable = device.pageLayout().paintRectPoints();
    // Device pixels per layout unit. At 600 dpi, for example, A4 with 15 mm margins is about 510
    // pt printable, so about 4252 px across 5102 units gives a scale of about 0.83.
    const double scale = device.width() / (printable.width() * Pt);
    painter.scale(scale, scale);
    // The height is the device height converted into the same units, so the area is the whole
    // printable page.
    const QRectF area(0, 0, printable.width() * Pt, device.height() / scale);

    // Three columns share the width left after the two gaps between them.
    const double columnWidth = (area.width() - 2 * Gap) / 3;
    std::array<std::vector<Line>, 3> columns;
    for (int r = 0; r < 3; ++r)
        columns[r] = ColumnOf(page.rows[r], page.hasPupils, columnWidth);
    // next[r] is the index of the first undrawn line of column r; it carries over from page to
    // page.
    std::array<std::size_t, 3> next{};
    const QFont footer = PageFont(9);
    const double footerHeight = QFontMetricsF(footer).lineSpacing() * 1.5;

    int pages = 1;
    double top = DrawHeader(painter, area, page);
    for (;;) {
        bool more = false;
        for (int r = 0; r < 3; ++r) {
            const double left = area.left() + r * (columnWidth + Gap);
            double y = top;
            while (next[r] < columns[r].size()) {
                const Line& line = columns[r][next[r]];
                const double height = HeightOf(line.style);
                // A line that would enter the footer band moves to the next page. The first line
                // on a page is drawn regardless, so each page advances even if that line alone is
                // too tall.
                if (y + height > area.bottom() - footerHeight && y > top)
                    break;
                DrawText(painter, QRectF(left + line.indent, y, columnWidth - line.indent, height), line.text,
                         FontOf(line.style), ColorOf(line.style));
                y += height;
                ++next[r];
            }
            more = more || next[r] < columns[r].size();
        }
        if (!more)
            break;
        DrawText(painter, QRectF(area.left(), area.bottom() - footerHeight, area.width(), footerHeight),
                 QStringLiteral("Продолжение на следующей странице"), footer, Faint, Qt::AlignRight | Qt::AlignBottom);
        // If the device cannot start a page, drawing stops with lines left over, and the pages
        // made so far are still counted.
        if (!device.newPage())
            break;
        ++pages;
        const QFont title = PageFont(12, true);
        DrawText(painter, QRectF(area.left(), area.top(), area.width(), 20 * Pt),
                 QStringLiteral("%1 (страница %2)").arg(page.title).arg(pages), title, Red);
        // Columns on later pages start 28 pt down, below the continuation title.
        top = area.top() + 28 * Pt;
        for (int r = 0; r < 3; ++r) {
            // The heading is inserted at next[r], so it is the first line drawn on the new page. A
            // finished column gets no heading.
            if (next[r] < columns[r].size())
                columns[r].insert(columns[r].begin() + qsizetype(next[r]),
                                  Line{QStringLiteral("%1 (продолжение)").arg(page.rows[r].caption), Style::Heading});
        }
    }
    painter.end();
    return pages;
}

QByteArray ReportPdf(const ReportPage& page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer lives in an inner block, so it is destroyed before the buffer's bytes are
    // returned.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(page.title);
        writer.setCreator(QStringLiteral("Марафон: одномерный массив"));
        // The resolution only sets how many device pixels there are; PaintReport's scaling keeps
        // the layout the same.
        writer.setResolution(600);
        SetReportPaper(writer);
        if (PaintReport(writer, page) == 0)
            return QByteArray();
    }
    return bytes;
}
