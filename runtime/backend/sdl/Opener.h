// The system's opener (xdg-open, found on PATH), started as a child process with one
// address as its one argument: no shell ever sees the address, so nothing in it is
// interpreted. Only web addresses and the mailto: addresses ShareAddress builds are handed
// over. The child is reaped on a thread of its own, so it leaves no zombie and the event
// thread never waits.
#pragma once

#include <string>

namespace rt {

class Opener {
  public:
    static constexpr const char* kProgram = "xdg-open";

    // Whether the opener is an executable file in a folder of PATH.
    static bool available();
    // Starts the opener on the address; false with the reason when it is refused or cannot
    // start. Its exit status is not awaited: the opener reports its own failures.
    static bool open(const std::string& address, std::string& reason);
};

}  // namespace rt
