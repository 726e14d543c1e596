// Checks the rendered art and sound pack in PT_PACK_DIR: every art name of each device
// set, exact face colours, the text styles, the sounds, the fonts and the icon.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kPack = PT_PACK_DIR;

const std::vector<std::string> kFaceColours = {
    "64D7AA", "8375BD", "8CE182", "8F9CCD", "9DC0E1", "B9E17D", "BEE6B9",
    "C3DCE6", "C3E1FA", "D5ECEE", "DCBEE1", "DCEB8C", "E6E6E6", "E6FAF0",
    "F0F0F0", "F55F5F", "F8967E", "FAB478", "FAB7A7", "FAC3D2", "FAF091",
    "FAFFDC", "FECB81", "FEF8C5", "FFD773", "FFE6A1", "FFFAB9", "FFFFFF"};

// Every art name that is not a face, in both sets; the three text pieces are art too.
const std::vector<std::string> kSharedArt = {"A_shadow",
                                             "B_outline",
                                             "B_shadow",
                                             "C_outline",
                                             "C_shadow",
                                             "radiusFull",
                                             "lewisDot",
                                             "A_FFFFFFshadow",
                                             "A_FFFFFFdown",
                                             "background",
                                             "blackFade",
                                             "blackLine",
                                             "defaultLoad",
                                             "labelGroups",
                                             "labelPeriods",
                                             "legendState",
                                             "legendClassify",
                                             "legendMeltingPoint",
                                             "legendBoilingPoint",
                                             "legendMeltingPoint_kelvin",
                                             "legendBoilingPoint_kelvin",
                                             "legendMeltingPoint_farenheit",
                                             "legendBoilingPoint_farenheit",
                                             "legendOutermost",
                                             "legendAtomicRadius",
                                             "legendIonRadius",
                                             "legendElectronegativity",
                                             "legendIonizationEnergy",
                                             "windowAbout",
                                             "windowAlert",
                                             "windowInstructions",
                                             "windowSettings",
                                             "windowShare",
                                             "processing",
                                             "processingWhite",
                                             "ok_up",
                                             "ok_down",
                                             "radio_up",
                                             "radio_selected",
                                             "check_up",
                                             "check_down",
                                             "shareEmail_up",
                                             "shareEmail_down",
                                             "shareFacebook_up",
                                             "shareFacebook_down",
                                             "shareTwitter_up",
                                             "shareTwitter_down",
                                             "shareHS_up",
                                             "shareHS_down",
                                             "moreHS_up",
                                             "moreHS_down",
                                             "learnHS_up",
                                             "learnHS_down",
                                             "buttonPrivacy",
                                             "buttonTermOfUse",
                                             "buttonCopyright",
                                             "buttonDash",
                                             "icon_about",
                                             "icon_instructions",
                                             "icon_settings",
                                             "icon_share",
                                             "C_outermostOrbital",
                                             "C_lewisDotLabel",
                                             "C_lewisDotLabel2"};

// The interface kit's own looks, for its lists, joined buttons and action sheets.
const std::vector<std::string> kKitArt = {
    "kitButton_up",     "kitButton_down",  "listRow_up",        "listRow_down",
    "listRow_selected", "segment_upLeft",  "segment_upMid",     "segment_upRight",
    "segment_downLeft", "segment_downMid", "segment_downRight", "actionSheet",
    "sheetButton_up",   "sheetButton_down"};

const std::vector<std::string> kTabletOnlyArt = {
    "highlightOutline", "highlightOutlineMini", "labelGroupsMini",       "labelPeriodsMini",
    "redLinesThin",     "redLinesDark",         "redLines3Light",        "redLines3Dark",
    "redLines8Light",   "redLines8Dark",        "windowInstructionsMini"};

const std::vector<std::string> kStyleNames = {"A_symbolRed",
                                              "A_symbolBlue",
                                              "A_symbolBlack",
                                              "A_symbolGreen",
                                              "B_symbolRed",
                                              "B_symbolBlue",
                                              "B_symbolBlack",
                                              "B_symbolGreen",
                                              "B_number",
                                              "B_mass",
                                              "C_symbolRed",
                                              "C_symbolBlue",
                                              "C_symbolBlack",
                                              "C_symbolGreen",
                                              "C_large",
                                              "C_mid",
                                              "C_small",
                                              "C_small_RIGHT",
                                              "labelPeriodGroupBlack",
                                              "labelPeriodGroupRed",
                                              "labelWatcher",
                                              "labelGeneralWhite"};

struct Device {
    std::string name;
    int artShort, artLong;
};
const std::vector<Device> kDevices = {{"phone", 600, 960}, {"tablet", 1496, 2048}};

struct Image {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const {
        return px.get() + 4 * (static_cast<size_t>(y) * w + x);
    }
};

Image load(const fs::path& p) {
    Image img;
    int channels = 0;
    img.px.reset(stbi_load(p.string().c_str(), &img.w, &img.h, &channels, 4));
    return img;
}

fs::path art(const std::string& device, const std::string& name) {
    return kPack / "art" / (device + "_" + name + ".png");
}

std::vector<std::string> faceNames() {
    std::vector<std::string> out;
    for (const char* kind : {"A_", "B_", "C_"})
        for (const auto& c : kFaceColours) out.push_back(kind + c);
    return out;
}

TEST(ArtPack, EveryArtNameOfEachSetIsAReadableImage) {
    for (const auto& d : kDevices) {
        std::vector<std::string> names = faceNames();
        names.insert(names.end(), kSharedArt.begin(), kSharedArt.end());
        names.insert(names.end(), kKitArt.begin(), kKitArt.end());
        if (d.name == "tablet")
            names.insert(names.end(), kTabletOnlyArt.begin(), kTabletOnlyArt.end());
        for (const auto& n : names) {
            const Image img = load(art(d.name, n));
            EXPECT_TRUE(img.px) << "missing or unreadable: " << art(d.name, n);
            EXPECT_GT(img.w * img.h, 0) << n;
        }
    }
    for (const auto& n : kTabletOnlyArt)
        EXPECT_FALSE(fs::exists(art("phone", n))) << n << " is for tablets only";
}

// The table uses the first tile's size as its pitch, so one kind of face has one size.
TEST(ArtPack, FacesOfOneKindShareOneSize) {
    for (const auto& d : kDevices)
        for (const char* kind : {"A_", "B_", "C_"}) {
            const Image first = load(art(d.name, kind + kFaceColours[0]));
            ASSERT_TRUE(first.px);
            for (const auto& c : kFaceColours) {
                const Image img = load(art(d.name, kind + c));
                ASSERT_TRUE(img.px) << kind << c;
                EXPECT_EQ(img.w, first.w) << d.name << " " << kind << c;
                EXPECT_EQ(img.h, first.h) << d.name << " " << kind << c;
            }
        }
}

// A face is named by its colour: its fill is exactly that colour, fully opaque, well
// inside the edge (centre and points a fifth of the way in from each side).
TEST(ArtPack, EveryFaceIsExactlyItsColourInsideItsEdge) {
    for (const auto& d : kDevices)
        for (const auto& n : faceNames()) {
            const Image img = load(art(d.name, n));
            ASSERT_TRUE(img.px) << n;
            const unsigned want = std::stoul(n.substr(2), nullptr, 16);
            for (double fx : {0.2, 0.5, 0.8})
                for (double fy : {0.2, 0.5, 0.8}) {
                    const int x = static_cast<int>(fx * (img.w - 1)),
                              y = static_cast<int>(fy * (img.h - 1));
                    const unsigned char* p = img.at(x, y);
                    const unsigned got = (p[0] << 16) | (p[1] << 8) | p[2];
                    EXPECT_EQ(got, want) << d.name << "_" << n << " at (" << x << "," << y << ")";
                    EXPECT_EQ(p[3], 255)
                        << d.name << "_" << n << " is not opaque at (" << x << "," << y << ")";
                }
        }
}

// Nothing but the background (and the action sheet, which spans the screen as the
// background does) may be larger than the app area it is drawn for.
TEST(ArtPack, ArtFitsTheAppAreaOfItsDeviceClass) {
    for (const auto& d : kDevices)
        for (const auto& entry : fs::directory_iterator(kPack / "art")) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(d.name + "_", 0) != 0) continue;
            if (file.find("_background.") != std::string::npos ||
                file.find("_actionSheet.") != std::string::npos)
                continue;
            const Image img = load(entry.path());
            ASSERT_TRUE(img.px) << file;
            EXPECT_LE(img.w, d.artLong) << file;
            EXPECT_LE(img.h, d.artShort) << file;
        }
}

TEST(ArtPack, FullScreenPicturesCoverTheWidestPresetOfTheirClass) {
    // widest app areas in art pixels: the tall phone (1136) and the Android tablet (1280 / (760 /
    // 1496))
    const std::vector<std::pair<std::string, int>> widest = {{"phone", 1136}, {"tablet", 2520}};
    for (const auto& [device, width] : widest)
        for (const char* n : {"background"}) {
            const Image img = load(art(device, n));
            ASSERT_TRUE(img.px) << device << " " << n;
            EXPECT_GE(img.w, width) << device << "_" << n;
        }
}

// The start-up stretches the launch picture to the app area: drawn wider than the art size,
// it would be squeezed and its mark pushed off centre on the devices the art is drawn for.
TEST(ArtPack, TheLaunchPictureHasTheArtSizeOfItsClass) {
    for (const auto& d : kDevices) {
        const Image img = load(art(d.name, "defaultLoad"));
        ASSERT_TRUE(img.px) << d.name;
        EXPECT_EQ(img.w, d.artLong) << d.name;
        EXPECT_EQ(img.h, d.artShort) << d.name;
    }
}

bool isHex6(const nlohmann::json& v) {
    if (!v.is_string() || v.get<std::string>().size() != 6) return false;
    for (char c : v.get<std::string>())
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

TEST(ArtPack, EveryStyleIsDefinedWithValidFieldsInBothStyleFiles) {
    const std::set<std::string> aligns = {"left", "center", "right"};
    for (const auto& d : kDevices) {
        std::ifstream in(kPack / "styles" / (d.name + ".json"));
        ASSERT_TRUE(in) << "missing styles/" << d.name << ".json";
        const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << d.name << ".json is not valid JSON";
        ASSERT_TRUE(root.contains("styles") && root["styles"].is_object());
        for (const auto& n : kStyleNames) {
            SCOPED_TRACE(d.name + " " + n);
            ASSERT_TRUE(root["styles"].contains(n));
            const auto& s = root["styles"][n];
            ASSERT_TRUE(s["size"].is_number());
            EXPECT_GT(s["size"].get<double>(), 0);
            EXPECT_LT(s["size"].get<double>(), 200);
            EXPECT_TRUE(isHex6(s["color"]));
            EXPECT_TRUE(s["bold"].is_boolean());
            EXPECT_TRUE(s["italic"].is_boolean());
            EXPECT_TRUE(s["wrap"].is_boolean());
            EXPECT_TRUE(s["leading"].is_number());
            ASSERT_TRUE(s["align"].is_string());
            EXPECT_TRUE(aligns.count(s["align"].get<std::string>()));
            if (s.contains("indent")) {
                EXPECT_TRUE(isHex6(s["indent"]["color"]));
                EXPECT_TRUE(s["indent"]["dx"].is_number());
                EXPECT_TRUE(s["indent"]["dy"].is_number());
            }
        }
    }
}

// Duration of an MPEG audio layer III file, from its frame headers.
double mp3Seconds(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    size_t i = 0;
    if (b.size() > 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3')
        i = 10 + ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
    static const int kbps1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbps2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int rates[] = {44100, 48000, 32000};
    double seconds = 0;
    int frames = 0;
    while (i + 4 <= b.size() && b[i] == 0xFF && (b[i + 1] & 0xE0) == 0xE0) {
        const bool mpeg1 = (b[i + 1] & 0x18) == 0x18;
        const int bi = b[i + 2] >> 4, si = (b[i + 2] >> 2) & 3, pad = (b[i + 2] >> 1) & 1;
        if (bi == 0 || bi == 15 || si == 3) break;
        const int rate = rates[si] / (mpeg1 ? 1 : 2);
        const int kbps = mpeg1 ? kbps1[bi] : kbps2[bi];
        const int len = (mpeg1 ? 144000 : 72000) * kbps / rate + pad;
        seconds += (mpeg1 ? 1152.0 : 576.0) / rate;
        i += len;
        ++frames;
    }
    return frames > 0 && i >= b.size() ? seconds : -1;  // -1: not a clean run of frames
}

TEST(ArtPack, SoundsAreShortMp3Files) {
    for (const char* n : {"UI_LPChoice", "UI_RollOver"}) {
        const fs::path p = kPack / "import_runtime" / "sound" / (std::string(n) + ".mp3");
        ASSERT_TRUE(fs::exists(p)) << p;
        const double s = mp3Seconds(p);
        EXPECT_GT(s, 0.02) << n << " is not a run of MP3 frames";
        EXPECT_LT(s, 0.3) << n;
    }
}

TEST(ArtPack, IconAndFontsArePackaged) {
    const Image icon = load(kPack / "import_runtime" / "image" / "icon.png");
    ASSERT_TRUE(icon.px);
    EXPECT_EQ(icon.w, 512);
    EXPECT_EQ(icon.h, 512);
    for (const char* f : {"OpenSans-Regular.ttf", "OpenSans-Bold.ttf", "OpenSans-Italic.ttf",
                          "OpenSans-BoldItalic.ttf"}) {
        const fs::path p = kPack / "fonts" / f;
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_GT(fs::file_size(p), 10000u) << p;
    }
}

}  // namespace
