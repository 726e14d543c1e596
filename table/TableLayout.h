// Where the tiles of the table screen's two layouts stand: the traditional table (the phone's
// and the tablet's first layout) and the tablet's expanded one, with the f-block in line.
#pragma once

#include <vector>

#include "runtime/display/Geometry.h"

namespace TableLayout {

// Tile positions, in row order, from the table's top-left corner (w x h the size of every
// tile, 1 px apart).
std::vector<rt::Point> traditionalPlaces(double w, double h);
std::vector<rt::Point> expandedPlaces(double w, double h);

}  // namespace TableLayout
