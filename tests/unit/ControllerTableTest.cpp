// The table screen's gestures on the headless backend: taps, drags and glides with their
// exact per-tick moves, the marker's bounds, what is stored when, the phone's large tile
// opening and closing, and the tablet's flips.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/diagnostics/Log.h"
#include "table/ControllerTable.h"
#include "tests/support/TableScreen.h"

using testtable::TableScreen;

namespace {

// Presses at `from`, moves `step` px to the right per frame `moves` times, lets go there and
// returns the marker's horizontal move in each frame from the release until the glide ends
// (the first glide step runs in the frame of the release).
std::vector<int> flick(TableScreen& t, rt::Point from, double step, int moves) {
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= moves; ++i) t.backend.move(from.x + step * i, from.y);
    std::vector<int> glide;
    double last = t.markerInTable().x;
    t.backend.release();
    for (int frame = 0; frame < 200; ++frame) {
        double now = t.markerInTable().x;
        if (now != last) glide.push_back(int(now - last));
        last = now;
        if (!t.view().controllerTable->isGliding()) break;
        t.backend.step();
    }
    return glide;
}

// Drags along a line in `steps` frames, ends with a 1 px move (so the release has no speed)
// and lets go.
void slowDrag(TableScreen& t, rt::Point from, rt::Point to, int steps = 10) {
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= steps; ++i)
        t.backend.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    t.backend.move(to.x + 1, to.y);
    t.backend.release();
}

}  // namespace

TEST(ControllerTable, aFlickGlidesWithTheExactMovesOfEachDevice) {
    struct Case {
        const char* preset;
        std::vector<int> moves;
    };
    const Case cases[] = {
        {"phone-ios-2x",
         {27, 24, 22, 20, 18, 16, 14, 13, 12, 10, 9, 8, 8, 7, 6, 6, 5, 5, 4, 4, 3, 3, 3, 2, 2, 2}},
        {"tablet-ios-2x", {24, 20, 16, 13, 10, 8, 7, 6, 5, 4, 3, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        TableScreen t(c.preset, [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 3); });
        std::vector<int> moves = flick(t, t.markerOnStage(), 30, 3);
        EXPECT_EQ(moves, c.moves);
        int total = 0;
        for (int m : moves) total += m;
        EXPECT_EQ(total, t.tablet() ? 120 : 253);
    }
}

TEST(ControllerTable, aSlowReleaseSettlesAtOnceWithoutGlide) {
    TableScreen t("phone-ios-2x");
    rt::Point from = t.markerOnStage();
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= 12; ++i) t.backend.move(from.x + 2 * i, from.y);  // 2 px a tick: still
    t.backend.release();
    EXPECT_FALSE(t.view().controllerTable->isGliding());
}

TEST(ControllerTable, theMarkerStopsAtEveryBoundAndTheGlideEnds) {
    TableScreen t("phone-ios-2x");
    View_Open& v = t.view();
    const double w = v.blockDragHolder->width(), h = v.blockDragHolder->height();
    struct Case {
        const char* name;
        double dx, dy;
        double wantX, wantY;  // NAN: unchanged axis
    };
    // The right and bottom bounds are the screen's edges, whatever the container's place.
    const rt::Rect marker = v.blockDragHolder->localBounds();
    const double right = t.device().appLong - v.entireTable->x() - marker.right();
    const double bottom = t.device().appShort - v.entireTable->y() - marker.bottom();
    const Case cases[] = {
        {"left", -120, 0, std::floor(0.4 * w + 0.5), NAN},
        {"top", 0, -120, NAN, std::floor(0.4 * h + 0.5)},
        {"right", 120, 0, std::floor(right), NAN},
        {"bottom", 0, 120, NAN, std::floor(bottom)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Point start = t.markerInTable();
        rt::Point from = t.markerOnStage();
        t.backend.press(from.x, from.y);
        for (int i = 1; i <= 40; ++i) t.backend.move(from.x + c.dx * i, from.y + c.dy * i);
        rt::Point at = t.markerInTable();
        EXPECT_EQ(at.x, std::isnan(c.wantX) ? start.x : c.wantX);
        EXPECT_EQ(at.y, std::isnan(c.wantY) ? start.y : c.wantY);
        const rt::Rect onStage = v.blockDragHolder->boundsIn(&t.backend.stage());
        EXPECT_LE(onStage.right(), t.device().appLong + 1e-9);
        EXPECT_LE(onStage.bottom(), t.device().appMarginY + t.device().appShort + 1e-9);
        t.backend.release();
        EXPECT_FALSE(v.controllerTable->isGliding()) << "a bound zeroes the velocity";
        t.wait(300);
    }
}

// Crossing into a tile shrinks the marker for a bump; a bound reached meanwhile is still the
// bound of the marker at its full size, so the marker never stops beyond it.
TEST(ControllerTable, theBoundsHoldWhileTheMarkerBumps) {
    // From lithium.
    TableScreen t("phone-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 3); });
    View_Open& v = t.view();
    const double h = v.blockDragHolder->height();
    rt::Point from = t.markerOnStage();
    const double up = t.tileOnStage(1).y - from.y;  // onto hydrogen, one row up
    t.backend.press(from.x, from.y);
    t.backend.move(from.x, from.y + up);
    ASSERT_EQ(t.app().selectedElement, "H");
    t.backend.move(from.x, from.y + up - 300);
    ASSERT_LT(v.blockDragHolder->scaleY(), 1) << "the bump still runs";
    EXPECT_EQ(t.markerInTable().y, std::floor(0.4 * h + 0.5));
    t.backend.release();
    t.wait(300);
    EXPECT_EQ(t.markerInTable().y, std::floor(0.4 * h + 0.5));
}

TEST(ControllerTable, tapsSelectAndStoreButNeverTheBlankPlace) {
    for (const char* preset : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(preset);
        TableScreen t(preset);
        t.tapElement(26);  // iron
        t.wait(700);
        EXPECT_EQ(t.app().selectedElement, "Fe");
        EXPECT_EQ(t.users().number(Data_Users::PLACE), 26);
        rt::Point centre = t.view().tileCentre(25);
        EXPECT_EQ(t.markerInTable().x, std::floor(centre.x + 0.5));
        EXPECT_EQ(t.markerInTable().y, std::floor(centre.y + 0.5));

        t.tapElement(Data_Table::kBlankPlace);
        t.wait(700);
        EXPECT_EQ(t.app().selectedElementPlace, 26);
        EXPECT_EQ(t.markerInTable().x, std::floor(centre.x + 0.5)) << "the marker settles back";

        rt::Point before = t.markerInTable();
        t.tap(t.stageOf({2, 2}));  // the container's corner: no tile
        t.wait(300);
        EXPECT_EQ(t.app().selectedElementPlace, 26);
        EXPECT_EQ(t.markerInTable().x, before.x);
    }
}

TEST(ControllerTable, theTapRangeScalesButTheMoveThresholdDoesNot) {
    // phone-ios-1x draws at half the art size: a tap may wander 5 px, a drag starts at 10.
    TableScreen t("phone-ios-1x");
    ASSERT_DOUBLE_EQ(t.viewModel().scaleTo, 0.5);
    rt::Point start = t.markerInTable();
    rt::Point from = t.markerOnStage();
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= 7; ++i) t.backend.move(from.x + i, from.y);
    t.backend.release();
    t.wait(300);
    EXPECT_FALSE(t.viewModel().popUp) << "7 px is no tap at this scale";
    EXPECT_EQ(t.markerInTable().x, start.x) << "nor did the marker move";
}

TEST(ControllerTable, aPhoneDragStoresWhereItEndsOverATileOnly) {
    TableScreen t("phone-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 3); });
    // Lithium to beryllium, released slowly over beryllium: stored.
    slowDrag(t, t.markerOnStage(), t.tileOnStage(4));
    t.wait(200);
    EXPECT_EQ(t.app().selectedElement, "Be");
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 4);

    // On into the empty cells above scandium: selection stays, the marker goes back, nothing
    // stored.
    rt::Point empty = t.stageOf({t.view().tileCentre(20).x, t.view().tileCentre(3).y});
    slowDrag(t, t.markerOnStage(), empty);
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 4);
    t.wait(300);
    EXPECT_EQ(t.app().selectedElement, "Be");
    rt::Point be = t.view().tileCentre(3);
    EXPECT_NEAR(t.markerInTable().x, be.x, 0.5);
}

// A drag that changes the selection on its way and ends off the table: the marker goes back
// to the new selection, and that selection is stored for the next start.
TEST(ControllerTable, aPhoneDragEndingOffTheTableStoresTheSelectionItMade) {
    TableScreen t("phone-ios-2x");  // phosphorus
    ASSERT_EQ(t.app().selectedElement, "P");
    rt::Point empty = t.stageOf({t.view().tileCentre(25).x, t.view().tileCentre(12).y});
    slowDrag(t, t.markerOnStage(), empty);  // over silicon and aluminium into groups 3 to 12
    t.wait(300);
    EXPECT_EQ(t.app().selectedElement, "Al");
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 13);
    EXPECT_EQ(t.view().tileIndexAt(t.markerInTable()), 12) << "back on aluminium";
}

// A tap bumps the marker up from scale 0; a press at once stops the bump, and the marker
// must then show at full size rather than stay invisible.
TEST(ControllerTable, aPressThatStopsTheBumpLeavesTheMarkerWhole) {
    for (const char* preset : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(preset);
        TableScreen t(preset);
        t.tapElement(25);  // manganese
        t.backend.step();
        ASSERT_LT(t.view().blockDragHolder->scaleX(), 0.5) << "the bump has just begun";
        const rt::Point beside = t.stageOf({t.view().tileCentre(20).x, t.view().tileCentre(3).y});
        t.tap(beside);  // an empty cell: no new selection
        t.wait(600);
        EXPECT_EQ(t.view().blockDragHolder->scaleX(), 1);
        EXPECT_EQ(t.view().blockDragHolder->scaleY(), 1);
        EXPECT_EQ(t.app().selectedElement, "Mn");
        if (t.tablet()) {
            EXPECT_EQ(t.view().largeTilePlace(), 25) << "the large tile shows the selection";
        }
    }
}

TEST(ControllerTable, theTabletStoresAndFlipsOnlyWhenTheGestureChangedTheSelection) {
    TableScreen t("tablet-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 26); });
    // A drag that leaves iron and comes back: no flip.
    rt::Point from = t.markerOnStage(), cobalt = t.tileOnStage(27);
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= 10; ++i) t.backend.move(from.x + (cobalt.x - from.x) * i / 10, from.y);
    EXPECT_EQ(t.app().selectedElement, "Co");
    for (int i = 9; i >= 0; --i) t.backend.move(from.x + (cobalt.x - from.x) * i / 10, from.y);
    for (int i = 0; i < 3; ++i) t.backend.step();
    t.backend.release();
    EXPECT_EQ(t.app().selectedElement, "Fe");
    EXPECT_FALSE(t.view().isFlipping());

    // A drag that ends on cobalt flips, and the place is stored when the flip ends.
    slowDrag(t, t.markerOnStage(), cobalt);
    EXPECT_TRUE(t.view().isFlipping());
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 26);
    t.wait(600);
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 27);
    EXPECT_EQ(t.view().dumpState()["largeTile"]["symbol"], "Co");
}

// A press that stops a glide begins a new gesture before the glide's change was settled; the
// large tile must still come to show the selection, and the place be stored.
TEST(ControllerTable, aTabletGlideStoppedByAPressStillFlipsToTheSelection) {
    // From iron.
    TableScreen t("tablet-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 26); });
    rt::Point from = t.markerOnStage(), nickel = t.tileOnStage(28);
    t.backend.press(from.x, from.y);
    for (int i = 1; i <= 4; ++i) t.backend.move(from.x + (nickel.x - from.x) * i / 4, from.y);
    t.backend.release();
    ASSERT_TRUE(t.view().controllerTable->isGliding());
    ASSERT_NE(t.app().selectedElement, "Fe");
    t.tap(t.stageOf({2, 2}));  // stops the glide; no tile there
    t.wait(700);
    const int place = t.app().selectedElementPlace;
    EXPECT_EQ(t.view().dumpState()["largeTile"]["place"], place);
    EXPECT_EQ(t.users().number(Data_Users::PLACE), place);
}

TEST(ControllerTable, twoQuickTapsOnTheTabletEndFlatOnTheSecondElement) {
    TableScreen t("tablet-ios-2x");
    t.tapElement(26);
    t.wait(100);  // first half of the first flip
    t.tapElement(29);
    t.wait(250);  // second half of the second flip's first half
    t.tapElement(30);
    t.wait(700);
    View_Open& v = t.view();
    EXPECT_FALSE(v.isFlipping());
    EXPECT_EQ(v.blockPopHolder->rotationY(), 0);
    EXPECT_EQ(v.blockPopHolder->parent(), &v);
    EXPECT_EQ(v.blockPopHolderFake->parent(), nullptr);
    // The copy of the tile that turned away went with it.
    EXPECT_EQ(v.blockPopFake->bitmapData(), nullptr);
    EXPECT_EQ(t.users().number(Data_Users::PLACE), 30);
    EXPECT_EQ(v.dumpState()["largeTile"]["symbol"], "Zn");
}

TEST(ControllerTable, thePhoneOpensAndClosesTheLargeTileAndIgnoresPressesMeanwhile) {
    TableScreen t("phone-ios-2x");
    View_Open& v = t.view();
    rt::Point marker = t.markerInTable();
    t.tap(t.markerOnStage());
    EXPECT_TRUE(t.viewModel().popUp);
    EXPECT_TRUE(t.viewModel().animating);
    t.tapElement(26);  // while opening: ignored
    t.wait(400);
    EXPECT_EQ(t.app().selectedElement, "P");
    EXPECT_FALSE(t.viewModel().animating);
    EXPECT_EQ(v.blockPopHolder->parent(), v.entireTable.get());
    EXPECT_EQ(v.blockDragHolder->parent(), nullptr);
    EXPECT_EQ(v.blockPopHolder->scaleX(), 1);
    EXPECT_EQ(v.blockPopHolder->rotationY(), 0);

    t.tap(t.stageOf({v.blockPopHolder->x(), v.blockPopHolder->y()}));
    EXPECT_FALSE(t.viewModel().popUp);
    t.wait(400);
    EXPECT_EQ(v.blockPopHolder->parent(), nullptr);
    EXPECT_EQ(v.blockDragHolder->parent(), v.entireTable.get());
    EXPECT_EQ(v.blockDragHolder->scaleX(), 1);
    EXPECT_EQ(v.blockDragHolder->rotationY(), 0);
    EXPECT_EQ(t.markerInTable().x, marker.x);
    EXPECT_EQ(t.markerInTable().y, marker.y);
}

TEST(ControllerTable, openingNearAnEdgeFitsTheTileAndClosingUndoesTheShift) {
    TableScreen t("phone-ios-2x",
                  [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 2); });  // helium, far right
    View_Open& v = t.view();
    rt::Point marker = t.markerInTable();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        t.tap(t.markerOnStage());
        t.wait(400);
        const double tileW = v.blockPop->bitmapData()->width();
        EXPECT_EQ(v.blockPopHolder->x(),
                  std::floor(t.device().appLong - v.entireTable->x() - tileW / 2 + 0.5))
            << "the tile's right edge meets the screen's";
        EXPECT_LT(v.dragShiftX, 0);
        t.tap(t.stageOf({v.blockPopHolder->x(), v.blockPopHolder->y()}));
        t.wait(400);
        EXPECT_EQ(v.dragShiftX, 0);
        EXPECT_EQ(t.markerInTable().x, marker.x) << "back exactly, every time";
        EXPECT_EQ(t.markerInTable().y, marker.y);
    }
}

TEST(ControllerTable, openingNearTheLeftAndTopEdgesLetsATenthOfTheHalfHangOver) {
    // Hydrogen.
    TableScreen t("phone-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 1); });
    View_Open& v = t.view();
    rt::Point marker = t.markerInTable();
    t.tap(t.markerOnStage());
    t.wait(400);
    const double tileW = v.blockPop->bitmapData()->width();
    const double tileH = v.blockPop->bitmapData()->height();
    EXPECT_EQ(v.blockPopHolder->x(), std::floor(0.9 * tileW / 2 + 0.5));
    EXPECT_EQ(v.blockPopHolder->y(), std::floor(0.9 * tileH / 2 + 0.5));
    t.tap(t.stageOf({v.blockPopHolder->x(), v.blockPopHolder->y()}));
    t.wait(400);
    EXPECT_EQ(t.markerInTable().x, marker.x);
    EXPECT_EQ(t.markerInTable().y, marker.y);
}

// A window that opens disarms the table: a glide, or a drag whose finger is still down, is
// settled at once, so the marker rests on the selected tile and its place is stored.
TEST(ControllerTable, aWindowOpenedDuringAGestureSettlesIt) {
    for (bool fingerDown : {false, true}) {
        SCOPED_TRACE(fingerDown ? "finger down" : "gliding");
        TableScreen t("phone-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 3); });
        rt::Point from = t.markerOnStage();
        t.backend.press(from.x, from.y);
        for (int i = 1; i <= 3; ++i) t.backend.move(from.x + 30 * i, from.y + 7 * i);
        if (!fingerDown) {
            t.backend.release();
            ASSERT_TRUE(t.view().controllerTable->isGliding());
        }
        t.wait(20);
        t.view().removeTableDrag();
        t.wait(500);
        EXPECT_FALSE(t.view().controllerTable->isGliding());
        const int place = t.app().selectedElementPlace;
        EXPECT_NE(place, 3) << "the gesture changed the selection";
        EXPECT_EQ(t.users().number(Data_Users::PLACE), place);
        EXPECT_EQ(t.view().tileIndexAt(t.markerInTable()), place - 1) << "on its tile";
        if (fingerDown) t.backend.release();
        t.view().addTableDrag();
        t.tapElement(26);
        t.wait(300);
        EXPECT_EQ(t.app().selectedElement, "Fe") << "armed again";
    }
}

// The large tile reports the element each time it is drawn for showing: every phone opening,
// every tablet flip, every recolouring and change of unit; never its drawing at the build
// nor a closing.
TEST(ControllerTable, theLargeTileReportsEachShowingOnly) {
    auto openings = [] {
        size_t n = 0;
        for (const std::string& line : rt::Log::lines())
            n += line.rfind(R"(flurry: logEvent ["Element_Opened")", 0) == 0;
        return n;
    };
    rt::Log::setEnabled(true);
    for (const char* preset : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(preset);
        rt::Log::clear();
        TableScreen t(preset);
        EXPECT_EQ(openings(), 0u) << "the build";
        if (t.tablet()) {
            t.tapElement(26);
            t.wait(700);
            EXPECT_EQ(openings(), 1u) << "a flip";
        } else {
            t.tap(t.markerOnStage());
            t.wait(400);
            EXPECT_EQ(openings(), 1u) << "an opening";
            t.tap(t.stageOf({t.view().blockPopHolder->x(), t.view().blockPopHolder->y()}));
            t.wait(400);
            EXPECT_EQ(openings(), 1u) << "a closing";
        }
        t.colorBy("boiling");
        t.view().recolorPT();
        EXPECT_EQ(openings(), 2u) << "a recolouring";
        t.view().remakeBigTileTemp();
        EXPECT_EQ(openings(), 3u) << "a new unit";
    }
    rt::Log::clear();
    rt::Log::setEnabled(false);
}

TEST(ControllerTable, tappingAnotherTileWhileOpenClosesAtOnce) {
    TableScreen t("phone-ios-2x", [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 1); });
    View_Open& v = t.view();
    int closes = 0;
    t.viewModel().addListener(ModelView::POP_CLOSE, &closes, "count",
                              [&closes](rt::Event&) { ++closes; });
    t.tap(t.markerOnStage());
    t.wait(400);
    ASSERT_TRUE(t.viewModel().popUp);
    t.tapElement(86);  // radon, far from hydrogen's opened tile
    EXPECT_FALSE(t.viewModel().popUp);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(v.blockPopHolder->parent(), nullptr);
    EXPECT_EQ(v.blockDragHolder->parent(), v.entireTable.get());
    EXPECT_EQ(t.app().selectedElement, "Rn");
    EXPECT_EQ(v.dragShiftX, 0);
    t.wait(300);
    EXPECT_EQ(v.blockDragHolder->scaleX(), 1);
    rt::Point radon = v.tileCentre(85);
    EXPECT_EQ(t.markerInTable().x, std::floor(radon.x + 0.5));
}

TEST(ControllerTable, afterDeactivationNothingAnswers) {
    TableScreen t("phone-ios-2x");
    t.view().deactivateMe();
    t.tapElement(26);
    t.wait(300);
    EXPECT_EQ(t.app().selectedElement, "P");
    t.viewModel().popOpen();
    EXPECT_EQ(t.view().blockPopHolder->parent(), nullptr);
    t.viewModel().popUp = false;
    t.view().activateMe();
    t.view().activateMe();  // twice arms once
    int jumps = 0;
    t.app().addListener(ModelApp::JUMP_ELEMENT, &jumps, "count", [&jumps](rt::Event&) { ++jumps; });
    t.tapElement(26);
    t.wait(300);
    EXPECT_EQ(t.app().selectedElement, "Fe");
    EXPECT_EQ(jumps, 1);
}
