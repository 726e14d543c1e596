#include "runtime/backend/sdl/Opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "runtime/platform/WebAddress.h"
#include "runtime/share/ShareAddress.h"

extern char** environ;

namespace rt {

bool Opener::available() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    for (;;) {
        size_t colon = folders.find(':', start);
        std::string folder =
            folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // An empty entry is the current folder, as execvp takes it.
        std::string file = (folder.empty() ? "." : folder) + "/" + kProgram;
        if (access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) return false;
        start = colon + 1;
    }
}

bool Opener::open(const std::string& address, std::string& reason) {
    if (!isWebAddress(address) && !ShareAddress::isMailAddress(address)) {
        reason = "refused an address that is neither a web nor a mail address";
        return false;
    }
    std::string program = kProgram, arg = address;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        reason = "cannot start " + program + " (error " + std::to_string(rc) + ")";
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace rt
