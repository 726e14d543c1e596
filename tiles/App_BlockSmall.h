// The small tile of the table: a face in the colouring's colour with the element symbol
// (coloured by the element's state) or, in the atomic-radius colouring, a disc sized by the
// radius. The parts are composed and flattened into one picture, which is all the tile
// shows; every recolouring draws into the same picture anew.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Data_Table.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "tiles/TileColoring.h"
#include "tiles/TileFaces.h"
#include "tiles/TileParts.h"
#include "ui/UILabel.h"
#include "ui/UILook.h"

class App_BlockSmall : public rt::Container {
  public:
    App_BlockSmall(const UILook& look, const TileColoring& coloring,
                   const Data_Table::Row& elementInfo, const std::string& color, double passScaleTo,
                   TileFaces* faces = nullptr);

    // Redraws in `color` for the colouring given; with `faces`, on a face picture the tiles
    // share.
    void changeColor(const TileColoring& coloring, const std::string& color,
                     TileFaces* faces = nullptr);
    // The table screen marks the chosen element with its own outline.
    void selectMe() {}
    void deselectMe() {}

    // The symbol's scale factor over the tile's scale on this device.
    static double symbolFactor(const UILook& look);
    // The scale the table screen builds small tiles at: 1.1 x on iOS phones and in the
    // tablet's expanded table (the only table of small tiles on a tablet).
    static double tableScale(const UILook& look, double scaleTo);

    const UILook look;

    Data_Table::Row myElementInfo;
    double scaleTo;
    std::string labelColor;
    rt::BitmapPtr picture;
    std::vector<TileParts::Part> drawnParts;  // what the last drawing held, bottom to top

  private:
    std::optional<TileParts::Drawing> drawnWith_;  // what the picture shows
    // The symbol, laid out and placed once: only its opacity follows the colouring. Made
    // again should a face of another size move its centre.
    std::shared_ptr<UILabel> symbol_;
    rt::Point symbolCentre_;
};
