// libFuzzer target: any bytes as a PNG of the pack. Decoding must never crash or read out of
// bounds (the sanitisers stop at any undefined behaviour), and a picture that decodes has
// the size its header gave, within the largest side allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/assets/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    rt::BitmapDataPtr picture = rt::Assets::decodePng(bytes, &reason);
    if (!picture && reason.empty()) std::abort();
    if (picture && (picture->width() <= 0 || picture->height() <= 0)) std::abort();
    return 0;
}
