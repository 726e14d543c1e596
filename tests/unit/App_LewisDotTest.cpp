// The Lewis dot diagram: which dots show where for every kind of group, the notice of the
// transition metals, and the places of the captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/Data_Table.h"
#include "tests/support/SharedModels.h"
#include "tiles/App_LewisDot.h"
#include "ui/UIGraphic.h"

namespace {

struct Dot {
    double x;
    double y;
    bool operator<(const Dot& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The centres of the dots that show, in a fixed order.
std::vector<Dot> shownDots(const App_LewisDot& diagram) {
    std::vector<Dot> dots;
    for (const auto& dot : diagram.lewisDotArray)
        if (dot->visible())
            dots.push_back({dot->x() + dot->width() / 2, dot->y() + dot->height() / 2});
    std::sort(dots.begin(), dots.end());
    return dots;
}

TEST(App_LewisDot, DotsForEveryKindOfGroup) {
    testmodels::SharedModels models("tablet-ios-2x");
    App_LewisDot diagram(models.look(), 400.9, 1);  // the face width's fraction is cut off
    ASSERT_EQ(diagram.bigBoxWidth, 400);
    const double h = 60;    // 0.15 of the face width: a dot's home from the centre
    const double o = 10.8;  // 0.027 of it: how far a pair's dots stand from the home point
    struct Case {
        const char* element;
        int period;
        int group;
        std::vector<Dot> dots;
    };
    const std::vector<Dot> none;
    const Case cases[] = {
        // Neon first: every later element must show no trace of its pairs.
        {"Ne", 2, 18, {{-h, -o}, {-h, o}, {-o, -h}, {-o, h}, {o, -h}, {o, h}, {h, -o}, {h, o}}},
        {"H", 1, 1, {{h, 0}}},
        {"He", 1, 18, {{h, -o}, {h, o}}},
        {"Na", 3, 1, {{h, 0}}},
        {"Mg", 3, 2, {{-h, 0}, {h, 0}}},
        {"Al", 3, 13, {{-h, 0}, {0, -h}, {h, 0}}},
        {"Si", 3, 14, {{-h, 0}, {0, -h}, {0, h}, {h, 0}}},
        {"N", 2, 15, {{-h, 0}, {-o, -h}, {0, h}, {o, -h}, {h, 0}}},
        {"O", 2, 16, {{-h, -o}, {-h, o}, {-o, -h}, {0, h}, {o, -h}, {h, 0}}},
        {"F", 2, 17, {{-h, -o}, {-h, o}, {-o, -h}, {-o, h}, {o, -h}, {o, h}, {h, 0}}},
        {"Fe", 4, 8, none},
        {"La", 6, 3, none},  // 3.01 reaches the diagram as 3
        {"Zn", 4, 12, none},
        {"Cs", 6, 1, {{h, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        diagram.resetDots();
        diagram.updateLewis(c.period, c.group);
        std::vector<Dot> expected = c.dots;
        std::sort(expected.begin(), expected.end());
        std::vector<Dot> shown = shownDots(diagram);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].x, expected[i].x, 1e-9) << "dot " << i;
            EXPECT_NEAR(shown[i].y, expected[i].y, 1e-9) << "dot " << i;
        }
        bool transition = c.group >= 3 && c.group <= 12;
        EXPECT_EQ(diagram.noLewisDot->visible(), transition);
        EXPECT_EQ(diagram.lewisDotLabel->visible(), !transition);
    }
}

TEST(App_LewisDot, EveryElementOfTheTableHasItsValenceCount) {
    testmodels::SharedModels models("phone-ios-2x");
    App_LewisDot diagram(models.look(), 420, 1);
    const Data_Table table;
    for (int place = 1; place <= Data_Table::kPlaces; ++place) {
        if (place == Data_Table::kBlankPlace) continue;
        const Data_Table::Row& row = table.row(place);
        SCOPED_TRACE(row[Data_Table::symbol].text());
        int period = int(row[Data_Table::period].number());
        int group = int(row[Data_Table::group].number());  // 3.01 to 3.14 count as 3
        int expected = group <= 2 ? group : group >= 13 ? group - 10 : 0;
        if (period == 1 && group == 18) expected = 2;  // helium
        diagram.resetDots();
        diagram.updateLewis(period, group);
        EXPECT_EQ(int(shownDots(diagram).size()), expected);
        EXPECT_EQ(diagram.noLewisDot->visible(), expected == 0);
    }
}

TEST(App_LewisDot, CaptionsAndDotsKeepTheirOwnScales) {
    testmodels::SharedModels models("tablet-ios-1x");  // images at 0.5
    const double captionScale = 0.8;
    App_LewisDot diagram(models.look(), 400, captionScale);
    EXPECT_DOUBLE_EQ(diagram.dotFromCenter, 120);
    EXPECT_DOUBLE_EQ(diagram.dotOffset, 10.8);
    // Notice 40.8 and caption 81.6 below the centre, both centred on it.
    EXPECT_NEAR(diagram.noLewisDot->y(), 40.8, 1e-9);
    EXPECT_NEAR(diagram.lewisDotLabel->y(), 81.6, 1e-9);
    for (const auto& caption : {diagram.noLewisDot, diagram.lewisDotLabel}) {
        EXPECT_DOUBLE_EQ(caption->scaleX(), captionScale);
        EXPECT_NEAR(caption->x() + caption->width() / 2, 0, 1e-9);
    }
    UIGraphic plainDot(models.look(), "lewisDot", 1);
    EXPECT_DOUBLE_EQ(diagram.lewisDotArray[0]->width(), plainDot.width());
    EXPECT_DOUBLE_EQ(plainDot.image->scaleX(), 0.5);
}

}  // namespace
