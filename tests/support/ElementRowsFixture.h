// A few element rows with the cells the tiles read (symbol, name, number, mass, state, the
// colouring columns, period and group), for tests that need rows of every kind: gases,
// a liquid, solids, synthetic elements, missing values and the blank place.
#pragma once

#include <map>
#include <string>

#include "tiles/ElementCells.h"

namespace testrows {

inline ElementRow row(const char* symbol, const char* name, int number, const char* mass, int state,
                      double melting, const char* boiling, const char* orbital, double radius,
                      double electronegativity, double ionicRadius, double ionization, int period, double group,
                      int classification) {
    return {symbol, name, number, mass, state, "-99", melting, boiling, orbital, radius, electronegativity,
            ionicRadius, ionization, period, group, 1, 1, classification, state};
}

// Texts "-99" in columns 0 to 8, the number -99 in columns 9 to 18.
inline ElementRow blank() {
    ElementRow cells(9, ElementCell("-99"));
    cells.resize(19, ElementCell(-99));
    return cells;
}

inline const std::map<std::string, ElementRow>& rows() {
    static const std::map<std::string, ElementRow> all = {
        {"H", row("H", "Hydrogen", 1, "1.0079", 0, 14.01, "20.28", "1s", 52.9, 2.2, -99, 1312, 1, 1, 0)},
        {"He", row("He", "Helium", 2, "4.0026", 0, 0.95, "4.22", "1s", 30.1, -99, 93, 2372.3, 1, 18, 8)},
        {"P", row("P", "Phosphorus", 15, "30.974", 2, 317.3, "550", "3p", 97.8, 2.19, 59, 1011.8, 3, 15, 2)},
        {"Br", row("Br", "Bromine", 35, "79.904", 1, 265.8, "332", "4p", 89.2, 2.96, 62, 1139.9, 4, 17, 7)},
        {"Tc", row("Tc", "Technetium", 43, "(98)", 3, 2430, "4538", "4d", 157.4, 1.9, -99, 702, 5, 7, 6)},
        {"Fr", row("Fr", "Francium", 87, "(223)", 2, 300, "-99", "7s", 298.6, 0.7, 180, 380, 7, 1, 4)},
        {"Rf", row("Rf", "Rutherfordium", 104, "(261)", 3, -99, "-99", "6d", -99, -99, -99, -99, 7, 4, 6)},
        {"Fl", row("Fl", "Flerovium", 114, "-99", 3, -99, "-99", "7p", -99, -99, -99, -99, 7, 14, 9)},
        {"Uup", row("Uup", "Ununpentium", 115, "-99", 3, -99, "-99", "7p", -99, -99, -99, -99, 7, 15, 9)},
        {"blank", blank()},
    };
    return all;
}

inline const ElementRow& get(const std::string& symbol) { return rows().at(symbol); }

}  // namespace testrows
