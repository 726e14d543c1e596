#include "runtime/backend/sdl/SdlPlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "runtime/platform/Log.h"

extern char** environ;

namespace rt {

double SdlPlatform::epochSeconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void SdlPlatform::openAddress(const std::string& address) {
    if (!admitsAddress(address)) return;
    // The address is the opener's one argument (the opener is found on PATH); no shell
    // ever sees it, so nothing in it is interpreted.
    std::string program = kOpener, arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::line("platform: cannot start " + program + " (error " + std::to_string(rc) + ")");
        return;
    }
    // Reaped on a thread of its own, so the opener leaves no zombie and the event thread
    // never waits; the exit status is of no interest (the opener reports its own failures).
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

void SdlPlatform::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Log::line(active ? "desktop: activate" : "desktop: deactivate");
    dispatchEvent(active ? ACTIVATE : DEACTIVATE);
}

}  // namespace rt
