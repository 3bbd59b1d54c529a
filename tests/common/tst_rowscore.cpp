#include "descriptors.h"
#include "lockholder.h"
#include "failure.h"
#include "filelock.h"
#include "rowscore.h"
#include "workdir.h"
#include "writewhole.h"

#include <QDir>
#include <QProcess>
#include <QTest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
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

// A disk failing as failingDisk says: a short write of one byte, then no space; no space at
// once; an I/O error; a write that takes nothing.
QString failingDisk;
int lockedWhileFlushing = -1;
bool otherFinish = false;
ssize_t FailingWrite(int fd, const void* data, size_t size)
{
    static bool wroteOne = false;
    if (failingDisk == "short" && !wroteOne) {
        wroteOne = true;
        return ::write(fd, data, std::min<size_t>(size, 1));
    }
    wroteOne = false;
    if (failingDisk == "stuck")
        return 0;
    errno = failingDisk == "eio" ? EIO : ENOSPC;
    return -1;
}

// A shorter wait for a busy file, for the length of one test.
struct WaitLimit {
    explicit WaitLimit(std::chrono::milliseconds limit) { SetLockWaitLimit(limit); }
    ~WaitLimit() { SetLockWaitLimit(saved); }
    std::chrono::milliseconds saved = LockWaitLimit();
};

qint32 SumOf(int row)
{
    RowScoreReader file(row);
    const qint32 sum = SumRowScoreFile(file);
    file.close();
    return sum;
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

    // One bad name must not cost the other rows their scores: all three are checked first.
    void failingResetEmptiesNothing()
    {
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        QVERIFY(QDir().mkdir("2.txt"));
        WriteBytes("3.txt", "3\r\n");
        const int before = OpenDescriptors();
        const QString error = FailureOf([] { ResetRowScoreFiles(); });
        QVERIFY2(error.contains("«2.txt»") && error.contains(QStringLiteral("папка")), qPrintable(error));
        QCOMPARE(ReadBytes("1.txt"), QByteArray("1\r\n"));
        QCOMPARE(ReadBytes("3.txt"), QByteArray("3\r\n"));
        QCOMPARE(OpenDescriptors(), before);
    }

    // What lies in the classroom folder under a row file's name, against the three things done
    // with row files. Only a regular file is used; everything else is refused in Russian and
    // nothing is emptied, written or read through it.
    void onlyRegularFilesAreRowFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("after");
        const QString notRegular = QStringLiteral("это не обычный файл");
        const struct {
            const char* kind;
            QString error;
            QByteArray afterStart, afterAppend;
        } kinds[] = {
            {"missing", QString(), "", "<missing>"},
            {"folder", QStringLiteral("папка"), "<dir>", "<dir>"},
            {"link to a file", notRegular, "<link>", "<link>"},
            {"link to /dev/full", notRegular, "<link>", "<link>"},
            {"pipe", notRegular, "<pipe>", "<pipe>"},
            // Emptying or writing it would change its other name's file as well, and what is
            // read through it is that file's too.
            {"hard link", QStringLiteral("жёсткие ссылки"), "4\r\n", "4\r\n"},
            {"regular", QString(), "", "4\r\n9\r\n"},
        };
        for (const auto& k : kinds) {
            const QString kind = QString::fromLatin1(k.kind);
            QTest::addRow("start, %s", k.kind) << kind << "start" << k.error << k.afterStart;
            QTest::addRow("append, %s", k.kind)
                << kind << "append"
                << (kind == "missing" ? QStringLiteral("файл не найден") : k.error) << k.afterAppend;
            QTest::addRow("read, %s", k.kind)
                << kind << "read"
                << (kind == "missing" ? QStringLiteral("файл не найден") : k.error)
                << QByteArray();
        }
    }
    void onlyRegularFilesAreRowFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, operation);
        QFETCH(QString, error);
        QFETCH(QByteArray, after);
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        WriteBytes("3.txt", "3\r\n");
        WriteBytes("teacher.txt", "notes\r\n");
        if (kind == "folder")
            QVERIFY(QDir().mkdir("2.txt"));
        else if (kind == "link to a file")
            QVERIFY(QFile::link("teacher.txt", "2.txt"));
        else if (kind == "link to /dev/full")
            QVERIFY(QFile::link("/dev/full", "2.txt"));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo("2.txt", 0666), 0);
        else if (kind == "regular")
            WriteBytes("2.txt", "4\r\n");
        else if (kind == "hard link") {
            WriteBytes("elsewhere.txt", "4\r\n");
            QCOMPARE(::link("elsewhere.txt", "2.txt"), 0);
        }

        // A regression would block for ever in open(); the alarm turns that into a failure.
        ::alarm(20);
        const int before = OpenDescriptors();
        QString failure;
        qint32 sum = 0;
        if (operation == "start")
            failure = FailureOf([] { ResetRowScoreFiles(); });
        else if (operation == "append")
            failure = FailureOf([] { AppendRowScore(2, "9"); });
        else
            failure = FailureOf([&] { sum = SumOf(2); });
        ::alarm(0);
        QCOMPARE(OpenDescriptors(), before);

        if (error.isEmpty()) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        } else {
            QVERIFY2(failure.contains("«2.txt»") && failure.contains(error), qPrintable(failure));
            // No English system text: the file's own name is the only Latin in the box.
            QVERIFY2(!QString(failure).remove("«2.txt»").contains(QRegularExpression("[A-Za-z]")),
                     qPrintable(failure));
        }
        QFileInfo info("2.txt");
        const QByteArray now = info.isSymLink() ? QByteArray("<link>")
            : info.isDir()                      ? QByteArray("<dir>")
            : kind == "pipe"                    ? QByteArray("<pipe>")
                                                : ReadBytes("2.txt");
        if (operation != "read")
            QCOMPARE(now, after);
        else if (failure.isEmpty())
            QCOMPARE(sum, 4);
        QCOMPARE(ReadBytes("teacher.txt"), QByteArray("notes\r\n"));
        const bool emptied = operation == "start" && failure.isEmpty();
        QCOMPARE(ReadBytes("1.txt"), emptied ? QByteArray() : QByteArray("1\r\n"));
        QCOMPARE(ReadBytes("3.txt"), emptied ? QByteArray() : QByteArray("3\r\n"));
    }

    // A pasted score with a line break would write two lines and count twice.
    void appendRefusesALineBreakAndWritesNothing()
    {
        WorkDir dir;
        WriteBytes("1.txt", "2\r\n");
        for (const char* value : {"5\r\n100", "5\n", "\r"}) {
            const QString error = FailureOf([&] { AppendRowScore(1, QString::fromLatin1(value)); });
            QVERIFY2(error.contains("«1.txt»") && error.contains(QStringLiteral("перевод строки")), qPrintable(error));
        }
        QCOMPARE(ReadBytes("1.txt"), QByteArray("2\r\n"));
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

    // A last line without its line end (a copy or an editor stopped halfway) is kept as it is,
    // and the score goes on a line of its own instead of being glued to it.
    void appendStartsItsOwnLineAfterACutLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<qint32>("sum");
        QTest::newRow("cut after a digit") << QByteArray("12\r\n1") << QByteArray("12\r\n1\r\n5\r\n") << 18;
        QTest::newRow("a single cut line") << QByteArray("7") << QByteArray("7\r\n5\r\n") << 12;
        QTest::newRow("ending in LF only") << QByteArray("4\n") << QByteArray("4\n5\r\n") << 9;
        QTest::newRow("empty") << QByteArray() << QByteArray("5\r\n") << 5;
    }
    void appendStartsItsOwnLineAfterACutLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(qint32, sum);
        WorkDir dir;
        WriteBytes("1.txt", before);
        AppendRowScore(1, "5");
        QCOMPARE(ReadBytes("1.txt"), after);
        QCOMPARE(SumOf(1), sum);
    }

    // The results refuse a file over the limit: a score appended to one would be lost on the
    // screen, so the finish says so and writes nothing.
    void appendRefusesAFileTooLargeToBeARowFile_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        QTest::newRow("17 MiB") << qint64(17) * 1024 * 1024 << false;
        QTest::newRow("the line would cross the limit") << RowScoreFileLimit - 2 << false;
        QTest::newRow("the line ends at the limit") << RowScoreFileLimit - 3 << true;
    }
    void appendRefusesAFileTooLargeToBeARowFile()
    {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        WorkDir dir;
        WriteBytes("1.txt", QByteArray(size - 2, '1') + "\r\n");
        const qint64 before = size;
        const QString error = FailureOf([] { AppendRowScore(1, "5"); });
        if (taken) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(QFileInfo("1.txt").size(), before + 3);
        } else {
            QVERIFY2(error.contains("«1.txt»") && error.contains(QStringLiteral("16 МБ")), qPrintable(error));
            QCOMPARE(QFileInfo("1.txt").size(), before);
        }
    }

    void appendToMissingFileFailsAndCreatesNothing()
    {
        WorkDir dir;
        const QString error = FailureOf([] { AppendRowScore(2, "4"); });
        QVERIFY2(error.contains("«2.txt»") && error.contains(QStringLiteral("файл не найден")), qPrintable(error));
        QVERIFY(!QFile::exists("2.txt"));
    }

    // A disk that fills up, fails or reaches the file-size limit in the middle of a finish: the
    // half line it took must not stay, or the next score is glued to it ("70" + "5" = "705").
    void failedAppendLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short write, then no space") << "short" << QStringLiteral("нет места на диске");
        QTest::newRow("no space") << "full" << QStringLiteral("нет места на диске");
        QTest::newRow("I/O error") << "eio" << QStringLiteral("ошибка ввода-вывода");
        QTest::newRow("write takes nothing") << "stuck" << QStringLiteral("ошибка ввода-вывода");
        QTest::newRow("file size limit halfway") << "limit" << QStringLiteral("слишком велик");
        // A program that had not ignored SIGXFSZ would be killed with the line half written.
        QTest::newRow("file size limit, another program") << "limit, helper" << QStringLiteral("слишком велик");
    }
    void failedAppendLeavesTheFileAsItWas()
    {
        QFETCH(QString, disk);
        QFETCH(QString, reason);
        WorkDir dir;
        const QByteArray before = "12345\r\n";
        WriteBytes("1.txt", before);
        const int descriptors = OpenDescriptors();

        QString error;
        if (disk == "limit, helper") {
            QProcess helper;
            helper.setChildProcessModifier([size = before.size()] {
                ::signal(SIGXFSZ, SIG_DFL);
                const rlimit limit{rlim_t(size + 1), rlim_t(size + 1)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
            helper.start(APPEND_HELPER, {"1", "70", "1"});
            QVERIFY(helper.waitForFinished(60000));
            QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
            QCOMPARE(helper.exitCode(), 1);
            error = QString::fromUtf8(helper.readAllStandardError());
        } else if (disk == "limit") {
            rlimit saved {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit limit = saved;
            limit.rlim_cur = rlim_t(before.size() + 1);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            error = FailureOf([] { AppendRowScore(1, "70"); });
            ::setrlimit(RLIMIT_FSIZE, &saved);
        } else {
            failingDisk = disk;
            SetWriteFunction(&FailingWrite);
            error = FailureOf([] { AppendRowScore(1, "70"); });
            SetWriteFunction(nullptr);
        }

        QVERIFY2(error.contains("«1.txt»") && error.contains(reason), qPrintable(error));
        QCOMPARE(ReadBytes("1.txt"), before);
        QCOMPARE(OpenDescriptors(), descriptors);
        AppendRowScore(1, "5");
        QCOMPARE(ReadBytes("1.txt"), before + "5\r\n");
        QCOMPARE(SumOf(1), 12350);
    }

    // A score the disk never took is not reported as recorded, and not left to count twice
    // when the row presses finish again. Once another program's score came after it, it cannot
    // be taken back: it stays in the file, so it is no failure, or the row would press finish
    // again and count it twice. The flush waits outside the lock, so programs finishing at once
    // do not queue behind each other's disk writes.
    void appendReportsADiskThatFailsToFlush_data()
    {
        QTest::addColumn<bool>("otherFinishMeanwhile");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("alone") << false << true << QByteArray("1\r\n5\r\n");
        QTest::newRow("another finish came after it") << true << false << QByteArray("1\r\n7\r\n8\r\n5\r\n");
    }
    void appendReportsADiskThatFailsToFlush()
    {
        QFETCH(bool, otherFinishMeanwhile);
        QFETCH(bool, reported);
        QFETCH(QByteArray, after);
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        otherFinish = otherFinishMeanwhile;
        SetFlushFunction([](int) {
            // Another program can take the file while this one's line goes to the disk.
            const int other = ::open("1.txt", O_WRONLY | O_APPEND | O_CLOEXEC);
            lockedWhileFlushing = TryLockFile(other, LockMode::Exclusive);
            if (otherFinish) {
                // Whether it landed shows in the file, which the test reads afterwards.
                [[maybe_unused]] const ssize_t written = ::write(other, "8\r\n", 3);
            }
            ::close(other);
            errno = EIO;
            return -1;
        });
        const QString error = FailureOf([] { AppendRowScore(1, "7"); });
        SetFlushFunction(nullptr);
        if (reported)
            QVERIFY2(error.contains("«1.txt»") && error.contains(QStringLiteral("сохранить на диске"))
                         && error.contains(QStringLiteral("ошибка ввода-вывода")),
                     qPrintable(error));
        else
            QCOMPARE(error, QString());
        QCOMPARE(lockedWhileFlushing, 0);
        AppendRowScore(1, "5");
        QCOMPARE(ReadBytes("1.txt"), after);
    }

    // A system call of a finish failing, in another program, one at a time: the finish is
    // reported failed exactly when its line is not in the file. Once the line is written,
    // nothing that fails after it (a look at the file, the close after the flush) is reported
    // as a lost score, or the row would press finish again and count it twice.
    void finishIsReportedFailedOnlyWhenItsLineIsMissing_data()
    {
        QTest::addColumn<QString>("inject");
        QTest::addColumn<int>("reported"); // 1 recorded, 0 failed, -1 either, as long as it is true
        QTest::newRow("close after the flush") << "close:error=EIO" << 1;
        QTest::newRow("every look at the file after the write") << "fstat,newfstatat:error=EIO:when=3+" << 1;
        QTest::newRow("the look before the write") << "fstat,newfstatat:error=EIO:when=2" << 0;
        QTest::newRow("the write") << "write:error=ENOSPC" << 0;
        QTest::newRow("the flush") << "fdatasync:error=EIO" << 0;
        for (int call = 1; call <= 4; ++call)
            QTest::addRow("look %d at the file", call) << QStringLiteral("fstat,newfstatat:error=EIO:when=%1").arg(call) << -1;
        for (int call = 1; call <= 4; ++call)
            QTest::addRow("lock %d", call) << QStringLiteral("flock,fcntl:error=EIO:when=%1").arg(call) << -1;
    }
    void finishIsReportedFailedOnlyWhenItsLineIsMissing()
    {
        QFETCH(QString, inject);
        QFETCH(int, reported);
        if (QStandardPaths::findExecutable("strace").isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        QProcess finish;
        // Only the calls on the row file fail: the program's own start-up is left alone.
        finish.start("strace", {"-qq", "-o", "/dev/null", "-P", "1.txt", "-e", "inject=" + inject, APPEND_HELPER, "1", "5", "1"});
        QVERIFY(finish.waitForFinished(60000));
        QCOMPARE(finish.exitStatus(), QProcess::NormalExit);
        const QByteArray said = finish.readAllStandardError();
        const QByteArray after = ReadBytes("1.txt");
        QVERIFY2(finish.exitCode() == 0 || finish.exitCode() == 1, said.constData());
        const bool recorded = finish.exitCode() == 0;
        QCOMPARE(after, recorded ? QByteArray("1\r\n5\r\n") : QByteArray("1\r\n"));
        if (reported >= 0)
            QVERIFY2(recorded == (reported == 1), said.constData());
    }

    // Another program's step holding a row file past the wait: the step names the busy file in
    // Russian and changes nothing. A reader's shared lock keeps writers out, not other readers.
    void busyRowFileIsReportedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("operation");
        for (const char* holder : {"exclusive", "shared"}) {
            for (const char* operation : {"start", "append", "read"})
                QTest::addRow("%s holder, %s", holder, operation) << holder << operation;
        }
    }
    void busyRowFileIsReportedAndLeftAlone()
    {
        QFETCH(QString, holder);
        QFETCH(QString, operation);
        WorkDir dir;
        WriteBytes("1.txt", "1\r\n");
        WriteBytes("2.txt", "2\r\n");
        WriteBytes("3.txt", "3\r\n");
        const WaitLimit limit(std::chrono::milliseconds(300));
        LockHolder other(APPEND_HELPER, 2, holder);
        QVERIFY(other.held());
        const int before = OpenDescriptors();

        qint32 sum = 0;
        const QString failure = FailureOf([&] {
            if (operation == "start")
                ResetRowScoreFiles();
            else if (operation == "append")
                AppendRowScore(2, "9");
            else
                sum = SumOf(2);
        });

        QCOMPARE(OpenDescriptors(), before);
        if (holder == "shared" && operation == "read") {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QCOMPARE(sum, 2);
        } else {
            QCOMPARE(failure, QStringLiteral("Не удалось дождаться файла «2.txt»: он занят другой программой "
                                             "дольше 300 мс."));
        }
        QCOMPARE(ReadBytes("1.txt"), QByteArray("1\r\n"));
        QCOMPARE(ReadBytes("2.txt"), QByteArray("2\r\n"));
        QCOMPARE(ReadBytes("3.txt"), QByteArray("3\r\n"));
    }

    // A step that finds its file held waits rather than fail: a finish pressed during a start is
    // recorded as soon as the start lets go.
    void stepWaitsUntilTheFileIsLetGo()
    {
        WorkDir dir;
        WriteBytes("1.txt", "3\r\n");
        LockHolder start(APPEND_HELPER, 1, "exclusive", 300);
        QVERIFY(start.held());
        QVERIFY(start.running());
        AppendRowScore(1, "4");
        QCOMPARE(ReadBytes("1.txt"), QByteArray("3\r\n4\r\n"));
        QVERIFY(start.finished());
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
        // A task finished before its first answer records an empty field: it scored nothing.
        QTest::newRow("empty line is 0") << QByteArray("3\r\n\r\n5\r\n") << true << 8 << "";
        QTest::newRow("blank line is 0") << QByteArray("3\r\n   \r\n5\r\n") << true << 8 << "";
        QTest::newRow("blank last line without end") << QByteArray("3\r\n  ") << true << 3 << "";
        QTest::newRow("sign alone") << QByteArray("3\r\n - \r\n") << false << 0 << "строка 2: « - »";
        QTest::newRow("one digit past the range")
            << QByteArray("21474836470\r\n") << false << 0 << "строка 1: «21474836470»";
        // A pasted page of digits is quoted by its beginning only.
        QTest::newRow("long line quoted cut")
            << QByteArray(100000, '7') << false << 0 << "строка 1: «" + QString(40, u'7') + QChar(0x2026) + "»";
        QTest::newRow("cr inside a line") << QByteArray("1\r2\r\n") << false << 0 << "строка 1";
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
        // Streamed in blocks, from content already read for the score list, and from bytes in
        // hand (an archived copy): the same result, the same failure.
        for (const QString& from : {QStringLiteral("stream"), QStringLiteral("content"), QStringLiteral("bytes")}) {
            const auto sumOnce = [&] {
                if (from == QStringLiteral("bytes"))
                    return SumRowScoreBytes(1, content);
                RowScoreReader file(1);
                if (from == QStringLiteral("content"))
                    file.content();
                return SumRowScoreFile(file);
            };
            if (sums) {
                QCOMPARE(sumOnce(), sum);
            } else {
                const QString error = FailureOf(sumOnce);
                QVERIFY2(error.contains("«1.txt»") && error.contains(failingLine), qPrintable(error));
            }
        }
    }

    // A line end split between two blocks of the stream is still one line end.
    void streamedSumCarriesLinesAcrossBlocks()
    {
        WorkDir dir;
        QByteArray content;
        qint32 expected = 0;
        for (int i = 0; content.size() < 3 * 65536; ++i) {
            content += QByteArray::number(i % 97 - 40) + "\r\n";
            expected += i % 97 - 40;
        }
        WriteBytes("1.txt", content);
        QCOMPARE(SumOf(1), expected);
    }

    void readerRefusesAFileTooLargeToBeARowFile()
    {
        WorkDir dir;
        {
            QFile big("1.txt");
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(RowScoreFileLimit + 1));
        }
        RowScoreReader file(1);
        const QString error = FailureOf([&] { file.content(); });
        QVERIFY2(error.contains("«1.txt»") && error.contains(QStringLiteral("16 МБ")), qPrintable(error));
        QVERIFY(!file.loaded());
    }

    void readerShowsLinesAndReleasesTheFileOnFailure()
    {
        WorkDir dir;
        WriteBytes("3.txt", "4\r\nx\r\n-1");
        const int before = OpenDescriptors();
        {
            RowScoreReader file(3);
            QCOMPARE(file.content(), QByteArray("4\r\nx\r\n-1"));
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
        constexpr int Writers = 6;
        constexpr int Lines = 400;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < Writers; ++w) {
            auto process = std::make_unique<QProcess>();
            // Long values make a torn write show up as a broken line.
            process->start(APPEND_HELPER, {"2", QString::number(w + 1).repeated(40), QString::number(Lines)});
            writers.push_back(std::move(process));
        }
        for (auto& process : writers) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitCode(), 0);
        }
        const QList<QByteArray> lines = ReadBytes("2.txt").split('\n');
        QCOMPARE(lines.size(), Writers * Lines + 1);
        QVERIFY(lines.last().isEmpty());
        QMap<char, int> perWriter;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            QCOMPARE(line.size(), 41);
            QVERIFY(line.endsWith('\r'));
            QCOMPARE(line.count(line.at(0)), 40);
            ++perWriter[line.at(0)];
        }
        for (int w = 0; w < Writers; ++w)
            QCOMPARE(perWriter.value(char('1' + w)), Lines);
    }
};

QTEST_GUILESS_MAIN(RowScoreTest)
#include "tst_rowscore.moc"
