// Sums "1.txt" of the working directory the way the results screen does, and prints the sum.
#include "failure.h"
#include "rowscore.h"

#include <cstdio>

int main()
{
    try {
        RowScoreReader file(1);
        const qint32 sum = SumRowScoreFile(file);
        file.close();
        std::printf("%d\n", sum);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
