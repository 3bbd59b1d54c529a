// The hand-over's cost: a task program started from an enlarged marathon menu (its row button
// pressed, bench_handover_menu) against the same program started by hand with the same
// MARATHON_WINDOW value, each timed from outside, from the press or the exec to the X server's
// MapNotify of the program's window. Two more ways tell what is the hand-over's own: the same
// menu process starting the program as marathon did before it handed anything over (Qt's
// detached start, the value inherited), and by hand in a session of its own, as every detached
// start puts a program (the scheduler treats a new session as a group of its own). The four
// take turns in rounds, in a rotating order, so a busy moment of the machine hits them alike.
// Usage: bench_handover ROUNDS MENU-PROGRAM MENU SCALE PROGRAM   (in the classroom folder)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int TimeoutMs = 10000;
// After each run, so the next one starts on a quiet machine.
constexpr int PauseMs = 300;

double Clock()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The next top-level window mapped (a tooltip or menu is override-redirect and passes), or
// none within the time left.
Window NextMapped(Display* display, double deadline)
{
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return event.xmap.window;
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        const int left = int(deadline - Clock());
        if (left <= 0 || (poll(&wait, 1, left) < 0 && errno != EINTR))
            return None;
    }
}

// The process that owns a window, as Qt announces it.
pid_t OwnerOf(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success && data && count == 1 && format == 32)
        pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Waits until the program's window is gone, so the next run does not see it.
void WaitGone(Display* display, Window window)
{
    const double deadline = Clock() + TimeoutMs;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window)
                return;
        }
        pollfd wait{ConnectionNumber(display), POLLIN, 0};
        const int left = int(deadline - Clock());
        if (left <= 0 || (poll(&wait, 1, left) < 0 && errno != EINTR))
            return;
    }
}

struct Menu {
    pid_t pid = -1;
    int commands = -1;
    std::string handOver;
};

Menu StartMenu(const char* program, const char* menuName, const char* scale, const char* taskProgram)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return {};
    Menu menu;
    menu.pid = fork();
    if (menu.pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(in[1]);
        close(out[0]);
        execl(program, program, menuName, scale, taskProgram, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    menu.commands = in[1];
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        menu.handOver += c;
    close(out[0]);
    return menu;
}

// From the menu process, by its row button ("row") or the plain way ("plain"): the program is
// not a child of ours but of the menu's.
double FromMenu(Display* display, const Menu& menu, const char* command)
{
    XSync(display, True);
    const double start = Clock();
    if (write(menu.commands, command, strlen(command)) != ssize_t(strlen(command)))
        return -1;
    const Window window = NextMapped(display, start + TimeoutMs);
    const double ms = Clock() - start;
    if (window == None)
        return -1;
    if (const pid_t pid = OwnerOf(display, window); pid > 0)
        kill(pid, SIGTERM);
    WaitGone(display, window);
    return ms;
}

// By hand, with the value the menu hands over, in the bench's session or one of its own.
double StartByHand(Display* display, const char* program, const std::string& handOver, bool ownSession)
{
    XSync(display, True);
    const double start = Clock();
    const pid_t pid = fork();
    if (pid == 0) {
        if (ownSession)
            setsid();
        setenv("MARATHON_WINDOW", handOver.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window window = NextMapped(display, start + TimeoutMs);
    const double ms = Clock() - start;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (window != None)
        WaitGone(display, window);
    return window == None ? -1 : ms;
}

// The value at fraction q of the sorted times.
double At(std::vector<double> times, double q)
{
    std::sort(times.begin(), times.end());
    return times[size_t(q * (times.size() - 1) + 0.5)];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s ROUNDS MENU-PROGRAM MENU SCALE PROGRAM\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const std::string program = std::string("./") + argv[5];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const Menu menu = StartMenu(argv[2], argv[3], argv[4], argv[5]);
    if (menu.handOver.empty()) {
        std::fprintf(stderr, "the menu did not start\n");
        return 1;
    }

    enum Way { RowButton, Hand, Plain, HandOwnSession, Ways };
    const char* const names[Ways] = {"from the menu", "by hand", "menu, plain start", "by hand, own session"};
    std::vector<double> times[Ways];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < Ways; ++turn) {
            const Way way = Way((round + turn) % Ways);
            const double ms = way == Hand || way == HandOwnSession
                ? StartByHand(display, program.c_str(), menu.handOver, way == HandOwnSession)
                : FromMenu(display, menu, way == RowButton ? "row\n" : "plain\n");
            if (ms < 0) {
                std::fprintf(stderr, "%s mapped no window within %d ms\n", argv[5], TimeoutMs);
                return 1;
            }
            times[way].push_back(ms);
            usleep(PauseMs * 1000);
        }
    }
    close(menu.commands);
    kill(menu.pid, SIGTERM);
    waitpid(menu.pid, nullptr, 0);
    XCloseDisplay(display);

    std::printf("%s, MARATHON_WINDOW=%s, %d rounds (ms: median [quartiles] least .. most)\n", argv[5],
                menu.handOver.c_str(), rounds);
    for (int way = 0; way < Ways; ++way)
        std::printf("  %-20s %7.1f  [%6.1f %6.1f]  %6.1f .. %6.1f\n", names[way], At(times[way], 0.5),
                    At(times[way], 0.25), At(times[way], 0.75), At(times[way], 0.0), At(times[way], 1.0));
    const double fromMenu = At(times[RowButton], 0.5);
    const double byHand = fromMenu / At(times[Hand], 0.5);
    std::printf("  from the menu / by hand: %.3f (goal <= 1.10) %s\n", byHand, byHand <= 1.10 ? "met" : "MISSED");
    std::printf("  from the menu / menu, plain start: %.3f (the hand-over's own cost)\n",
                fromMenu / At(times[Plain], 0.5));
    std::printf("  by hand, own session / by hand: %.3f (a new session's)\n",
                At(times[HandOwnSession], 0.5) / At(times[Hand], 0.5));
    return 0;
}
