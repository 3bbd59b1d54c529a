// The report of a marathon without a window: what its table and page hold, computed from a
// computation's results and the class's lists, and how its files reach the report folder.
#include "report/report.h"
#include "report/reportfiles.h"
#include "writewhole.h"
#include "workdir.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Rows = QList<QByteArray>; // "1.txt", "2.txt", "3.txt"
const QDateTime Morning(QDate(2026, 12, 17), QTime(10, 15, 42));

// Results as the results screen computes them: every row summed.
MarathonResults Computed(const Rows& rows)
{
    return ResultsOfRowFiles({rows[0], rows[1], rows[2]}, Morning);
}

ShownRoster Class()
{
    return {QList<ShownPupil>{{"Алексеев Иван", true}, {"Белова Мария", false}},
            QList<ShownPupil>{{"Иванов Денис", true}}, QList<ShownPupil>{}};
}

// The table read back as a spreadsheet would: fields split at ";" outside quotes, quotes undone.
QList<QStringList> ParseCsv(const QByteArray& bytes)
{
    QList<QStringList> lines;
    const QString text = QString::fromUtf8(bytes.mid(3));
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return lines;
}

struct TableBack {
    std::array<QStringList, 3> scores;
    std::array<QString, 3> totals;
    qint64 scoreSum = 0;
};

TableBack ReadBack(const QByteArray& csv)
{
    TableBack back;
    const QList<QStringList> lines = ParseCsv(csv);
    for (const QStringList& line : lines.mid(1)) {
        const int row = line[0].toInt();
        if (row < 1 || row > 3)
            continue;
        if (!line[2].isEmpty()) {
            back.scores[row - 1] << line[2];
            back.scoreSum += line[2].toLongLong();
        }
        if (!line[3].isEmpty())
            back.totals[row - 1] = line[3];
    }
    return back;
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A disk that fills up after some writes; it also notes whether a report's final name was
// already there while a file was being written.
int writesLeft = 0;
bool finalNameWhileWriting = false;
ssize_t FillingWrite(int fd, const void* data, size_t size)
{
    for (const QString& name : FilesIn(ReportFolder))
        finalNameWhileWriting = finalNameWhileWriting || !name.startsWith(u'.');
    if (writesLeft-- <= 0) {
        errno = ENOSPC;
        return -1;
    }
    // Half of what was asked, so a file takes several writes.
    return ::write(fd, data, size > 1 ? size / 2 : size);
}

struct WriteSeam {
    explicit WriteSeam(int allowed)
    {
        writesLeft = allowed;
        finalNameWhileWriting = false;
        SetWriteFunction(FillingWrite);
    }
    ~WriteSeam() { SetWriteFunction(nullptr); }
};

QString SaveFailure(const QByteArray& pdf = "%PDF page", const QByteArray& csv = "table",
                    const QByteArray& xlsx = "PK sheet")
{
    try {
        SaveReportFiles(pdf, csv, xlsx, Morning);
    } catch (const Failure& failure) {
        return failure.description();
    }
    return QString();
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The exact bytes a spreadsheet in a Russian locale opens right: a byte-order mark, ";",
    // CR LF, a header; scores as numbers in the results' number form, totals in a column of
    // their own, every text quoted, a name that would be a formula defused.
    void tableIsUtf8WithSemicolonsCrLfAndQuotedTexts()
    {
        const ShownRoster pupils{QList<ShownPupil>{{"Анна \"Кнопка\" Сидорова", true}, {"=Петров", false}},
                                 QList<ShownPupil>{}, QList<ShownPupil>{{"Юрий", true}}};
        const QByteArray csv = ReportCsv(Computed({"3\r\n+5\r\n", "", "  -2\n7"}), pupils);
        const QByteArray expected = "\xEF\xBB\xBF"
                                    "\"Ряд\";\"Строка в файле ряда\";\"Балл\";\"Итог ряда\";\"Ученик\";\"Присутствует\"\r\n"
                                    "1;1;3;;;\r\n"
                                    "1;2;5;;;\r\n"
                                    "3;1;-2;;;\r\n"
                                    "3;2;7;;;\r\n"
                                    "1;;;8;;\r\n"
                                    "2;;;0;;\r\n"
                                    "3;;;5;;\r\n"
                                    "1;;;;\"Анна \"\"Кнопка\"\" Сидорова\";\"да\"\r\n"
                                    "1;;;;\"'=Петров\";\"нет\"\r\n"
                                    "3;;;;\"Юрий\";\"да\"\r\n";
        QCOMPARE(csv, expected);
    }

    // Whatever the scores, the table read back gives the screen's numbers: every score in file
    // order, each row's total, and a score column that sums to the totals; the page lists at most
    // 200 scores of a row and says how many more, names the leader as the decision does, and
    // marks the leaders' bars.
    void tableAndPageGiveTheComputationsNumbers_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("leader");
        QTest::addColumn<QList<bool>>("leads");
        QTest::newRow("ordinary lesson") << Rows{"3\r\n5\r\n-1\r\n", "4\r\n", "2\r\n2\r\n"}
                                         << QStringList{"7", "4", "4"} << "1 РЯД" << QList<bool>{true, false, false};
        QTest::newRow("negative and zero totals") << Rows{"-3\r\n", "1\r\n-1\r\n", "-2\r\n"}
                                                  << QStringList{"-3", "0", "-2"} << "2 РЯД"
                                                  << QList<bool>{false, true, false};
        QTest::newRow("all below zero") << Rows{"-3\r\n", "-1\r\n", "-2\r\n"} << QStringList{"-3", "-1", "-2"}
                                        << "2 РЯД" << QList<bool>{false, true, false};
        QTest::newRow("rows 1 and 2 share the top") << Rows{"7\r\n", "7\r\n", "3\r\n"} << QStringList{"7", "7", "3"}
                                                    << "1 и 2 РЯД" << QList<bool>{true, true, false};
        QTest::newRow("rows 1 and 3 share the top") << Rows{"5\r\n", "1\r\n", "5\r\n"} << QStringList{"5", "1", "5"}
                                                    << "1 и 3 РЯД" << QList<bool>{true, false, true};
        QTest::newRow("rows 2 and 3 share the top") << Rows{"2\r\n", "6\r\n", "6\r\n"} << QStringList{"2", "6", "6"}
                                                    << "2 и 3 РЯД" << QList<bool>{false, true, true};
        QTest::newRow("row 3 alone on top") << Rows{"1\r\n", "2\r\n", "9\r\n"} << QStringList{"1", "2", "9"} << "3 РЯД"
                                            << QList<bool>{false, false, true};
        QTest::newRow("all equal") << Rows{"4\r\n", "1\r\n3\r\n", "4\r\n"} << QStringList{"4", "4", "4"}
                                   << "Все ряды набрали поровну" << QList<bool>{false, false, false};
        QTest::newRow("three empty rows") << Rows{"", "", ""} << QStringList{"0", "0", "0"}
                                          << "Все ряды набрали поровну" << QList<bool>{false, false, false};
        QTest::newRow("an empty row beside others") << Rows{"", "2\r\n", "1\r\n"} << QStringList{"0", "2", "1"}
                                                    << "2 РЯД" << QList<bool>{false, true, false};
        QTest::newRow("more than 200 scores") << Rows{QByteArray("1\r\n-1\r\n").repeated(150) + "2\r\n", "5\r\n", "1\r\n"}
                                              << QStringList{"2", "5", "1"} << "2 РЯД" << QList<bool>{false, true, false};
        QTest::newRow("wrapping sums") << Rows{"2147483647\r\n1\r\n", "0\r\n", "0\r\n"}
                                       << QStringList{"-2147483648", "0", "0"} << "2 и 3 РЯД"
                                       << QList<bool>{false, true, true};
    }
    void tableAndPageGiveTheComputationsNumbers()
    {
        QFETCH(Rows, rows);
        QFETCH(QStringList, totals);
        QFETCH(QString, leader);
        QFETCH(QList<bool>, leads);
        const MarathonResults results = Computed(rows);
        const TableBack back = ReadBack(ReportCsv(results, Class()));
        const ReportPage page = MakeReportPage(results, Class(), QStringLiteral("7А"));
        qint64 totalSum = 0;
        for (int r = 0; r < 3; ++r) {
            QStringList lines = QString::fromLatin1(rows[r]).split(u'\n', Qt::SkipEmptyParts);
            for (QString& line : lines)
                line = line.trimmed();
            QCOMPARE(back.scores[r], lines);
            QCOMPARE(back.totals[r], totals[r]);
            QCOMPARE(QString::number(page.rows[r].total), totals[r]);
            QCOMPARE(page.rows[r].scores, lines.mid(0, ListedScores));
            QCOMPARE(page.rows[r].unlisted, std::max<qint64>(lines.size() - ListedScores, 0));
            QCOMPARE(page.chart.bars[r].leads, leads[r]);
            totalSum += qint32(totals[r].toLongLong());
        }
        // Summed wide, the score column gives what the totals give, as long as nothing wrapped.
        if (QTest::currentDataTag() != QByteArray("wrapping sums"))
            QCOMPARE(back.scoreSum, totalSum);
        QCOMPARE(page.leader, leader);
        QCOMPARE(page.title, QStringLiteral("Марафон: одномерный массив — итоги"));
        QCOMPARE(page.when, QStringLiteral("17.12.2026, 10:15"));
    }

    // The page shows the main page's lists with their ticks only for a class's own roster;
    // without one it names the rows alone, and the table has no pupil lines.
    void pupilsComeOnlyFromTheClassRoster()
    {
        const MarathonResults results = Computed({"1\r\n", "2\r\n", "3\r\n"});
        const ReportPage withClass = MakeReportPage(results, Class(), QStringLiteral("7А"));
        QVERIFY(withClass.hasPupils);
        QCOMPARE(withClass.rows[0].pupils, Class()[0]);
        QCOMPARE(withClass.rows[0].present, 1);
        QCOMPARE(withClass.rows[1].present, 1);
        QCOMPARE(withClass.rows[2].present, 0);
        QVERIFY(ReportCsv(results, Class()).contains("\"Белова Мария\";\"нет\""));

        const ReportPage rowsOnly = MakeReportPage(results, std::nullopt, QStringLiteral("7А"));
        QVERIFY(!rowsOnly.hasPupils);
        QCOMPARE(rowsOnly.rows[0].pupils, QList<ShownPupil>());
        QCOMPARE(ParseCsv(ReportCsv(results, std::nullopt)).size(), 1 + 3 + 3);
    }

    // A text a spreadsheet would run as a formula gets "'" in front; every text is quoted with
    // its quotes doubled.
    void textsAreQuotedAndNeverRunAsFormulas_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Иванов Иван" << "\"Иванов Иван\"";
        QTest::newRow("equals") << "=1+2" << "\"'=1+2\"";
        QTest::newRow("plus") << "+7(495)" << "\"'+7(495)\"";
        QTest::newRow("minus") << "-A1" << "\"'-A1\"";
        QTest::newRow("at") << "@SUM(A1)" << "\"'@SUM(A1)\"";
        QTest::newRow("tab") << "\t=1" << "\"'\t=1\"";
        QTest::newRow("carriage return") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("formula sign later") << "a=b" << "\"a=b\"";
        QTest::newRow("quotes") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("empty") << "" << "\"\"";
    }
    void textsAreQuotedAndNeverRunAsFormulas()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(CsvText(text), field);
    }

    // An archived marathon's files may hold anything: a row with a bad line keeps its scores,
    // hand-typed ones as defused text, and names that line instead of a total; the other rows
    // are summed as ever.
    void aBadRowNamesItsLineInsteadOfATotal()
    {
        const MarathonResults results = ResultsOfRowFiles({"3\r\n", "4\r\n=1+1\r\n\r\n", "5\r\n"}, Morning);
        QCOMPARE(results.rows[1].total, std::nullopt);
        QCOMPARE(results.rows[1].badLine, 2);
        const QList<QStringList> lines = ParseCsv(ReportCsv(results, std::nullopt));
        QCOMPARE(lines.size(), 1 + 5 + 3);
        QCOMPARE(lines[2], (QStringList{"2", "1", "4", "", "", ""}));
        QCOMPARE(lines[3], (QStringList{"2", "2", "'=1+1", "", "", ""}));
        // An empty line is a task finished before any answer: it scored 0.
        QCOMPARE(lines[4], (QStringList{"2", "3", "0", "", "", ""}));
        QCOMPARE(lines[6], (QStringList{"1", "", "", "3", "", ""}));
        QCOMPARE(lines[7], (QStringList{"2", "", "", "не подсчитан: строка 2 — не число", "", ""}));
        QCOMPARE(lines[8], (QStringList{"3", "", "", "5", "", ""}));
    }

    // Bars stand on the zero line or hang below it, in proportion to the totals, with no
    // overflow at the ends of the range.
    void chartBarsStandOnOrHangFromTheZeroLine_data()
    {
        constexpr qint32 Min = std::numeric_limits<qint32>::min();
        constexpr qint32 Max = std::numeric_limits<qint32>::max();
        QTest::addColumn<QList<qint32>>("totals");
        QTest::addColumn<double>("zero");
        QTest::addColumn<QList<double>>("ends"); // the far end of each bar from the zero line
        QTest::newRow("all above") << QList<qint32>{8, 4, 0} << 1.0 << QList<double>{0.0, 0.5, 1.0};
        QTest::newRow("mixed") << QList<qint32>{3, -1, 0} << 0.75 << QList<double>{0.0, 1.0, 0.75};
        QTest::newRow("all below") << QList<qint32>{-4, -2, -1} << 0.0 << QList<double>{1.0, 0.5, 0.25};
        QTest::newRow("all zero") << QList<qint32>{0, 0, 0} << 1.0 << QList<double>{1.0, 1.0, 1.0};
        QTest::newRow("ends of the range") << QList<qint32>{Max, Min, 0} << 0.5 << QList<double>{0.0, 1.0, 0.5};
    }
    void chartBarsStandOnOrHangFromTheZeroLine()
    {
        QFETCH(QList<qint32>, totals);
        QFETCH(double, zero);
        QFETCH(QList<double>, ends);
        const Chart chart = ChartOf(totals[0], totals[1], totals[2]);
        QVERIFY(qAbs(chart.zero - zero) < 1e-6);
        for (int r = 0; r < 3; ++r) {
            const ChartBar& bar = chart.bars[r];
            QCOMPARE(bar.total, totals[r]);
            const double end = totals[r] < 0 ? bar.bottom : bar.top;
            const double base = totals[r] < 0 ? bar.top : bar.bottom;
            QVERIFY2(qAbs(end - ends[r]) < 1e-6, qPrintable(QString::number(end)));
            QVERIFY(qAbs(base - zero) < 1e-6);
        }
    }

    // The three files land under the computation's minute; a second save of that minute is
    // numbered, and a file already there under a name is never replaced.
    void savesAreNamedByTheMinuteAndNeverReplaceAFile()
    {
        WorkDir dir;
        const SavedReport first = SaveReportFiles("%PDF one", "one", "PK one", Morning);
        QCOMPARE(first.folder, QDir(dir.path()).filePath(ReportFolder));
        QCOMPARE(first.pdf, QStringLiteral("2026-12-17 10.15.pdf"));
        QCOMPARE(first.csv, QStringLiteral("2026-12-17 10.15.csv"));
        QCOMPARE(first.xlsx, QStringLiteral("2026-12-17 10.15.xlsx"));
        const SavedReport second = SaveReportFiles("%PDF two", "two", "PK two", Morning.addSecs(10));
        QCOMPARE(second.pdf, QStringLiteral("2026-12-17 10.15 (2).pdf"));
        QCOMPARE(second.csv, QStringLiteral("2026-12-17 10.15 (2).csv"));
        QCOMPARE(second.xlsx, QStringLiteral("2026-12-17 10.15 (2).xlsx"));
        // A teacher's own file under the next name: those names are skipped whole.
        WriteBytes(ReportFolder + "/2026-12-17 10.15 (3).xlsx", "mine");
        const SavedReport third = SaveReportFiles("%PDF three", "three", "PK three", Morning);
        QCOMPARE(third.pdf, QStringLiteral("2026-12-17 10.15 (4).pdf"));
        QCOMPARE(FilesIn(ReportFolder),
                 (QStringList{"2026-12-17 10.15 (2).csv", "2026-12-17 10.15 (2).pdf", "2026-12-17 10.15 (2).xlsx",
                              "2026-12-17 10.15 (3).xlsx", "2026-12-17 10.15 (4).csv", "2026-12-17 10.15 (4).pdf",
                              "2026-12-17 10.15 (4).xlsx", "2026-12-17 10.15.csv", "2026-12-17 10.15.pdf",
                              "2026-12-17 10.15.xlsx"}));
        QCOMPARE(ReadBytes(ReportFolder + "/2026-12-17 10.15.pdf"), QByteArray("%PDF one"));
        QCOMPARE(ReadBytes(ReportFolder + "/2026-12-17 10.15 (2).csv"), QByteArray("two"));
        QCOMPARE(ReadBytes(ReportFolder + "/2026-12-17 10.15 (4).xlsx"), QByteArray("PK three"));
        QCOMPARE(ReadBytes(ReportFolder + "/2026-12-17 10.15 (3).xlsx"), QByteArray("mine"));
        QVERIFY(SavedReportMessage(third).contains(third.folder));
        QVERIFY(SavedReportMessage(third).contains(third.pdf));
        QVERIFY(SavedReportMessage(third).contains(third.csv));
        QVERIFY(SavedReportMessage(third).contains(third.xlsx));
    }

    // A report folder that is not a plain folder is refused in words, and nothing is written
    // through it or anywhere else.
    void aReportFolderThatIsNoFolderIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file") << "file" << "на его месте файл, а не папка";
        QTest::newRow("a link to a folder") << "link" << "это ссылка, а не папка";
        QTest::newRow("a dangling link") << "dangling" << "это ссылка, а не папка";
    }
    void aReportFolderThatIsNoFolderIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        WorkDir dir;
        QDir().mkdir("elsewhere");
        if (kind == "file")
            WriteBytes(ReportFolder, "a teacher's file");
        else
            QVERIFY(QFile::link(kind == "link" ? "elsewhere" : "nowhere", ReportFolder));
        const QString failure = SaveFailure();
        QCOMPARE(failure, QStringLiteral("Итоги не сохранены в папку «Итоги марафонов»: %1. Файлы баллов рядов не "
                                         "изменились.")
                              .arg(reason));
        QCOMPARE(FilesIn("elsewhere"), QStringList());
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{"elsewhere", ReportFolder}));
        if (kind == "file")
            QCOMPARE(ReadBytes(ReportFolder), QByteArray("a teacher's file"));
        else
            QVERIFY(QFileInfo(ReportFolder).isSymLink());
    }

    // A folder the teacher may not write into: refused, nothing left in it. Checked as another
    // user when the suite runs as root, since root writes anywhere.
    void aReadOnlyReportFolderIsRefused()
    {
        WorkDir dir;
        QVERIFY(QDir().mkdir(ReportFolder));
        QVERIFY(::chmod(QFile::encodeName(ReportFolder).constData(), 0555) == 0);
        QString failure;
        if (::geteuid() != 0) {
            failure = SaveFailure();
        } else {
            // The child hands its box's text back through a pipe.
            QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
            int pipe[2];
            QVERIFY(::pipe(pipe) == 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(pipe[0]);
                const QByteArray said = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? SaveFailure().toUtf8()
                                                                                    : QByteArray("no other user");
                const bool written = ::write(pipe[1], said.constData(), size_t(said.size())) == said.size();
                ::_exit(written ? 0 : 1);
            }
            ::close(pipe[1]);
            QByteArray said;
            char buffer[4096];
            for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
                said.append(buffer, n);
            ::close(pipe[0]);
            int status = 0;
            QVERIFY(::waitpid(child, &status, 0) == child);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            failure = QString::fromUtf8(said);
        }
        QCOMPARE(failure, QStringLiteral("Итоги не сохранены в папку «Итоги марафонов»: доступ запрещён. Файлы "
                                         "баллов рядов не изменились."));
        ::chmod(QFile::encodeName(ReportFolder).constData(), 0755);
        QCOMPARE(FilesIn(ReportFolder), QStringList());
    }

    // A disk that fills up while the page, the table or the workbook is written: the save says
    // so, and no file of it, nor any temporary one, is left; no final name ever stood for half
    // a file.
    void aFullDiskLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("writes");
        QTest::newRow("the page's first write") << 0;
        QTest::newRow("inside the page") << 3;
        QTest::newRow("inside the table") << 20;
        QTest::newRow("inside the workbook") << 40;
    }
    void aFullDiskLeavesNothingBehind()
    {
        QFETCH(int, writes);
        WorkDir dir;
        const QByteArray pdf(64 * 1024, 'p');
        const QByteArray csv(64 * 1024, 'c');
        const QByteArray xlsx(64 * 1024, 'x');
        QString failure;
        bool halfNamed = false;
        {
            WriteSeam seam(writes);
            failure = SaveFailure(pdf, csv, xlsx);
            halfNamed = finalNameWhileWriting;
        }
        QCOMPARE(failure, QStringLiteral("Итоги не сохранены в папку «Итоги марафонов»: нет места на диске. Файлы "
                                         "баллов рядов не изменились."));
        QCOMPARE(FilesIn(ReportFolder), QStringList());
        QVERIFY(!halfNamed);
        // The same save on a disk with room writes all three whole.
        const SavedReport saved = SaveReportFiles(pdf, csv, xlsx, Morning);
        QCOMPARE(ReadBytes(ReportFolder + "/" + saved.pdf), pdf);
        QCOMPARE(ReadBytes(ReportFolder + "/" + saved.csv), csv);
        QCOMPARE(ReadBytes(ReportFolder + "/" + saved.xlsx), xlsx);
    }
};

QTEST_GUILESS_MAIN(ReportTest)
#include "tst_report.moc"
