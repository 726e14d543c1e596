#include "runtime/render/PngEncoder.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace rt {

bool PngEncoder::write(const BitmapData& image, const std::string& path, std::string* reason) {
    std::vector<uint8_t> rgba(size_t(image.width()) * size_t(image.height()) * 4);
    const uint32_t* px = image.pixels();
    for (size_t i = 0; i < size_t(image.width()) * size_t(image.height()); ++i) {
        uint32_t argb = BitmapData::unpremultiply(px[i]);
        rgba[i * 4 + 0] = uint8_t(argb >> 16);
        rgba[i * 4 + 1] = uint8_t(argb >> 8);
        rgba[i * 4 + 2] = uint8_t(argb);
        rgba[i * 4 + 3] = uint8_t(argb >> 24);
    }
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, rgba.data(),
                        image.width() * 4)) {
        if (reason) *reason = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace rt
