#include "table/TableRecolor.h"

#include "state/AppState.h"
#include "state/ModelApp.h"
#include "table/View_Open.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"

void TableRecolor::recolorTiles(std::vector<rt::DisplayObjectPtr>& tiles) {
    const TileColoring coloring = screen_.tileColoring();
    std::vector<std::string> colors;
    for (size_t i = 0; i < tiles.size(); ++i) {
        colors.push_back(screen_.colorFor(int(i)));
        if (auto* small = dynamic_cast<App_BlockSmall*>(tiles[i].get()))
            small->changeColor(coloring, colors.back(), &screen_.tileFaces());
        else if (auto* medium = dynamic_cast<App_BlockMedium*>(tiles[i].get()))
            medium->changeColor(coloring, colors.back(), &screen_.tileFaces());
    }
    if (screen_.phone()) screen_.dropDragImages(colors, coloring);
}

void TableRecolor::recolorPT() {
    const bool expanded = screen_.expandedLayout();
    recolorTiles(expanded ? screen_.expandedTiles() : screen_.blockArray);
    if (expanded)
        screen_.redrawSnapshot(*screen_.entireTableMini, *screen_.entireTableHolderMini);
    else {
        screen_.takeOut(screen_.entireTableSnapshot);
        screen_.drawTableSnapshot();
        screen_.entireTable->addChildAt(screen_.entireTableSnapshot, 0);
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
