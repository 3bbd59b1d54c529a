#include "rowscore.h"

#include "cp1251.h"
#include "decimal.h"
#include "failure.h"
#include "wrapping.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <algorithm>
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
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

[[noreturn]] void Fail(const QString& what, const QString& name, int error)
{
    throw Failure(QStringLiteral("%1 «%2»: %3.").arg(what, name, SystemReason(error)));
}

// Owns one descriptor; closes it quietly unless the tested close() already did.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { release(); }

    void open(const QString& name, int flags, const QString& what)
    {
        const QByteArray path = QFile::encodeName(name);
        do {
            fd_ = ::open(path.constData(), flags | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0)
            Fail(what, name, errno);
        name_ = name;
    }

    void writeAll(const QByteArray& bytes)
    {
        const char* p = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                Fail(QStringLiteral("Не удалось записать в файл"), name_, n < 0 ? errno : EIO);
            p += n;
            left -= n;
        }
    }

    void close()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            Fail(QStringLiteral("Не удалось закрыть файл"), name_, errno);
    }

    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
    QString name_;
};

} // namespace

QString RowScoreFileName(int row)
{
    Q_ASSERT(row >= 1 && row <= 3);
    return QStringLiteral("%1.txt").arg(row);
}

void ResetRowScoreFiles()
{
    std::array<Descriptor, 3> files;
    for (int row = 1; row <= 3; ++row) {
        files[row - 1].open(RowScoreFileName(row), O_WRONLY | O_CREAT | O_TRUNC,
                            QStringLiteral("Не удалось создать файл"));
    }
    for (Descriptor& file : files)
        file.close();
}

void AppendRowScore(int row, const QString& value)
{
    Descriptor file;
    file.open(RowScoreFileName(row), O_WRONLY | O_APPEND,
              QStringLiteral("Не удалось открыть для дозаписи файл"));
    file.writeAll(EncodeCp1251(value) + QByteArrayLiteral("\r\n"));
    file.close();
}

RowScoreReader::RowScoreReader(int row) : name_(RowScoreFileName(row))
{
    const QByteArray path = QFile::encodeName(name_);
    do {
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        Fail(QStringLiteral("Не удалось открыть для чтения файл"), name_, errno);
}

RowScoreReader::~RowScoreReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

const QByteArray& RowScoreReader::content()
{
    if (loaded_)
        return content_;
    Q_ASSERT(fd_ >= 0);
    // One read of the whole file where its size is known; the loop catches a file that grows.
    struct stat info {};
    const qsizetype expected = (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) ? info.st_size : 0;
    const qsizetype kChunk = std::max<qsizetype>(expected + 1, 1 << 16);
    for (;;) {
        const qsizetype used = content_.size();
        content_.resize(used + kChunk);
        const ssize_t n = ::read(fd_, content_.data() + used, kChunk);
        if (n < 0 && errno == EINTR) {
            content_.resize(used);
            continue;
        }
        if (n < 0) {
            const int error = errno;
            content_.clear();
            Fail(QStringLiteral("Не удалось прочитать файл"), name_, error);
        }
        content_.resize(used + n);
        if (n == 0)
            break;
    }
    loaded_ = true;
    return content_;
}

QStringList RowScoreReader::lines()
{
    QStringList out;
    ForEachLine(content(), [&](const char* b, const char* e) { out.append(DecodeCp1251(b, e - b)); });
    return out;
}

void RowScoreReader::close()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        Fail(QStringLiteral("Не удалось закрыть файл"), name_, errno);
}

qint32 SumRowScoreFile(RowScoreReader& file)
{
    qint32 sum = 0;
    qint64 lineNumber = 0;
    ForEachLine(file.content(), [&](const char* b, const char* e) {
        ++lineNumber;
        const auto value = TryParseDecimal(b, e);
        if (!value) {
            throw Failure(QStringLiteral("Файл «%1», строка %2: %3")
                              .arg(file.name())
                              .arg(lineNumber)
                              .arg(NotANumberMessage(DecodeCp1251(b, e - b))));
        }
        sum = WrapAdd(sum, *value);
    });
    return sum;
}
