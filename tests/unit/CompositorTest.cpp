#include <gtest/gtest.h>

#include <cmath>

#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Blit.h"
#include "runtime/render/Compositor.h"
#include "runtime/tween/Tween.h"

using namespace rt;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t argb) {
    auto s = std::make_shared<Shape>();
    s->fillRect({0, 0, w, h}, argb);
    s->setPosition(x, y);
    return s;
}

// Colour and alpha both vary from pixel to pixel, so a pixel drawn twice or left stale is likely
// to show. Alpha wraps at 256: at x 10, y 2 it is 70 + 6 = 76, and at x 40, y 0 it is 280 - 256 =
// 24.
BitmapDataPtr gradient(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y,
                          (uint32_t((x * 7 + y * 3) % 256) << 24) | (uint32_t(x % 256) << 16) |
                              (uint32_t(y % 256) << 8) | 0x40);
    return b;
}

// Number of pixels that differ between two pictures of the same size.
int differing(const BitmapData& a, const BitmapData& b) {
    int n = 0;
    // Compares the stored words directly. The loop runs over the size of a alone, so b must be at
    // least as large.
    for (int i = 0; i < a.width() * a.height(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return n;
}

// The compositor is new for each call and so carries nothing over from earlier frames, which makes
// the result a reference for the incremental one.
BitmapData fullRender(Stage& stage) {
    BitmapData frame(stage.stageWidth(), stage.stageHeight());
    Compositor fresh;
    fresh.render(stage, frame, true);
    return frame;
}

}  // namespace

TEST(Blit, PremultipliedSourceOverAndOpacity) {
    BitmapData target(4, 1, 0xFF0000FF);                                   // opaque blue
    // Alpha 0x80 is 128/255, about 0.502: red becomes 128 and blue 255 * 0.498 = 127. Full red at
    // opacity 0.5 lands within a step of that, so one loop checks both pixels with a tolerance of
    // 2.
    blit::fillRect(target, target.rect(), {0, 0, 1, 1}, 0x80FF0000, 1);    // half red
    blit::fillRect(target, target.rect(), {1, 0, 1, 1}, 0xFFFF0000, 0.5);  // red at half opacity
    blit::fillRect(target, target.rect(), {2, 0, 1, 1}, 0x00FF0000, 1);    // transparent: nothing
    for (int x = 0; x < 2; ++x) {
        uint32_t p = target.getPixel32(x, 0);
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(double((p >> 16) & 0xFF), 128, 2) << x;
        EXPECT_NEAR(double(p & 0xFF), 127, 2) << x;
    }
    EXPECT_EQ(target.getPixel32(2, 0), 0xFF0000FFu);
    BitmapData half(1, 1, 0x80FFFFFF);
    EXPECT_NEAR(double(half.getPixel32(0, 0) & 0xFF), 255, 1);  // unpremultiplies back
}

// The blending loops run eight or four pixels at a time where the vector unit allows, and
// copy or skip eight wholly opaque or clear pixels; every pixel, including the odd ones at the
// end of a row, must equal the plain one-pixel formula, at full and partial opacity, with AVX2
// and without, where the source is mixed, opaque or clear by groups of eight and across them.
TEST(Blit, RowBlendMatchesThePixelFormula) {
    for (bool avx2 : {true, false})
        for (double alpha : {1.0, 0.5, 0.19}) {
            SCOPED_TRACE(std::string(avx2 ? "avx2" : "narrower") + " at " + std::to_string(alpha));
            blit::allowAvx2(avx2);
            const int w = 37, h = 5;  // not a multiple of eight or four
            BitmapData src(w, h), dst(w, h), expected(w, h);
            uint32_t seed = 12345;
            auto next = [&] { return seed = seed * 1103515245u + 12345u; };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    // By stretches of eight, from the row's start or three pixels in: mixed,
                    // opaque, clear.
                    const int stretch = ((x + (y % 2) * 3) / 8 + y) % 3;
                    uint32_t a = stretch == 1 ? 255 : stretch == 2 ? 0 : next() >> 24;
                    uint32_t back = next() | 0xFF000000u;
                    // A premultiplied source: no channel above its alpha.
                    uint32_t c = (((next() >> 8) % (a + 1)) << 16) |
                                 (((next() >> 8) % (a + 1)) << 8) | ((next() >> 8) % (a + 1));
                    uint32_t sp = (a << 24) | c;
                    src.mutableRow(y)[x] = sp;
                    dst.mutableRow(y)[x] = back;
                    uint32_t f = uint32_t(std::lround(alpha * 256.0));
                    expected.mutableRow(y)[x] =
                        blit::over(back, f == 256 ? sp : blit::scale(sp, f));
                }
            blit::drawImage(dst, dst.rect(), src, Transform2{}, alpha, false);
            blit::allowAvx2(true);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(dst.row(y)[x], expected.row(y)[x]) << x << "," << y;
        }
}

// A picture scaled with smoothing is sampled four pixels at a time where all their taps lie
// inside it and one by one at its edges; every pixel must come out as the one-by-one drawing
// gives it: enlarged and shrunk, partly off the target, mirrored, translucent, opaque (whose
// samples replace what is beneath).
TEST(Blit, AScaledPictureFourPixelsAtATimeMatchesOneByOne) {
    struct Case {
        double sx, sy, x, y, alpha;
    };
    auto translucent = gradient(53, 41);
    auto opaque = std::make_shared<BitmapData>(37, 29, 0xFF2050A0);
    for (int y = 0; y < 29; ++y) opaque->setPixel32(y, y, 0xFFFFFF00);  // not one colour
    for (const auto& src : {translucent, opaque})
        for (Case c : {Case{1.334, 1.334, 10.3, 7.6, 1}, Case{0.6, 0.7, 3.5, 2.25, 1},
                       Case{2.9, 2.3, -40.2, -20.7, 0.5}, Case{-1.7, 1.2, 150.4, 5.5, 1},
                       Case{1.13, 1.13, 120.6, 90.1, 0.19}}) {
            SCOPED_TRACE(std::to_string(c.sx) + " at " + std::to_string(c.x) + "," +
                         std::to_string(c.y) + ", " + std::to_string(c.alpha));
            BitmapData background(163, 111);
            for (int i = 0; i < 163 * 111; ++i)
                background.mutablePixels()[i] = 0xFF000000u | uint32_t(i * 2654435761u);
            auto draw = [&](bool vectors) {
                BitmapData target = background;
                blit::allowVectors(vectors);
                blit::drawImage(target, target.rect(), *src, {c.sx, c.sy, c.x, c.y}, c.alpha, true);
                blit::allowVectors(true);
                return target;
            };
            const BitmapData oneByOne = draw(false);
            EXPECT_GT(differing(oneByOne, background), 100);  // the picture is really there
            EXPECT_EQ(differing(draw(true), oneByOne), 0);
        }
}

// A turned face is drawn eight or four pixels at a time inside the face and one by one at its
// soft edges; every pixel must come out as the one-by-one drawing gives it: with the face's
// edge inside a group, partly off the target, seen from behind, nearly edge-on, translucent.
TEST(Blit, TurnedFaceSeveralPixelsAtATimeMatchesOneByOne) {
    struct Case {
        double degrees, alpha, scale;
        Point origin;
    };
    auto translucent = gradient(53, 41);
    auto opaque = std::make_shared<BitmapData>(37, 29, 0xFF2050A0);  // hard edges all round
    for (const auto& src : {translucent, opaque})
        for (Case c : {Case{35, 1, 2.3, {100, 60}}, Case{-100, 1, 1.7, {90, 70}},
                       Case{80, 0.5, 2.9, {60, 40}}, Case{170, 0.19, 1.1, {100, 60}},
                       Case{89.5, 1, 3, {100, 60}}, Case{-20, 1, 2.6, {10, 5}}}) {
            SCOPED_TRACE(std::to_string(c.degrees) + " at " + std::to_string(c.alpha));
            TurnProjection proj(c.origin, c.scale, c.scale * 0.9, c.degrees, 600);
            Transform2 toSource{1, 1, src->width() / 2.0 + 0.3, src->height() / 2.0 - 0.2};
            BitmapData background(203, 131);
            for (int i = 0; i < 203 * 131; ++i)
                background.mutablePixels()[i] = 0xFF000000u | uint32_t(i * 2654435761u);
            auto draw = [&](bool vectors, bool avx2) {
                BitmapData target = background;
                blit::allowVectors(vectors);
                blit::allowAvx2(avx2);
                blit::drawTurned(target, target.rect(), *src, proj, toSource, c.alpha);
                blit::allowVectors(true);
                blit::allowAvx2(true);
                return target;
            };
            const BitmapData oneByOne = draw(false, false);
            EXPECT_GT(differing(oneByOne, background), 20);  // the face is really there
            EXPECT_EQ(differing(draw(true, true), oneByOne), 0);
            EXPECT_EQ(differing(draw(true, false), oneByOne), 0);
        }
}

// An opaque face whose colour climbs steeply and evenly across and down it, so that a face
// sampled at the wrong place shows in its colour.
BitmapDataPtr ramp(int w, int h) {
    auto b = std::make_shared<BitmapData>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel32(x, y, 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 10) << 8);
    return b;
}

// A face in motion is drawn from its half-size copy at a quarter of the pixels. It must stand
// where the face drawn in full stands, with the same colours inside it, spill no further than
// its soft edge, and come out the same when drawn clip by clip (as the stage's repainted areas
// draw it) as when drawn at once; turned too far for half the samples across, it is drawn in
// full.
TEST(Blit, TurnedFaceFromItsHalfSizeCopyMatchesTheFullDrawing) {
    struct Case {
        double degrees, alpha;
        int w, h;
        Point origin;
    };
    for (Case c : {Case{20, 1, 31, 25, {100, 60}}, Case{-35, 1, 30, 24, {97.3, 61.6}},
                   Case{55, 0.5, 31, 24, {100, 60}}, Case{160, 1, 30, 25, {110, 58}},
                   Case{-59, 1, 31, 25, {100.5, 60.5}}, Case{75, 1, 31, 25, {100, 60}}}) {
        SCOPED_TRACE(std::to_string(c.degrees) + " at " + std::to_string(c.alpha));
        auto src = ramp(c.w, c.h);
        auto coarse = blit::halfSize(*src);
        ASSERT_EQ(coarse->width(), (c.w + 1) / 2);
        ASSERT_EQ(coarse->height(), (c.h + 1) / 2);
        TurnProjection proj(c.origin, 2, 1.9, c.degrees, 600);
        Transform2 toSource{1, 1, c.w / 2.0 + 0.3, c.h / 2.0 - 0.2};
        BitmapData full(203, 131, 0), once(203, 131, 0);
        blit::drawTurned(full, full.rect(), *src, proj, toSource, c.alpha);
        blit::drawTurned(once, once.rect(), *src, proj, toSource, c.alpha, coarse.get());
        if (std::abs(std::cos(c.degrees * 3.14159265358979 / 180)) < 0.5) {
            EXPECT_EQ(differing(once, full), 0);
            continue;
        }
        EXPECT_GT(differing(once, full), 0);  // really drawn otherwise

        // In pieces whose edges fall on odd and even pixels.
        BitmapData pieces(203, 131, 0);
        for (Rect clip : {Rect{0, 0, 97, 59}, Rect{97, 0, 106, 59}, Rect{0, 59, 100, 72},
                          Rect{100, 59, 103, 72}})
            blit::drawTurned(pieces, clip, *src, proj, toSource, c.alpha, coarse.get());
        EXPECT_EQ(differing(pieces, once), 0);

        auto alphaOf = [](const BitmapData& b, int x, int y) {
            return x < 0 || y < 0 || x >= b.width() || y >= b.height() ? 0u : b.row(y)[x] >> 24;
        };
        int inside = 0;
        for (int y = 0; y < 131; ++y)
            for (int x = 0; x < 203; ++x) {
                // Nothing beyond a pixel of the full drawing's soft edge.
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) near = near || alphaOf(full, x + dx, y + dy);
                if (!near) {
                    ASSERT_EQ(once.row(y)[x], 0u) << x << "," << y;
                }
                // Inside the wider soft edge of the half-size face, the face's own colours.
                bool interior = alphaOf(full, x, y) != 0;
                for (int dy = -5; dy <= 5; ++dy)
                    for (int dx = -5; dx <= 5; ++dx)
                        interior = interior && alphaOf(full, x + dx, y + dy) == alphaOf(full, x, y);
                if (!interior) continue;
                ++inside;
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_NEAR(double(once.row(y)[x] >> shift & 0xFF),
                                double(full.row(y)[x] >> shift & 0xFF), 3)
                        << x << "," << y << " channel " << shift / 8;
            }
        EXPECT_GT(inside, 500);
    }
}

// What the changed-areas test changes, step by step.
struct ChangingScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320, 240, 0xEEEEEE);
    std::shared_ptr<Shape> mover = box(20, 20, 30, 30, 0xFFCC2200);
    std::shared_ptr<Bitmap> fader = std::make_shared<Bitmap>(gradient(40, 40), true);
    std::shared_ptr<Container> holder = std::make_shared<Container>();
    ChangingScene() {
        stage->addChild(std::make_shared<Bitmap>(gradient(320, 240)));
        fader->setPosition(200.5, 100.25);
        fader->setScale(1.7);
        holder->addChild(box(0, 0, 50, 20, 0xFF0044CC));
        holder->setPosition(100, 180);
        stage->addChild(mover);
        stage->addChild(fader);
        stage->addChild(holder);
    }
};

// Each change redraws only what it touches, and the frame equals a redraw from scratch of a
// twin scene that went through the same frames (a turn in motion is drawn otherwise than one
// at rest) and, unless a turn is in motion, a redraw from scratch of the scene itself.
TEST(Compositor, ChangedAreasMatchAFullRedraw) {
    ChangingScene live, twin;
    BitmapData frame(320, 240), twinFrame(320, 240);
    Compositor compositor, twinCompositor;
    compositor.render(*live.stage, frame, true);
    twinCompositor.render(*twin.stage, twinFrame, true);

    struct Step {
        const char* what;
        std::function<void(ChangingScene&)> change;
        bool turning = false;  // a turn in motion
    };
    std::vector<Step> steps = {
        {"move", [](ChangingScene& s) { s.mover->setPosition(60, 30); }},
        {"fade", [](ChangingScene& s) { s.fader->setAlpha(0.4); }},
        {"hide", [](ChangingScene& s) { s.holder->setVisible(false); }},
        {"show", [](ChangingScene& s) { s.holder->setVisible(true); }},
        {"remove", [](ChangingScene& s) { s.stage->removeChild(s.mover); }},
        {"parent scale", [](ChangingScene& s) { s.holder->setScale(1.5); }},
        {"turn", [](ChangingScene& s) { s.holder->setRotationY(40); }, true},
        {"turn on", [](ChangingScene& s) { s.holder->setRotationY(55); }, true},
        {"rest", [](ChangingScene&) {}},
        {"unturn", [](ChangingScene& s) { s.holder->setRotationY(0); }},
        {"clip",
         [](ChangingScene& s) {
             s.holder->setClipRect(Rect{0, 0, 20, 10});
         }},
        {"restack", [](ChangingScene& s) { s.stage->addChildAt(s.fader, 1); }},
    };
    for (const Step& s : steps) {
        s.change(live);
        s.change(twin);
        compositor.render(*live.stage, frame);
        twinCompositor.render(*twin.stage, twinFrame, true);
        EXPECT_EQ(differing(frame, twinFrame), 0) << s.what;
        if (!s.turning) {
            EXPECT_EQ(differing(frame, fullRender(*live.stage)), 0) << s.what;
        }
    }
}

// A turned card in motion is drawn coarsely, from its face at half size; shown turned from
// the start, at rest after moving, or in a snapshot taken while it moves, it is drawn in full.
TEST(Compositor, ATurnInMotionIsDrawnCoarselyUntilItRests) {
    struct Scene {
        std::shared_ptr<Stage> stage = std::make_shared<Stage>(240, 160, 0xFFFFFF);
        std::shared_ptr<Container> holder = std::make_shared<Container>();
        std::shared_ptr<Container> card = std::make_shared<Container>();
        explicit Scene(double degrees) {
            auto face = std::make_shared<Bitmap>(gradient(90, 70));
            face->setPosition(-45, -35);
            card->addChild(face);
            card->setPosition(120, 80);
            card->setRotationY(degrees);
            holder->addChild(card);
            stage->addChild(holder);
        }
    };
    Scene moving(20);
    BitmapData frame(240, 160);
    Compositor compositor;
    compositor.render(*moving.stage, frame, true);
    EXPECT_FALSE(compositor.drewInMotion());
    EXPECT_EQ(differing(frame, fullRender(*Scene(20).stage)), 0);

    moving.card->setRotationY(30);
    compositor.render(*moving.stage, frame);
    EXPECT_TRUE(compositor.drewInMotion());
    Scene still(30);
    const BitmapData atRest = fullRender(*still.stage);
    EXPECT_GT(differing(frame, atRest), 100);
    BitmapData snapshot(240, 160, 0), stillSnapshot(240, 160, 0);
    snapshot.draw(*moving.holder);
    stillSnapshot.draw(*still.holder);
    EXPECT_EQ(differing(snapshot, stillSnapshot), 0);

    // Nothing moves: the card is drawn in full, once.
    EXPECT_FALSE(compositor.render(*moving.stage, frame).empty());
    EXPECT_FALSE(compositor.drewInMotion());
    EXPECT_EQ(differing(frame, atRest), 0);
    EXPECT_TRUE(compositor.render(*moving.stage, frame).empty());

    // Its turn ended, the card is drawn flat and its face pictures (a large tile's are a
    // megabyte or two) go; turned again, it is drawn as a card turned from the start.
    EXPECT_TRUE(moving.card->drawnState().turnImage);
    moving.card->setRotationY(0);
    compositor.render(*moving.stage, frame);
    EXPECT_FALSE(moving.card->drawnState().turnImage);
    EXPECT_FALSE(moving.card->drawnState().turnCoarse);
    EXPECT_EQ(differing(frame, fullRender(*Scene(0).stage)), 0);
    moving.card->setRotationY(30);
    compositor.render(*moving.stage, frame);
    compositor.render(*moving.stage, frame);
    EXPECT_EQ(differing(frame, atRest), 0);
}

// A turn that comes to rest is drawn in full by one more frame, though nothing moves then and
// the loop would otherwise sleep with the coarse picture on the screen.
TEST(Compositor, TheBackendRunsTheFrameThatShowsARestingTurnInFull) {
    std::string error;
    auto options = CommandLine::parse({}, error);
    ASSERT_TRUE(options) << error;
    HeadlessBackend backend(*options);
    auto card = std::make_shared<Container>();
    card->addChild(box(-50, -40, 100, 80, 0xFF2050A0));
    card->setPosition(300, 300);
    backend.stage().addChild(card);
    backend.runFor(100);
    Tween::start(card, Property::RotationY, Ease::QuadOut, 0, 35, 0.2);
    while (backend.loop().tweenCount() > 0) backend.step();
    const uint64_t frames = backend.loop().frameCount();
    backend.runFor(1000);
    EXPECT_EQ(backend.loop().frameCount(), frames + 1);
}

// Changed areas are merged where their bounding box costs no more to paint than they do:
// one inside another, or two halves of a rectangle, are one area; two overlapping only at a
// corner stay two, and the frame still equals a full redraw.
TEST(Compositor, AreasMergeOnlyWhereTheirBoundingBoxCostsNoMore) {
    auto stage = std::make_shared<Stage>(400, 300);
    stage->addChild(std::make_shared<Bitmap>(gradient(400, 300)));
    auto wide = box(10, 10, 200, 100, 0xFF2080C0), corner = box(150, 80, 100, 150, 0xFFC08020);
    auto inside = box(20, 20, 30, 30, 0xFF00AA00), lowerHalf = box(10, 110, 200, 100, 0xFF8080FF);
    for (const auto& b : {wide, corner, inside, lowerHalf}) stage->addChild(b);
    BitmapData frame(400, 300);
    Compositor compositor;
    compositor.render(*stage, frame, true);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Shape>> changed;
        size_t areas;
    };
    for (const Case& c :
         {Case{"one inside another", {wide, inside}, 1}, Case{"two halves", {wide, lowerHalf}, 1},
          Case{"overlapping at a corner", {wide, corner}, 2}}) {
        SCOPED_TRACE(c.what);
        for (const auto& b : c.changed) b->setAlpha(b->alpha() == 1 ? 0.7 : 1);
        EXPECT_EQ(compositor.render(*stage, frame).size(), c.areas);
        EXPECT_EQ(differing(frame, fullRender(*stage)), 0);
    }
}

// A frame is painted in bands of rows; what crosses a band's edge (a picture scaled with
// smoothing at a fraction of a pixel, a translucent one, a turned card) must come out as the
// whole tree drawn in one pass gives it.
TEST(Compositor, AFramePaintedInBandsEqualsTheTreeDrawnInOnePass) {
    auto stage = std::make_shared<Stage>(300, 200, 0xEEEEEE);
    stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(300, 200, 0xFF336699)));
    auto scaled = std::make_shared<Bitmap>(gradient(60, 50), true);
    scaled->setPosition(10.3, 7.6);
    scaled->setScale(2.7);
    auto shrunk = std::make_shared<Bitmap>(gradient(90, 120), true);
    shrunk->setPosition(180.5, 3.25);
    shrunk->setScale(0.83);
    shrunk->setAlpha(0.6);
    auto card = std::make_shared<Container>();
    card->addChild(box(0, 0, 40, 70, 0xC0CC4400));
    card->setPosition(150, 90);
    card->setRotationY(35);
    for (const auto& child : std::vector<DisplayObjectPtr>{scaled, shrunk, card})
        stage->addChild(child);
    BitmapData inOnePass(300, 200);
    inOnePass.draw(*stage);
    EXPECT_EQ(differing(fullRender(*stage), inOnePass), 0);
}

TEST(Compositor, MovingASmallObjectRepaintsOnlyItsOldAndNewArea) {
    auto stage = std::make_shared<Stage>(2048, 1536);
    stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(2048, 1536, 0xFF808080)));
    auto small = box(100, 100, 120, 120, 0xFF00AA00);
    stage->addChild(small);
    BitmapData frame(2048, 1536);
    Compositor compositor;
    compositor.render(*stage, frame, true);
    EXPECT_TRUE(compositor.render(*stage, frame).empty());  // nothing changed: nothing drawn

    // The old area spans x 100 to 220 and the new one 400 to 520. They do not meet, so two areas
    // come back. The limit allows one extra pixel per side, 2 * 121 * 121 = 29282 pixels of about
    // 3.1 million.
    small->setPosition(400, 100);
    auto areas = compositor.render(*stage, frame);
    double painted = 0;
    for (const Rect& r : areas) painted += r.width * r.height;
    EXPECT_EQ(areas.size(), 2u);
    EXPECT_LE(painted, 2 * 121 * 121);
}

// A frame starts from the topmost opaque picture that covers the repainted area, at any depth
// of the tree; a picture inside a translucent, clipped or shifted container does not cover it,
// and what lies beneath must still show at the frame's corner.
TEST(Compositor, OnlyAPictureThatPaintsEveryPixelHidesWhatLiesBeneath) {
    struct Case {
        const char* what;
        std::function<void(Container&)> change;
        uint32_t corner;
    };
    for (const Case& c : std::vector<Case>{
             {"covering", [](Container&) {}, 0xFF0000FFu},
             {"translucent parent", [](Container& h) { h.setAlpha(0.5); }, 0xFF800080u},
             {"clipped parent",
              [](Container& h) {
                  h.setClipRect(Rect{10, 10, 50, 50});
              },
              0xFFFF0000u},
             {"shifted parent", [](Container& h) { h.setPosition(1, 0); }, 0xFFFF0000u}}) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(64, 64, 0xFF0000);  // red beneath
        auto outer = std::make_shared<Container>(), holder = std::make_shared<Container>();
        holder->addChild(
            std::make_shared<Bitmap>(std::make_shared<BitmapData>(64, 64, 0xFF0000FF)));
        outer->addChild(holder);
        stage->addChild(outer);
        c.change(*holder);
        const BitmapData frame = fullRender(*stage);
        EXPECT_NEAR(double(frame.getPixel32(0, 0) >> 16 & 0xFF), double(c.corner >> 16 & 0xFF), 1);
        EXPECT_NEAR(double(frame.getPixel32(0, 0) & 0xFF), double(c.corner & 0xFF), 1);
    }
}

// A picture that covers only some rows of a repainted area (a backdrop below a bar) lets the
// frame paint those rows from it and the others from the clear: no row may be left out or
// painted from the wrong side, wherever the picture's edge falls.
TEST(Compositor, APictureCoveringSomeRowsPaintsThemAndTheClearPaintsTheRest) {
    for (double top : {0.0, 9.4, 9.6, 31.5, -3.0}) {
        SCOPED_TRACE(top);
        auto stage = std::make_shared<Stage>(32, 32, 0xFF0000);
        auto holder = std::make_shared<Container>();
        auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(32, 40, 0xFF0000FF));
        picture->setPosition(0, top);
        holder->addChild(picture);
        stage->addChild(holder);
        BitmapData frame(32, 32, 0xFF00FF00);  // green: not painted at all
        Compositor compositor;
        compositor.render(*stage, frame, true);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(frame.getPixel32(x, y), y >= std::round(top) ? 0xFF0000FFu : 0xFFFF0000u)
                    << x << "," << y;
    }
}

TEST(Compositor, SnapshotIgnoresTheRootsOwnTransform) {
    auto view = std::make_shared<Container>();
    view->addChild(box(0, 0, 10, 10, 0xFFFF0000));
    auto inner = box(0, 0, 10, 10, 0xFF0000FF);
    inner->setPosition(10, 0);
    inner->setScaleX(2);  // a child's scale is applied
    view->addChild(inner);
    view->setPosition(40, 40);
    view->setScale(3);
    view->setAlpha(0.2);
    view->setRotationY(45);

    // The inner box starts at 10 and is 10 * 2 wide, so it ends at 30: pixel 29 is blue and pixel
    // 30 keeps alpha 0. Had the view's own position of 40 counted, nothing would land in this 40
    // pixel wide picture.
    BitmapData snap(40, 10, 0x00FFFFFF);
    snap.draw(*view);
    EXPECT_EQ(snap.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(snap.getPixel32(9, 9), 0xFFFF0000u);
    EXPECT_EQ(snap.getPixel32(29, 5), 0xFF0000FFu);
    EXPECT_EQ(snap.getPixel32(30, 5) >> 24, 0u);
}

TEST(Compositor, TurnedCardIsForeshortenedEdgeOnAndMirroredBehind) {
    auto stage = std::make_shared<Stage>(400, 200, 0xFFFFFF);
    auto card = std::make_shared<Container>();
    // The halves lie on either side of the card's own origin, so turning it about that origin
    // keeps it centred at x 200, spanning 100 to 300 when flat.
    card->addChild(box(-100, -50, 100, 100, 0xFFFF0000));  // left half red
    card->addChild(box(0, -50, 100, 100, 0xFF0000FF));     // right half blue
    card->setPosition(200, 100);
    stage->addChild(card);
    auto colourAt = [&](int x, int y) { return fullRender(*stage).getPixel32(x, y) & 0xFFFFFF; };

    EXPECT_EQ(colourAt(150, 100), 0xFF0000u);
    card->setRotationY(180);  // from behind: the halves swap sides
    EXPECT_EQ(colourAt(150, 100), 0x0000FFu);
    EXPECT_EQ(colourAt(250, 100), 0xFF0000u);

    card->setRotationY(90);  // edge-on: the card all but vanishes
    BitmapData edge = fullRender(*stage);
    int coloured = 0;
    for (int i = 0; i < 400 * 200; ++i) coloured += (edge.pixels()[i] & 0xFFFFFF) != 0xFFFFFF;
    // Fewer than 400 coloured pixels is less than two full columns of the 200 pixel high stage.
    EXPECT_LT(coloured, 2 * 200);

    card->setRotationY(60);  // perspective: the near edge is taller than the far edge
    BitmapData turned = fullRender(*stage);
    // Counts what is not white, which works because the stage is white and both halves are not.
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 200; ++y) n += (turned.getPixel32(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    Rect b = card->bounds();
    // Two pixels in from either side, so that the sampled columns lie within the card and not on
    // its blended border.
    int nearX = int(b.x) + 2, farX = int(b.right()) - 2;
    EXPECT_GT(columnHeight(nearX), columnHeight(farX) + 4);
    EXPECT_NEAR(b.width, 100, 15);  // about cos 60° of 200
}

// A smoothed picture at another scale is resampled once and then copied: it must look as the
// picture sampled in every frame does (to a rounding of the filter weights).
TEST(Compositor, AScaledPictureDrawnFromItsOnceScaledCopyMatchesThePlainSampling) {
    struct Case {
        double scale, x, y, alpha;
    };
    auto art = gradient(61, 37);
    for (Case c : {Case{0.5, 3, 4, 1}, Case{0.75, 2.25, 7.6, 1}, Case{1.3333, -5.5, 3.1, 1},
                   Case{1.6, 10.4, 0.7, 0.5}, Case{0.95, 0, 0, 0.8}}) {
        auto bitmap = std::make_shared<Bitmap>(art, true);
        bitmap->setScale(c.scale);
        bitmap->setPosition(c.x, c.y);
        BitmapData reference(120, 90, 0xFF336699);
        blit::drawImage(reference, reference.rect(), *art, {c.scale, c.scale, c.x, c.y}, c.alpha,
                        true);
        for (int pass = 0; pass < 2; ++pass) {  // the second draw reuses the copy
            BitmapData frame(120, 90, 0xFF336699);
            bitmap->drawContent(frame, {c.scale, c.scale, c.x, c.y}, c.alpha, frame.rect());
            int worst = 0;
            for (int i = 0; i < 120 * 90; ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((frame.pixels()[i] >> shift) & 0xFF) -
                                                     int((reference.pixels()[i] >> shift) & 0xFF)));
            EXPECT_LE(worst, 1) << "scale " << c.scale << " at " << c.x << "," << c.y;
        }
    }

    // A changed picture is resampled, not shown as it was.
    auto bitmap = std::make_shared<Bitmap>(gradient(40, 40), true);
    BitmapData before(40, 40), after(40, 40);
    bitmap->drawContent(before, {0.5, 0.5, 0, 0}, 1, before.rect());
    bitmap->bitmapData()->fillRect(bitmap->bitmapData()->rect(), 0xFFFF0000);
    bitmap->drawContent(after, {0.5, 0.5, 0, 0}, 1, after.rect());
    EXPECT_EQ(after.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_NE(differing(before, after), 0);
}

// A picture drawn again only in some areas repaints only those (grown by a pixel where it is
// smoothed), and the frame still equals a full repaint; a change made after them, a moved
// picture or one seen through a frame that missed the areas' change repaints it all.
TEST(Compositor, APictureChangedInAreasRepaintsOnlyThoseAreas) {
    struct Case {
        const char* what;
        bool smoothing;
        bool changeAfter;  // a plain change after the areas were recorded
        bool move;         // the picture moves in the same frame
        bool skipFrame;    // two area changes with no frame between
        size_t areas;      // the areas repainted; 1 with the whole picture's
    };
    const Case cases[] = {
        {"areas only", false, false, false, false, 2},
        {"smoothed", true, false, false, false, 2},
        {"changed after", false, true, false, false, 1},
        {"moved", false, false, true, false, 1},
        {"a frame missed", false, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(400, 300);
        stage->addChild(std::make_shared<Bitmap>(gradient(400, 300)));
        auto data = gradient(300, 200);
        auto picture = std::make_shared<Bitmap>(data, c.smoothing);
        picture->setPosition(40, 30);
        stage->addChild(picture);
        BitmapData frame(400, 300);
        Compositor compositor;
        compositor.render(*stage, frame, true);

        auto redraw = [&](const std::vector<Rect>& areas) {
            const uint64_t before = data->version();
            for (const Rect& r : areas) data->fillRect(r, 0x80FF0000);
            data->markChangedIn(before, areas);
        };
        if (c.skipFrame) redraw({{200, 10, 20, 20}});
        redraw({{10, 10, 30, 20}, {200, 150, 50, 40}});
        if (c.changeAfter) data->setPixel32(150, 100, 0xFF0000FF);
        if (c.move) picture->setPosition(41, 30);
        const std::vector<Rect> areas = compositor.render(*stage, frame);
        EXPECT_EQ(differing(frame, fullRender(*stage)), 0);
        ASSERT_EQ(areas.size(), c.areas);
        if (c.areas == 1) {
            EXPECT_EQ(areas[0].united(Rect{40, 30, 300, 200}), areas[0]);
        } else {
            const double m = c.smoothing ? 1 : 0;
            EXPECT_EQ(areas[0], (Rect{50 - m, 40 - m, 30 + 2 * m, 20 + 2 * m}));
            EXPECT_EQ(areas[1], (Rect{240 - m, 180 - m, 50 + 2 * m, 40 + 2 * m}));
        }
    }
}

// Resampled copies kept by name: the first drawing makes the copy, a later Bitmap showing
// the same pixels under that name unpacks it, and either draws what sampling the picture
// draws; another placing within a pixel is another copy.
TEST(Compositor, AResampledCopyKeptByNameIsUnpackedByTheNextBitmapDrawnAlike) {
    auto copies = std::make_shared<Bitmap::PackedCopies>();
    auto art = gradient(61, 37);
    auto drawn = [&](double x) {
        auto bitmap = std::make_shared<Bitmap>(art->clone(), true);
        bitmap->keepScaledCopiesIn(copies, "legend");
        BitmapData frame(120, 90, 0xFF336699), reference(120, 90, 0xFF336699);
        bitmap->drawContent(frame, {1.3333, 1.3333, x, 4.6}, 1, frame.rect());
        blit::drawImage(reference, reference.rect(), *art, {1.3333, 1.3333, x, 4.6}, 1, true);
        return differing(frame, reference);
    };
    EXPECT_EQ(drawn(3.25), 0);
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(drawn(3.25), 0);
    EXPECT_EQ(copies->size(), 1u);
    EXPECT_EQ(drawn(7.5), 0);
    EXPECT_EQ(copies->size(), 2u);
}
