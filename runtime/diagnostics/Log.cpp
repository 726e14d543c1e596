#include "runtime/diagnostics/Log.h"

#include <cstdio>

namespace rt {

namespace {
struct State {
    bool enabled = false;
    bool echo = false;
    std::vector<std::string> lines;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Log::line(const std::string& text) {
    State& s = state();
    if (!s.enabled) return;
    s.lines.push_back(text);
    if (s.echo) std::fprintf(stderr, "%s\n", text.c_str());
}

void Log::setEnabled(bool on) {
    state().enabled = on;
}
bool Log::enabled() {
    return state().enabled;
}
void Log::setEcho(bool on) {
    state().echo = on;
}
const std::vector<std::string>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}

}  // namespace rt
