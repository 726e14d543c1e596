#include "runtime/diagnostics/Log.h"

#include <cstdio>
#include <mutex>

#include "runtime/render/HtmlText.h"

namespace rt {

namespace {
struct State {
    bool enabled = false;
    bool echo = false;
    std::vector<std::string> lines;
    // Lines may come from two threads at once while the desktop starts (the window opening,
    // the app being built).
    std::mutex writing;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string Log::safeLine(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t pos = 0;
    while (pos < text.size() && out.size() < kMaxLineBytes) {
        size_t start = pos;
        char32_t cp = HtmlText::decodeUtf8(text, pos);
        bool invalid = cp == 0xFFFD && text.compare(start, pos - start, "\xEF\xBF\xBD") != 0;
        // C0 and C1 controls and DEL: escapes, titles and bells for a terminal.
        if (invalid || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            for (size_t i = start; i < pos; ++i) {
                auto byte = static_cast<unsigned char>(text[i]);
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            }
        } else {
            out.append(text, start, pos - start);
        }
    }
    if (pos < text.size()) out += " ... (" + std::to_string(text.size() - pos) + " more bytes)";
    return out;
}

void Log::line(const std::string& text) {
    State& s = state();
    if (!s.enabled) return;
    std::string safe = safeLine(text);
    const std::lock_guard<std::mutex> lock(s.writing);
    s.lines.push_back(std::move(safe));
    if (s.echo) std::fprintf(stderr, "%s\n", s.lines.back().c_str());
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
    const std::lock_guard<std::mutex> lock(state().writing);
    state().lines.clear();
}

}  // namespace rt
