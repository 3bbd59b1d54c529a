// Watching programs from outside, through the X server they draw on: their top-level windows as
// they are created, mapped, moved and resized, and what is drawn into them. Damage on the root
// window reports drawing into every window on the screen, so a window's first paint cannot slip
// by between its creation and the watcher noticing it.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

double NowMs();

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

class XWatch {
public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool ok() const { return display_ != nullptr; }
    Box screen() const;

    // Forgets every window and event so far: what follows is measured from here.
    void reset();
    // The first top-level window (not a menu or a tooltip) mapped since reset() or since the
    // last window this returned; 0 at the deadline.
    Window waitForMap(double deadline);
    // Waits until every pixel of window has been drawn since it was mapped or last changed
    // size; returns the time the last missing part arrived, or -1 at the deadline.
    double waitForFullPaint(Window window, double deadline);
    Box geometry(Window window) const;
    // As a user would: the pointer moved there and the first button pressed; the time just
    // before the button is released (a click acts on the release) is returned.
    double click(int x, int y);
    // As a user dragging the window's corner would, without a window manager.
    void moveResize(Window window, Box to);
    // Handles events until the time given.
    void idle(double until);

private:
    struct Tracked {
        Box box;
        bool mapped = false;
        bool overrideRedirect = false;
        // Which cells of the window have been drawn since its map or resize.
        std::vector<bool> drawn;
        int missing = 0;
        double paintedAt = -1;
    };
    void restartCoverage(Tracked& t);
    void handle(const XEvent& event);
    bool pump(double deadline);

    Display* display_ = nullptr;
    Window root_ = 0;
    int damageEvent_ = 0;
    unsigned long damage_ = 0;
    std::map<Window, Tracked> windows_;
    std::vector<Window> mapOrder_;
    size_t mapsSeen_ = 0;
};

// Figures read from /proc about a running program.
long ProcessPeakKiB(pid_t pid);      // VmHWM
long ProcessPrivateKiB(pid_t pid);   // Private_Clean + Private_Dirty
long ProcessFaults(pid_t pid);       // minor and major page faults
double ProcessCpuMs(pid_t pid);      // time on a CPU of all its living threads

// Starts program in the working folder, its output thrown away.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments = {});
void Stop(pid_t pid);

// Starts program and waits for its first window to be mapped and wholly drawn; enlarged, the
// window is then made as large as the screen and waited for again. Returns the window, or 0
// when it did not show within the time given.
Window StartAndShow(XWatch& x, const std::string& program, bool enlarged, double timeoutMs, pid_t& pid);

// Statistics of a run's samples.
double Median(std::vector<double> v);
double Quantile(std::vector<double> v, double q);
// The median and the middle half of the samples, as format puts them ("%.2f (%.2f-%.2f)").
std::string Spread(const std::vector<double>& v, const char* format);

std::string BaseName(const std::string& path);
