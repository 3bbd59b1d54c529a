// Times programs from exec to the mapping of their first top-level window, as the X server sees
// it (MapNotify on the root window), beside a yardstick program, in interleaved rounds so a
// busy moment of the machine hits every program alike. Peak memory is the program's VmHWM a
// little after its window is mapped, when the first paint has been done.
// Usage: bench_map_time ROUNDS YARDSTICK PROGRAM...   (run in the programs' working folder)
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int SettleMs = 300;
constexpr int TimeoutMs = 10000;

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long PeakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Page faults so far (minor and major). On a virtual machine every fault is dear, and a
// program's start-up time follows the pages it touches more than the code it runs.
long Faults(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which may hold blanks, start behind its closing bracket;
    // minflt and majflt are the 10th and 12th fields of the line.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long minor = 0, major = 0;
    for (int i = 3; i <= 12 && rest >> field; ++i) {
        if (i == 10)
            minor = std::strtol(field.c_str(), nullptr, 10);
        else if (i == 12)
            major = std::strtol(field.c_str(), nullptr, 10);
    }
    return minor + major;
}

struct Sample {
    double ms;
    long kib;
    long faults;
};

// Waits for the next MapNotify of a window that is not override-redirect (a real top-level,
// not a tooltip or a menu); false on timeout.
bool WaitForMap(Display* display, double deadline)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        const int left = static_cast<int>(deadline - NowMs());
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) < 0 && errno != EINTR)
            return false;
    }
}

bool Measure(Display* display, const char* program, Sample& sample)
{
    XSync(display, True); // forget the unmaps and destroys of the previous run
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = WaitForMap(display, start + TimeoutMs);
    sample.ms = NowMs() - start;
    if (mapped) {
        usleep(SettleMs * 1000);
        sample.kib = PeakKiB(pid);
        sample.faults = Faults(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped;
}

template <typename T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS YARDSTICK PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<const char*> programs(argv + 2, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < programs.size(); ++i) {
            Sample sample{};
            if (!Measure(display, programs[i], sample)) {
                std::fprintf(stderr, "%s mapped no window within %d ms\n", programs[i], TimeoutMs);
                return 1;
            }
            samples[i].push_back(sample);
        }
    }
    XCloseDisplay(display);

    std::vector<double> ms(programs.size());
    std::vector<long> kib(programs.size());
    std::vector<long> faults(programs.size());
    for (size_t i = 0; i < programs.size(); ++i) {
        std::vector<double> times;
        std::vector<long> peaks;
        std::vector<long> counts;
        for (const Sample& s : samples[i]) {
            times.push_back(s.ms);
            peaks.push_back(s.kib);
            counts.push_back(s.faults);
        }
        ms[i] = Median(times);
        kib[i] = Median(peaks);
        faults[i] = Median(counts);
    }
    std::printf("median of %d interleaved runs, exec to first window mapped; peak memory (VmHWM) "
                "and page faults %d ms after\n",
                rounds, SettleMs);
    // The name comes last: Cyrillic names would upset a padded column.
    std::printf("%8s %10s %8s %8s %8s  %s\n", "ms", "KiB", "faults", "time", "memory", "program");
    for (size_t i = 0; i < programs.size(); ++i) {
        std::printf("%8.1f %10ld %8ld %7.2fx %7.2fx  %s\n", ms[i], kib[i], faults[i], ms[i] / ms[0],
                    double(kib[i]) / kib[0], BaseName(programs[i]).c_str());
    }
    return 0;
}
