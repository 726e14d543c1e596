#include "table/TableCommands.h"

#include <cmath>
#include <cstdlib>

#include "runtime/automation/Automation.h"
#include "runtime/display/Stage.h"
#include "state/AppState.h"
#include "state/ModelApp.h"
#include "state/ModelView.h"
#include "table/View_Open.h"
#include "tiles/App_BlockMedium.h"
#include "tiles/App_BlockSmall.h"
#include "ui/UIGraphic.h"
#include "ui/UILabel.h"

namespace TableCommands {

namespace {

// The colour of the face a tile drew last (its bottom part, "A_" or "B_" and the colour).
std::string faceColor(const rt::DisplayObject& tile) {
    const std::vector<TileParts::Part>* parts = nullptr;
    if (auto* small = dynamic_cast<const App_BlockSmall*>(&tile)) parts = &small->drawnParts;
    if (auto* medium = dynamic_cast<const App_BlockMedium*>(&tile)) parts = &medium->drawnParts;
    if (!parts || parts->empty() || parts->front().name.size() < 2) return "";
    return parts->front().name.substr(2);
}

int placeOfSymbol(const View_Open& screen, const std::string& symbol) {
    const auto& tiles = screen.shownTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        if (screen.tileSymbol(int(i)) == symbol) return int(i) + 1;
    return 0;
}

// MS of drag-to-element: a number of milliseconds, 0 or more.
std::string checkMs(const std::string& text, double& ms) {
    char* end = nullptr;
    ms = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(ms >= 0) || !std::isfinite(ms))
        return "MS must be a number of milliseconds: " + text;
    return "";
}

}  // namespace

void registerCommands(AppState& state) {
    // Both commands aim at the centre of the element's tile in stage pixels.
    auto target = [&state](const std::vector<std::string>& args, rt::Point& at) -> std::string {
        View_Open* screen = state.tableScreen;
        if (!screen) return "the table screen is not built";
        int place = placeOfSymbol(*screen, args[0]);
        if (place == 0) return "no element with the symbol " + args[0];
        at = screen->entireTable->localToGlobal(screen->tileCentre(place - 1));
        return "";
    };
    state.addCommand("tap-element", 1, 1,
                     [target](rt::Driver& driver, const std::vector<std::string>& args) {
                         rt::Point at;
                         std::string error = target(args, at);
                         if (!error.empty()) return error;
                         driver.press(at.x, at.y);
                         driver.release();
                         return std::string();
                     });
    state.addCommand(
        "drag-to-element", 2, 2,
        [target, &state](rt::Driver& driver, const std::vector<std::string>& args) {
            rt::Point at;
            std::string error = target(args, at);
            if (!error.empty()) return error;
            double ms = 0;
            error = checkMs(args[1], ms);
            if (!error.empty()) return error;
            View_Open* screen = state.tableScreen;
            const auto& marker = screen->blockDragHolder;
            rt::Point from = screen->entireTable->localToGlobal({marker->x(), marker->y()});
            // An even pace along the line, then a finger that comes to rest on the centre (a last
            // 1 px step) before it lets go, so the marker lands there instead of gliding on.
            const int frames = std::max(1, int(std::lround(ms / (1000.0 / 60.0))));
            driver.press(from.x, from.y);
            for (int i = 1; i <= frames; ++i)
                driver.move(from.x + (at.x - from.x) * i / frames - (i == frames ? 1 : 0),
                            from.y + (at.y - from.y) * i / frames);
            driver.move(at.x, at.y);
            driver.release();
            return std::string();
        },
        [](const std::vector<std::string>& args) {
            double ms = 0;
            return checkMs(args[1], ms);
        });
    state.addDumpSection("table", [&state] {
        View_Open* screen = state.tableScreen;
        return screen ? screen->dumpState() : nlohmann::json();
    });
}

nlohmann::json dump(const View_Open& screen) {
    nlohmann::json tiles = nlohmann::json::array();
    const auto& shown = screen.shownTiles();
    const rt::Point offset = screen.shownOffset();
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& tile = shown[i];
        rt::Point at =
            screen.entireTable->localToGlobal({tile->x() + offset.x, tile->y() + offset.y});
        tiles.push_back({{"place", i + 1},
                         {"symbol", screen.tileSymbol(int(i))},
                         {"color", faceColor(*tile)},
                         {"box", {at.x, at.y, tile->width(), tile->height()}}});
    }
    // Groups 8 and 10 have empty names, which show nothing even when in.
    auto boldIndexes = [&screen](const View_Open::LabelList& list) {
        nlohmann::json shownBold = nlohmann::json::array();
        for (size_t i = 0; i < list.size(); ++i)
            if (screen.inTable(list[i]) && !list[i]->labelMain().text().empty())
                shownBold.push_back(i + 1);
        return shownBold;
    };
    const bool markerInTable = screen.inTable(screen.blockDragHolder);
    // Where a piece is drawn now, in stage pixels with its scale; null while it is not shown.
    auto stageBox = [](const rt::DisplayObject& piece) {
        if (!piece.stage()) return nlohmann::json(nullptr);
        const rt::Rect r = piece.boundsIn(piece.stage());
        return nlohmann::json{r.x, r.y, r.width, r.height};
    };
    rt::Point marker = screen.entireTable->localToGlobal(
        {screen.blockDragHolder->x(), screen.blockDragHolder->y()});
    nlohmann::json section = {
        {"layout", screen.expandedLayout() ? "expanded" : "traditional"},
        {"tiles", tiles},
        {"marker",
         {{"x", marker.x},
          {"y", marker.y},
          {"scaleX", screen.blockDragHolder->scaleX()},
          {"scaleY", screen.blockDragHolder->scaleY()},
          {"shown", markerInTable},
          {"box", markerInTable ? stageBox(*screen.blockDragHolder) : nlohmann::json(nullptr)}}},
        {"largeTile",
         {{"place", screen.largeTilePlace()},
          {"symbol",
           screen.largeTilePlace() > 0 ? screen.tileSymbol(screen.largeTilePlace() - 1) : ""},
          {"shown", screen.phone() ? screen.inTable(screen.blockPopHolder) : true},
          {"box", stageBox(*screen.blockPopHolder)},
          {"flipping", screen.isFlipping()}}},
        {"popUp", screen.modelView->popUp},
        {"animating", screen.modelView->animating},
        {"dragShift", {screen.dragShiftX, screen.dragShiftY}},
        {"bold",
         {{"groups", boldIndexes(screen.labelGroupsBlackBoldArray)},
          {"periods", boldIndexes(screen.labelPeriodsBoldArray)},
          {"redNames", boldIndexes(screen.labelGroupsRedBoldArray)}}},
        {"legend", screen.state.modelApp->selectedClassificationLegend},
        {"legendArt", screen.legendClassify->name},
    };
    if (!screen.phone()) {
        nlohmann::json lines = nlohmann::json::array();
        const std::pair<const char*, View_Open::GraphicPtr> all[] = {
            {"redLinesThin", screen.groupLinesLight},    {"redLinesDark", screen.groupLinesDark},
            {"redLines3Light", screen.groupLines3Light}, {"redLines3Dark", screen.groupLines3Dark},
            {"redLines8Light", screen.groupLines8Light}, {"redLines8Dark", screen.groupLines8Dark}};
        for (const auto& [lineName, image] : all)
            if (screen.inTable(image)) lines.push_back(lineName);
        section["lines"] = lines;
    }
    return section;
}

}  // namespace TableCommands
