#include "tiles/Utility_PickColor.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNoData = Data_Cell::kMissing;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// lower <= v < upper gives colour.
struct Band {
    double lower;
    double upper;
    const char* color;
};

// The colour of the first band holding v, or null.
template <size_t N>
const char* inBands(const Band (&bands)[N], double v) {
    for (const Band& band : bands)
        if (band.lower <= v && v < band.upper) return band.color;
    return nullptr;
}

// Degrees Celsius -151, -1, 499, 999, 1499, 1999 and 3999 written in kelvin.
constexpr Band kTemperature[] = {
    {0, 122.15, "9DC0E1"},        {122.15, 272.15, "D5ECEE"},     {272.15, 772.15, "FAFFDC"},
    {772.15, 1272.15, "FEF8C5"},  {1272.15, 1772.15, "FAF091"},   {1772.15, 2272.15, "FECB81"},
    {2272.15, 4272.15, "F8967E"}, {4272.15, kInfinity, "F55F5F"},
};
constexpr Band kIonicRadius[] = {
    {0, 50, "FEF8C5"},    {50, 75, "FAF091"},   {75, 100, "DCEB8C"},
    {100, 150, "B9E17D"}, {150, 200, "8CE182"}, {200, kInfinity, "64D7AA"},
};
constexpr Band kElectronegativity[] = {
    {0, 1, "E6FAF0"},   {1, 1.5, "D5ECEE"}, {1.5, 2, "C3DCE6"},
    {2, 2.5, "9DC0E1"}, {2.5, 3, "8F9CCD"}, {3, kInfinity, "8375BD"},
};
// The upper bounds stop at .99: values from 499.99 up to 500 (and so on) are in no band.
constexpr Band kIonization[] = {
    {0, 499.99, "FAFFDC"},   {500, 599.99, "FEF8C5"}, {600, 699.99, "FAF091"},
    {700, 799.99, "FECB81"}, {800, 999.99, "F8967E"}, {1000, kInfinity, "F55F5F"},
};
constexpr const char* kClassification[] = {"F0F0F0", "FFE6A1", "FAC3D2", "DCBEE1", "FAB478",
                                           "FFD773", "FFFAB9", "BEE6B9", "C3E1FA", "E6E6E6"};
const char* const kNoDataGrey = "F0F0F0";

const char* orbitalColor(const std::string& orbital) {
    if (orbital.size() != 2 || orbital[0] < '1' || orbital[0] > '7') return nullptr;
    switch (orbital[1]) {
        case 's':
            return "FAB7A7";
        case 'p':
            return "C3DCE6";
        case 'd':
            return "B9E17D";
        case 'f':
            return "FAF091";
        default:
            return nullptr;
    }
}

}  // namespace

const std::vector<Utility_PickColor::Coloring>& Utility_PickColor::colorings() {
    static const std::vector<Coloring> all = {
        {"classification", 17, "legendClassify"},
        {"melting", 6, "legendMeltingPoint"},
        {"boiling", 7, "legendBoilingPoint"},
        {"orbital", 8, "legendOutermost"},
        {"radius", 9, "legendAtomicRadius"},
        {"ion_radius", 11, "legendIonRadius"},
        {"electronegativity", 10, "legendElectronegativity"},
        {"ionization", 12, "legendIonizationEnergy"},
    };
    return all;
}

const Utility_PickColor::Coloring* Utility_PickColor::findColoring(const std::string& key) {
    for (const Coloring& coloring : colorings())
        if (key == coloring.key) return &coloring;
    return nullptr;
}

std::string Utility_PickColor::pickColor(const std::string& sortType, double sortValue) {
    return pickColor(sortType, Data_Cell(sortValue));
}

std::string Utility_PickColor::pickColor(const std::string& sortType,
                                         const std::string& sortValue) {
    return pickColor(sortType, Data_Cell(sortValue));
}

std::string Utility_PickColor::pickColor(const std::string& sortType, const Data_Cell& value) {
    // A text that spells no number compares as NaN: it is in no band.
    const double v = value.toNumber().value_or(std::nan(""));
    const char* color = nullptr;
    if (sortType == "classification") {
        if (v == kNoData) color = "E6E6E6";
        for (int code = 0; code < 10 && !color; ++code)
            if (v == code) color = kClassification[code];
    } else if (sortType == "melting" || sortType == "boiling") {
        color = v == kNoData ? kNoDataGrey : inBands(kTemperature, v);
    } else if (sortType == "ion_radius") {
        color = v == kNoData ? kNoDataGrey : inBands(kIonicRadius, v);
    } else if (sortType == "electronegativity") {
        color = inBands(kElectronegativity, v);
        if (!color && v == kNoData) color = kNoDataGrey;
    } else if (sortType == "ionization") {
        color = v == kNoData ? kNoDataGrey : inBands(kIonization, v);
    } else if (sortType == "orbital") {
        if (v == kNoData)
            color = kNoDataGrey;
        else if (value.isText())
            color = orbitalColor(value.text());
    } else if (sortType == "radius") {
        color = v == kNoData ? kNoDataGrey : "E6E6E6";
    }
    if (color) lastColor_ = color;
    return lastColor_;
}
