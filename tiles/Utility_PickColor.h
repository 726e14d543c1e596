// The colour scales: each colouring key reads one column of the element row and maps its
// value to one of 27 tile colours (six upper-case hex digits, which also name the tile
// faces). A value that matches no band of its scale, or an unknown key, gives the colour
// returned last; before the first match that is the empty text. The table of colourings
// (key, column, legend art) lives here too, so every caller maps keys the same way.
#pragma once

#include <string>
#include <vector>

#include "data/Data_Cell.h"

class Utility_PickColor {
  public:
    struct Coloring {
        const char* key;
        int slot;  // the element-row column the key reads
        const char* legend;
    };
    // The eight colourings, in the order the settings window lists them.
    static const std::vector<Coloring>& colorings();
    // Null for a key that is none of the eight.
    static const Coloring* findColoring(const std::string& key);
    // The art that shows `legend` in the temperature unit `unit` ("kelvin", "celsius",
    // "farenheit"): the two temperature legends are drawn once per unit, every other legend
    // has one picture. The legend's own name stays the celsius picture's.
    static std::string legendArt(const std::string& legend, const std::string& unit);

    // `sortValue` is the row's cell in the colouring's column, as a number or as a text;
    // texts that spell numbers are compared as those numbers, and -99 / "-99" is no data.
    std::string pickColor(const std::string& sortType, double sortValue);
    std::string pickColor(const std::string& sortType, const std::string& sortValue);
    // The row's cell itself.
    std::string pickColor(const std::string& sortType, const Data_Cell& sortValue);

    const std::string& lastColor() const { return lastColor_; }

  private:
    std::string lastColor_;
};
