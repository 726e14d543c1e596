// Helpers for tile tests: element rows of the real table by symbol ("blank" for the blank
// place), the colour the table screen would pass for a row, and what a tile drew written as
// one line ("art" for images, "style:text@opacity" for labels).
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Data_Table.h"
#include "tiles/TileParts.h"
#include "tiles/Utility_PickColor.h"

namespace testtiles {

inline const Data_Table::Row& row(const std::string& symbol) {
    static const Data_Table table;
    if (symbol == "blank") return table.row(Data_Table::kBlankPlace);
    for (const Data_Table::Row& row : table.ptData)
        if (row[Data_Table::symbol].text() == symbol) return row;
    throw std::invalid_argument("no element " + symbol);
}

inline std::string colorOf(const Data_Table::Row& row, const std::string& key) {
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
