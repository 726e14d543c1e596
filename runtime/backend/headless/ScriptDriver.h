// Reads a headless script (UTF-8, with or without a byte-order mark; one command a line,
// `#` starts a comment) and runs it on the headless backend. The whole script is checked
// before anything runs: a line that cannot be read is reported with its number and the
// reason, and so is a time or a point out of bounds. Built-in commands:
//   wait MS | press X Y | move X Y | release | tap X Y | drag X1 Y1 X2 Y2 MS
//   activate | deactivate | screenshot FILE.png | dump FILE.json
// and every command the program registered with Automation (its arguments checked as it
// asked, before anything runs).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/backend/headless/HeadlessBackend.h"

namespace rt {

class ScriptDriver {
  public:
    struct Line {
        int number;
        std::string command;
        std::vector<std::string> args;
    };

    // nullopt with `error` = "line N: reason" when a line cannot be read.
    static std::optional<std::vector<Line>> parse(const std::string& text, std::string& error);
    // Runs the lines; false with `error` = "line N: reason" when one fails.
    static bool run(HeadlessBackend& backend, const std::vector<Line>& lines, std::string& error);
};

}  // namespace rt
