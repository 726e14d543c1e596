#include "tiles/App_BlockLarge.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string App_BlockLarge::numberText(double value) {
    if (value == 0) value = 0;  // no "-0"
    char text[64];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

std::string App_BlockLarge::groupedText(const std::string& number) {
    if (number.empty() || number[0] == '-') return number;
    size_t whole = number.find('.');
    if (whole == std::string::npos) whole = number.size();
    std::string out = number;
    for (size_t at = whole; at > 3; at -= 3) out.insert(at - 3, ",");
    return out;
}

double App_BlockLarge::roundTenth(double value) {
    // A conversion leaves binary noise: 1024.1 K is 750.9499999... °C, a decimal half that
    // must round up. Cleaning the tenths to nine decimals first keeps a half a half.
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", value * 10);
    double tenths = std::floor(std::strtod(text, nullptr) + 0.5);
    return tenths / 10;
}

std::string App_BlockLarge::temperatureText(double kelvin, const std::string& unit) {
    double shown = kelvin;
    if (unit == "farenheit")
        shown = (kelvin - 273.15) * 1.8 + 32;
    else if (unit == "celsius")
        shown = kelvin - 273.15;
    return groupedText(numberText(roundTenth(shown)));
}

std::string App_BlockLarge::temperatureCaption(const std::string& property, const std::string& unit) {
    const char* symbol = unit == "farenheit" ? "\u00B0F" : unit == "celsius" ? "\u00B0C" : "K";
    return property + " (" + symbol + "):";
}
