// A colouring or a temperature unit taking effect on the table screen: every tile, the table
// pictures, the marker's pictures, the large tile and the legend drawn again with it.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

class View_Open;

class TableRecolor {
  public:
    explicit TableRecolor(View_Open& screen) : screen_(screen) {}

    // Draws everything coloured anew with the colouring chosen now.
    void recolorPT();
    // Draws the large tile and the legend anew in the temperature unit chosen now.
    void remakeBigTileTemp();

    // The tiles' rectangles gathered into a few areas: the runs of neighbouring tiles along
    // each row, and runs alike in the rows below one another as one.
    static std::vector<rt::Rect> tileAreas(const std::vector<rt::DisplayObjectPtr>& tiles);

  private:
    // Recolours the tiles; false when one moved or changed its size.
    bool recolorTiles(std::vector<rt::DisplayObjectPtr>& tiles);

    View_Open& screen_;
};
