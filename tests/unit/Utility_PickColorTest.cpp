// The colour scales: the band edges of every scale (lower bound in, upper bound out), the
// no-data marker as a number and as a text, texts that spell numbers, the gaps of the
// ionization scale and the "last colour" rule for values and keys that match nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/Data_Table.h"
#include "tiles/Utility_PickColor.h"

namespace {

struct Case {
    const char* key;
    double value;
    const char* color;
};

TEST(Utility_PickColor, BandEdgesOfTheNumberScales) {
    const Case cases[] = {
        {"classification", 0, "F0F0F0"},
        {"classification", 1, "FFE6A1"},
        {"classification", 2, "FAC3D2"},
        {"classification", 3, "DCBEE1"},
        {"classification", 4, "FAB478"},
        {"classification", 5, "FFD773"},
        {"classification", 6, "FFFAB9"},
        {"classification", 7, "BEE6B9"},
        {"classification", 8, "C3E1FA"},
        {"classification", 9, "E6E6E6"},
        {"classification", -99, "E6E6E6"},

        {"melting", -99, "F0F0F0"},
        {"melting", 0, "9DC0E1"},
        {"melting", 122.1499, "9DC0E1"},
        {"melting", 122.15, "D5ECEE"},
        {"melting", 272.1499, "D5ECEE"},
        {"melting", 272.15, "FAFFDC"},
        {"melting", 772.15, "FEF8C5"},
        {"melting", 1272.15, "FAF091"},
        {"melting", 1772.15, "FECB81"},
        {"melting", 2272.1499, "FECB81"},
        {"melting", 2272.15, "F8967E"},
        {"melting", 4272.1499, "F8967E"},
        {"melting", 4272.15, "F55F5F"},
        {"melting", 1e6, "F55F5F"},
        {"boiling", 4272.15, "F55F5F"},
        {"boiling", 122.15, "D5ECEE"},

        {"ion_radius", -99, "F0F0F0"},
        {"ion_radius", 0, "FEF8C5"},
        {"ion_radius", 49.99, "FEF8C5"},
        {"ion_radius", 50, "FAF091"},
        {"ion_radius", 75, "DCEB8C"},
        {"ion_radius", 100, "B9E17D"},
        {"ion_radius", 150, "8CE182"},
        {"ion_radius", 199.9, "8CE182"},
        {"ion_radius", 200, "64D7AA"},

        {"electronegativity", 0, "E6FAF0"},
        {"electronegativity", 0.7, "E6FAF0"},
        {"electronegativity", 1, "D5ECEE"},
        {"electronegativity", 1.5, "C3DCE6"},
        {"electronegativity", 2, "9DC0E1"},
        {"electronegativity", 2.5, "8F9CCD"},
        {"electronegativity", 2.99, "8F9CCD"},
        {"electronegativity", 3, "8375BD"},
        {"electronegativity", 3.98, "8375BD"},
        {"electronegativity", -99, "F0F0F0"},

        {"ionization", -99, "F0F0F0"},
        {"ionization", 0, "FAFFDC"},
        {"ionization", 499.98, "FAFFDC"},
        {"ionization", 500, "FEF8C5"},
        {"ionization", 599.98, "FEF8C5"},
        {"ionization", 600, "FAF091"},
        {"ionization", 700, "FECB81"},
        {"ionization", 800, "F8967E"},
        {"ionization", 950, "F8967E"},
        {"ionization", 999.6, "F8967E"},
        {"ionization", 1000, "F55F5F"},
        {"ionization", 2372.3, "F55F5F"},

        {"radius", -99, "F0F0F0"},
        {"radius", 298.6, "E6E6E6"},
        {"radius", 0, "E6E6E6"},
        {"radius", -5, "E6E6E6"},
        {"orbital", -99, "F0F0F0"},
    };
    for (const Case& c : cases) {
        Utility_PickColor picker;
        EXPECT_EQ(picker.pickColor(c.key, c.value), c.color) << c.key << " " << c.value;
        EXPECT_EQ(picker.lastColor(), c.color);
    }
}

TEST(Utility_PickColor, TextsAreComparedAsTheNumbersTheySpell) {
    struct TextCase {
        const char* key;
        const char* value;
        const char* color;
    };
    const TextCase cases[] = {
        {"boiling", "4.22", "9DC0E1"},     {"boiling", "20.28", "9DC0E1"},
        {"boiling", "-99", "F0F0F0"},      {"boiling", "122.15", "D5ECEE"},
        {"boiling", "5828", "F55F5F"},     {"melting", "272.15", "FAFFDC"},
        {"classification", "9", "E6E6E6"}, {"classification", "-99", "E6E6E6"},
        {"radius", "-99", "F0F0F0"},       {"radius", "anything", "E6E6E6"},
        {"orbital", "-99", "F0F0F0"},      {"orbital", "1s", "FAB7A7"},
        {"orbital", "7s", "FAB7A7"},       {"orbital", "2p", "C3DCE6"},
        {"orbital", "6p", "C3DCE6"},       {"orbital", "5d", "B9E17D"},
        {"orbital", "3d", "B9E17D"},       {"orbital", "4f", "FAF091"},
        {"orbital", "7f", "FAF091"},
    };
    for (const TextCase& c : cases) {
        Utility_PickColor picker;
        EXPECT_EQ(picker.pickColor(c.key, std::string(c.value)), c.color)
            << c.key << " " << c.value;
    }
}

TEST(Utility_PickColor, AValueInNoBandGivesTheColourReturnedLast) {
    struct Miss {
        const char* key;
        double value;
    };
    const Miss numbers[] = {
        {"ionization", 499.995},
        {"ionization", 499.99},
        {"ionization", 599.995},
        {"ionization", 699.99},
        {"ionization", 799.999},
        {"ionization", 999.99},
        {"melting", -1},
        {"ion_radius", -0.5},
        {"electronegativity", -3},
        {"classification", 10},
        {"classification", 2.5},
        {"classification", -1},
        {"orbital", 5},
        {"melting", std::nan("")},
        {"colour of the sky", 1},
        {"", -99},
    };
    for (const Miss& m : numbers) {
        Utility_PickColor picker;
        EXPECT_EQ(picker.pickColor(m.key, m.value), "")
            << "nothing picked yet: " << m.key << " " << m.value;
        picker.pickColor("classification", 4);
        EXPECT_EQ(picker.pickColor(m.key, m.value), "FAB478") << m.key << " " << m.value;
        picker.pickColor("melting", 14.01);
        EXPECT_EQ(picker.pickColor(m.key, m.value), "9DC0E1") << m.key << " " << m.value;
    }
    struct TextMiss {
        const char* key;
        const char* value;
    };
    const TextMiss texts[] = {
        {"orbital", "8s"},      {"orbital", "0p"},     {"orbital", "5g"},       {"orbital", "5D"},
        {"orbital", "s5"},      {"orbital", "5dd"},    {"orbital", ""},         {"boiling", ""},
        {"boiling", "20.28 K"}, {"boiling", "twenty"}, {"ionization", "1,312"}, {"melting", "nan"},
    };
    for (const TextMiss& m : texts) {
        Utility_PickColor picker;
        picker.pickColor("ionization", 1312);
        EXPECT_EQ(picker.pickColor(m.key, std::string(m.value)), "F55F5F")
            << m.key << " " << m.value;
    }
}

TEST(Utility_PickColor, EveryScaleReturnsOnlyPackagedFaceColours) {
    const std::set<std::string> faces = {
        "64D7AA", "8375BD", "8CE182", "8F9CCD", "9DC0E1", "B9E17D", "BEE6B9", "C3DCE6", "C3E1FA",
        "D5ECEE", "DCBEE1", "DCEB8C", "E6E6E6", "E6FAF0", "F0F0F0", "F55F5F", "F8967E", "FAB478",
        "FAB7A7", "FAC3D2", "FAF091", "FAFFDC", "FECB81", "FEF8C5", "FFD773", "FFE6A1", "FFFAB9"};
    std::set<std::string> seen;
    Utility_PickColor picker;
    for (const auto& coloring : Utility_PickColor::colorings()) {
        for (double v = -100; v < 5000; v += 0.25) seen.insert(picker.pickColor(coloring.key, v));
        for (const char* orbital : {"1s", "2p", "3d", "4f"})
            seen.insert(picker.pickColor(coloring.key, std::string(orbital)));
    }
    seen.erase("");
    EXPECT_EQ(seen, faces);
}

TEST(Utility_PickColor, EveryRowOfTheTableGetsAColourOfItsOwnInEveryColouring) {
    const Data_Table table;
    for (const auto& coloring : Utility_PickColor::colorings()) {
        for (int place = 1; place <= Data_Table::kPlaces; ++place) {
            Utility_PickColor picker;  // fresh: a miss would return the empty text
            const Data_Cell& cell = table.row(place)[size_t(coloring.slot)];
            EXPECT_NE(picker.pickColor(coloring.key, cell), "")
                << coloring.key << " place " << place;
        }
    }
}

TEST(Utility_PickColor, TheColouringsCarryTheirColumnAndLegend) {
    struct Expected {
        const char* key;
        int slot;
        const char* legend;
    };
    const Expected expected[] = {
        {"classification", 17, "legendClassify"},
        {"melting", 6, "legendMeltingPoint"},
        {"boiling", 7, "legendBoilingPoint"},
        {"orbital", 8, "legendOutermost"},
        {"radius", 9, "legendAtomicRadius"},
        {"ion_radius", 11, "legendIonRadius"},
        {"electronegativity", 10, "legendElectronegativity"},
        {"ionization", 12, "legendIonizationEnergy"},
    };
    ASSERT_EQ(Utility_PickColor::colorings().size(), std::size(expected));
    for (const Expected& e : expected) {
        const auto* coloring = Utility_PickColor::findColoring(e.key);
        ASSERT_NE(coloring, nullptr) << e.key;
        EXPECT_EQ(coloring->slot, e.slot) << e.key;
        EXPECT_STREQ(coloring->legend, e.legend) << e.key;
    }
    EXPECT_EQ(Utility_PickColor::findColoring("Classification"), nullptr);
    EXPECT_EQ(Utility_PickColor::findColoring(""), nullptr);
}

}  // namespace
