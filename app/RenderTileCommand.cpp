#include "app/RenderTileCommand.h"

#include <cstdlib>

#include "data/Data_Table.h"
#include "data/Data_Users.h"
#include "runtime/assets/Assets.h"
#include "runtime/automation/Automation.h"
#include "runtime/render/PngEncoder.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"
#include "tiles/App_BlockDrag.h"
#include "tiles/App_BlockLarge.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"
#include "tiles/TileParts.h"
#include "tiles/Utility_PickColor.h"

namespace {

nlohmann::json partsJson(const std::vector<TileParts::Part>& parts) {
    nlohmann::json all = nlohmann::json::array();
    for (const TileParts::Part& part : parts)
        all.push_back(
            {{"name", part.name},
             {"text", part.text},
             {"alpha", part.alpha},
             {"scale", part.scale},
             {"bounds", {part.bounds.x, part.bounds.y, part.bounds.width, part.bounds.height}}});
    return all;
}

bool parsePlace(const std::string& text, int& place) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > Data_Table::kPlaces) return false;
    place = int(value);
    return true;
}

}  // namespace

std::shared_ptr<RenderTileCommand> RenderTileCommand::registerCommand(AppState& state) {
    auto command = std::make_shared<RenderTileCommand>(state);
    state.addCommand("render-tile", 4, 4,
                     [command](rt::Driver&, const std::vector<std::string>& args) {
                         return command->run(args);
                     });
    state.addDumpSection("renderedTile", [command] { return command->lastRendered(); });
    return command;
}

std::string RenderTileCommand::run(const std::vector<std::string>& args) {
    AppState& state = state_;
    if (args.size() != 4) return "render-tile takes KIND PLACE COLORING FILE.png";
    const std::string& kind = args[0];
    const std::string& file = args[3];
    int place = 0;
    if (!parsePlace(args[1], place))
        return "render-tile: the place must be a whole number from 1 to 116, not " + args[1];
    const Utility_PickColor::Coloring* coloring = Utility_PickColor::findColoring(args[2]);
    if (!coloring) return "render-tile: unknown colouring " + args[2];
    if (kind != "small" && kind != "medium" && kind != "drag" && kind != "large")
        return "render-tile: the kind must be small, medium, drag or large, not " + kind;
    if (kind == "large" && place == Data_Table::kBlankPlace)
        return "render-tile: the large tile shows elements only, and place 113 is the blank place";
    if (!state.modelApp || !state.modelDevice || !state.modelView || !state.dataTable ||
        !state.dataUsers || !rt::Assets::hasCurrent())
        return "render-tile: the app has not started (no models, settings or element table yet)";

    const Data_Table::Row& row = state.dataTable->row(place);
    const double scaleTo = state.modelView->scaleTo;
    Utility_PickColor picker;
    std::string color = picker.pickColor(coloring->key, row[size_t(coloring->slot)]);

    // The colouring the tile is drawn for; the largest radius is the table screen's, or
    // measured here when the table screen has not measured it yet.
    const double maxRadius = state.modelApp->maxRadius > 0
                                 ? state.modelApp->maxRadius
                                 : TileParts::largestRadius(state.dataTable->ptData);
    const TileColoring tileColoring{coloring->key, coloring->slot, maxRadius};
    const UILook look = state.look();
    rt::BitmapPtr picture;
    std::vector<TileParts::Part> parts;
    if (kind == "small") {
        App_BlockSmall tile(look, tileColoring, row, color,
                            App_BlockSmall::tableScale(look, scaleTo));
        picture = tile.picture;
        parts = tile.drawnParts;
    } else if (kind == "medium") {
        App_BlockMedium tile(look, tileColoring, row, color, scaleTo);
        picture = tile.picture;
        parts = tile.drawnParts;
    } else if (kind == "drag") {
        App_BlockDrag tile(look, tileColoring, row, color, scaleTo);
        picture = tile.colorBlock();
        parts = tile.drawnParts;
    } else {
        // A look at the tile, not a user opening the element: nothing goes to analytics.
        large_ = std::make_shared<App_BlockLarge>(look, scaleTo);
        large_->colorBlock(row, color, scaleTo, state.dataUsers->text(Data_Users::TEMPERATURE),
                           nullptr);
        state.lastLargeTile = large_;
        picture = large_->returnPicture();
        parts = TileParts::describe(*large_);
    }

    const rt::BitmapData& pixels = *picture->bitmapData();
    last_ = {{"kind", kind},
             {"place", place},
             {"coloring", coloring->key},
             {"color", color},
             {"width", pixels.width()},
             {"height", pixels.height()},
             {"parts", partsJson(parts)}};
    std::string reason;
    if (!rt::PngEncoder::write(pixels, file, &reason)) return "render-tile: " + reason;
    return "";
}
