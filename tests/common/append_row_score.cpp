// Appends a value to a row score file many times; several of these run at once in the
// concurrency test. Usage: append_row_score ROW VALUE COUNT
#include "failure.h"
#include "rowscore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const int row = QByteArray(argv[1]).toInt();
    const QString value = QString::fromUtf8(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    try {
        for (int i = 0; i < count; ++i)
            AppendRowScore(row, value);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
