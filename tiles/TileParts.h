// What the element tiles share: the symbol style by state, placing parts by their visible
// bounds, the atomic-radius disc, dimming, and flattening a composition into the one
// picture a tile shows. A tile also keeps a short description of what it last drew (art or
// style, text, opacity, place), since the parts themselves are let go once drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Data_Table.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "tiles/TileColoring.h"
#include "ui/UIGraphic.h"

class TileFaces;

class TileParts {
  public:
    struct Part {
        std::string name;  // art name of an image, text style of a label
        std::string text;  // a label's HTML text; empty for images
        double alpha = 1;
        double scale = 1;  // of a label's style item; of an image's picture
        rt::Rect bounds;   // in the tile's space
    };

    // What a small or medium tile's picture depends on besides its row and look: drawn again
    // with an equal one, the picture would come out the same, so the drawing is skipped.
    struct Drawing {
        std::string color;
        bool radius = false;   // the radius colouring: a disc instead of the texts
        double maxRadius = 0;  // what the disc is measured against (radius only)
        bool dimmed = false;   // the row lacks the colouring's value
        bool operator==(const Drawing&) const = default;
    };
    static Drawing drawingOf(const TileColoring& coloring, const Data_Table::Row& row,
                             const std::string& color);

    // A number cell in its shortest decimal form ("26", "2.2"), a text cell as it stands.
    static std::string cellText(const Data_Cell& cell);

    // prefix + "symbolRed", "symbolBlue", "symbolBlack" or "symbolGreen" for state codes 0 to
    // 3 (gas, liquid, solid, synthetic).
    static std::string symbolStyle(const std::string& prefix, const Data_Table::Row& row);

    // Places `part` so that the centre of its visible bounds is at (x, y) of its parent.
    static void centreOn(rt::DisplayObject& part, double x, double y);
    static void centreXOn(rt::DisplayObject& part, double x);
    static void placeTop(rt::DisplayObject& part, double top);
    // Opacity lowered by `amount`, never below 0.
    static void lower(rt::DisplayObject& part, double amount);

    // The face "prefix + colour"; the blank place is white whatever colour is passed.
    static std::shared_ptr<UIGraphic> face(const UILook& look, const std::string& prefix,
                                           const Data_Table::Row& row, const std::string& color,
                                           double scaleTo);
    // The disc of the radius colouring: `diameter` across, scaled further by the row's atomic
    // radius over the largest radius of the table (the application model's maxRadius).
    static std::shared_ptr<UIGraphic> radiusDisc(const UILook& look, double maxRadius,
                                                 const Data_Table::Row& row, double diameter,
                                                 double scaleTo);
    // The small and medium tiles' disc: 0.9 of the face's width, centred on it; null for a
    // row without a radius.
    static std::shared_ptr<UIGraphic> discOnFace(const UILook& look, double maxRadius,
                                                 const Data_Table::Row& row, const rt::Rect& face,
                                                 double scaleTo);

    // The largest atomic radius of the table (the -99 cells never win): the radius colouring's
    // full-size disc.
    static double largestRadius(const std::vector<Data_Table::Row>& rows);

    // Draws the composition into the picture `shown` displays: on first use a transparent
    // picture is made and kept, as large as the composition's bottom part (the face, or the
    // drag tile's shadow) in whole pixels, rounded up; every drawing clears it first, so
    // nothing of an earlier drawing remains.
    // Every other part lies within that bottom part except the transparent margin of a wide
    // label's box ("Uup" on a small face): measured by the whole composition, such a tile
    // would be wider than its neighbours and shift the table's grid, which is laid out from
    // the tiles' widths.
    // With `faces` the face comes as a copy of the picture the tiles share and only the parts
    // above it are drawn: the same pixels, without resampling the face's art for every tile.
    static void drawInto(rt::Bitmap& shown, rt::Container& composition, TileFaces* faces = nullptr);
    // Draws the composition's parts from `first` up to `end` (not included) into `target`,
    // in the composition's space, as drawing the whole composition would draw them.
    static void drawParts(rt::BitmapData& target, rt::Container& composition, int first, int end);

    static std::vector<Part> describe(const rt::Container& composition);
};
