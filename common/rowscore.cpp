#include "rowscore.h"

#include "cp1251.h"
#include "decimal.h"
#include "readwhole.h"
#include "rowchange.h"
#include "scorelines.h"
#include "stepseam.h"
#include "wrapping.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString SystemReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл не найден");
    case EACCES:
    case EPERM: return QStringLiteral("доступ запрещён");
    case EISDIR: return QStringLiteral("на его месте папка, а не файл");
    case ENOTDIR: return QStringLiteral("путь к нему проходит через файл, а не папку");
    case ENOSPC: return QStringLiteral("нет места на диске");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case EFBIG: return QStringLiteral("файл слишком велик");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("файл занят другой программой");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    case ELOOP:
    case ENXIO:
    case ENODEV: return QStringLiteral("это не обычный файл");
    default:
        // The system's own text would be English: a number is at least something to look up.
        return QStringLiteral("системная ошибка с кодом %1").arg(error);
    }
}

namespace {

// Sums lines as they stream by. Only the beginning of each line is kept, for the message about
// a bad one.
static_assert(ScoreLineStream::KeptLength >= QuotedLineLength + 1, "a bad line is quoted with its first letters");
class LineSummer {
public:
    LineSummer(int row, const QString& name) : row_(row), name_(name) {}

    void feed(const char* p, qsizetype n)
    {
        lines_.feed(p, n, [this](const ScoreLineStream::Line& line) { add(line); });
    }

    qint32 finish()
    {
        lines_.finish([this](const ScoreLineStream::Line& line) { add(line); });
        return sum_;
    }

private:
    void add(const ScoreLineStream::Line& line)
    {
        ++number_;
        if (!line.value) {
            const QString excerpt = QuotedLine(line.kept, std::min<qint64>(line.length, QuotedLineLength + 1));
            throw BadScoreLine(
                QStringLiteral("Файл «%1», строка %2: %3").arg(name_).arg(number_).arg(NotANumberMessage(excerpt)),
                row_, number_, excerpt);
        }
        sum_ = WrapAdd(sum_, *line.value);
    }

    int row_;
    const QString& name_;
    ScoreLineStream lines_;
    qint32 sum_ = 0;
    qint64 number_ = 0;
};

} // namespace

QString TooLargeReason()
{
    return QStringLiteral("он больше %1 МБ, а файл баллов ряда так велик не бывает").arg(RowScoreFileLimit / (1024 * 1024));
}

QString QuotedLine(const char* begin, qsizetype size)
{
    if (size <= QuotedLineLength)
        return DecodeCp1251(begin, size);
    return DecodeCp1251(begin, QuotedLineLength) + QChar(0x2026);
}

void ResetRowScoreFiles(const BeforeEmptying& beforeEmptying)
{
    std::array<RowFile, 3> files;
    for (int row = 1; row <= 3; ++row)
        files[row - 1].open(row, O_RDWR | O_CREAT, LockMode::Exclusive, QStringLiteral("Не удалось создать файл"));
    PassStep("row files locked");
    if (const std::optional<RowChange> change = PendingRowChange())
        FinishRowChange(*change, files);
    QString copy;
    if (beforeEmptying) {
        std::array<OpenRowFile, 3> open;
        for (int row = 1; row <= 3; ++row)
            open[row - 1] = {row, files[row - 1].name(), files[row - 1].fd()};
        copy = beforeEmptying(open);
    }
    RowChange change{RowChange::Kind::Empty, copy, {}};
    for (RowFile& file : files)
        change.sizes[file.row() - 1] = file.size();
    if (change.sizes == std::array<qint64, 3>{})
        return;
    NoteRowChange(change);
    PassStep("row change noted");
    std::optional<RowFileFailure> failed;
    for (RowFile& file : files) {
        try {
            file.truncate();
        } catch (const RowFileFailure& failure) {
            if (!failed)
                failed = failure;
            continue;
        }
        PassStep(file.row() == 1 ? "1.txt emptied" : file.row() == 2 ? "2.txt emptied" : "3.txt emptied");
    }
    if (!failed) {
        EndRowChange();
        // Emptied: a close that fails now changes nothing, so the start is not reported failed.
        return;
    }
    // Never the rows of two marathons: back to the old one whole, or, when even that fails,
    // the note stays for the next use to finish the emptying.
    bool restored = false;
    if (!copy.isEmpty()) {
        try {
            bool whole = true;
            for (RowFile& file : files) {
                const QByteArray bytes = ReadCopiedRow(copy, file.row());
                if (file.size() == 0 && !bytes.isEmpty() && RewriteRow(file, bytes) != 0)
                    whole = false;
            }
            if (whole) {
                EndRowChange();
                restored = true;
            }
        } catch (const Failure&) {
        }
    }
    throw Failure(failed->description()
                  + (restored ? QStringLiteral(" Новый марафон не начат: баллы прошлого марафона возвращены в файлы рядов.")
                              : QStringLiteral(" Новый марафон начат не до конца: файлы баллов будут очищены, как только "
                                               "марафон или программа задания обратится к ним.")));
}

void OpenRowFileWhole(RowFile& file, int row, int flags, LockMode mode, const QString& what)
{
    file.open(row, flags, mode, what);
    if (!PendingRowChange())
        return;
    file.release();
    FinishAnyRowChange();
    file.open(row, flags, mode, what);
}

void AppendRowScore(int row, const QString& value)
{
    if (value.contains(QChar(u'\r')) || value.contains(QChar(u'\n'))) {
        throw RowFileFailure(QStringLiteral("Счёт не записан в файл «%1»: в нём есть перевод строки, а в файле "
                                            "баллов одна запись — одна строка.")
                                 .arg(RowScoreFileName(row)),
                             row, EINVAL);
    }
    RowFile file;
    OpenRowFileWhole(file, row, O_RDWR | O_APPEND, LockMode::Exclusive,
                     QStringLiteral("Не удалось открыть для дозаписи файл"));
    const qint64 size = file.size();
    QByteArray line = EncodeCp1251(value) + QByteArrayLiteral("\r\n");
    // A last line cut short (a copy or an editor stopped halfway) is left as it is: the score
    // goes on a line of its own rather than being glued to it.
    char last = '\n';
    if (size > 0 && ::pread(file.fd(), &last, 1, size - 1) == 1 && last != '\n')
        line.prepend("\r\n");
    // The results refuse a file this large, so the score would be lost on the screen anyway.
    if (size + line.size() > RowScoreFileLimit)
        FailRowFile(QStringLiteral("Не удалось записать в файл"), row, EFBIG, TooLargeReason());
    const qint64 end = file.append(line, size);
    // The line is whole in the file: the others may go on while it is flushed. Flushed under
    // the lock, every program finishing at once would wait for each other's disk writes; out
    // of it, the disk takes them together.
    file.unlock();
    file.flushAppended(size, end);
    // The line is on the disk: a close that fails now loses nothing of it.
    file.release();
}

RowScoreReader::RowScoreReader(int row) : row_(row), name_(RowScoreFileName(row))
{
    RowFile file;
    OpenRowFileWhole(file, row, O_RDONLY, LockMode::Shared, QStringLiteral("Не удалось открыть для чтения файл"));
    fd_ = file.take();
}

RowScoreReader::~RowScoreReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

qsizetype RowScoreReader::readBlock(char* buffer, qsizetype size)
{
    Q_ASSERT(fd_ >= 0);
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(size));
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            const int error = errno;
            FailRowFile(QStringLiteral("Не удалось прочитать файл"), row_, error, SystemReason(error));
        }
    }
}

const QByteArray& RowScoreReader::content()
{
    if (loaded_)
        return content_;
    if (const int error = ReadWhole(fd_, RowScoreFileLimit, content_)) {
        if (error == EFBIG)
            FailRowFile(QStringLiteral("Не удалось прочитать файл"), row_, EFBIG, TooLargeReason());
        FailRowFile(QStringLiteral("Не удалось прочитать файл"), row_, error, SystemReason(error));
    }
    loaded_ = true;
    return content_;
}

void RowScoreReader::close()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        FailRowFile(QStringLiteral("Не удалось закрыть файл"), row_, error, SystemReason(error));
    }
}

qint32 SumRowScoreFile(RowScoreReader& file)
{
    LineSummer summer(file.row(), file.name());
    if (file.loaded()) {
        summer.feed(file.content().constData(), file.content().size());
    } else {
        char block[1 << 16];
        while (const qsizetype n = file.readBlock(block, sizeof block))
            summer.feed(block, n);
    }
    return summer.finish();
}

qint32 SumRowScoreBytes(int row, const QByteArray& bytes)
{
    const QString name = RowScoreFileName(row);
    LineSummer summer(row, name);
    summer.feed(bytes.constData(), bytes.size());
    return summer.finish();
}
