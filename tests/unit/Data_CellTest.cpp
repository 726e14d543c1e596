#include "data/Data_Cell.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Data_Cell, MissingIsMinusNinetyNineAsNumberOrText) {
    struct Case {
        Data_Cell cell;
        bool missing;
    };
    for (const Case& c : {Case{-99, true}, Case{-99.0, true}, Case{"-99", true}, Case{-99.5, false},
                          Case{99, false}, Case{"-99.0", false}, Case{" -99", false},
                          Case{"", false}, Case{0, false}}) {
        EXPECT_EQ(c.cell.isMissing(), c.missing) << c.cell.toJson().dump();
    }
}

TEST(Data_Cell, TextsThatSpellANumberReadAsThatNumber) {
    struct Case {
        Data_Cell cell;
        std::optional<double> number;
    };
    for (const Case& c :
         {Case{"20.28", 20.28}, Case{"4538", 4538}, Case{"-99", -99}, Case{14.01, 14.01},
          Case{3.01, 3.01}, Case{"", std::nullopt}, Case{"3p", std::nullopt},
          Case{"20.28 K", std::nullopt}, Case{" 20", std::nullopt}, Case{"nan", std::nullopt},
          Case{"inf", std::nullopt}, Case{"(98)", std::nullopt}}) {
        EXPECT_EQ(c.cell.toNumber(), c.number) << c.cell.toJson().dump();
    }
}

TEST(Data_Cell, WholeNumbersExportAsJsonIntegers) {
    EXPECT_EQ(Data_Cell(1).toJson().dump(), "1");
    EXPECT_EQ(Data_Cell(-99).toJson().dump(), "-99");
    EXPECT_EQ(Data_Cell(1312.0).toJson().dump(), "1312");
    EXPECT_EQ(Data_Cell(3.01).toJson().dump(), "3.01");
    EXPECT_EQ(Data_Cell(2372.3).toJson().dump(), "2372.3");
    EXPECT_EQ(Data_Cell("-99").toJson().dump(), "\"-99\"");
    EXPECT_EQ(Data_Cell("20.28").toJson().dump(), "\"20.28\"");
    // Not a table value, but it must not overflow the integer conversion.
    EXPECT_TRUE(Data_Cell(1e300).toJson().is_number_float());
    EXPECT_TRUE(Data_Cell(std::nan("")).toJson().is_number_float());
}
