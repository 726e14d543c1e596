// The row of joined buttons: left, middle and right images by position, each segment
// starting one unit before the previous one ends.
#include <gtest/gtest.h>

#include "tests/support/SharedModels.h"
#include "ui/UISegmented.h"

namespace {

std::string upNames(const UISegmented& s) {
    std::string names;
    for (const auto& segment : s.singleButtonArray)
        names += (names.empty() ? "" : ",") + segment->upBox->name;
    return names;
}

std::string downNames(const UISegmented& s) {
    std::string names;
    for (const auto& segment : s.singleButtonArray)
        names += (names.empty() ? "" : ",") + segment->downBox->name;
    return names;
}

TEST(UISegmented, PartsByPosition) {
    testmodels::SharedModels models("phone-ios-2x");
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> parts;
    };
    for (const Case& c :
         {Case{{"a", "b", "c", "d"}, {"Left", "Mid", "Mid", "Right"}},
          Case{{"a", "b", "c"}, {"Left", "Mid", "Right"}}, Case{{"a", "b"}, {"Left", "Right"}},
          Case{{"a"}, {"Left"}}, Case{{}, {}}}) {
        UISegmented segmented(models.look(), "segment_up", "segment_down", c.names, c.names,
                              "C_small", "C_small", {}, "", 1);
        std::string up, down;
        for (const std::string& part : c.parts) {
            up += (up.empty() ? "segment_up" : ",segment_up") + part;
            down += (down.empty() ? "segment_down" : ",segment_down") + part;
        }
        SCOPED_TRACE(testing::Message() << c.names.size() << " names");
        EXPECT_EQ(upNames(segmented), up);
        EXPECT_EQ(downNames(segmented), down);
        EXPECT_EQ(segmented.savedNames, c.names);
    }
}

TEST(UISegmented, NeighboursOverlapByOneUnit) {
    testmodels::SharedModels models("phone-ios-2x");  // art scale 1: a segment is 150 x 52
    UISegmented segmented(models.look(), "segment_up", "segment_down",
                          {"Solid", "Liquid", "Gas", "Unknown"},
                          {"solid", "liquid", "gas", "unknown"}, "C_small", "C_small", {}, "", 1);
    ASSERT_EQ(segmented.singleButtonArray.size(), 4u);
    EXPECT_DOUBLE_EQ(segmented.singleButtonArray[0]->x(), 0);
    for (size_t i = 1; i < 4; ++i) {
        const UIButton& previous = *segmented.singleButtonArray[i - 1];
        EXPECT_DOUBLE_EQ(segmented.singleButtonArray[i]->x(), previous.x() + previous.width() - 1)
            << i;
        EXPECT_DOUBLE_EQ(segmented.singleButtonArray[i]->y(), 0);
    }
    EXPECT_DOUBLE_EQ(segmented.width(), 4 * 150 - 3);
    EXPECT_EQ(segmented.singleButtonArray[3]->myLabel->labelMain().htmlText(), "Unknown");
}

}  // namespace
