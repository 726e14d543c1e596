// The script command "render-tile KIND PLACE COLORING FILE.png": draws one element's tile
// (KIND small, medium, drag or large) as the table screen would make it on the current
// device, in the given colouring (and, for the large tile, the stored temperature unit), and
// writes its picture to FILE. It reads the running app's shared models and element table and
// leaves them as they were. The dump section "renderedTile" tells what the last rendered
// tile holds; "largeTile" tells the texts of the last large tile drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AppState;
class App_BlockLarge;

class RenderTileCommand {
  public:
    explicit RenderTileCommand(AppState& state) : state_(state) {}

    // Registers the command and the "renderedTile" section on the state, sharing one new
    // command object, which it returns.
    static std::shared_ptr<RenderTileCommand> registerCommand(AppState& state);
    // "" when the picture was written, else one line saying what was wrong.
    std::string run(const std::vector<std::string>& args);
    // The last rendered tile: kind, place, colouring, colour, size and its parts.
    const nlohmann::json& lastRendered() const { return last_; }

  private:
    AppState& state_;
    nlohmann::json last_;
    // The last large tile drawn here, kept so that the dump can still tell what it shows.
    std::shared_ptr<App_BlockLarge> large_;
};
