#include "runtime/event/KeyPress.h"

#include <cctype>

namespace rt {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

bool KeyPress::isKnownName(const std::string& name) {
    static const char* const kNames[] = {"Left",   "Right", "Up",    "Down",      "Return",
                                         "Escape", "Tab",   "space", "Backspace", "Delete",
                                         "Home",   "End",   "F11"};
    for (const char* n : kNames)
        if (name == n) return true;
    return name.size() == 1 && (std::islower(static_cast<unsigned char>(name[0])) ||
                                std::isdigit(static_cast<unsigned char>(name[0])));
}

std::optional<KeyPress> KeyPress::parse(const std::string& text) {
    KeyPress key;
    size_t start = 0;
    for (size_t plus = text.find('+'); plus != std::string::npos && plus + 1 < text.size();
         plus = text.find('+', start)) {
        std::string mod = lower(text.substr(start, plus - start));
        if (mod == "shift")
            key.modifiers |= Shift;
        else if (mod == "ctrl")
            key.modifiers |= Ctrl;
        else if (mod == "alt")
            key.modifiers |= Alt;
        else
            return std::nullopt;
        start = plus + 1;
    }
    key.name = text.substr(start);
    if (key.name.size() == 1) key.name = lower(key.name);
    if (!isKnownName(key.name)) return std::nullopt;
    return key;
}

}  // namespace rt
