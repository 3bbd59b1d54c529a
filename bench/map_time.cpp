// Times programs from exec to the mapping of their first top-level window and to its first full
// paint, as the X server sees them, beside a yardstick program (the first one named), in
// interleaved rounds so that a busy moment of the machine hits every program alike. Peak memory
// and page faults are read a little after the first paint.
// Usage: bench_map_time ROUNDS YARDSTICK PROGRAM...   (run in the programs' working folder)
#include "xwatch.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SettleMs = 300;
constexpr int TimeoutMs = 10000;

struct Sample {
    double map;
    double paint;
    double kib;
    double faults;
};

bool Measure(XWatch& x, const std::string& program, Sample& sample)
{
    x.reset();
    const double start = NowMs();
    const pid_t pid = Start(program);
    const Window window = x.waitForMap(start + TimeoutMs);
    sample.map = NowMs() - start;
    const double painted = window ? x.waitForFullPaint(window, start + TimeoutMs) : -1;
    sample.paint = painted - start;
    if (painted >= 0) {
        x.idle(NowMs() + SettleMs);
        sample.kib = double(ProcessPeakKiB(pid));
        sample.faults = double(ProcessFaults(pid));
    }
    Stop(pid);
    return painted >= 0;
}

// The median of the ratios of each round to the yardstick's of the same round, and the middle
// half of them: a ratio taken within one round is spared the machine's drift between rounds.
std::string Ratio(const std::vector<Sample>& mine, const std::vector<Sample>& yard, double Sample::*field)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < mine.size(); ++i)
        ratios.push_back(mine[i].*field / yard[i].*field);
    return Spread(ratios, "%.2fx (%.2f-%.2f)");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS YARDSTICK PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    XWatch x;
    if (!x.ok())
        return 2;
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            Sample sample{};
            if (!Measure(x, programs[i], sample)) {
                std::fprintf(stderr, "%s mapped and painted no window within %d ms\n", programs[i].c_str(), TimeoutMs);
                return 1;
            }
            samples[i].push_back(sample);
        }
    }
    std::printf("%d interleaved rounds: exec to first window mapped and to its first full paint, peak memory "
                "(VmHWM) and page faults %d ms after; medians, and each round's ratio to %s (median, middle half)\n",
                rounds, SettleMs, BaseName(programs[0]).c_str());
    // The name comes last: Cyrillic names would upset a padded column.
    std::printf("%7s %7s %8s %7s  %-20s %-20s %-20s %s\n", "map ms", "paint", "KiB", "faults", "map", "paint", "memory",
                "program");
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> map, paint, kib, faults;
        for (const Sample& s : samples[i]) {
            map.push_back(s.map);
            paint.push_back(s.paint);
            kib.push_back(s.kib);
            faults.push_back(s.faults);
        }
        std::printf("%7.1f %7.1f %8.0f %7.0f  %-20s %-20s %-20s %s\n", Median(map), Median(paint), Median(kib),
                    Median(faults), Ratio(samples[i], samples[0], &Sample::map).c_str(),
                    Ratio(samples[i], samples[0], &Sample::paint).c_str(),
                    Ratio(samples[i], samples[0], &Sample::kib).c_str(), BaseName(programs[i]).c_str());
    }
    return 0;
}
