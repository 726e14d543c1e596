// Golden pictures: a picture the program drew must match its reference in tests/golden/
// pixel for pixel. On a mismatch the picture drawn and a diff picture are written beside the
// reference (NAME.actual.png, NAME.diff.png; git ignores them) and the message names the
// first differing pixel and how many differ. PT_UPDATE_GOLDEN=1 writes the reference instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/assets/Assets.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/PngEncoder.h"
#include "tests/support/TestFiles.h"

namespace testgolden {

namespace fs = std::filesystem;

inline fs::path goldenPath(const std::string& name) {
    return fs::path(PT_SOURCE_DIR) / "tests/golden" / name;
}

// A golden's companion file: "table.png" with "actual" is "table.actual.png".
inline fs::path besideGolden(const std::string& name, const std::string& kind) {
    fs::path golden = goldenPath(name);
    return golden.parent_path() / (golden.stem().string() + "." + kind + ".png");
}

// "(r, g, b, a)" of a straight-alpha 0xAARRGGBB pixel.
inline std::string rgba(uint32_t argb) {
    char text[32];
    std::snprintf(text, sizeof text, "(%u, %u, %u, %u)", (argb >> 16) & 0xFF, (argb >> 8) & 0xFF,
                  argb & 0xFF, argb >> 24);
    return text;
}

// The reference faded to a light grey, with every differing pixel in full red.
inline rt::BitmapData diffPicture(const rt::BitmapData& want, const rt::BitmapData& got) {
    rt::BitmapData diff(want.width(), want.height(), 0xFFFFFFFF);
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            uint32_t w = want.getPixel32(x, y);
            if (w != got.getPixel32(x, y)) {
                diff.setPixel32(x, y, 0xFFFF0000);
                continue;
            }
            uint32_t light = ((w >> 16 & 0xFF) * 3 + (w >> 8 & 0xFF) * 6 + (w & 0xFF)) / 10;
            uint32_t grey = 192 + light / 4;
            diff.setPixel32(x, y, 0xFF000000 | grey << 16 | grey << 8 | grey);
        }
    }
    diff.markChanged();
    return diff;
}

// Compares a picture with the golden picture `name`; `save` writes the picture as a PNG file
// to the path given (the golden itself when refreshing, else the actual picture on a mismatch).
inline ::testing::AssertionResult matchesGolden(const rt::BitmapData& got, const std::string& name,
                                                const std::function<bool(const fs::path&)>& save) {
    const fs::path golden = goldenPath(name);
    const fs::path actual = besideGolden(name, "actual"), diff = besideGolden(name, "diff");
    std::error_code ec;
    fs::remove(actual, ec);
    fs::remove(diff, ec);
    if (std::getenv("PT_UPDATE_GOLDEN")) {
        if (!save(golden)) return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    std::string reason;
    auto want = rt::Assets::decodePng(testfiles::readBytes(golden), &reason);
    if (!want)
        return ::testing::AssertionFailure()
               << "no golden picture " << golden << " (PT_UPDATE_GOLDEN=1 writes it)";
    auto seeActual = [&] {
        return save(actual) ? "; the picture drawn is " + actual.string() : std::string();
    };
    if (got.width() != want->width() || got.height() != want->height())
        return ::testing::AssertionFailure()
               << name << ": the picture is " << got.width() << "x" << got.height()
               << ", the golden " << want->width() << "x" << want->height() << seeActual();
    size_t differing = 0, first = 0;
    const size_t n = size_t(want->width()) * size_t(want->height());
    for (size_t i = 0; i < n; ++i) {
        if (got.pixels()[i] == want->pixels()[i]) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const int x = int(first % size_t(want->width())), y = int(first / size_t(want->width()));
    rt::PngEncoder::write(diffPicture(*want, got), diff.string());
    return ::testing::AssertionFailure()
           << name << ": " << differing << " of " << n << " pixels differ; the first at (" << x
           << ", " << y << "): expected " << rgba(want->getPixel32(x, y)) << ", actual "
           << rgba(got.getPixel32(x, y)) << seeActual() << "; the differences in red in "
           << diff.string();
}

// A picture in memory (an opaque frame: its pixels are as its PNG file would give them back).
inline ::testing::AssertionResult matchesGolden(const rt::BitmapData& picture,
                                                const std::string& name) {
    return matchesGolden(picture, name, [&picture](const fs::path& to) {
        return rt::PngEncoder::write(picture, to.string());
    });
}

// A PNG file the program wrote.
inline ::testing::AssertionResult matchesGolden(const fs::path& written, const std::string& name) {
    std::string reason;
    auto got = rt::Assets::decodePng(testfiles::readBytes(written), &reason);
    if (!got) return ::testing::AssertionFailure() << written << " is not a picture: " << reason;
    return matchesGolden(*got, name, [&written](const fs::path& to) {
        std::error_code ec;
        return fs::copy_file(written, to, fs::copy_options::overwrite_existing, ec);
    });
}

}  // namespace testgolden
