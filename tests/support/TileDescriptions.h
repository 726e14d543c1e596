// Helpers for tile tests: the colour the table screen would pass for a row, and what a tile
// drew written as one line ("art" for images, "style:text@opacity" for labels).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tiles/TileParts.h"
#include "tiles/Utility_PickColor.h"

namespace testtiles {

inline std::string colorOf(const ElementRow& row, const std::string& key) {
    Utility_PickColor picker;
    return picker.pickColor(key, row[size_t(Utility_PickColor::findColoring(key)->slot)]);
}

inline std::string described(const std::vector<TileParts::Part>& parts, bool withTexts = true) {
    std::string all;
    for (const auto& part : parts) {
        char alpha[16];
        std::snprintf(alpha, sizeof alpha, "%g", part.alpha);
        all += (all.empty() ? "" : " ") + part.name;
        if (withTexts && !part.text.empty()) all += ":" + part.text + "@" + alpha;
    }
    return all;
}

}  // namespace testtiles
