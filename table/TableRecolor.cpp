#include "table/TableRecolor.h"

#include <algorithm>

#include "state/AppState.h"
#include "state/ModelApp.h"
#include "table/View_Open.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"

namespace {

std::vector<rt::Rect> boundsOf(const std::vector<rt::DisplayObjectPtr>& tiles) {
    std::vector<rt::Rect> all;
    all.reserve(tiles.size());
    for (const auto& tile : tiles) all.push_back(tile->bounds());
    return all;
}

}  // namespace

std::vector<rt::Rect> TableRecolor::tileAreas(const std::vector<rt::DisplayObjectPtr>& tiles) {
    std::vector<rt::Rect> rects;
    rects.reserve(tiles.size());
    // Hidden ones too: one hidden since the last drawing left its rectangle changed.
    for (const auto& tile : tiles) rects.push_back(tile->bounds().outward());
    std::sort(rects.begin(), rects.end(), [](const rt::Rect& a, const rt::Rect& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Along a row: a tile joins the run before it when less than a tile's width lies between.
    std::vector<rt::Rect> runs;
    for (const rt::Rect& r : rects) {
        rt::Rect* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->y == r.y && last->height == r.height && r.x >= last->right() &&
            r.x - last->right() < r.width)
            *last = last->united(r);
        else
            runs.push_back(r);
    }
    // Down the rows: a run joins one of the same columns just above it.
    std::vector<rt::Rect> areas;
    for (const rt::Rect& run : runs) {
        auto above = std::find_if(areas.begin(), areas.end(), [&](const rt::Rect& a) {
            return a.x == run.x && a.width == run.width && run.y >= a.bottom() &&
                   run.y - a.bottom() < run.height;
        });
        if (above != areas.end())
            *above = above->united(run);
        else
            areas.push_back(run);
    }
    return areas;
}

bool TableRecolor::recolorTiles(std::vector<rt::DisplayObjectPtr>& tiles) {
    const TileColoring coloring = screen_.tileColoring();
    const std::vector<rt::Rect> before = boundsOf(tiles);
    std::vector<std::string> colors;
    for (size_t i = 0; i < tiles.size(); ++i) {
        colors.push_back(screen_.colorFor(int(i)));
        if (auto* small = dynamic_cast<App_BlockSmall*>(tiles[i].get()))
            small->changeColor(coloring, colors.back(), &screen_.tileFaces());
        else if (auto* medium = dynamic_cast<App_BlockMedium*>(tiles[i].get()))
            medium->changeColor(coloring, colors.back(), &screen_.tileFaces());
    }
    if (screen_.phone()) screen_.dropDragImages(colors, coloring);
    // Tiles that kept their places and sizes changed only within their rectangles.
    return boundsOf(tiles) == before;
}

void TableRecolor::recolorPT() {
    const bool expanded = screen_.expandedLayout();
    auto& tiles = expanded ? screen_.expandedTiles() : screen_.blockArray;
    const std::vector<rt::DisplayObjectPtr> changed =
        recolorTiles(tiles) ? tiles : std::vector<rt::DisplayObjectPtr>{};
    if (expanded)
        screen_.redrawSnapshot(*screen_.entireTableMini, *screen_.entireTableHolderMini, changed);
    else {
        // Drawn again where it lies, under everything else of the table.
        const auto& shown = screen_.entireTableSnapshot;
        const bool inPlace = shown && screen_.entireTable->getChildIndex(shown) == 0;
        if (!inPlace) screen_.takeOut(shown);
        screen_.drawTableSnapshot(changed);
        if (!inPlace) screen_.entireTable->addChildAt(screen_.entireTableSnapshot, 0);
    }
    screen_.drawLargeTile(true);

    if (screen_.phone())
        screen_.showDragImage();
    else if (expanded)
        screen_.sideLabelsMini();
    else
        screen_.sideLabelsFull();

    screen_.replaceLegend(screen_.state.modelApp->selectedClassificationLegend);
    if (screen_.phone() && screen_.inTable(screen_.blockPopHolder))
        screen_.entireTable->addChild(screen_.blockPopHolder);
}

void TableRecolor::remakeBigTileTemp() {
    screen_.drawLargeTile(true);
    // The legend shown keeps its colouring (a new one comes with the recolouring) and takes
    // the new unit.
    screen_.replaceLegend(screen_.legendShown());
}
