// A key as the backends hand it to the stage: its name (the desktop library's key names:
// "Left", "Return", "Escape", "Tab", "space", "Backspace", "F11", "a", "7") and the modifier
// keys held. Read from text as the headless scripts write it: "Left", "ctrl+q", "shift+Tab".
#pragma once

#include <optional>
#include <string>

namespace rt {

struct KeyPress {
    enum Modifier { Shift = 1, Ctrl = 2, Alt = 4 };
    std::string name;
    int modifiers = 0;

    bool is(const char* key, int mods = 0) const { return name == key && modifiers == mods; }

    // Only the names listed above and single letters or digits are keys; anything else is
    // nullopt.
    static std::optional<KeyPress> parse(const std::string& text);
    static bool isKnownName(const std::string& name);
};

}  // namespace rt
