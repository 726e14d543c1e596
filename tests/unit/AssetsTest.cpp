#include "runtime/assets/Assets.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

using rt::AssetMissing;
using rt::Assets;
namespace fs = std::filesystem;

namespace {

using Rgba = std::array<uint8_t, 4>;  // straight (not premultiplied), as PNG stores it

// A PNG of `channels` bytes a pixel (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA).
std::string encodePng(int width, int height, int channels, const void* bytes) {
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size_t(size));
        },
        &png, width, height, channels, bytes, width * channels);
    return png;
}

std::string encodePng(int width, int height, const std::vector<Rgba>& pixels) {
    return encodePng(width, height, 4, pixels.data());
}

using testfiles::writeBytes;

// The bytes of a pixel word as they lie in memory: R, G, B, A.
Rgba bytesOf(uint32_t word) {
    Rgba bytes;
    std::memcpy(bytes.data(), &word, 4);
    return bytes;
}

// A small pack in a temp folder: tablet and phone art under one name, a damaged PNG, a file
// by plain path, and a file just outside the pack that no lookup may reach.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testfiles::makeTempFolder("pt-assets");
        pack = root / "pack";
        writeBytes(pack / "art/tablet_windowSettings.png",
                   encodePng(3, 1, {{255, 0, 0, 255}, {255, 255, 255, 128}, {0, 0, 255, 0}}));
        writeBytes(pack / "art/phone_windowSettings.png", encodePng(1, 1, {{0, 255, 0, 255}}));
        writeBytes(pack / "art/tablet_broken.png", "not a picture");
        writeBytes(pack / "import_runtime/image/icon.png", encodePng(2, 2, std::vector<Rgba>(4)));
        writeBytes(pack / "data/blob.bin", blob);
        writeBytes(pack / "data/empty.txt", "");
        writeBytes(root / "outside.txt", "secret");
        writeBytes(root / "art/tablet_outside.png", encodePng(1, 1, {{1, 2, 3, 255}}));
        fs::create_directories(pack / "art/tablet_x");  // lets "x/../.." climb out of art/
    }
    void TearDown() override { fs::remove_all(root); }

    std::string thrown(const std::function<void()>& f) {
        try {
            f();
        } catch (const AssetMissing& e) {
            return e.what();
        }
        return "(nothing thrown)";
    }

    const std::string blob = std::string("\0\x01\xFF\r\n\x1A\0end", 9);
    fs::path root, pack;
};

TEST_F(AssetsTest, ImagesFollowTheDeviceNamingRuleAndArePremultiplied) {
    Assets assets(pack.string(), "tablet");
    auto image = assets.image("windowSettings");
    ASSERT_EQ(image->width(), 3);
    ASSERT_EQ(image->height(), 1);
    EXPECT_EQ(bytesOf(image->pixels()[0]), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(bytesOf(image->pixels()[1]), (Rgba{128, 128, 128, 128})) << "half white, premul";
    EXPECT_EQ(bytesOf(image->pixels()[2]), (Rgba{0, 0, 0, 0})) << "clear stays clear";
    EXPECT_EQ(assets.image("windowSettings"), image) << "decoded once, then shared";

    assets.setDeviceClass("phone");
    auto phone = assets.image("windowSettings");
    EXPECT_EQ(phone->width(), 1) << "the phone's own art, not the tablet's from the cache";
    EXPECT_EQ(bytesOf(phone->pixels()[0]), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(assets.hasImage("windowSettings"));
    EXPECT_FALSE(assets.hasImage("broken")) << "only the tablet has it";

    auto icon = assets.imageAt("import_runtime/image/icon.png");
    EXPECT_EQ(icon->width(), 2);
    EXPECT_EQ(assets.imageAt("import_runtime/./image/icon.png")->height(), 2);
}

// Decoded ahead on worker threads, a picture is the one image() would decode, and a name that
// is missing or damaged fails when it is asked for, exactly as without.
TEST_F(AssetsTest, ImagesDecodedAheadAreHandedOverAsIfDecodedWhenAskedFor) {
    Assets plain(pack.string(), "tablet");
    Assets assets(pack.string(), "tablet");
    assets.decodeAhead({"windowSettings", "broken", "nope", "windowSettings", "x/../../outside"});
    EXPECT_EQ(assets.aheadNotTaken(),
              (std::vector<std::string>{"art/tablet_windowSettings.png", "art/tablet_broken.png",
                                        "art/tablet_nope.png"}))
        << "each once, and nothing outside the pack";

    auto image = assets.image("windowSettings");
    auto expected = plain.image("windowSettings");
    ASSERT_EQ(image->width(), expected->width());
    EXPECT_TRUE(std::equal(image->pixels(), image->pixels() + 3, expected->pixels()));
    EXPECT_EQ(assets.image("windowSettings"), image) << "then shared as any decoded picture";
    for (const char* name : {"broken", "nope"}) {
        const std::string failure = thrown([&] { plain.image(name); });
        EXPECT_EQ(thrown([&] { assets.image(name); }), failure);
    }
    EXPECT_TRUE(assets.aheadNotTaken().empty());

    assets.decodeAhead({"windowSettings"});
    EXPECT_TRUE(assets.aheadNotTaken().empty()) << "a picture held is not decoded again";
    assets.decodeAhead({"broken"});
    EXPECT_EQ(assets.aheadNotTaken().size(), 1u);
    assets.setDeviceClass("phone");
    EXPECT_TRUE(assets.aheadNotTaken().empty()) << "the other device's pictures are let go";
}

TEST_F(AssetsTest, APictureLetGoIsNoLongerKeptAmongTheRecentOnes) {
    Assets assets(pack.string(), "tablet");
    std::weak_ptr<rt::BitmapData> picture = assets.image("windowSettings");
    EXPECT_FALSE(picture.expired()) << "nothing holds it, but it was asked for recently";
    assets.letGo(picture.lock());
    EXPECT_TRUE(picture.expired()) << "let go, it goes";
    EXPECT_EQ(assets.image("windowSettings")->width(), 3) << "and is decoded again when asked for";
    assets.letGo(std::make_shared<rt::BitmapData>(1, 1));  // one never asked for changes nothing
    EXPECT_EQ(assets.image("windowSettings")->width(), 3);
}

TEST_F(AssetsTest, MissingOrDamagedNamesAreReportedWithTheirPackName) {
    Assets assets(pack.string(), "tablet");
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;  // how it starts
    };
    const std::vector<Case> cases = {
        {"missing image", [&] { assets.image("nope"); },
         "tablet_nope: missing from the pack (art/tablet_nope.png)"},
        {"damaged image", [&] { assets.image("broken"); }, "tablet_broken: not a PNG: "},
        {"missing path", [&] { assets.imageAt("art/none.png"); }, "art/none.png: missing from"},
        {"first missing image",
         [&] {
             assets.require({"windowSettings", "nope", "alsoNope"}, {});
         },
         "tablet_nope: missing from the pack"},
        {"missing style", [&] { assets.require({"windowSettings"}, {"labelNope"}); },
         "tablet_labelNope: text style missing"},
        {"style item", [&] { assets.createTextStyle("labelNope"); }, "tablet_labelNope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message = thrown(c.call);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
    EXPECT_FALSE(assets.hasTextStyle("labelNope"));
    assets.setDeviceClass("phone");
    EXPECT_EQ(thrown([&] {
                  assets.require({"windowSettings", "broken"}, {});
              }).rfind("phone_broken: missing from the pack", 0),
              0u);
}

TEST_F(AssetsTest, DecodeRefusesBadBytesWithAReason) {
    std::string good = encodePng(2, 2, std::vector<Rgba>(4, Rgba{10, 20, 30, 255}));
    std::string wrongCrc = good;
    wrongCrc[good.size() / 2] ^= 0x55;
    std::string hugeHeader = good;
    hugeHeader[16] = 0x7F;  // width's top byte: a damaged header that claims ~2 billion pixels
    // Image data that claims 1 GB in a file of a few bytes (stb alone would reserve 2 GB).
    std::string longChunk = good;
    longChunk[good.find("IDAT") - 4] = 0x40;
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"text", "hello"}, Case{"signature only", good.substr(0, 8)},
          Case{"truncated", good.substr(0, good.size() / 2)}, Case{"damaged data", wrongCrc},
          Case{"huge header", hugeHeader}, Case{"chunk longer than the file", longChunk}}) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_EQ(Assets::decodePng(c.bytes, &reason), nullptr);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(Assets::decodePng(c.bytes), nullptr) << "the reason is optional";
    }
    auto picture = Assets::decodePng(good);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixel32(1, 1), 0xFF0A141Eu);
}

// Empty IDAT chunks carry nothing (stb's reader alone would copy from a null buffer on the
// first): before, between and after the real one, the picture decodes as without them.
TEST_F(AssetsTest, EmptyImageDataChunksAreSkipped) {
    const std::string good = encodePng(2, 2, std::vector<Rgba>(4, Rgba{10, 20, 30, 255}));
    const std::string empty("\0\0\0\0IDAT\x35\xAF\x06\x1E", 12);  // with its CRC
    const size_t idat = good.find("IDAT") - 4;
    const size_t iend = good.find("IEND") - 4;
    for (const std::string& png : {good.substr(0, idat) + empty + good.substr(idat),
                                   good.substr(0, idat) + empty + empty + good.substr(idat),
                                   good.substr(0, iend) + empty + good.substr(iend)}) {
        auto picture = Assets::decodePng(png);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPixel32(1, 1), 0xFF0A141Eu);
    }
    std::string reason;
    EXPECT_EQ(Assets::decodePng(good.substr(0, idat) + empty + good.substr(iend), &reason), nullptr)
        << "only empty image data: nothing to decode";
    EXPECT_FALSE(reason.empty());
    // An unknown critical chunk whose type starts with a NUL byte: stb's reason is empty.
    std::string odd =
        good.substr(0, idat) + std::string("\0\0\0\0\0IDA\0\0\0\0", 12) + good.substr(idat);
    EXPECT_EQ(Assets::decodePng(odd, &reason), nullptr);
    EXPECT_EQ(reason, "not a PNG that can be read");
    // An empty IDAT cut short in its CRC, at the end of the file.
    EXPECT_EQ(Assets::decodePng(good.substr(0, idat) + empty.substr(0, 11), &reason), nullptr);
    EXPECT_FALSE(reason.empty());
}

// PNG files come with one to four channels; each decodes to the same premultiplied pixels.
TEST_F(AssetsTest, EveryChannelCountDecodesToPremultipliedPixels) {
    struct Case {
        int channels;
        std::vector<uint8_t> bytes;  // two pixels as the file stores them
        uint32_t first, second;      // getPixel32: straight ARGB
        uint32_t secondWord;         // the premultiplied word in memory
    };
    const Case cases[] = {
        {1, {200, 0}, 0xFFC8C8C8u, 0xFF000000u, 0xFF000000u},
        {2, {200, 255, 100, 128}, 0xFFC8C8C8u, 0x80646464u, 0x80323232u},
        {3, {10, 20, 30, 40, 50, 60}, 0xFF0A141Eu, 0xFF28323Cu, 0xFF3C3228u},
        {4, {10, 20, 30, 255, 200, 100, 50, 0}, 0xFF0A141Eu, 0u, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        auto picture = Assets::decodePng(encodePng(2, 1, c.channels, c.bytes.data()));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPixel32(0, 0), c.first);
        EXPECT_EQ(picture->getPixel32(1, 0), c.second);
        EXPECT_EQ(picture->row(0)[1], c.secondWord);
    }
}

TEST_F(AssetsTest, FilesAreReadWholeAndNoPathLeavesThePack) {
    Assets assets(pack.string(), "tablet");
    EXPECT_EQ(assets.readFile("data/blob.bin"), blob) << "binary safe";
    EXPECT_EQ(assets.pathOf("data/blob.bin"), pack.string() + "/data/blob.bin");
    EXPECT_EQ(assets.readFile("data/empty.txt"), "") << "empty, not absent";
    EXPECT_EQ(assets.readFile("data/none.bin"), std::nullopt);
    EXPECT_EQ(assets.readFile("data"), std::nullopt) << "a folder is not a file";

    // Each of these would reach ../outside.txt or ../art/tablet_outside.png if allowed.
    const std::vector<std::string> escaping = {"../outside.txt", "data/../../outside.txt",
                                               (root / "outside.txt").string(), ""};
    for (const std::string& path : escaping) {
        SCOPED_TRACE(path);
        EXPECT_EQ(assets.readFile(path), std::nullopt);
        EXPECT_EQ(assets.pathOf(path), "");
        EXPECT_NE(thrown([&] { assets.imageAt(path); }).find("outside the pack"),
                  std::string::npos);
    }
    EXPECT_NE(thrown([&] { assets.imageAt("../art/tablet_outside.png"); }).find("outside the pack"),
              std::string::npos);
    EXPECT_FALSE(assets.hasImage("x/../../../art/tablet_outside"));
    EXPECT_EQ(thrown([&] { assets.image("x/../../../art/tablet_outside"); }),
              "tablet_x/../../../art/tablet_outside: outside the pack");
}

// Art let go by all once it leaves the recently asked-for comes back from its packed form
// (here its file is gone, so it cannot have been decoded again) with every pixel it had; art
// still held when it leaves them, or drawn into, is not packed, and is decoded again.
TEST_F(AssetsTest, ArtLetGoComesBackPackedWithTheSamePixels) {
    // Pictures of 2 MB each, a band of noise across a flat colour: four fill the recent ones.
    constexpr int kSide = 724;
    auto picture = [](uint8_t tint) {
        std::vector<Rgba> pixels(size_t(kSide) * kSide, Rgba{tint, 90, 200, 255});
        uint32_t seed = tint;
        for (size_t i = 0; i < size_t(kSide) * 20; ++i) {
            seed = seed * 1103515245u + 12345u;
            pixels[i] = {uint8_t(seed >> 24), uint8_t(seed >> 16), tint, uint8_t(seed >> 8)};
        }
        return encodePng(kSide, kSide, pixels);
    };
    for (int i = 0; i < 6; ++i)
        writeBytes(pack / ("art/tablet_face" + std::to_string(i) + ".png"), picture(uint8_t(i)));

    Assets assets(pack.string(), "tablet");
    const rt::BitmapData first = *assets.image("face0");  // let go at once
    rt::BitmapDataPtr held = assets.image("face1");
    const uint32_t drawnOver = 0xFF0000FFu;
    assets.image("face2")->fillRect({0, 0, 10, 10}, drawnOver);
    for (int i = 3; i < 6; ++i) assets.image("face" + std::to_string(i));  // 0 and 1 leave
    fs::remove(pack / "art/tablet_face0.png");
    fs::remove(pack / "art/tablet_face1.png");

    rt::BitmapDataPtr back = assets.image("face0");
    ASSERT_EQ(back->width(), kSide);
    EXPECT_EQ(std::memcmp(back->pixels(), first.pixels(), size_t(kSide) * kSide * 4), 0);
    held.reset();
    EXPECT_NE(thrown([&] { assets.image("face1"); }).find("missing from the pack"),
              std::string::npos)
        << "held when it left the recent ones: not packed";
    EXPECT_NE(assets.image("face2")->getPixel32(0, 0), drawnOver)
        << "drawn into: decoded again, not packed as it was drawn";
}

TEST_F(AssetsTest, CurrentPackIsSetByTheProgramAndForgottenWhenItGoes) {
    {
        Assets assets(pack.string());
        Assets::setCurrent(&assets);
        EXPECT_TRUE(Assets::hasCurrent());
        EXPECT_EQ(&Assets::current(), &assets);
    }
    EXPECT_FALSE(Assets::hasCurrent()) << "no dangling pointer to a destroyed pack";
    EXPECT_DEATH(Assets::current(), "main must create one and call Assets::setCurrent");
}

}  // namespace
