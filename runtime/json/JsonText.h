// JSON text from outside the program (push payloads, configuration, package files, script
// arguments) read with bounds, and JSON written for people and files without ever failing.
// Reading refuses nesting deeper than kMaxDepth before the parser builds anything, since the
// values' copies and comparisons recurse once per level. Writing replaces bytes that are not
// UTF-8 with U+FFFD instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

class JsonText {
  public:
    static constexpr size_t kMaxDepth = 64;

    // The value of `text`, or nullopt with `error` set to one line ("not JSON", "nested
    // deeper than 64").
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
    // As parse(), with a discarded value (is_discarded()) for text that cannot be read.
    static nlohmann::json parseOrDiscarded(std::string_view text);
    // How deeply `text` nests arrays and objects (brackets inside strings not counted).
    static size_t depth(std::string_view text);
    // The value as text (`indent` as nlohmann's dump), invalid UTF-8 replaced.
    static std::string write(const nlohmann::json& value, int indent = -1);
};

}  // namespace rt
