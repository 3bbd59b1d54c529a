#include "rowscore.h"

#include "cp1251.h"
#include "decimal.h"
#include "readwhole.h"
#include "stepseam.h"
#include "wrapping.h"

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

// Sums lines as they stream by, one character at a time, with the same number form as
// TryParseDecimal: blanks, an optional sign, digits and nothing else, within 32 bits. Only the
// beginning of each line is kept, for the message about a bad one.
class LineSummer {
public:
    LineSummer(int row, const QString& name) : row_(row), name_(name) {}

    void feed(const char* p, qsizetype n)
    {
        for (const char* const end = p + n; p != end; ++p) {
            const char c = *p;
            if (pendingCr_) {
                pendingCr_ = false;
                if (c == '\n') {
                    endLine();
                    continue;
                }
                take('\r');
            }
            if (c == '\n')
                endLine();
            else if (c == '\r')
                pendingCr_ = true;
            else
                take(c);
        }
    }

    qint32 finish()
    {
        if (pendingCr_) {
            pendingCr_ = false;
            take('\r');
        }
        if (length_ > 0)
            endLine();
        return sum_;
    }

private:
    enum class State { Blanks, Sign, Digits, Bad };

    void take(char c)
    {
        if (length_ < QuotedLineLength + 1)
            start_[length_] = c;
        ++length_;
        const unsigned digit = static_cast<unsigned char>(c) - unsigned('0');
        switch (state_) {
        case State::Blanks:
            if (c == ' ')
                return;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                state_ = State::Sign;
                return;
            }
            [[fallthrough]];
        case State::Sign:
        case State::Digits:
            if (digit > 9) {
                state_ = State::Bad;
                return;
            }
            value_ = value_ * 10 + digit;
            state_ = value_ > (negative_ ? 2147483648LL : 2147483647LL) ? State::Bad : State::Digits;
            return;
        case State::Bad:
            return;
        }
    }

    void endLine()
    {
        ++line_;
        if (state_ != State::Digits) {
            const QString excerpt = QuotedLine(start_, length_ < QuotedLineLength + 1 ? length_ : QuotedLineLength + 1);
            throw BadScoreLine(QStringLiteral("Файл «%1», строка %2: %3")
                                   .arg(name_)
                                   .arg(line_)
                                   .arg(length_ == 0 ? QStringLiteral("пустая строка, а не число.")
                                                     : NotANumberMessage(excerpt)),
                               row_, line_, excerpt, length_ == 0);
        }
        sum_ = WrapAdd(sum_, static_cast<qint32>(negative_ ? -value_ : value_));
        state_ = State::Blanks;
        negative_ = false;
        value_ = 0;
        length_ = 0;
    }

    int row_;
    const QString& name_;
    qint32 sum_ = 0;
    qint64 line_ = 0;
    State state_ = State::Blanks;
    bool negative_ = false;
    bool pendingCr_ = false;
    qint64 value_ = 0;
    qint64 length_ = 0;
    char start_[QuotedLineLength + 1] = {};
};

} // namespace

QString RowScoreFileName(int row)
{
    Q_ASSERT(row >= 1 && row <= 3);
    return QStringLiteral("%1.txt").arg(row);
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
    if (beforeEmptying) {
        std::array<OpenRowFile, 3> open;
        for (int row = 1; row <= 3; ++row)
            open[row - 1] = {row, files[row - 1].name(), files[row - 1].fd()};
        beforeEmptying(open);
    }
    for (RowFile& file : files) {
        file.truncate();
        PassStep(file.row() == 1 ? "1.txt emptied" : file.row() == 2 ? "2.txt emptied" : "3.txt emptied");
    }
    for (RowFile& file : files)
        file.close();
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
    file.open(row, O_WRONLY | O_APPEND, LockMode::Exclusive, QStringLiteral("Не удалось открыть для дозаписи файл"));
    const QByteArray line = EncodeCp1251(value) + QByteArrayLiteral("\r\n");
    const qint64 end = file.append(line);
    // The line is whole in the file: the others may go on while it is flushed. Flushed under
    // the lock, every program finishing at once would wait for each other's disk writes; out
    // of it, the disk takes them together.
    file.unlock();
    file.flushAppended(end - line.size(), end);
    file.close();
}

RowScoreReader::RowScoreReader(int row) : row_(row), name_(RowScoreFileName(row))
{
    RowFile file;
    file.open(row, O_RDONLY, LockMode::Shared, QStringLiteral("Не удалось открыть для чтения файл"));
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
            FailRowFile(QStringLiteral("Не удалось прочитать файл"), row_, EFBIG,
                        QStringLiteral("он больше %1 МБ, а файл баллов ряда так велик не бывает")
                            .arg(RowScoreFileLimit / (1024 * 1024)));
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
