// Times the start of a marathon with the archive at its fullest: 200 marathons kept, so every
// start copies, flushes and drops the oldest. Prints the median and worst start for a lesson's
// row files and for row files at the size limit.
#include "archive/archive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void Fill(const QByteArray& bytes)
{
    for (int row = 1; row <= 3; ++row) {
        QFile file(RowScoreFileName(row));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::exit(1);
    }
}

void Measure(const char* what, const QByteArray& rowBytes, int starts)
{
    std::vector<double> ms;
    for (int i = 0; i < starts; ++i) {
        Fill(rowBytes);
        QElapsedTimer timer;
        timer.start();
        ArchiveAndResetRowFiles();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %8.2f ms   worst %8.2f ms   (%d starts, %lld bytes a row)\n", what, ms[ms.size() / 2],
                ms.back(), starts, static_cast<long long>(rowBytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // On the disk the classroom folder would be on, not in a memory file system.
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + "/archive-bench-XXXXXX" : QString());
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    try {
        // A lesson: five tasks, a line each, in every row.
        const QByteArray lesson = "3\r\n-1\r\n5\r\n2\r\n4\r\n";
        const QDateTime past = QDateTime::currentDateTime().addYears(-1);
        for (int i = 0; i < KeptMarathons; ++i) {
            Fill(lesson);
            ArchiveAndResetRowFiles(past.addSecs(i));
        }
        Measure("lesson-sized rows, archive full", lesson, 50);
        QByteArray huge;
        while (huge.size() + 8 <= RowScoreFileLimit)
            huge += "-123456\n";
        Measure("rows at the 16 MB limit", huge, 5);
        std::printf("marathons kept: %lld\n", static_cast<long long>(ArchivedMarathons().size()));
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
