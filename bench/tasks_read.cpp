// What the tasks file costs a program's start: ReadTasksFile() in a classroom folder without
// the file (the yardstick: the built-in tasks), and with the largest file accepted (every
// section of the five tasks and three rows, comments up to the 256 KiB limit). The two are
// timed one after the other in each round, the first of them changing from round to round,
// and the cost is the median over the rounds of each round's difference, with its quartiles.
// Usage: bench_tasks_read [rounds]

#include "tasks_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double MillisecondsToRead(const QString& folder)
{
    QDir::setCurrent(folder);
    const auto start = std::chrono::steady_clock::now();
    const TasksReading reading = ReadTasksFile();
    const auto end = std::chrono::steady_clock::now();
    if (reading.source == TasksSource::Refused) {
        std::fprintf(stderr, "refused: %s\n", reading.problem.toUtf8().constData());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[size_t(q * double(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 201;
    QTemporaryDir work;
    const QString none = work.filePath(QStringLiteral("none"));
    const QString largest = work.filePath(QStringLiteral("largest"));
    QDir().mkpath(none);
    QDir().mkpath(largest);

    QByteArray text = TasksText(BuiltInTasks());
    text.replace("# Название: Массивы, 8Б класс", "Название: Массивы, 8Б класс");
    const QByteArray comment = "# " + QByteArray("ж").repeated(200) + "\r\n";
    while (text.size() + comment.size() <= TasksFileLimit)
        text += comment;
    QFile file(largest + QLatin1Char('/') + TasksFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();
    std::printf("largest accepted file: %lld bytes\n", static_cast<long long>(text.size()));

    std::vector<double> without, with, differences;
    for (int round = 0; round < rounds; ++round) {
        double a, b;
        if (round % 2 == 0) {
            a = MillisecondsToRead(none);
            b = MillisecondsToRead(largest);
        } else {
            b = MillisecondsToRead(largest);
            a = MillisecondsToRead(none);
        }
        without.push_back(a);
        with.push_back(b);
        differences.push_back(b - a);
    }
    std::printf("no file:       median %.3f ms\n", Quantile(without, 0.5));
    std::printf("largest file:  median %.3f ms\n", Quantile(with, 0.5));
    std::printf("added:         median %.3f ms (quartiles %.3f .. %.3f), worst %.3f ms over %d rounds\n",
                Quantile(differences, 0.5), Quantile(differences, 0.25), Quantile(differences, 0.75),
                Quantile(differences, 1.0), rounds);
    return 0;
}
