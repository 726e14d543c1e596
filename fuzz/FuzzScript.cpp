// libFuzzer target: any bytes as a headless script. Reading it must never crash or hang,
// and it either gives lines or one error line "line N: reason" naming a line of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/backend/headless/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto lines = rt::ScriptDriver::parse(text, error);
    if (lines) {
        if (!error.empty()) std::abort();
        for (const rt::ScriptDriver::Line& line : *lines)
            if (line.command.empty() || line.number < 1) std::abort();
    } else if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
