// The packaged text styles: styles/<device class>.json, read on first use of each class.
// A style gives a format (size, colour, weight, slant, alignment, leading), word wrap and,
// optionally, an "indent": a letterpress copy in another colour, offset by (dx, dy).
// A malformed file is a build fault and throws naming the file and the reason.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"

namespace rt {

class TextStyles {
  public:
    struct Indent {
        uint32_t color = 0xFFFFFF;
        double dx = 0;
        double dy = 1;
    };
    struct Style {
        TextFormat format;
        bool wrap = false;
        std::optional<Indent> indent;
    };

    explicit TextStyles(std::string packDir);

    // A new item: a container holding the text field "labelMain" and, when the style has an
    // indent, "labelIndent" behind it. Throws AssetMissing naming "<device>_<artName>".
    ContainerPtr create(const std::string& deviceClass, const std::string& artName);
    bool has(const std::string& deviceClass, const std::string& artName);
    // The style itself; throws AssetMissing like create().
    const Style& style(const std::string& deviceClass, const std::string& artName);

    // Reads a style file's text; `fileName` names it in errors (std::runtime_error).
    static std::map<std::string, Style> parse(const std::string& json, const std::string& fileName);

  private:
    const std::map<std::string, Style>& stylesOf(const std::string& deviceClass);

    std::string packDir_;
    std::map<std::string, std::map<std::string, Style>> classes_;
};

}  // namespace rt
