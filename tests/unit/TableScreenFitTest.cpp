// The table screen on the screens of real phones and tablets of today and on every preset:
// 4:3 to 20:9, low to very high pixel density, iOS and Android sizes. Whatever the screen,
// nothing the user needs may leave the app area: every tile, the icon buttons (clear of
// the tiles), the marker while it is dragged into each corner and after it settles, the
// phone's large tile of every element; and the background covers the app area edge to edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "tests/support/TableScreen.h"
#include "ui/UIButton.h"

namespace {

using nlohmann::json;

struct Screen {
    const char* label;
    int width;
    int height;
    double ppi;
    const char* maker;
};

// Portrait sides, as the platforms report them.
const Screen kScreens[] = {
    {"4:3 tablet at phone density", 768, 1024, 163, "iOS tablet"},
    {"4:3 small tablet, high density", 1536, 2048, 326, "iOS tablet"},
    {"4.3:3 tablet", 1640, 2360, 264, "iOS tablet"},
    {"large 4:3 tablet", 2048, 2732, 264, "iOS tablet"},
    {"16:10 low-density tablet", 800, 1280, 96, "Android tablet"},
    {"16:10 tablet", 1600, 2560, 276, "Android tablet"},
    {"16:9 phone", 1080, 1920, 401, "Android phone"},
    {"18:9 phone", 1440, 2880, 538, "Android phone"},
    {"19.5:9 phone", 1170, 2532, 460, "iOS phone"},
    {"19.5:9 large phone", 1284, 2778, 458, "iOS phone"},
    {"20:9 phone", 1080, 2400, 409, "Android phone"},
    {"20:9 compact phone", 720, 1600, 270, "Android phone"},
};

std::vector<rt::DevicePreset> allScreens() {
    std::vector<rt::DevicePreset> screens = rt::DevicePreset::all();
    for (const Screen& s : kScreens)
        screens.push_back({s.label, {s.width, s.height, s.ppi, s.maker}});
    return screens;
}

rt::Rect boxOf(const json& box) {
    return {box[0].get<double>(), box[1].get<double>(), box[2].get<double>(), box[3].get<double>()};
}

// Half a pixel of slack for the rounding of positions.
bool inside(const rt::Rect& inner, const rt::Rect& outer) {
    const double slack = 0.5;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

std::string text(const rt::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

}  // namespace

TEST(TableScreenFit, NothingLeavesTheAppAreaOnAnyScreen) {
    for (const rt::DevicePreset& device : allScreens()) {
        SCOPED_TRACE(device.name);
        testtable::TableScreen t(device);
        // Placement is read from the display tree; no frame needs drawing, and drawing every
        // frame of a thousand pop-ups would make this test take minutes.
        t.backend.loop().onDraw = nullptr;
        View_Open& view = t.view();
        const ModelDevice& d = t.device();
        const rt::Rect area{0, double(d.appMarginY), double(d.appLong), double(d.appShort)};
        const rt::Stage* stage = &t.backend.stage();
        auto markerBox = [&] { return view.blockDragHolder->boundsIn(stage); };
        // The dump's boxes are the pieces' stage bounds (read directly below, for speed).
        const rt::Rect dumped = boxOf(view.dumpState()["marker"]["box"]);
        EXPECT_EQ(text(dumped), text(markerBox()));

        EXPECT_TRUE(inside(area, view.myBackground->boundsIn(stage)))
            << "bare background: " << text(view.myBackground->boundsIn(stage));

        std::vector<rt::Rect> tiles;
        // Held whole: a range over a part of a temporary dump would outlive the dump.
        const json dump = view.dumpState();
        for (const json& tile : dump.at("tiles")) tiles.push_back(boxOf(tile.at("box")));
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_TRUE(inside(tiles[i], area)) << "tile " << i + 1 << " " << text(tiles[i]);
        for (const auto& button :
             {view.buttonSettings, view.buttonInstructions, view.buttonAbout}) {
            const rt::Rect b = button->boundsIn(stage);
            EXPECT_TRUE(inside(b, area)) << "button " << text(b);
            for (size_t i = 0; i < tiles.size(); ++i)
                EXPECT_FALSE(overlap(b, tiles[i])) << "button on tile " << i + 1;
        }

        // Dragged into each corner: the marker stays whole on the screen, then settles.
        const rt::Point corners[] = {{0, area.y},
                                     {area.right() - 1, area.y},
                                     {0, area.bottom() - 1},
                                     {area.right() - 1, area.bottom() - 1}};
        for (const rt::Point& corner : corners) {
            SCOPED_TRACE("corner " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
            const rt::Point from = t.markerOnStage();
            t.backend.press(from.x, from.y);
            for (int step = 1; step <= 12; ++step) {
                const double f = step / 12.0;
                t.backend.move(from.x + (corner.x - from.x) * f, from.y + (corner.y - from.y) * f);
                t.wait(17);
                EXPECT_TRUE(inside(markerBox(), area)) << "dragged " << text(markerBox());
            }
            t.wait(50);  // still: the release settles
            t.backend.release();
            t.wait(400);
            EXPECT_TRUE(inside(markerBox(), area)) << "settled " << text(markerBox());
            EXPECT_EQ(t.viewModel().velocityX, 0);
        }

        if (t.tablet()) {
            t.wait(600);  // the last flip ends
            const json large = view.dumpState()["largeTile"]["box"];
            ASSERT_TRUE(large.is_array());
            EXPECT_TRUE(inside(boxOf(large), area)) << "large tile " << text(boxOf(large));
            continue;
        }
        // The phone's large tile of every element, opened from its marker.
        for (int place = 1; place <= int(tiles.size()); ++place) {
            if (view.isBlankTile(place - 1)) continue;
            SCOPED_TRACE("place " + std::to_string(place));
            t.tapElement(place);
            t.wait(160);  // the bump ends
            t.tap(t.markerOnStage());
            t.wait(320);  // the opening ends
            ASSERT_TRUE(t.viewModel().popUp);
            const rt::Rect large = view.blockPopHolder->boundsIn(stage);
            if (place == 1) {
                EXPECT_EQ(text(boxOf(view.dumpState()["largeTile"]["box"])), text(large));
            }
            EXPECT_TRUE(inside(large, area)) << "large tile " << text(large);
            t.tap(t.stageOf({view.blockPopHolder->x(), view.blockPopHolder->y()}));
            t.wait(220);  // the closing ends
            ASSERT_FALSE(t.viewModel().popUp);
            EXPECT_TRUE(inside(markerBox(), area)) << "marker " << text(markerBox());
        }
    }
}
