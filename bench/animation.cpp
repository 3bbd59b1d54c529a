// What a program's first window costs while it stands on screen, at its designed size and
// enlarged to the whole screen (as a teacher does for the projector), measured from outside:
// the CPU time of the program and of the X server while the window plays its animations, and
// the program's private (anonymous) memory. Both sizes are measured in every round, one after the other, so
// each round gives one ratio that a busy moment of the machine affects on both sides alike.
// Usage: bench_animation ROUNDS SECONDS PROGRAM...   (XSERVER_PID names the X server's process)
#include "xwatch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int TimeoutMs = 10000;
// Long enough for every animation to have played once through after the window got its size.
constexpr int SettleMs = 2500;

struct Sample {
    double cpu = 0;     // ms of CPU per second
    double server = 0;  // the same for the X server
    double anonymousKiB = 0;
};

// The program's own memory: its anonymous pages (heap, stacks, pictures, copies of pages it
// wrote). Pages of files it maps are left out, since whether they count as private depends on
// which other programs happen to run and on whether the file was written lately; so is the
// window's drawing buffer, which it shares with the X server.
long AnonymousKiB(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Anonymous:", 0) == 0)
            return std::strtol(line.c_str() + 10, nullptr, 10);
    }
    return -1;
}

bool Measure(XWatch& x, const std::string& program, bool enlarged, int seconds, pid_t server, Sample& sample)
{
    pid_t pid = 0;
    const bool ok = StartAndShow(x, program, enlarged, TimeoutMs, pid) != 0;
    if (ok) {
        x.idle(NowMs() + SettleMs);
        const double cpu = ProcessCpuMs(pid);
        const double serverCpu = server > 0 ? ProcessCpuMs(server) : 0;
        const double from = NowMs();
        x.idle(from + seconds * 1000.0);
        const double elapsed = (NowMs() - from) / 1000.0;
        sample.cpu = (ProcessCpuMs(pid) - cpu) / elapsed;
        sample.server = server > 0 ? (ProcessCpuMs(server) - serverCpu) / elapsed : 0;
        sample.anonymousKiB = double(AnonymousKiB(pid));
    }
    Stop(pid);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS SECONDS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const int seconds = std::max(1, std::atoi(argv[2]));
    const std::vector<std::string> programs(argv + 3, argv + argc);
    const char* serverPid = std::getenv("XSERVER_PID");
    const pid_t server = serverPid ? std::atoi(serverPid) : 0;
    XWatch x;
    if (!x.ok())
        return 2;
    std::vector<std::vector<Sample>> designed(programs.size()), enlarged(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            for (bool large : {false, true}) {
                Sample sample;
                if (!Measure(x, programs[i], large, seconds, server, sample)) {
                    std::fprintf(stderr, "%s showed no window within %d ms\n", programs[i].c_str(), TimeoutMs);
                    return 1;
                }
                (large ? enlarged : designed)[i].push_back(sample);
            }
        }
    }
    const Box screen = x.screen();
    std::printf("%d rounds, each the window at its designed size, then enlarged to %dx%d; %d s measured from %.1f s "
                "after the first paint at that size; medians (middle half)\n",
                rounds, screen.w, screen.h, seconds, SettleMs / 1000.0);
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> cpuSmall, cpuLarge, cpuRatio, serverSmall, serverLarge, serverRatio, memSmall, memLarge,
            memGrowth;
        for (int r = 0; r < rounds; ++r) {
            const Sample& s = designed[i][r];
            const Sample& l = enlarged[i][r];
            cpuSmall.push_back(s.cpu / 10);
            cpuLarge.push_back(l.cpu / 10);
            cpuRatio.push_back(l.cpu / s.cpu);
            serverSmall.push_back(s.server / 10);
            serverLarge.push_back(l.server / 10);
            serverRatio.push_back(l.server / s.server);
            memSmall.push_back(s.anonymousKiB / 1024);
            memLarge.push_back(l.anonymousKiB / 1024);
            memGrowth.push_back((l.anonymousKiB - s.anonymousKiB) / 1024);
        }
        std::printf("%s\n", BaseName(programs[i]).c_str());
        std::printf("  CPU, %% of a core:      designed %s, enlarged %s, ratio %s\n",
                    Spread(cpuSmall, "%.2f (%.2f-%.2f)").c_str(), Spread(cpuLarge, "%.2f (%.2f-%.2f)").c_str(),
                    Spread(cpuRatio, "%.2fx (%.2f-%.2f)").c_str());
        if (server > 0) {
            std::printf("  X server, %% of a core: designed %s, enlarged %s, ratio %s\n",
                        Spread(serverSmall, "%.2f (%.2f-%.2f)").c_str(),
                        Spread(serverLarge, "%.2f (%.2f-%.2f)").c_str(),
                        Spread(serverRatio, "%.2fx (%.2f-%.2f)").c_str());
        }
        std::printf("  private (anonymous) memory, MiB: designed %s, enlarged %s, growth %s\n",
                    Spread(memSmall, "%.1f (%.1f-%.1f)").c_str(), Spread(memLarge, "%.1f (%.1f-%.1f)").c_str(),
                    Spread(memGrowth, "%+.1f (%+.1f-%+.1f)").c_str());
    }
    return 0;
}
