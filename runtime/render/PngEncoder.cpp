#include "runtime/render/PngEncoder.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rt {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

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
    auto fail = [&](const char* why) {
        if (reason) *reason = "cannot write " + path + ": " + why;
        return false;
    };
    // Encoded in memory and written here, since stb's own file writer does not report a
    // failed write (a full disk would leave a cut file and "success").
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, image.width(), image.height(), 4, rgba.data(),
                                image.width() * 4))
        return fail("the picture cannot be encoded");
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(std::strerror(errno));
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    written = std::fflush(file) == 0 && written;
    int savedErrno = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) return fail(std::strerror(savedErrno ? savedErrno : errno));
    return true;
}

}  // namespace rt
