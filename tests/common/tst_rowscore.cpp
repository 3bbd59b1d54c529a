#include "failure.h"
#include "rowscore.h"
#include "workdir.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <memory>
#include <unistd.h>

namespace {

// The Failure's text, or "" when the call went through.
template <typename F>
QString FailureOf(F&& f)
{
    try {
        f();
    } catch (const Failure& failure) {
        return failure.description();
    }
    return QString();
}

qint32 SumOf(int row)
{
    RowScoreReader file(row);
    const qint32 sum = SumRowScoreFile(file);
    file.close();
    return sum;
}

int OpenDescriptors()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

class RowScoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesFollowTheRow()
    {
        QCOMPARE(RowScoreFileName(1), QStringLiteral("1.txt"));
        QCOMPARE(RowScoreFileName(3), QStringLiteral("3.txt"));
    }

    void resetCreatesMissingFilesAndEmptiesExistingOnes()
    {
        WorkDir dir;
        WriteBytes("2.txt", "5\r\n7\r\n");
        ResetRowScoreFiles();
        for (const char* name : {"1.txt", "2.txt", "3.txt"})
            QCOMPARE(ReadBytes(name), QByteArray());
        QCOMPARE(SumOf(2), 0);
    }

    void failingResetNamesTheStepAndLeavesLaterFilesAlone()
    {
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        QVERIFY(QDir().mkdir("2.txt"));
        WriteBytes("3.txt", "3\r\n");
        const int before = OpenDescriptors();
        const QString error = FailureOf([] { ResetRowScoreFiles(); });
        QVERIFY2(error.contains("«2.txt»") && error.contains(QStringLiteral("папка")), qPrintable(error));
        QCOMPARE(ReadBytes("1.txt"), QByteArray());
        QCOMPARE(ReadBytes("3.txt"), QByteArray("3\r\n"));
        QCOMPARE(OpenDescriptors(), before);
    }

    void appendWritesValueAndCrLfByteForByte()
    {
        WorkDir dir;
        ResetRowScoreFiles();
        AppendRowScore(1, "5");
        AppendRowScore(1, "-2");
        QCOMPARE(ReadBytes("1.txt"), QByteArray("\x35\x0d\x0a\x2d\x32\x0d\x0a"));
        QCOMPARE(SumOf(1), 3);
        AppendRowScore(2, "");
        QCOMPARE(ReadBytes("2.txt"), QByteArray("\r\n"));
        AppendRowScore(3, QStringLiteral("Счет"));
        QCOMPARE(ReadBytes("3.txt"), QByteArray("\xD1\xF7\xE5\xF2\r\n"));
    }

    void appendToMissingFileFailsAndCreatesNothing()
    {
        WorkDir dir;
        const QString error = FailureOf([] { AppendRowScore(2, "4"); });
        QVERIFY2(error.contains("«2.txt»") && error.contains(QStringLiteral("файл не найден")), qPrintable(error));
        QVERIFY(!QFile::exists("2.txt"));
    }

    void failedWriteIsReported()
    {
        WorkDir dir;
        QVERIFY(QFile::link("/dev/full", "1.txt"));
        const int before = OpenDescriptors();
        const QString error = FailureOf([] { AppendRowScore(1, "5"); });
        QVERIFY2(error.contains(QStringLiteral("записать")) && error.contains(QStringLiteral("нет места")),
                 qPrintable(error));
        QCOMPARE(OpenDescriptors(), before);
    }

    void sumReadsEveryLineForm_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("sums");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QString>("failingLine");
        QTest::newRow("empty file") << QByteArray() << true << 0 << "";
        QTest::newRow("crlf lines") << QByteArray("3\r\n5\r\n") << true << 8 << "";
        QTest::newRow("lone lf") << QByteArray("3\n5\n") << true << 8 << "";
        QTest::newRow("last line without end") << QByteArray("3\r\n5") << true << 8 << "";
        QTest::newRow("blanks before") << QByteArray("  7\r\n") << true << 7 << "";
        QTest::newRow("wraps past the top") << QByteArray("2147483647\r\n1\r\n") << true << int(-2147483648LL) << "";
        QTest::newRow("negative wraps") << QByteArray("-2147483648\r\n-1\r\n") << true << 2147483647 << "";
        QTest::newRow("empty line") << QByteArray("3\r\n\r\n5\r\n") << false << 0 << "строка 2: «»";
        QTest::newRow("blank after") << QByteArray("7 \r\n") << false << 0 << "строка 1: «7 »";
        QTest::newRow("word") << QByteArray("1\r\n2\r\nten\r\n") << false << 0 << "строка 3: «ten»";
        QTest::newRow("lone cr is no line end") << QByteArray("3\r") << false << 0 << "строка 1";
    }
    void sumReadsEveryLineForm()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, sums);
        QFETCH(int, sum);
        QFETCH(QString, failingLine);
        WorkDir dir;
        WriteBytes("1.txt", content);
        if (sums) {
            QCOMPARE(SumOf(1), sum);
        } else {
            const QString error = FailureOf([] { SumOf(1); });
            QVERIFY2(error.contains("«1.txt»") && error.contains(failingLine), qPrintable(error));
        }
    }

    void readerShowsLinesAndReleasesTheFileOnFailure()
    {
        WorkDir dir;
        WriteBytes("3.txt", "4\r\n\r\n-1");
        const int before = OpenDescriptors();
        {
            RowScoreReader file(3);
            QCOMPARE(file.lines(), QStringList({"4", "", "-1"}));
            QVERIFY(!FailureOf([&] { SumRowScoreFile(file); }).isEmpty());
        }
        QCOMPARE(OpenDescriptors(), before);
        QVERIFY(FailureOf([] { RowScoreReader missing(2); }).contains(QStringLiteral("файл не найден")));
        QCOMPARE(OpenDescriptors(), before);
    }

    void concurrentAppendsNeverInterleaveOrGetLost()
    {
        WorkDir dir;
        ResetRowScoreFiles();
        constexpr int kWriters = 6;
        constexpr int kLines = 400;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            auto process = std::make_unique<QProcess>();
            // Long values make a torn write show up as a broken line.
            process->start(APPEND_HELPER, {"2", QString::number(w + 1).repeated(40), QString::number(kLines)});
            writers.push_back(std::move(process));
        }
        for (auto& process : writers) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        const QList<QByteArray> lines = ReadBytes("2.txt").split('\n');
        QCOMPARE(lines.size(), kWriters * kLines + 1);
        QVERIFY(lines.last().isEmpty());
        QMap<char, int> perWriter;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            QCOMPARE(line.size(), 41);
            QVERIFY(line.endsWith('\r'));
            QCOMPARE(line.count(line.at(0)), 40);
            ++perWriter[line.at(0)];
        }
        for (int w = 0; w < kWriters; ++w)
            QCOMPARE(perWriter.value(char('1' + w)), kLines);
    }
};

QTEST_GUILESS_MAIN(RowScoreTest)
#include "tst_rowscore.moc"
