// How a script reaches into the program: named script commands and named sections of the
// state dump. The system registers its own (for example a tap on an element by symbol, or
// its models in the dump) without knowing which backend drives it; the headless backend's
// script driver looks them up.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

// What a command may do to the running program: input in stage pixels and time.
class Driver {
  public:
    virtual ~Driver() = default;
    virtual void press(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void release() = 0;
    virtual void wait(double ms) = 0;
    // Press, one move per frame along the line for `ms`, release.
    virtual void drag(double x1, double y1, double x2, double y2, double ms) = 0;
};

class Automation {
  public:
    // Runs the command; returns "" on success or one line saying what was wrong.
    using Command = std::function<std::string(Driver&, const std::vector<std::string>& args)>;
    // Checks a command's arguments when the script is read, before anything runs; returns
    // "" when they will do or one line saying what is wrong.
    using Check = std::function<std::string(const std::vector<std::string>& args)>;
    struct Entry {
        int minArgs;
        int maxArgs;
        Command run;
        Check check;  // may be empty
    };
    // A maxArgs for commands that take the rest of their line as written (spaces kept, the
    // ends trimmed) as their one argument; minArgs 1 asks for it not to be empty.
    static constexpr int kRestOfLine = -1;

    static void addCommand(const std::string& name, int minArgs, int maxArgs, Command run,
                           Check check = nullptr);
    static void removeCommand(const std::string& name);
    static const Entry* findCommand(const std::string& name);

    static void addDumpSection(const std::string& name, std::function<nlohmann::json()> build);
    static void removeDumpSection(const std::string& name);
    static nlohmann::json dump();

    // Drops everything registered (between programs run in one test process).
    static void reset();

  private:
    static std::map<std::string, Entry>& commands();
    static std::map<std::string, std::function<nlohmann::json()>>& sections();
};

}  // namespace rt
