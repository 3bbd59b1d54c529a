// The report's page as a PDF file, read back with poppler's tools as a PDF reader would: every
// name and number is real text, the fonts travel in the file, and a lesson fits on one page.
#include "report/reportpage.h"
#include "workdir.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

const QDateTime Morning(QDate(2026, 12, 17), QTime(10, 15, 42));

QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text in the order it was drawn, each run of blanks and line breaks made one blank:
// a line wrapped on the page reads on as one.
QString TextOf(const QString& pdf)
{
    return u' ' + Tool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified()
        + u' ';
}

// The page's words in the order they were drawn, with where each begins.
struct Word {
    QString text;
    double x;
    double y;
};
QList<Word> WordsOf(const QString& pdf)
{
    QList<Word> words;
    const QString html = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : word.globalMatch(html))
        words.append({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    return words;
}

int PagesOf(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Tool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QList<ShownPupil> Pupils(const QString& stem, int count)
{
    QList<ShownPupil> pupils;
    for (int i = 0; i < count; ++i)
        pupils.append({QStringLiteral("%1 Ученик%2").arg(stem).arg(i + 1), i % 3 != 1});
    return pupils;
}

QByteArray Lines(const QList<int>& scores)
{
    QByteArray bytes;
    for (int score : scores)
        bytes += QByteArray::number(score) + "\r\n";
    return bytes;
}

QList<int> Many(int count, int first)
{
    QList<int> scores;
    for (int i = 0; i < count; ++i)
        scores.append((first + i * 7) % 23 - 11);
    return scores;
}

} // namespace

class ReportPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every listed score, every total, the leader's words and every pupil can be found in the
    // page's text, present pupils ticked; scores past 200 are counted, not listed; the fonts are
    // in the file; a lesson's report is one A4 page.
    void pageTextHoldsEveryNameAndNumber_data()
    {
        QTest::addColumn<QList<QList<int>>>("scores");
        QTest::addColumn<int>("pupilsPerRow");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<bool>("onePage");
        QTest::newRow("a lesson of a class of 42") << QList<QList<int>>{{3, 5, -1, 2, 4}, {4, 1, 1, 0, 2}, {2, 2, 2, -3, 5}}
                                                   << 14 << "1 РЯД" << true;
        QTest::newRow("negative totals") << QList<QList<int>>{{-3}, {-1}, {-2, 1, -1}} << 5 << "2 РЯД" << true;
        QTest::newRow("all equal, a row without scores") << QList<QList<int>>{{}, {1, -1}, {0}} << 2
                                                         << "Все ряды набрали поровну" << true;
        QTest::newRow("longest lists") << QList<QList<int>>{Many(1000, 1), Many(1000, 2), Many(1000, 3)} << MaxNamesInRow
                                       << "1 РЯД" << false;
    }
    void pageTextHoldsEveryNameAndNumber()
    {
        QFETCH(QList<QList<int>>, scores);
        QFETCH(int, pupilsPerRow);
        QFETCH(QString, leader);
        QFETCH(bool, onePage);
        WorkDir dir;
        const MarathonResults results =
            ResultsOfRowFiles({Lines(scores[0]), Lines(scores[1]), Lines(scores[2])}, Morning);
        const ShownRoster roster{Pupils(QStringLiteral("Первый"), pupilsPerRow), Pupils(QStringLiteral("Второй"), pupilsPerRow),
                                 Pupils(QStringLiteral("Третий"), pupilsPerRow)};
        const ReportPage page = MakeReportPage(results, roster, QStringLiteral("Марафон-7А"));
        WriteBytes("report.pdf", ReportPdf(page));

        const QString text = TextOf("report.pdf");
        QVERIFY2(text.contains(QStringLiteral("Марафон: одномерный массив — итоги")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("«Марафон-7А»")));
        QVERIFY(text.contains(QStringLiteral("17.12.2026, 10:15")));
        // "Лидер:" stands before a leader, not before the words for three equal totals.
        const bool equal = leader == QStringLiteral("Все ряды набрали поровну");
        QVERIFY(text.contains((equal ? QStringLiteral(" ") : QStringLiteral("Лидер: ")) + leader + u' '));
        QCOMPARE(text.contains(QStringLiteral("Лидер:")), !equal);
        for (int r = 0; r < 3; ++r) {
            QVERIFY(text.contains(QStringLiteral("%1 ряд — итог %2").arg(r + 1).arg(*results.rows[r].total)));
            QStringList listed;
            for (int score : scores[r].mid(0, ListedScores))
                listed << QString::number(score);
            if (!listed.isEmpty())
                QVERIFY2(text.contains(listed.join(QStringLiteral(", "))), qPrintable(QString::number(r + 1)));
            if (scores[r].size() > ListedScores)
                QVERIFY(text.contains(listed.join(QStringLiteral(", ")) + QStringLiteral(" … и ещё %1").arg(scores[r].size() - ListedScores)));
            for (const ShownPupil& pupil : roster[r])
                QVERIFY2(text.contains((pupil.ticked ? QStringLiteral("✓ ") : QStringLiteral(" ")) + pupil.name + u' '),
                         qPrintable(pupil.name));
        }
        const QString fonts = Tool(QStringLiteral("pdffonts"), {QStringLiteral("report.pdf")});
        const QStringList fontLines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!fontLines.isEmpty(), qPrintable(fonts));
        for (const QString& line : fontLines)
            QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+\\S+\\s+\\S+\\s+\\d+\\s+\\d+$"))), qPrintable(line));
        QVERIFY(Tool(QStringLiteral("pdfinfo"), {QStringLiteral("report.pdf")}).contains(QStringLiteral("(A4)")));
        if (onePage)
            QCOMPARE(PagesOf("report.pdf"), 1);
        else
            QVERIFY(PagesOf("report.pdf") > 1);
    }

    // A name too long for its column wraps with a hanging indent: its further lines begin
    // deeper than any name, so one pupil is never read as several; ticked or not.
    void aWrappedNameHangsUnderItsFirstLine()
    {
        WorkDir dir;
        const MarathonResults results = ResultsOfRowFiles({"3\r\n", "4\r\n", "5\r\n"}, Morning);
        const QStringList longNames{QStringLiteral("Абрамова-Вишневецкая Анна-Мария Александровна фон Остен"),
                                    QStringLiteral("Бестужева-Рюмина Александра-Мария Владиславовна фон Остен")};
        const ShownRoster roster{QList<ShownPupil>{{longNames[0], false}, {longNames[1], true}, {QStringLiteral("Ли Ян"), false}},
                                 {}, {}};
        WriteBytes("report.pdf", ReportPdf(MakeReportPage(results, roster, QStringLiteral("7А"))));
        const QList<Word> words = WordsOf("report.pdf");
        const auto at = [&](const QString& text) {
            return std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
        };
        const auto shortName = at(QStringLiteral("Ли"));
        QVERIFY(shortName != words.end());
        const double nameStart = shortName->x;
        for (const QString& name : longNames) {
            const auto first = at(name.section(u' ', 0, 0));
            QVERIFY(first != words.end());
            QVERIFY2(qAbs(first->x - nameStart) < 0.5, qPrintable(name));
            const auto last = first + name.count(u' ');
            QCOMPARE(last->text, name.section(u' ', -1));
            int wrapped = 0;
            for (auto w = first + 1; w <= last; ++w) {
                if (w->y > (w - 1)->y + 1) {
                    ++wrapped;
                    QVERIFY2(w->x > nameStart + 5, qPrintable(w->text));
                }
            }
            QVERIFY2(wrapped > 0, qPrintable(name));
        }
    }

    // Without the class's roster the page names the rows alone.
    void withoutARosterThePageNamesTheRowsOnly()
    {
        WorkDir dir;
        const MarathonResults results = ResultsOfRowFiles({"3\r\n", "4\r\n", "5\r\n"}, Morning);
        WriteBytes("report.pdf", ReportPdf(MakeReportPage(results, std::nullopt, QStringLiteral("7А"))));
        const QString text = TextOf("report.pdf");
        QVERIFY2(text.contains(QStringLiteral("3 ряд — итог 5")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Ученики")));
        QVERIFY(!text.contains(QStringLiteral("✓")));
    }
};

QTEST_MAIN(ReportPageTest)
#include "tst_report_page.moc"
