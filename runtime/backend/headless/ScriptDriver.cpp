#include "runtime/backend/headless/ScriptDriver.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "runtime/json/JsonText.h"

namespace rt {

namespace {

// Bounds of the numbers a script gives: a time in simulated milliseconds (ten minutes at
// most, as frames are stepped one by one) and a point in screen pixels.
constexpr double kMaxTimeMs = 600000;
constexpr double kMaxCoordinate = 100000;

struct Builtin {
    int args;
    int numeric;  // how many leading arguments must be numbers
    int timeArg;  // which of them is a time (-1: none); the others are coordinates
    std::function<std::string(HeadlessBackend&, const std::vector<std::string>&,
                              const std::vector<double>&)>
        run;
};

std::string writeDump(HeadlessBackend& b, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path;
    out << JsonText::write(b.dump(), 2) << "\n";
    return out ? "" : "cannot write " + path;
}

const std::map<std::string, Builtin>& builtins() {
    using A = const std::vector<std::string>&;
    using N = const std::vector<double>&;
    static const std::map<std::string, Builtin> table = {
        {"wait",
         {1, 1, 0,
          [](HeadlessBackend& b, A, N n) {
              b.wait(n[0]);
              return std::string();
          }}},
        {"press",
         {2, 2, -1,
          [](HeadlessBackend& b, A, N n) {
              b.press(n[0], n[1]);
              return std::string();
          }}},
        {"move",
         {2, 2, -1,
          [](HeadlessBackend& b, A, N n) {
              b.move(n[0], n[1]);
              return std::string();
          }}},
        {"release",
         {0, 0, -1,
          [](HeadlessBackend& b, A, N) {
              b.release();
              return std::string();
          }}},
        {"tap",
         {2, 2, -1,
          [](HeadlessBackend& b, A, N n) {
              b.press(n[0], n[1]);
              b.release();
              return std::string();
          }}},
        {"drag",
         {5, 5, 4,
          [](HeadlessBackend& b, A, N n) {
              b.drag(n[0], n[1], n[2], n[3], n[4]);
              return std::string();
          }}},
        {"activate",
         {0, 0, -1,
          [](HeadlessBackend& b, A, N) {
              b.platform().activate();
              return std::string();
          }}},
        {"deactivate",
         {0, 0, -1,
          [](HeadlessBackend& b, A, N) {
              b.platform().deactivate();
              return std::string();
          }}},
        {"screenshot",
         {1, 0, -1,
          [](HeadlessBackend& b, A a, N) {
              std::string reason;
              return b.screenshot(a[0], &reason) ? std::string() : reason;
          }}},
        {"dump", {1, 0, -1, [](HeadlessBackend& b, A a, N) { return writeDump(b, a[0]); }}},
    };
    return table;
}

bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// What follows the command word, as written, without the white space at its ends.
std::string restAfterCommand(const std::string& line) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0;
    while (i < line.size() && space(line[i])) ++i;
    while (i < line.size() && !space(line[i])) ++i;
    while (i < line.size() && space(line[i])) ++i;
    size_t end = line.size();
    while (end > i && space(line[end - 1])) --end;
    return line.substr(i, end - i);
}

std::string lineError(int number, const std::string& reason) {
    return "line " + std::to_string(number) + ": " + reason;
}

}  // namespace

std::optional<std::vector<ScriptDriver::Line>> ScriptDriver::parse(const std::string& text,
                                                                   std::string& error) {
    std::vector<Line> lines;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream in(bom ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::vector<std::string> words = split(raw);
        if (words.empty()) continue;
        Line line{number, words[0], {words.begin() + 1, words.end()}};
        int given = int(line.args.size());
        if (auto it = builtins().find(line.command); it != builtins().end()) {
            if (given != it->second.args) {
                error =
                    lineError(number, line.command + " takes " + std::to_string(it->second.args) +
                                          " argument(s), got " + std::to_string(given));
                return std::nullopt;
            }
            for (int i = 0; i < it->second.numeric; ++i) {
                double v;
                if (!toNumber(line.args[size_t(i)], v)) {
                    error = lineError(number, "\"" + line.args[size_t(i)] + "\" is not a number");
                    return std::nullopt;
                }
                std::string range;
                if (i == it->second.timeArg && (v < 0 || v > kMaxTimeMs))
                    range = "a time from 0 to 600000 ms";
                else if (i != it->second.timeArg && std::fabs(v) > kMaxCoordinate)
                    range = "a coordinate from -100000 to 100000";
                if (!range.empty()) {
                    error = lineError(
                        number, line.command + " takes " + range + ", not " + line.args[size_t(i)]);
                    return std::nullopt;
                }
            }
        } else if (const Automation::Entry* e = Automation::findCommand(line.command)) {
            if (e->maxArgs == Automation::kRestOfLine) {
                std::string rest = restAfterCommand(raw);
                line.args.assign(rest.empty() ? 0 : 1, rest);
                if (rest.empty() && e->minArgs > 0) {
                    error = lineError(number,
                                      line.command + " takes the rest of its line, which is empty");
                    return std::nullopt;
                }
            } else if (given < e->minArgs || given > e->maxArgs) {
                error = lineError(
                    number, line.command + " takes " + std::to_string(e->minArgs) +
                                (e->maxArgs != e->minArgs ? " to " + std::to_string(e->maxArgs)
                                                          : std::string()) +
                                " argument(s), got " + std::to_string(given));
                return std::nullopt;
            }
            if (e->check) {
                if (std::string reason = e->check(line.args); !reason.empty()) {
                    error = lineError(number, reason);
                    return std::nullopt;
                }
            }
        } else {
            error = lineError(number, "unknown command \"" + line.command + "\"");
            return std::nullopt;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool ScriptDriver::run(HeadlessBackend& backend, const std::vector<Line>& lines,
                       std::string& error) {
    for (const Line& line : lines) {
        std::string failure;
        if (auto it = builtins().find(line.command); it != builtins().end()) {
            std::vector<double> numbers;
            for (int i = 0; i < it->second.numeric; ++i) {
                double v = 0;
                toNumber(line.args[size_t(i)], v);
                numbers.push_back(v);
            }
            failure = it->second.run(backend, line.args, numbers);
        } else if (const Automation::Entry* e = Automation::findCommand(line.command)) {
            failure = e->run(backend, line.args);
        }
        if (!failure.empty()) {
            error = lineError(line.number, failure);
            return false;
        }
    }
    return true;
}

}  // namespace rt
