#include "runtime/startup/PackageFile.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "runtime/json/JsonText.h"

namespace rt {

namespace {

bool isVersionNumber(const std::string& v) {
    bool digitBefore = false;
    for (char c : v) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digitBefore = true;
        } else if (c == '.' && digitBefore) {
            digitBefore = false;
        } else {
            return false;
        }
    }
    return digitBefore;
}

bool hasControlCharacter(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

std::optional<PackageDescriptor> PackageFile::read(const Assets& assets, std::string& error) {
    std::string where = assets.pathOf(kPath);
    auto text = assets.readFile(kPath);
    if (!text) {
        error = "the pack has no package descriptor " + where;
        return std::nullopt;
    }
    auto package = parse(*text, error);
    if (!package) error = where + ": " + error;
    return package;
}

std::optional<PackageDescriptor> PackageFile::parse(const std::string& text, std::string& error) {
    nlohmann::json doc = JsonText::parseOrDiscarded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        error =
            JsonText::depth(text) > JsonText::kMaxDepth ? "nested too deeply" : "not a JSON object";
        return std::nullopt;
    }
    PackageDescriptor package;
    struct Field {
        const char* key;
        std::string* into;
    };
    for (Field f : {Field{"id", &package.id}, Field{"name", &package.name},
                    Field{"version", &package.version}}) {
        auto it = doc.find(f.key);
        if (it == doc.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = std::string("\"") + f.key + "\" must be a text that is not empty";
            return std::nullopt;
        }
        *f.into = it->get<std::string>();
        // The values end up in window titles and HTTP headers, where a line break does harm.
        if (hasControlCharacter(*f.into)) {
            error = std::string("\"") + f.key + "\" holds a control character";
            return std::nullopt;
        }
    }
    if (!isVersionNumber(package.version)) {
        error = "\"version\" must be dotted numbers such as 1.0.0, not \"" + package.version + "\"";
        return std::nullopt;
    }
    return package;
}

}  // namespace rt
