// The frame-rate and memory overlay: its layout, the 100 ms refresh on the virtual clock,
// the 20-sample average and the rounding to kilobytes of 1000 bytes.
#include <gtest/gtest.h>

#include "app/Utility_StatWatcher.h"
#include "runtime/event/Loop.h"
#include "tests/support/SharedModels.h"

namespace {

class StatWatcherTest : public testing::Test {
  protected:
    void SetUp() override { rt::Loop::setCurrent(&loop); }
    void TearDown() override { rt::Loop::setCurrent(nullptr); }

    // An overlay fed the rates in turn (the last one repeats) and fixed memory figures.
    std::shared_ptr<Utility_StatWatcher> watcher(const std::vector<double>& rates,
                                                 rt::ProcessMemory memory = {}) {
        auto next = std::make_shared<size_t>(0);
        Utility_StatWatcher::Sources sources{
            [rates, next] { return rates[std::min((*next)++, rates.size() - 1)]; },
            [memory] { return memory; }};
        return std::make_shared<Utility_StatWatcher>(models.state().modelView, sources);
    }
    static std::string text(const std::shared_ptr<UILabel>& label) {
        return label->labelMain().htmlText();
    }

    testmodels::SharedModels models{"tablet-ios-1x"};
    rt::Loop loop;
};

TEST_F(StatWatcherTest, LayoutByLabelHeight) {
    auto overlay = watcher({60});
    const double h = overlay->labelFPS->height();
    struct Row {
        std::shared_ptr<UILabel> label;
        double y;
        bool shown;
    };
    for (const Row& row :
         {Row{overlay->labelFPS, 10, true}, Row{overlay->labelMemUsed, 10 + 2 * h, true},
          Row{overlay->labelMemFree, 10 + 3 * h, true},
          Row{overlay->labelMemTotal, 10 + 4 * h, true},
          Row{overlay->labelSTAT1, 10 + 5 * h, false}, Row{overlay->labelSTAT2, 10 + 6 * h, false},
          Row{overlay->labelSTAT3, 10 + 7 * h, false},
          Row{overlay->labelSTAT4, 10 + 8 * h, false}}) {
        EXPECT_DOUBLE_EQ(row.label->x(), 10);
        EXPECT_DOUBLE_EQ(row.label->y(), row.y);
        EXPECT_EQ(overlay->contains(row.label), row.shown);
        EXPECT_EQ(row.label->name, "labelWatcher");
        EXPECT_DOUBLE_EQ(row.label->myLabel->scaleX(), 0.5);  // the view model's art scale
    }
    EXPECT_EQ(text(overlay->labelSTAT1), "xxxxxxxxxxxxxxxxxxxxxx");
    // A white square as wide and high as the frame-rate label plus 20, see-through.
    EXPECT_EQ(overlay->getChildIndex(overlay->background), 0);
    ASSERT_EQ(overlay->background->fills().size(), 1u);
    const rt::Rect square = overlay->background->fills()[0].rect;
    EXPECT_DOUBLE_EQ(square.width, overlay->labelFPS->width() + 20);
    EXPECT_DOUBLE_EQ(square.height, square.width);
    EXPECT_EQ(overlay->background->fills()[0].argb, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(overlay->background->alpha(), 0.65);
}

TEST_F(StatWatcherTest, RefreshesEvery100MsFromTheFirstTick) {
    auto overlay = watcher({30}, {1500, 2'499'499, 0});
    loop.runFor(99);
    EXPECT_TRUE(overlay->samples.empty());
    EXPECT_EQ(text(overlay->labelFPS), "xxxxxxxxxxxxxxxxxxxxxx");
    loop.runFor(1);
    EXPECT_EQ(text(overlay->labelFPS), "30 fps");
    EXPECT_EQ(text(overlay->labelMemUsed), "2 kb mem used");
    EXPECT_EQ(text(overlay->labelMemTotal), "2499 kb mem total");
    EXPECT_EQ(text(overlay->labelMemFree), "0 kb mem free");
    loop.runFor(900);
    EXPECT_EQ(overlay->samples.size(), 10u);
    EXPECT_EQ(text(overlay->labelFPS), "30 fps");
}

TEST_F(StatWatcherTest, AverageOfTheLast20SamplesRounded) {
    // Five early samples far off, then twenty at 10 and 11 in turn: after 25 ticks only
    // the twenty count (10.5 rounds to 11).
    std::vector<double> rates(5, 1000);
    for (int i = 0; i < 20; ++i) rates.push_back(i % 2 ? 11 : 10);
    auto overlay = watcher(rates);
    loop.runFor(2400);
    // After 24 ticks the last early sample still counts: (1000 + 10 * 10 + 9 * 11) / 20.
    EXPECT_EQ(text(overlay->labelFPS), "60 fps");
    loop.runFor(100);
    ASSERT_EQ(overlay->samples.size(), 20u);
    EXPECT_EQ(overlay->samples.front(), 10);
    EXPECT_EQ(text(overlay->labelFPS), "11 fps");
}

TEST(StatWatcher, KilobytesOf1000RoundToNearest) {
    struct Case {
        uint64_t bytes;
        long long kb;
    };
    for (Case c : {Case{0, 0}, Case{499, 0}, Case{500, 1}, Case{1499, 1}, Case{1500, 2},
                   Case{999'999, 1000}, Case{3'000'000'000ull, 3'000'000}})
        EXPECT_EQ(Utility_StatWatcher::kilobytes(c.bytes), c.kb) << c.bytes;
}

TEST(ProcessMemory, TheProcessHasPrivateMemoryAndAHeap) {
    std::vector<char> block(4'000'000, 1);  // keeps the heap's figures above zero
    rt::ProcessMemory m = rt::ProcessMemory::read();
    EXPECT_GT(m.privateBytes, 4'000'000u);
    EXPECT_GT(m.usedBytes + m.freeBytes, 0u);
}

}  // namespace
