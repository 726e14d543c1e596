// One pointer followed onto the stage through the letterbox: presses on the bars are not on
// the stage, a pressed pointer is followed to the stage's edge and released anywhere, and
// presses or releases out of turn are dropped.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/backend/PointerFollower.h"

namespace {

using Kind = rt::BackendCore::Input::Kind;
using rt::Point;

TEST(PointerFollower, FollowsOnePointerFromPressToRelease) {
    // A 2048x1536 stage in a 1200x450 output: the picture is 600x450 at x 300.
    const rt::Letterbox box(2048, 1536, 1200, 450);
    struct Step {
        Kind kind;
        Point out;
        std::optional<Point> stage;
    } steps[] = {
        {Kind::Move, {100, 100}, std::nullopt},     // hovering over a bar
        {Kind::Move, {450, 225}, Point{512, 768}},  // hovering over the picture
        {Kind::Release, {450, 225}, std::nullopt},  // nothing pressed
        {Kind::Press, {100, 225}, std::nullopt},    // on the left bar
        {Kind::Move, {200, 225}, std::nullopt},
        {Kind::Press, {300, 0}, Point{0, 0}},            // the picture's corner
        {Kind::Press, {450, 225}, std::nullopt},         // a second press before the release
        {Kind::Move, {1100, 225}, Point{2048, 768}},     // dragged over the right bar: the edge
        {Kind::Release, {1190, 10}, Point{2048, 34.1}},  // released on the bar
        {Kind::Move, {1190, 10}, std::nullopt},
    };
    rt::PointerFollower follower;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        std::optional<Point> got = follower.follow(s.kind, s.out, box);
        ASSERT_EQ(got.has_value(), s.stage.has_value());
        if (!got) continue;
        EXPECT_NEAR(got->x, s.stage->x, 0.5);
        EXPECT_NEAR(got->y, s.stage->y, 0.5);
        EXPECT_LT(got->x, 2048);
    }
    EXPECT_FALSE(follower.isDown());
}

}  // namespace
