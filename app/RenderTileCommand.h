// The script command "render-tile KIND PLACE COLORING FILE.png": draws one element's tile
// (KIND small, medium, drag or large) as the table screen would make it on the current
// device, in the given colouring (and, for the large tile, the stored temperature unit), and
// writes its picture to FILE. It reads the running app's shared models and element table and
// leaves them as they were. The dump section "renderedTile" tells what the last rendered
// tile holds; "largeTile" tells the texts of the last large tile drawn.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AppState;

class RenderTileCommand {
  public:
    static void registerCommand(AppState& state);
    // "" when the picture was written, else one line saying what was wrong.
    static std::string run(AppState& state, const std::vector<std::string>& args);
    // The last rendered tile: kind, place, colouring, colour, size and its parts.
    static const nlohmann::json& lastRendered();
};
