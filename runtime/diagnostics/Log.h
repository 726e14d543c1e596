// The diagnostic log: plain text lines without levels, each starting with its subsystem's
// prefix ("store: ..."). Off unless asked for; the user never sees it. Never pass a secret.
// Lines often carry outside text (stored values, answers of servers), so each is kept safe
// for a terminal: control characters and bytes that are not UTF-8 are written as \xNN, and
// a line is cut after kMaxLineBytes. Lines may be written from several threads; they are read
// on the event thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rt {

class Log {
  public:
    static constexpr size_t kMaxLineBytes = 1000;

    static void line(const std::string& text);
    // `text` as line() keeps it: escaped and cut.
    static std::string safeLine(const std::string& text);
    static void setEnabled(bool on);
    static bool enabled();
    // Also write each line to standard error.
    static void setEcho(bool on);
    static const std::vector<std::string>& lines();
    static void clear();
};

}  // namespace rt
