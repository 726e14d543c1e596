// PLACEHOLDER so the asset lookup compiles before the text-style reader is merged: the
// text branch owns runtime/assets/TextStyles.{h,cpp}; on merge take its files, drop these.
// Reads the text styles of the pack (styles/<device class>.json) and makes styled items.
#pragma once

#include <string>

#include "runtime/display/Container.h"

namespace rt {

class TextStyles {
public:
    explicit TextStyles(std::string packDir);
    // A new item for the style "<deviceClass>_<artName>"; throws AssetMissing when absent.
    ContainerPtr create(const std::string& deviceClass, const std::string& artName);
    bool has(const std::string& deviceClass, const std::string& artName);

private:
    std::string packDir_;
};

}  // namespace rt
