#include "runtime/assets/TextStyles.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "runtime/assets/Assets.h"

namespace rt {

namespace {

using Json = nlohmann::json;

struct StyleError : std::runtime_error {
    explicit StyleError(const std::string& what) : std::runtime_error(what) {}
};

// "333333" or "#333333" to 0xRRGGBB.
uint32_t parseColor(const Json& v, const std::string& where) {
    if (!v.is_string()) throw StyleError(where + " must be a colour text like \"333333\"");
    std::string s = v.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    uint32_t c = 0;
    if (s.size() != 6) throw StyleError(where + " must have six hex digits, not \"" + s + "\"");
    for (char ch : s) {
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) throw StyleError(where + " must have six hex digits, not \"" + s + "\"");
        c = (c << 4) | uint32_t(d);
    }
    return c;
}

double number(const Json& obj, const char* key, double fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj[key];
    if (!v.is_number()) throw StyleError(where + "." + key + " must be a number");
    return v.get<double>();
}

bool flag(const Json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return false;
    const Json& v = obj[key];
    if (!v.is_boolean()) throw StyleError(where + "." + key + " must be true or false");
    return v.get<bool>();
}

TextStyles::Style parseStyle(const Json& s, const std::string& where) {
    if (!s.is_object()) throw StyleError(where + " must be an object");
    TextStyles::Style style;
    TextFormat& f = style.format;
    f.size = number(s, "size", f.size, where);
    if (!(f.size > 0)) throw StyleError(where + ".size must be positive");
    if (s.contains("color")) f.color = parseColor(s["color"], where + ".color");
    f.bold = flag(s, "bold", where);
    f.italic = flag(s, "italic", where);
    f.leading = number(s, "leading", 0, where);
    style.wrap = flag(s, "wrap", where);
    if (s.contains("align")) {
        const Json& a = s["align"];
        std::string align = a.is_string() ? a.get<std::string>() : "";
        if (align == "left")
            f.align = TextAlign::Left;
        else if (align == "center" || align == "centre")
            f.align = TextAlign::Center;
        else if (align == "right")
            f.align = TextAlign::Right;
        else
            throw StyleError(where + ".align must be \"left\", \"center\" or \"right\"");
    }
    if (s.contains("indent")) {
        const Json& in = s["indent"];
        std::string at = where + ".indent";
        if (!in.is_object()) throw StyleError(at + " must be an object");
        TextStyles::Indent indent;
        if (in.contains("color")) indent.color = parseColor(in["color"], at + ".color");
        indent.dx = number(in, "dx", indent.dx, at);
        indent.dy = number(in, "dy", indent.dy, at);
        style.indent = indent;
    }
    return style;
}

TextFieldPtr makeField(const std::string& name, const TextFormat& format, bool wrap) {
    auto field = std::make_shared<TextField>();
    field->name = name;
    field->setFormat(format);
    field->setWordWrap(wrap);
    return field;
}

}  // namespace

TextStyles::TextStyles(std::string packDir) : packDir_(std::move(packDir)) {}

std::map<std::string, TextStyles::Style> TextStyles::parse(const std::string& json,
                                                           const std::string& fileName) {
    try {
        Json doc = Json::parse(json);
        if (!doc.is_object() || !doc.contains("styles") || !doc["styles"].is_object())
            throw StyleError("it must hold an object \"styles\"");
        std::map<std::string, Style> styles;
        for (auto it = doc["styles"].begin(); it != doc["styles"].end(); ++it)
            styles[it.key()] = parseStyle(it.value(), it.key());
        return styles;
    } catch (const std::exception& e) {  // JSON syntax errors and ours, with the file named
        throw std::runtime_error("text styles: " + fileName + ": " + e.what());
    }
}

const std::map<std::string, TextStyles::Style>& TextStyles::stylesOf(
    const std::string& deviceClass) {
    auto found = classes_.find(deviceClass);
    if (found != classes_.end()) return found->second;
    std::string path = packDir_ + "/styles/" + deviceClass + ".json";
    std::map<std::string, Style> styles;
    std::ifstream in(path, std::ios::binary);
    // A class without a style file simply has no styles; asking for one names what is missing.
    if (in) styles = parse(std::string(std::istreambuf_iterator<char>(in), {}), path);
    return classes_.emplace(deviceClass, std::move(styles)).first->second;
}

bool TextStyles::has(const std::string& deviceClass, const std::string& artName) {
    return stylesOf(deviceClass).count(artName) != 0;
}

const TextStyles::Style& TextStyles::style(const std::string& deviceClass,
                                           const std::string& artName) {
    const auto& styles = stylesOf(deviceClass);
    auto it = styles.find(artName);
    if (it == styles.end())
        throw AssetMissing(deviceClass + "_" + artName + ": text style missing (in " + packDir_ +
                           "/styles/" + deviceClass + ".json)");
    return it->second;
}

ContainerPtr TextStyles::create(const std::string& deviceClass, const std::string& artName) {
    const Style& s = style(deviceClass, artName);
    auto item = std::make_shared<Container>();
    item->name = artName;
    if (s.indent) {
        TextFormat indentFormat = s.format;
        indentFormat.color = s.indent->color;
        TextFieldPtr indent = makeField("labelIndent", indentFormat, s.wrap);
        indent->setPosition(s.indent->dx, s.indent->dy);
        item->addChild(indent);
    }
    item->addChild(makeField("labelMain", s.format, s.wrap));
    return item;
}

}  // namespace rt
