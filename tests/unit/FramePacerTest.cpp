// The frame pacing of a display that calls back once per refresh: 60 frames a second on
// displays of every rate (fewer only on a slower display), no frame lost to a refresh that
// comes a little early, and no burst of catch-up frames after a stall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/backend/FramePacer.h"

namespace {

TEST(FramePacer, RunsSixtyFramesASecondOnDisplaysOfEveryRate) {
    struct Case {
        double hz;
        double jitterMs;  // each refresh comes this much early or late, alternately
        int minFrames, maxFrames;
        double maxGapMs;  // the longest time between two frames
    } cases[] = {
        {60, 0, 300, 301, 16.7},  {60, 1.5, 300, 301, 19.7}, {59.94, 0, 299, 300, 16.7},
        {90, 0, 299, 301, 22.3},  {120, 0, 300, 301, 16.7},  {120, 0.8, 299, 301, 18.3},
        {144, 0, 285, 301, 20.9}, {240, 0, 299, 301, 16.7},  {30, 0, 150, 151, 33.4},
    };
    for (const Case& c : cases) {
        rt::FramePacer pacer;
        int frames = 0;
        double last = -1, maxGap = 0;
        const int refreshes = int(std::round(5 * c.hz));
        for (int i = 0; i < refreshes; ++i) {
            double t = 1000.0 * i / c.hz + (i % 2 ? c.jitterMs : -c.jitterMs);
            if (!pacer.due(t)) continue;
            ++frames;
            if (last >= 0) maxGap = std::max(maxGap, t - last);
            last = t;
        }
        EXPECT_GE(frames, c.minFrames) << c.hz << " Hz, jitter " << c.jitterMs;
        EXPECT_LE(frames, c.maxFrames) << c.hz << " Hz, jitter " << c.jitterMs;
        EXPECT_LE(maxGap, c.maxGapMs) << c.hz << " Hz, jitter " << c.jitterMs;
    }
}

TEST(FramePacer, AStallDropsTheMissedFramesInsteadOfRunningThemInABurst) {
    rt::FramePacer pacer;
    const double period = 1000.0 / 120;
    for (int i = 0; i < 12; ++i) pacer.due(i * period);
    // Half a second passes without a refresh (a long task, a hidden page).
    double t = 11 * period + 500;
    EXPECT_TRUE(pacer.due(t));
    EXPECT_FALSE(pacer.due(t + period)) << "the next refresh is too soon for another frame";
    EXPECT_TRUE(pacer.due(t + 2 * period));
    EXPECT_FALSE(pacer.due(t + 3 * period));
}

}  // namespace
