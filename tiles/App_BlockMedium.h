// The medium tile of the tablet's traditional table: a face in the colouring's colour with
// the bold symbol (coloured by the element's state), the atomic number at the top and the
// mass at the bottom; in the atomic-radius colouring only the face and a disc sized by the
// radius. Flattened into one picture like the small tile.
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

class App_BlockMedium : public rt::Container {
  public:
    App_BlockMedium(const UILook& look, const TileColoring& coloring,
                    const Data_Table::Row& elementInfo, const std::string& color,
                    double passScaleTo, TileFaces* faces = nullptr);

    // Redraws in `color` for the colouring given; with `faces`, on a face picture the tiles
    // share.
    void changeColor(const TileColoring& coloring, const std::string& color,
                     TileFaces* faces = nullptr);

    const UILook look;
    void selectMe() {}
    void deselectMe() {}

    Data_Table::Row myElementInfo;
    double scaleTo;
    std::string labelColor;
    rt::BitmapPtr picture;
    std::vector<TileParts::Part> drawnParts;  // what the last drawing held, bottom to top

  private:
    std::optional<TileParts::Drawing> drawnWith_;  // what the picture shows
    // The symbol, number and mass, laid out and placed once for a face of `faceSize`: only
    // their opacities follow the colouring.
    void makeLabels(rt::Point faceSize);
    std::shared_ptr<UILabel> symbol_, number_, mass_;
    rt::Point labelFace_;
};
