// Starts a marathon in the working folder, or brings back an archived one, and is killed at the
// named step, as a kill -9 or a power cut would stop it there.
// Usage: stopped_start STEP [restore FOLDER]
#include "archive/archive.h"
#include "stepseam.h"

#include <QByteArray>

#include <csignal>
#include <cstdio>

namespace {

QByteArray stopAt;

void StopHere(const char* step)
{
    if (stopAt == step)
        ::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return 2;
    stopAt = argv[1];
    SetStepSeam(&StopHere);
    try {
        if (argc == 4) {
            const QString folder = QString::fromUtf8(argv[3]);
            RestoreRowFiles(ReadArchivedMarathon(folder), folder);
        } else {
            ArchiveAndResetRowFiles();
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    // The step was never reached.
    return 3;
}
