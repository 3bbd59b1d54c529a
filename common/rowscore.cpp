#include "rowscore.h"

#include "cp1251.h"
#include "decimal.h"
#include "readwhole.h"
#include "regularfile.h"
#include "wrapping.h"
#include "writewhole.h"

#include <QFile>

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

[[noreturn]] void Fail(const QString& what, const QString& name, int row, int error, const QString& reason)
{
    throw RowFileFailure(QStringLiteral("%1 «%2»: %3.").arg(what, name, reason), row, error);
}

[[noreturn]] void Fail(const QString& what, const QString& name, int row, int error)
{
    Fail(what, name, row, error, SystemReason(error));
}

// Owns one descriptor of a row file; closes it quietly unless the tested close() already did.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { release(); }

    // Opens without following a link and without waiting for a pipe's other end, then keeps
    // the descriptor only if it is a regular file.
    void open(int row, int flags, const QString& what)
    {
        name_ = RowScoreFileName(row);
        row_ = row;
        struct stat info {};
        QString reason;
        fd_ = OpenRegularFile(AT_FDCWD, QFile::encodeName(name_), flags, info, reason);
        if (fd_ < 0)
            Fail(what, name_, row, errno, reason);
        size_ = info.st_size;
    }

    void writeAll(const QByteArray& bytes)
    {
        if (const int error = WriteWhole(fd_, bytes.constData(), bytes.size()))
            Fail(QStringLiteral("Не удалось записать в файл"), name_, row_, error);
    }

    void truncate()
    {
        int result;
        do {
            result = ::ftruncate(fd_, 0);
        } while (result != 0 && errno == EINTR);
        if (result != 0)
            Fail(QStringLiteral("Не удалось очистить файл"), name_, row_, errno);
    }

    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
            Fail(QStringLiteral("Не удалось закрыть файл"), name_, row_, errno);
    }

    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd() const { return fd_; }
    int take()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    qint64 size() const { return size_; }
    const QString& name() const { return name_; }

private:
    int fd_ = -1;
    int row_ = 0;
    qint64 size_ = 0;
    QString name_;
};

// Sums lines as they stream by, one character at a time, with the same number form as
// TryParseDecimal: blanks, an optional sign, digits and nothing else, within 32 bits. Only the
// beginning of each line is kept, for the message about a bad one.
class LineSummer {
public:
    explicit LineSummer(const RowScoreReader& file) : file_(file) {}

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
                                   .arg(file_.name())
                                   .arg(line_)
                                   .arg(length_ == 0 ? QStringLiteral("пустая строка, а не число.")
                                                     : NotANumberMessage(excerpt)),
                               file_.row(), line_, excerpt, length_ == 0);
        }
        sum_ = WrapAdd(sum_, static_cast<qint32>(negative_ ? -value_ : value_));
        state_ = State::Blanks;
        negative_ = false;
        value_ = 0;
        length_ = 0;
    }

    const RowScoreReader& file_;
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
    std::array<Descriptor, 3> files;
    for (int row = 1; row <= 3; ++row)
        files[row - 1].open(row, O_RDWR | O_CREAT, QStringLiteral("Не удалось создать файл"));
    if (beforeEmptying) {
        std::array<OpenRowFile, 3> open;
        for (int row = 1; row <= 3; ++row)
            open[row - 1] = {row, files[row - 1].name(), files[row - 1].fd()};
        beforeEmptying(open);
    }
    for (Descriptor& file : files)
        file.truncate();
    for (Descriptor& file : files)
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
    Descriptor file;
    file.open(row, O_WRONLY | O_APPEND, QStringLiteral("Не удалось открыть для дозаписи файл"));
    file.writeAll(EncodeCp1251(value) + QByteArrayLiteral("\r\n"));
    file.close();
}

RowScoreReader::RowScoreReader(int row) : row_(row), name_(RowScoreFileName(row))
{
    Descriptor file;
    file.open(row, O_RDONLY, QStringLiteral("Не удалось открыть для чтения файл"));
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
        if (errno != EINTR)
            Fail(QStringLiteral("Не удалось прочитать файл"), name_, row_, errno);
    }
}

const QByteArray& RowScoreReader::content()
{
    if (loaded_)
        return content_;
    if (const int error = ReadWhole(fd_, RowScoreFileLimit, content_)) {
        if (error == EFBIG)
            Fail(QStringLiteral("Не удалось прочитать файл"), name_, row_, EFBIG,
                 QStringLiteral("он больше %1 МБ, а файл баллов ряда так велик не бывает")
                     .arg(RowScoreFileLimit / (1024 * 1024)));
        Fail(QStringLiteral("Не удалось прочитать файл"), name_, row_, error);
    }
    loaded_ = true;
    return content_;
}

void RowScoreReader::close()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        Fail(QStringLiteral("Не удалось закрыть файл"), name_, row_, errno);
}

qint32 SumRowScoreFile(RowScoreReader& file)
{
    LineSummer summer(file);
    if (file.loaded()) {
        summer.feed(file.content().constData(), file.content().size());
    } else {
        char block[1 << 16];
        while (const qsizetype n = file.readBlock(block, sizeof block))
            summer.feed(block, n);
    }
    return summer.finish();
}
