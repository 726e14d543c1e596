// The diagnostic log: plain text lines without levels, each starting with its subsystem's
// prefix ("store: ..."). Off unless asked for; the user never sees it. Never pass a secret.
#pragma once

#include <string>
#include <vector>

namespace rt {

class Log {
  public:
    static void line(const std::string& text);
    static void setEnabled(bool on);
    static bool enabled();
    // Also write each line to standard error.
    static void setEcho(bool on);
    static const std::vector<std::string>& lines();
    static void clear();
};

}  // namespace rt
