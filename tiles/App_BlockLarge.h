// The large detail tile: everything the app tells about one element on one face in the
// colour of the selected colouring. The table screen owns one for its whole life, fills it
// with colorBlock and shows the picture the tile draws of itself; the tile's own
// composition is never put on screen.
#pragma once

#include <string>

class App_BlockLarge {
public:
    // How the tile writes numbers. Always "." and ",", whatever the device's language.
    // The shortest decimal text that reads back as `value`: 2.2, 1, 230, 453.7.
    static std::string numberText(double value);
    // One comma before every three digits of the whole part, once it has four or more:
    // 1312 -> 1,312, 10030.7 -> 10,030.7. Negative numbers are never grouped.
    static std::string groupedText(const std::string& number);
    // To one decimal, halves toward positive infinity.
    static double roundTenth(double value);
    // A temperature held in kelvin as shown for a unit of the settings record ("kelvin",
    // "celsius", "farenheit"; anything else counts as kelvin): converted, rounded, grouped.
    static std::string temperatureText(double kelvin, const std::string& unit);
    // "Melting (°C):" and the like, for "Melting" or "Boiling".
    static std::string temperatureCaption(const std::string& property, const std::string& unit);
};
