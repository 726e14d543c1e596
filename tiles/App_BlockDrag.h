// The raised tile that follows the finger on phones: a medium face with shadow and outline,
// the bold symbol, the atomic number at the very top and the mass at the bottom; in the
// atomic-radius colouring a disc stands beside the symbol. Drawn once into one picture at
// construction; the table keeps the picture and lets the tile go. Never recoloured: a new
// colouring makes new tiles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Data_Table.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "tiles/TileColoring.h"
#include "tiles/TileParts.h"
#include "ui/UIGraphic.h"

class App_BlockDrag : public rt::Container {
  public:
    App_BlockDrag(const UILook& look, const TileColoring& coloring,
                  const Data_Table::Row& elementInfo, const std::string& color, double passScaleTo);

    // The picture, drawn at construction.
    rt::BitmapPtr colorBlock() const { return picture_; }
    // Drops the parts; the picture stays valid for whoever took it.
    void deconstructs();
    void selectMe() {}
    void deselectMe() {}
    void changeColor(const std::string&) {}

    std::shared_ptr<UIGraphic> blockColorUp;
    std::shared_ptr<rt::Container> composition;
    std::vector<TileParts::Part> drawnParts;  // what the picture holds, bottom to top

  private:
    rt::BitmapPtr picture_;
};
