// Times, from outside, how long programs take from their start to a mapped top-level window and
// to its first painted picture, on the X server of DISPLAY. The commands run in turn, round after
// round, so a drifting machine treats them alike; each run is ended once its window is painted.
//
//   first-paint RUNS 'COMMAND A' ['COMMAND B' ...]
//
// A command is split at spaces (no shell). "Painted" is the first damage to the window after which
// its middle row or middle column holds more than one colour: a window cleared to one colour is
// not a picture yet.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

std::vector<std::string> words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// More than one colour along the window's middle row or middle column.
bool showsAPicture(Display* display, Window window) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return false;
    auto varied = [&](int x, int y, unsigned w, unsigned h) {
        XImage* image = XGetImage(display, window, x, y, w, h, AllPlanes, ZPixmap);
        if (!image) return false;
        unsigned long first = XGetPixel(image, 0, 0);
        bool differs = false;
        for (unsigned i = 1; i < std::max(w, h) && !differs; ++i)
            differs = XGetPixel(image, w > 1 ? int(i) : 0, h > 1 ? int(i) : 0) != first;
        XDestroyImage(image);
        return differs;
    };
    return varied(0, a.height / 2, unsigned(a.width), 1) ||
           varied(a.width / 2, 0, 1, unsigned(a.height));
}

int xErrors(Display*, XErrorEvent*) {
    return 0;  // a window may go while we look at it
}

struct Run {
    double mapped = -1;
    double painted = -1;
};

Run timeOne(Display* display, int damageEvent, const std::vector<std::string>& argv) {
    Run run;
    const Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execvp(args[0], args.data());
        _exit(127);
    }
    Window window = 0;
    Damage damage = 0;
    while (run.painted < 0 && msSince(start) < 10000) {
        if (!XPending(display)) {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, 5);
            if (!XPending(display)) continue;
        }
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == MapNotify && !window && !e.xmap.override_redirect) {
            window = e.xmap.window;
            run.mapped = msSince(start);
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            // It may have drawn before the damage record existed.
            if (showsAPicture(display, window)) run.painted = msSince(start);
        } else if (e.type == damageEvent + XDamageNotify && window) {
            XDamageSubtract(display, damage, None, None);
            if (showsAPicture(display, window)) run.painted = msSince(start);
        }
    }
    if (damage) XDamageDestroy(display, damage);
    XSync(display, True);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    usleep(300 * 1000);
    XSync(display, True);
    return run;
}

void printFigure(const char* name, std::vector<double> values) {
    std::erase_if(values, [](double v) { return v < 0; });
    if (values.empty()) {
        std::printf("  %-8s never\n", name);
        return;
    }
    std::sort(values.begin(), values.end());
    std::printf("  %-8s median %6.1f ms  (min %6.1f, max %6.1f, %zu runs)\n", name,
                values[values.size() / 2], values.front(), values.back(), values.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first-paint RUNS 'COMMAND A' ['COMMAND B' ...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first-paint: no X display with the damage extension\n");
        return 2;
    }
    XSetErrorHandler(xErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::vector<std::vector<std::string>> commands;
    for (int i = 2; i < argc; ++i) commands.push_back(words(argv[i]));
    std::vector<std::vector<Run>> results(commands.size());
    for (const auto& command : commands) timeOne(display, damageEvent, command);  // warm-up
    for (int round = 0; round < runs; ++round)
        for (size_t c = 0; c < commands.size(); ++c)
            results[c].push_back(timeOne(display, damageEvent, commands[c]));
    for (size_t c = 0; c < commands.size(); ++c) {
        std::printf("%s\n", argv[c + 2]);
        std::vector<double> mapped, painted;
        for (const Run& r : results[c]) {
            mapped.push_back(r.mapped);
            painted.push_back(r.painted);
        }
        printFigure("mapped", mapped);
        printFigure("painted", painted);
    }
    XCloseDisplay(display);
    return 0;
}
