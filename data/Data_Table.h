// The element table, compiled in: one row of 19 cells for each of the 116 places of the
// periodic table, in place order (place = index + 1; place 113 is the blank place, every cell
// -99). The rows never change after construction; everything reads them through `ptData`.
// Their values are generated from reference data by tools/elements/make_table.py.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Data_Cell.h"

class Data_Table {
  public:
    using Row = std::vector<Data_Cell>;

    // The named columns of a row; 15 and 16 (metal codes) and 18 (the state again) have none.
    enum Column : int {
        symbol = 0,
        name = 1,
        atomicNumber = 2,
        atomicMass = 3,
        stateCode = 4,
        oxidationStates = 5,
        meltingPoint = 6,
        boilingPoint = 7,
        outermostOrbital = 8,
        atomicRadius = 9,
        electronegativity = 10,
        ionicRadius = 11,
        ionizationEnergy = 12,
        period = 13,
        group = 14,
        classificationCode = 17,
    };
    static constexpr int kPlaces = 116;
    static constexpr int kColumns = 19;
    static constexpr int kBlankPlace = 113;

    Data_Table();

    const std::vector<Row> ptData;

    // The row at place 1 to 116.
    const Row& row(int place) const;

    // The rows as a JSON array of arrays, numbers as numbers and texts as texts.
    nlohmann::json toJson() const;
    // Writes toJson() to `path`, one row a line; false with one line in `error` when it cannot.
    bool exportJson(const std::string& path, std::string& error) const;
};
