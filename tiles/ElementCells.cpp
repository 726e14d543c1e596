#include "tiles/ElementCells.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {

constexpr double kNoData = -99;

const ElementCell* cellAt(const ElementRow& row, int column) {
    return column >= 0 && size_t(column) < row.size() ? &row[size_t(column)] : nullptr;
}

}  // namespace

bool ElementCells::isNoData(const ElementRow& row, int column) {
    const ElementCell* cell = cellAt(row, column);
    if (!cell) return true;
    if (cell->isNumber()) return cell->number() == kNoData;
    return cell->isText() && cell->text() == "-99";
}

std::string ElementCells::text(const ElementRow& row, int column) {
    const ElementCell* cell = cellAt(row, column);
    if (!cell) return "-99";
    if (cell->isText()) return cell->text();
    // Fifteen significant digits: the shortest form of every value the table holds.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", cell->number());
    return buffer;
}

double ElementCells::number(const ElementRow& row, int column) {
    const ElementCell* cell = cellAt(row, column);
    if (!cell) return kNoData;
    if (cell->isNumber()) return cell->number();
    return spelledNumber(cell->text());
}

double ElementCells::spelledNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !in.eof()) return std::nan("");
    return v;
}
