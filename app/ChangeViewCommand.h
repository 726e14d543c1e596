// The script command "change-view NAME": switches the running app to the view class
// registered as "com.mivo." + NAME through the application model's name-based switch, as a
// forward button would, and returns once the switch has ended. It first waits for the
// start-up's own slide (or any switch under way) to end, so a script may begin with it.
// The breadcrumbs grow by the name, as with every such switch.
#pragma once

#include <string>

namespace rt {
class Driver;
}

class AppState;

class ChangeViewCommand {
  public:
    static void registerCommand(AppState& state);
    // "" once the named view is the current one, else one line saying what was wrong.
    static std::string run(AppState& state, rt::Driver& driver, const std::string& name);

    // How long the command waits, in the program's time, for a switch to end.
    static constexpr double kLongestWaitMs = 10000;
};
