// libFuzzer target: any bytes as the program's arguments (split at NUL bytes). Reading them
// must never crash; it gives options, or one line of error that names what was wrong, and
// reading the same arguments twice gives the same answer (getopt's state starts over).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/startup/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = std::min(bytes.find('\0', at), bytes.size());
        args.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    std::string first, second;
    auto once = rt::CommandLine::parse(args, first);
    auto again = rt::CommandLine::parse(args, second);
    if (once.has_value() != again.has_value() || first != second) std::abort();
    if (!once && (first.empty() || first.find('\n') != std::string::npos)) std::abort();
    if (once && !once->showHelp && !once->showVersion) {
        const rt::ScreenInfo& screen = once->device.screen;
        if (screen.resolutionX <= 0 || screen.resolutionY <= 0 || !(screen.ppi >= 1)) std::abort();
    }
    return 0;
}
