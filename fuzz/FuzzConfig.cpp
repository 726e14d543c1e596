// libFuzzer target: any bytes as the build configuration. Reading it must never crash, and
// a refusal is one line that never quotes a value (values may be keys).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/startup/BuildConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = rt::BuildConfig::parse(text, error);
    if (config) {
        (void)config->summary();
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        std::abort();
    }
    return 0;
}
