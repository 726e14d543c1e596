// PLACEHOLDER (see TextStyles.h): knows no styles; replaced by the text branch's reader.
#include "runtime/assets/TextStyles.h"

#include "runtime/assets/Assets.h"

namespace rt {

TextStyles::TextStyles(std::string packDir) : packDir_(std::move(packDir)) {}

ContainerPtr TextStyles::create(const std::string& deviceClass, const std::string& artName) {
    throw AssetMissing(deviceClass + "_" + artName + ": text style missing from the pack");
}

bool TextStyles::has(const std::string&, const std::string&) { return false; }

}  // namespace rt
