// The teacher's way through a marathon, measured from outside: the seven forward buttons from
// the main page to the results, each clicked (through the X server, as a mouse would) a second
// after the screen before was painted, and timed from the button's release to the next screen's
// window mapped and to its first full paint. Every round goes through once with the windows at
// their designed size and once with the main page enlarged to the whole screen first, which the
// later screens take over; the order alternates from round to round.
// Usage: bench_screen_changes ROUNDS MARATHON...   (run in a scratch classroom folder: the start
// button empties its row score files). BENCH_TRACE=1 prints the times of every click and paint
// (seconds of CLOCK_MONOTONIC), for a profile recorded with perf record -k CLOCK_MONOTONIC.
#include "xwatch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int TimeoutMs = 10000;
// A teacher does not click on before a screen has been seen.
constexpr int PauseMs = 1000;

// Each screen on the way with its designed size and its forward button's designed place.
struct Step {
    const char* screen;
    int width, height;
    Box button;
};
constexpr Step Steps[] = {
    {"Form1", 704, 530, {208, 434, 130, 50}}, {"Form3", 507, 416, {424, 320, 57, 49}},
    {"Form4", 708, 475, {616, 392, 50, 50}},  {"Form8", 708, 475, {616, 392, 50, 50}},
    {"Form12", 708, 475, {616, 392, 50, 50}}, {"Form13", 708, 475, {616, 392, 50, 50}},
    {"Form15", 708, 475, {616, 392, 50, 50}},
};
constexpr int Changes = sizeof Steps / sizeof Steps[0];
const char* const Targets[Changes] = {"Form3", "Form4", "Form8", "Form12", "Form13", "Form15", "Form14"};

// Where a designed point lands in a window of the given size: the content is scaled evenly
// (never below its designed size) and centred.
void Place(const Step& step, const Box& window, int& x, int& y)
{
    const double scale = std::max(1.0, std::min(double(window.w) / step.width, double(window.h) / step.height));
    const int left = std::max(0, int(std::lround((window.w - step.width * scale) / 2)));
    const int top = std::max(0, int(std::lround((window.h - step.height * scale) / 2)));
    x = window.x + left + int(std::lround((step.button.x + step.button.w / 2.0) * scale));
    y = window.y + top + int(std::lround((step.button.y + step.button.h / 2.0) * scale));
}

struct Round {
    double map[Changes];
    double paint[Changes];
};

bool Walk(XWatch& x, const std::string& program, bool enlarged, Round& round)
{
    pid_t pid = 0;
    Window window = StartAndShow(x, program, enlarged, TimeoutMs, pid);
    bool ok = window != 0;
    for (int i = 0; ok && i < Changes; ++i) {
        x.idle(NowMs() + PauseMs);
        int cx = 0, cy = 0;
        Place(Steps[i], x.geometry(window), cx, cy);
        const double clicked = x.click(cx, cy);
        const Window next = x.waitForMap(clicked + TimeoutMs);
        round.map[i] = NowMs() - clicked;
        const double painted = next ? x.waitForFullPaint(next, clicked + TimeoutMs) : -1;
        round.paint[i] = painted - clicked;
        if (std::getenv("BENCH_TRACE")) {
            std::fprintf(stderr, "%s %s %.6f %.6f\n", enlarged ? "enlarged" : "designed", Targets[i], clicked / 1000,
                         painted / 1000);
        }
        ok = painted >= 0;
        if (!ok)
            std::fprintf(stderr, "%s: no %s painted after the click at %d,%d\n", program.c_str(), Targets[i], cx, cy);
        window = next;
    }
    Stop(pid);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS MARATHON...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::vector<std::string> programs(argv + 2, argv + argc);
    XWatch x;
    if (!x.ok())
        return 2;
    std::vector<std::vector<Round>> designed(programs.size()), enlarged(programs.size());
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < programs.size(); ++i) {
            for (int k = 0; k < 2; ++k) {
                const bool large = (k + r) % 2 == 1;
                Round round{};
                if (!Walk(x, programs[i], large, round))
                    return 1;
                (large ? enlarged : designed)[i].push_back(round);
            }
        }
    }
    const Box screen = x.screen();
    std::printf("%d rounds through the seven forward buttons, at the designed size and enlarged to %dx%d; click to "
                "the next window's first full paint (and to its map), ms; medians (middle half)\n",
                rounds, screen.w, screen.h);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s\n", programs[p].c_str());
        std::vector<double> totalSmall, totalLarge, totalRatio;
        for (int r = 0; r < rounds; ++r) {
            double s = 0, l = 0;
            for (int i = 0; i < Changes; ++i) {
                s += designed[p][r].paint[i];
                l += enlarged[p][r].paint[i];
            }
            totalSmall.push_back(s);
            totalLarge.push_back(l);
            totalRatio.push_back(l / s);
        }
        for (int i = 0; i < Changes; ++i) {
            std::vector<double> small, large, smallMap, largeMap, ratio;
            for (int r = 0; r < rounds; ++r) {
                small.push_back(designed[p][r].paint[i]);
                large.push_back(enlarged[p][r].paint[i]);
                smallMap.push_back(designed[p][r].map[i]);
                largeMap.push_back(enlarged[p][r].map[i]);
                ratio.push_back(enlarged[p][r].paint[i] / designed[p][r].paint[i]);
            }
            std::printf("  %-6s -> %-6s designed %6.1f (map %5.1f), enlarged %6.1f (map %5.1f), ratio %s\n",
                        Steps[i].screen, Targets[i], Median(small), Median(smallMap), Median(large), Median(largeMap),
                        Spread(ratio, "%.2fx (%.2f-%.2f)").c_str());
        }
        std::printf("  all seven: designed %s, enlarged %s, ratio %s\n", Spread(totalSmall, "%.0f (%.0f-%.0f)").c_str(),
                    Spread(totalLarge, "%.0f (%.0f-%.0f)").c_str(), Spread(totalRatio, "%.2fx (%.2f-%.2f)").c_str());
    }
    return 0;
}
