// One press of the start button's file work, as a whole process: the row files of the working
// folder archived and emptied. bench/start_vs_before.sh times it from outside, beside the same
// program built from an earlier version.
#include "archive/archive.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        ArchiveAndResetRowFiles();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
