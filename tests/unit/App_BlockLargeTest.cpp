// The large tile: how it writes numbers and temperatures.
#include <gtest/gtest.h>

#include "tiles/App_BlockLarge.h"

namespace {

TEST(App_BlockLargeNumbers, TemperaturesInEveryUnit) {
    struct Row {
        double kelvin;
        const char* kelvinText;
        const char* celsiusText;
        const char* fahrenheitText;
    };
    const Row rows[] = {
        {14.01, "14", "-259.1", "-434.5"},             // hydrogen melts
        {0.95, "1", "-272.2", "-458"},                 // helium: 9.5 tenths is a half, goes up
        {5828, "5,828", "5,554.9", "10,030.7"},        // tungsten boils
        {5869, "5,869", "5,595.9", "10,104.5"},        // rhenium boils
        {1000, "1,000", "726.9", "1,340.3"},           // barium melts
        {20.28, "20.3", "-252.9", "-423.2"},           // hydrogen boils
        {999.95, "1,000", "726.8", "1,340.2"},         // a half at the grouping edge
        {1024.1, "1,024.1", "751", "1,383.7"},         // 750.95 °C: a decimal half, up
        {273.4, "273.4", "0.3", "32.5"},               // 0.25 °C and 32.45 °F: both halves up
        {273.15, "273.2", "0", "32"},
        {273.1, "273.1", "0", "31.9"},                 // -0.05 °C goes up to 0, never "-0"
        {0, "0", "-273.1", "-459.7"},                  // -273.15 °C goes up, too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kelvin);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "kelvin"), row.kelvinText);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "celsius"), row.celsiusText);
        EXPECT_EQ(App_BlockLarge::temperatureText(row.kelvin, "farenheit"), row.fahrenheitText);
    }
    // A unit the record should not hold is read as kelvin.
    EXPECT_EQ(App_BlockLarge::temperatureText(5828, "fahrenheit"), "5,828");
    EXPECT_EQ(App_BlockLarge::temperatureText(5828, ""), "5,828");
}

TEST(App_BlockLargeNumbers, ShortestDecimalAndGrouping) {
    struct Row {
        double value;
        const char* shortest;
        const char* grouped;
    };
    const Row rows[] = {
        {2.2, "2.2", "2.2"},        {1, "1", "1"},
        {230, "230", "230"},        {453.7, "453.7", "453.7"},
        {1312, "1312", "1,312"},    {520.2, "520.2", "520.2"},
        {2372.3, "2372.3", "2,372.3"}, {10030.7, "10030.7", "10,030.7"},
        {999.9, "999.9", "999.9"},  {0.95, "0.95", "0.95"},
        {-0.0, "0", "0"},           {-1234.5, "-1234.5", "-1234.5"},  // negatives stay ungrouped
        {1234567, "1234567", "1,234,567"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shortest);
        EXPECT_EQ(App_BlockLarge::numberText(row.value), row.shortest);
        EXPECT_EQ(App_BlockLarge::groupedText(App_BlockLarge::numberText(row.value)), row.grouped);
    }
}

TEST(App_BlockLargeNumbers, CaptionsFollowTheUnit) {
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Melting", "celsius"), "Melting (\u00B0C):");
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Boiling", "farenheit"), "Boiling (\u00B0F):");
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Melting", "kelvin"), "Melting (K):");
    EXPECT_EQ(App_BlockLarge::temperatureCaption("Boiling", "anything"), "Boiling (K):");
}

}  // namespace
