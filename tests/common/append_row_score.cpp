// A second program using the row files, for the tests that need one beside them.
//   append_row_score ROW VALUE COUNT [PAUSE_US]  appends VALUE COUNT times, pausing between
//   append_row_score hold ROW shared|exclusive [MS]  holds the row file's lock, says "held",
//       and lets go after MS milliseconds, or when its input ends
#include "failure.h"
#include "rowscore.h"

#include <QCoreApplication>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int Hold(int row, LockMode mode, int ms)
{
    RowFile file;
    file.open(row, mode == LockMode::Exclusive ? O_RDWR : O_RDONLY, mode, QStringLiteral("hold"));
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    if (ms > 0) {
        ::usleep(static_cast<useconds_t>(ms) * 1000);
    } else {
        char buffer[64];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc >= 4 && QByteArray(argv[1]) == "hold") {
            const LockMode mode = QByteArray(argv[3]) == "shared" ? LockMode::Shared : LockMode::Exclusive;
            return Hold(QByteArray(argv[2]).toInt(), mode, argc > 4 ? QByteArray(argv[4]).toInt() : 0);
        }
        if (argc != 4 && argc != 5)
            return 2;
        const int row = QByteArray(argv[1]).toInt();
        const QString value = QString::fromUtf8(argv[2]);
        const int count = QByteArray(argv[3]).toInt();
        const int pause = argc == 5 ? QByteArray(argv[4]).toInt() : 0;
        for (int i = 0; i < count; ++i) {
            AppendRowScore(row, value);
            if (pause > 0)
                ::usleep(static_cast<useconds_t>(pause));
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
