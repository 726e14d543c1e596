#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->fillRect({0, 0, w, h}, 0xFF000000);
    s->setPosition(x, y);
    return s;
}

}  // namespace

TEST(DisplayTree, AddingMovesToTopAndBetweenParents) {
    auto a = std::make_shared<Container>(), b = std::make_shared<Container>();
    auto c1 = box(0, 0, 1, 1), c2 = box(0, 0, 1, 1), c3 = box(0, 0, 1, 1);
    a->addChild(c1);
    a->addChild(c2);
    a->addChild(c3);
    a->addChild(c1);  // already here: moves to the top
    EXPECT_EQ(a->getChildIndex(c1), 2);
    EXPECT_EQ(a->getChildIndex(c2), 0);
    a->addChildAt(c3, 0);
    EXPECT_EQ(a->getChildAt(0), c3);
    b->addChild(c2);  // from another parent: leaves the first
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(c2->parent(), b.get());
    a->setChildIndex(c1, 0);
    EXPECT_EQ(a->getChildAt(0), c1);
    b->addChild(a);
    EXPECT_TRUE(b->contains(c1));
    EXPECT_TRUE(b->contains(b.get()));
    EXPECT_FALSE(a->contains(c2));
    a->removeChild(c1);
    EXPECT_EQ(c1->parent(), nullptr);
    EXPECT_EQ(a->getChildIndex(c1), -1);
}

TEST(DisplayTree, BoundsFollowScaleAndSettingWidthScales) {
    auto parent = std::make_shared<Container>();
    auto child = box(10, 20, 100, 50);
    parent->addChild(child);
    parent->addChild(box(-5, 0, 10, 10));
    EXPECT_EQ(parent->localBounds(), (Rect{-5, 0, 115, 70}));
    parent->setScale(2);
    parent->setPosition(100, 100);
    EXPECT_EQ(parent->bounds(), (Rect{90, 100, 230, 140}));
    child->setWidth(50);
    EXPECT_DOUBLE_EQ(child->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(child->width(), 50);
    child->setVisible(false);  // invisible content does not count
    EXPECT_EQ(parent->localBounds(), (Rect{-5, 0, 10, 10}));
}

TEST(DisplayTree, LocalAndGlobalConversionsInvert) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto outer = std::make_shared<Container>(), inner = std::make_shared<Container>();
    stage->addChild(outer);
    outer->addChild(inner);
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 10);
    inner->setScaleX(0.5);
    Point g = inner->localToGlobal({4, 6});
    EXPECT_DOUBLE_EQ(g.x, 100 + 2 * (10 + 0.5 * 4));
    EXPECT_DOUBLE_EQ(g.y, 50 + 2 * (10 + 6));
    Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 4, 1e-9);
    EXPECT_NEAR(back.y, 6, 1e-9);
    EXPECT_EQ(inner->stage(), stage.get());
}

TEST(DisplayTree, TurnedObjectProjectsWithPerspective) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto card = std::make_shared<Container>();
    card->addChild(box(-100, -50, 200, 100));
    card->setPosition(400, 300);
    stage->addChild(card);

    card->setRotationY(60);
    Rect b = card->bounds();
    // Foreshortened to about cos(60°) of its width, and the edge turned away is smaller
    // than the edge turned towards the viewer.
    EXPECT_LT(b.width, 200 * 0.6);
    EXPECT_GT(b.width, 200 * 0.4);
    Point nearEdge = card->localToGlobal({-100, -50}), farEdge = card->localToGlobal({100, -50});
    EXPECT_LT(nearEdge.y, farEdge.y);  // the near top corner stands higher: it is larger

    card->setRotationY(90);  // edge-on: no width left
    EXPECT_LT(card->bounds().width, 1e-6);

    card->setRotationY(180);  // seen from behind: mirrored, full size
    Point left = card->localToGlobal({-100, 0});
    EXPECT_NEAR(left.x, 500, 1e-6);
    Point in;
    ASSERT_TRUE(card->parentToLocal({450, 300}, in));
    EXPECT_NEAR(in.x, -50, 1e-6);
}
