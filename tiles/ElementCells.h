// How the tiles read an element row: 19 cells, each a number or a text, with -99 (or the
// text "-99") for a missing value. One place for the no-data test and for turning a cell
// into the text a label shows, so every tile reads the rows the same way.
#pragma once

#include <string>
#include <vector>

#include "runtime/store/LocalStore.h"

using ElementCell = rt::StoreValue;
using ElementRow = std::vector<ElementCell>;

class ElementCells {
public:
    // Named columns of the element row.
    static constexpr int SYMBOL = 0;
    static constexpr int NAME = 1;
    static constexpr int ATOMIC_NUMBER = 2;
    static constexpr int ATOMIC_MASS = 3;
    static constexpr int STATE_CODE = 4;
    static constexpr int ATOMIC_RADIUS = 9;

    // -99 as a number or as a text; a cell the row lacks counts as missing too.
    static bool isNoData(const ElementRow& row, int column);
    // A number in its shortest decimal form ("26", "2.2"), a text as it stands.
    static std::string text(const ElementRow& row, int column);
    // A number, or the number a text spells; NaN for anything else.
    static double number(const ElementRow& row, int column);
    // The number a whole text spells ("20.28", whatever the device's region); NaN otherwise.
    static double spelledNumber(const std::string& text);
    // The blank place: a row whose symbol is missing.
    static bool isBlank(const ElementRow& row) { return isNoData(row, SYMBOL); }
};
