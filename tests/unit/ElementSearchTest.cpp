#include "table/ElementSearch.h"

#include <gtest/gtest.h>

TEST(ElementSearch, FindsBySymbolNumberOrTheStartOfTheName) {
    Data_Table table;
    struct Case {
        const char* typed;
        int place;
    };
    const Case cases[] = {
        {"fe", 26},   {"FE", 26},   {"iron", 26}, {"Iro", 26},
        {"26", 26},   {"c", 6},     {"ca", 20},   {"car", 6},
        {"h", 1},     {"he", 2},    {"1", 1},     {"112", 112},
        {"114", 114}, {"116", 116}, {"113", 0},  // the blank place is no element
        {"0", 0},     {"117", 0},   {"0026", 0},  {"99999999999999999999", 0},
        {"xyz", 0},   {"", 0},      {"ironx", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ElementSearch::find(table, c.typed), c.place) << c.typed;
}
