// The package descriptor shipped in the pack ("package.json": identifier, name and version
// number), read once at start-up by every backend. A missing or malformed file is a build
// fault: the program stops with the reason rather than run under a made-up identity.
#pragma once

#include <optional>
#include <string>

#include "runtime/platform/Platform.h"

namespace rt {

class Assets;

class PackageFile {
  public:
    static constexpr const char* kPath = "package.json";

    // The descriptor from the pack; nullopt with one line in `error` when it cannot be read.
    static std::optional<PackageDescriptor> read(const Assets& assets, std::string& error);
    // The descriptor from the file's text: an object whose "id", "name" and "version" are
    // texts, none empty, the version dotted numbers ("1.0.0").
    static std::optional<PackageDescriptor> parse(const std::string& text, std::string& error);
};

}  // namespace rt
