// What a tile needs of the active colouring besides its face colour: the colouring's key,
// the row slot whose missing value dims the tile's texts, and the largest atomic radius the
// radius discs are measured against.
#pragma once

#include <string>

struct TileColoring {
    std::string key;
    int slot = 0;
    double maxRadius = 0;
};
