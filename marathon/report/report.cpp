#include "report.h"

#include "cp1251.h"
#include "decimal.h"
#include "leader.h"
#include "rowscore.h"
#include "scorelines.h"

#include <algorithm>
#include <charconv>

namespace {

// A hand-typed line this long is garbage; the results screen shows it cut, and so does the
// table, where a spreadsheet would refuse a cell of megabytes anyway.
constexpr qsizetype LongestText = 1000;

QString RowCaption(int row) { return QStringLiteral("%1 ряд").arg(row); }

QString LineText(const char* begin, const char* end)
{
    if (end - begin <= LongestText)
        return DecodeCp1251(begin, end - begin);
    return DecodeCp1251(begin, LongestText) + QChar(0x2026);
}

// A score as the table and the page give it: the number, or the text as typed.
struct Score {
    std::optional<qint32> number;
    const char* begin;
    const char* end;
};

template <typename F>
void ForEachScore(const QByteArray& lines, F&& score)
{
    ForEachLine(lines, [&](const char* begin, const char* end) {
        score(Score{ScoreLineValue(begin, end), begin, end});
    });
}

QString NotSummed(qint64 line)
{
    return QStringLiteral("не подсчитан: строка %1 — не число").arg(line);
}

} // namespace

MarathonResults ResultsOfRowFiles(const std::array<QByteArray, 3>& rows, const QDateTime& at)
{
    MarathonResults results;
    results.at = at;
    for (int r = 0; r < 3; ++r) {
        RowResult& row = results.rows[r];
        row.lines = rows[r];
        try {
            row.total = SumRowScoreBytes(r + 1, rows[r]);
        } catch (const BadScoreLine& bad) {
            row.badLine = bad.line();
        }
    }
    return results;
}

Chart ChartOf(qint32 t1, qint32 t2, qint32 t3)
{
    const qint32 totals[3] = {t1, t2, t3};
    // In 64 bits: the span of two 32-bit totals does not fit in 32.
    const qint64 high = std::max<qint64>({0, t1, t2, t3});
    const qint64 low = std::min<qint64>({0, t1, t2, t3});
    const qint64 span = high - low;
    // The highest total may be below zero: the leaders are still the rows that have it.
    const qint32 best = std::max({t1, t2, t3});
    const bool allEqual = t1 == t2 && t2 == t3;
    Chart chart;
    chart.zero = span == 0 ? 1.0 : double(high) / double(span);
    for (int r = 0; r < 3; ++r) {
        ChartBar& bar = chart.bars[r];
        bar.total = totals[r];
        const double at = span == 0 ? 1.0 : double(high - totals[r]) / double(span);
        bar.top = std::min(at, chart.zero);
        bar.bottom = std::max(at, chart.zero);
        bar.leads = !allEqual && totals[r] == best;
    }
    return chart;
}

QString UnlistedScores(qint64 count) { return QStringLiteral("… и ещё %1").arg(count); }

ReportPage MakeReportPage(const MarathonResults& results, const std::optional<ShownRoster>& pupils,
                          const QString& classroom)
{
    ReportPage page;
    page.title = ReportTitle;
    page.classroom = classroom;
    page.when = results.at.toString(QStringLiteral("dd.MM.yyyy, hh:mm"));
    page.hasPupils = pupils.has_value();
    qint32 totals[3] = {};
    for (int r = 0; r < 3; ++r) {
        const RowResult& result = results.rows[r];
        ReportRow& row = page.rows[r];
        row.caption = RowCaption(r + 1);
        totals[r] = row.total = result.total.value_or(0);
        ForEachScore(result.lines, [&](const Score& score) {
            if (row.scores.size() < ListedScores)
                row.scores.append(score.number ? FormatDecimal(*score.number) : LineText(score.begin, score.end));
            else
                ++row.unlisted;
        });
        if (pupils) {
            row.pupils = (*pupils)[r];
            row.present = int(std::count_if(row.pupils.begin(), row.pupils.end(),
                                            [](const ShownPupil& pupil) { return pupil.ticked; }));
        }
    }
    page.leader = LeaderWords(totals[0], totals[1], totals[2]);
    page.chart = ChartOf(totals[0], totals[1], totals[2]);
    return page;
}

QString CsvText(const QString& text)
{
    QString field = text;
    // A spreadsheet runs a cell starting with one of these as a formula.
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.front()))
        field.prepend(QChar(u'\''));
    field.replace(QChar(u'"'), QStringLiteral("\"\""));
    return QChar(u'"') + field + QChar(u'"');
}

void ForEachTableLine(const MarathonResults& results, const std::optional<ShownRoster>& pupils,
                      const std::function<void(const TableLine&)>& line)
{
    const auto text = [](const QString& words) { return TableField(words); };
    const auto number = [](qint64 value) { return TableField(value); };
    line({text(QStringLiteral("Ряд")), text(QStringLiteral("Строка в файле ряда")), text(QStringLiteral("Балл")),
          text(QStringLiteral("Итог ряда")), text(QStringLiteral("Ученик")), text(QStringLiteral("Присутствует"))});
    for (int r = 0; r < 3; ++r) {
        qint64 at = 0;
        ForEachScore(results.rows[r].lines, [&](const Score& score) {
            const TableField value = score.number ? number(*score.number) : text(LineText(score.begin, score.end));
            line({number(r + 1), number(++at), value, {}, {}, {}});
        });
    }
    for (int r = 0; r < 3; ++r) {
        const RowResult& row = results.rows[r];
        line({number(r + 1), {}, {}, row.total ? number(*row.total) : text(NotSummed(row.badLine)), {}, {}});
    }
    if (pupils) {
        for (int r = 0; r < 3; ++r) {
            for (const ShownPupil& pupil : (*pupils)[r]) {
                line({number(r + 1), {}, {}, {}, text(pupil.name),
                      text(pupil.ticked ? QStringLiteral("да") : QStringLiteral("нет"))});
            }
        }
    }
}

QByteArray ReportCsv(const MarathonResults& results, const std::optional<ShownRoster>& pupils)
{
    QByteArray csv("\xEF\xBB\xBF");
    // Room for the table at once: a score line becomes its row, its line number, itself and the
    // separators (a short line several times its own size), and growing a table of millions of
    // lines step by step copied it over and over.
    qsizetype size = 0;
    for (const RowResult& row : results.rows)
        size += row.lines.size() + row.lines.count('\n') * qsizetype(sizeof "3;12345678;;;;\r\n");
    csv.reserve(size + 4096);
    ForEachTableLine(results, pupils, [&](const TableLine& line) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                csv += ';';
            if (const auto* number = std::get_if<qint64>(&line[i])) {
                char digits[24];
                const auto written = std::to_chars(std::begin(digits), std::end(digits), *number);
                csv.append(digits, written.ptr - digits);
            } else if (const auto* text = std::get_if<QString>(&line[i])) {
                csv += CsvText(*text).toUtf8();
            }
        }
        csv += "\r\n";
    });
    return csv;
}
