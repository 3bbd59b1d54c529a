// One appender of the append storm (bench/append_storm.sh): appends VALUE COUNT times to
// "1.txt" in the working folder, the way the programs finish a task.
//   locked: AppendRowScore, the programs' own append under the row file's lock
//   plain:  the yardstick, the same append without a lock: open for appending, one write of
//           the whole line, flush to the disk, close
//   unflushed: the append as it was before it was flushed, to show what flushing costs
// Usage: bench_append_writer locked|plain|unflushed VALUE COUNT
#include "cp1251.h"
#include "regularfile.h"
#include "rowscore.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool PlainAppend(const QByteArray& line, bool flush)
{
    struct stat info {};
    QString reason;
    const int fd = OpenRegularFile(AT_FDCWD, QFile::encodeName(RowScoreFileName(1)), O_WRONLY | O_APPEND, info, reason);
    if (fd < 0)
        return false;
    const bool whole = ::write(fd, line.constData(), static_cast<size_t>(line.size())) == line.size();
    const bool flushed = !flush || ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && whole && flushed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QByteArray mode(argv[1]);
    const bool locked = mode == "locked";
    const QString value = QString::fromUtf8(argv[2]);
    const QByteArray line = EncodeCp1251(value) + "\r\n";
    const int count = QByteArray(argv[3]).toInt();
    try {
        for (int i = 0; i < count; ++i) {
            if (locked)
                AppendRowScore(1, value);
            else if (!PlainAppend(line, mode != "unflushed"))
                return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
