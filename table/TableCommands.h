// The table screen's script commands (tap-element, drag-to-element) and its "table" section
// of the state dump: how a script and a test see the table, apart from the screen itself.
#pragma once

#include <nlohmann/json.hpp>

class AppState;
class View_Open;

namespace TableCommands {

// Both commands act on the state's table screen and fail with a message while there is none.
void registerCommands(AppState& state);
// The "table" section of the state dump.
nlohmann::json dump(const View_Open& screen);

}  // namespace TableCommands
