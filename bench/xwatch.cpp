/*
 * Watches an X display from outside a program. XWatch tracks the root window's children through
 * their create, configure, map, unmap and destroy events, and uses Damage rectangles to mark which
 * 4-pixel cells of each mapped window have been drawn, so a caller can wait for the next mapped
 * window and for its first full paint. Events are read only inside pump, which idle, waitForMap
 * and waitForFullPaint call until a deadline in CLOCK_MONOTONIC milliseconds; reset drops old
 * events and windows before each start. The free functions start and stop a child, read its
 * memory, faults and CPU time from /proc, and give quantiles of samples.
 */
#include "xwatch.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// A window counts as painted when every cell of this size within it has been drawn.
constexpr int Cell = 4;

} // namespace

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // The fraction keeps sub-millisecond precision; every deadline here is measured on this same
    // clock.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

XWatch::XWatch()
{
    display_ = XOpenDisplay(nullptr);
    int error = 0, major = 0, minor = 0, opcode = 0;
    // When either extension is missing, display_ is left null and nothing else is set up, yet the
    // other methods here use display_ without checking it.
    if (!display_ || !XDamageQueryExtension(display_, &damageEvent_, &error)
        || !XTestQueryExtension(display_, &error, &opcode, &major, &minor)) {
        std::fprintf(stderr, "no X display with the Damage and XTest extensions\n");
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    root_ = DefaultRootWindow(display_);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Raw rectangles give one event per drawn rectangle in root coordinates, which handle()
    // intersects with each tracked window's box.
    damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
    XSync(display_, False);
}

XWatch::~XWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

Box XWatch::screen() const
{
    return {0, 0, DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
}

void XWatch::reset()
{
    // The sync first brings everything the server has sent so far into the queue so it is dropped;
    // with mapsSeen_ at 0, waitForMap hands out the first window mapped after this call.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    windows_.clear();
    mapOrder_.clear();
    mapsSeen_ = 0;
}

void XWatch::restartCoverage(Tracked& t)
{
    // Rounded up, so a 705-pixel width gives 177 columns, the last one partial; paintedAt stays -1
    // until missing reaches 0.
    const int columns = (t.box.w + Cell - 1) / Cell;
    const int rows = (t.box.h + Cell - 1) / Cell;
    t.drawn.assign(size_t(columns) * rows, false);
    t.missing = columns * rows;
    t.paintedAt = -1;
}

void XWatch::handle(const XEvent& event)
{
    switch (event.type) {
    case CreateNotify: {
        // Only windows created after the last reset are tracked; configure and map events for any
        // other window are ignored below.
        Tracked& t = windows_[event.xcreatewindow.window];
        t.box = {event.xcreatewindow.x, event.xcreatewindow.y, event.xcreatewindow.width, event.xcreatewindow.height};
        t.overrideRedirect = event.xcreatewindow.override_redirect;
        return;
    }
    case ConfigureNotify: {
        auto it = windows_.find(event.xconfigure.window);
        if (it == windows_.end())
            return;
        Tracked& t = it->second;
        // Only a change of size starts coverage over, since the old cells no longer fit; a move
        // alone keeps what was drawn.
        const bool resized = t.box.w != event.xconfigure.width || t.box.h != event.xconfigure.height;
        t.box = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height};
        if (resized && t.mapped)
            restartCoverage(t);
        return;
    }
    case MapNotify: {
        auto it = windows_.find(event.xmap.window);
        if (it == windows_.end())
            return;
        it->second.mapped = true;
        restartCoverage(it->second);
        // Override-redirect windows such as menus are tracked but never handed out by waitForMap
        // as the next screen.
        if (!event.xmap.override_redirect)
            mapOrder_.push_back(event.xmap.window);
        return;
    }
    case UnmapNotify: {
        auto it = windows_.find(event.xunmap.window);
        if (it != windows_.end())
            it->second.mapped = false;
        return;
    }
    case DestroyNotify:
        windows_.erase(event.xdestroywindow.window);
        return;
    default:
        break;
    }
    // The Damage event type is the extension's base number from XDamageQueryExtension plus
    // XDamageNotify.
    if (event.type != damageEvent_ + XDamageNotify)
        return;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    const double now = NowMs();
    // A rectangle counts for every mapped, not yet full window it overlaps, so stacked windows are
    // both credited.
    for (auto& [window, t] : windows_) {
        if (!t.mapped || t.missing == 0)
            continue;
        // The damaged rectangle in the window's own coordinates, cut to the window.
        const int x0 = std::max(0, damage.area.x - t.box.x);
        const int y0 = std::max(0, damage.area.y - t.box.y);
        const int x1 = std::min(t.box.w, damage.area.x + damage.area.width - t.box.x);
        const int y1 = std::min(t.box.h, damage.area.y + damage.area.height - t.box.y);
        if (x0 >= x1 || y0 >= y1)
            continue;
        const int columns = (t.box.w + Cell - 1) / Cell;
        // Only cells lying wholly inside the rectangle are marked. With x0 2 and x1 11, columns
        // start at (2+3)/4 = 1; column 1 spans 4..8 and is marked, column 2 spans 8..12 and ends
        // the loop. An edge cell is clipped to the window, so in a window 10 wide, x1 10 marks
        // column 2 (8..10).
        for (int row = (y0 + Cell - 1) / Cell; row * Cell < y1; ++row) {
            if (std::min((row + 1) * Cell, t.box.h) > y1)
                break;
            for (int column = (x0 + Cell - 1) / Cell; column * Cell < x1; ++column) {
                if (std::min((column + 1) * Cell, t.box.w) > x1)
                    break;
                const size_t cell = size_t(row) * columns + column;
                if (!t.drawn[cell]) {
                    t.drawn[cell] = true;
                    --t.missing;
                }
            }
        }
        // The stamp is when the last needed event was handled here, not when the server drew it.
        if (t.missing == 0)
            t.paintedAt = now;
    }
}

bool XWatch::pump(double deadline)
{
    XFlush(display_);
    bool any = false;
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
        any = true;
    }
    if (any)
        return true;
    // Reached only when no event was waiting; a poll that times out still returns true, and the
    // next call finds the deadline passed.
    const int left = static_cast<int>(std::ceil(deadline - NowMs()));
    if (left <= 0)
        return false;
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    if (poll(&p, 1, left) < 0 && errno != EINTR)
        return false;
    return true;
}

Window XWatch::waitForMap(double deadline)
{
    // mapOrder_ keeps every map since reset, so each mapped window is handed out once, in map
    // order, even if it mapped before this call.
    while (mapsSeen_ >= mapOrder_.size()) {
        if (!pump(deadline))
            return 0;
    }
    return mapOrder_[mapsSeen_++];
}

double XWatch::waitForFullPaint(Window window, double deadline)
{
    for (;;) {
        auto it = windows_.find(window);
        if (it == windows_.end())
            return -1;
        // The returned time can predate this call when the paint was already complete; -1 means
        // the window was destroyed or the deadline passed.
        if (it->second.mapped && it->second.missing == 0)
            return it->second.paintedAt;
        if (!pump(deadline))
            return -1;
    }
}

Box XWatch::geometry(Window window) const
{
    auto it = windows_.find(window);
    return it == windows_.end() ? Box{} : it->second.box;
}

double XWatch::click(int x, int y)
{
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    // The sync makes the press reach the server before the 50 ms pause, during which events keep
    // being handled.
    XSync(display_, False);
    // The program sees the press first; only the release is timed.
    idle(NowMs() + 50);
    // The stamp is taken just before the release is sent, so the measured time includes its
    // delivery.
    const double released = NowMs();
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
    return released;
}

void XWatch::moveResize(Window window, Box to)
{
    XMoveResizeWindow(display_, window, to.x, to.y, unsigned(to.w), unsigned(to.h));
    XFlush(display_);
}

void XWatch::idle(double until)
{
    while (pump(until)) {
    }
}

namespace {

std::string ReadProc(pid_t pid, const char* file)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every line starting with the name is added; a missing file gives empty text and thus 0.
long Field(const std::string& text, const char* name)
{
    long sum = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name, 0) == 0)
            sum += std::strtol(line.c_str() + std::strlen(name), nullptr, 10);
    }
    return sum;
}

} // namespace

long ProcessPeakKiB(pid_t pid) { return Field(ReadProc(pid, "status"), "VmHWM:"); }

long ProcessPrivateKiB(pid_t pid)
{
    const std::string rollup = ReadProc(pid, "smaps_rollup");
    return Field(rollup, "Private_Clean:") + Field(rollup, "Private_Dirty:");
}

long ProcessFaults(pid_t pid)
{
    // Fields after the command name, which may hold blanks, start behind its closing bracket;
    // minflt and majflt are the 10th and 12th fields of the line.
    const std::string text = ReadProc(pid, "stat");
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Skipping the bracket and the blank after it makes the first token field 3, the process
    // state, matching the loop's count.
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

double ProcessCpuMs(pid_t pid)
{
    // schedstat counts nanoseconds on a CPU per thread; the tick-based figures of /proc/PID/stat
    // are too coarse for a program that should be nearly idle.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        // The first number of schedstat is nanoseconds on a CPU; a thread that ends between
        // readdir and the open adds nothing.
        if (in >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

pid_t Start(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's output and errors go to /dev/null; 127 is its exit status when exec fails,
        // and a failed fork returns -1, which Stop ignores.
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    // Asked first, so that a program run under a profiler leaves a whole record behind.
    kill(pid, SIGTERM);
    // Up to 200 waits of 10 ms, about two seconds, before the kill.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double Quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    // Linear interpolation between neighbours: four values and q 0.25 give at 0.75, so v[0] plus
    // three quarters of v[1]-v[0]; at q 1 above is clamped to the last index.
    const double at = q * (v.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (v[above] - v[below]) * (at - below);
}

double Median(std::vector<double> v) { return Quantile(std::move(v), 0.5); }

std::string Spread(const std::vector<double>& v, const char* format)
{
    char text[96];
    // The format must take three doubles in the order median, lower quartile, upper quartile;
    // longer output is cut to 95 characters.
    std::snprintf(text, sizeof text, format, Median(v), Quantile(v, 0.25), Quantile(v, 0.75));
    return text;
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Window StartAndShow(XWatch& x, const std::string& program, bool enlarged, double timeoutMs, pid_t& pid)
{
    // One timeout, counted from the start, covers both the first map and its full paint.
    x.reset();
    const double start = NowMs();
    pid = Start(program);
    const Window window = x.waitForMap(start + timeoutMs);
    if (!window || x.waitForFullPaint(window, start + timeoutMs) < 0)
        return 0;
    if (enlarged) {
        x.moveResize(window, x.screen());
        // The window's new size comes back as a configure event, after which it is drawn anew.
        x.idle(NowMs() + 100);
        if (x.waitForFullPaint(window, NowMs() + timeoutMs) < 0)
            return 0;
    }
    return window;
}
