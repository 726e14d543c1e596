#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/diagnostics/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Container.h"

using rt::BitmapData;
using rt::Rect;
using rt::TextAlign;
using rt::TextField;
using rt::TextFormat;
using rt::Transform2;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

std::shared_ptr<TextField> field(const std::string& html, double size = 24, double width = 200,
                                 double height = 60) {
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = size;
    f->setFormat(fmt);
    f->setWidth(width);
    f->setHeight(height);
    f->setHtmlText(html);
    return f;
}

// The pixels that differ from the background, as a rectangle of whole pixels.
struct Ink {
    Rect box;
    int inked = 0;  // pixels touched at all
    int solid = 0;  // pixels fully covered
};

Ink inkOf(const BitmapData& b, uint32_t background = kWhite, uint32_t solidArgb = 0xFF000000) {
    Ink ink;
    int x0 = b.width(), y0 = b.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            if (p == background) continue;
            ++ink.inked;
            if (p == solidArgb) ++ink.solid;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (x1 >= 0) ink.box = Rect{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    return ink;
}

Ink draw(const TextField& f, int w, int h, const Transform2& t = {}, Rect clip = {0, 0, 1e9, 1e9},
         double alpha = 1, uint32_t solid = 0xFF000000) {
    BitmapData b(w, h, kWhite);
    f.drawContent(b, t, alpha, clip);
    return inkOf(b, kWhite, solid);
}

}  // namespace

TEST(TextField, BreaksMakeLinesOfEqualHeight) {
    auto one = field("Carbon");
    auto two = field("Carbon<BR>Oxygen");
    auto three = field("a<br>b<BR/>c");
    EXPECT_EQ(one->numLines(), 1);
    EXPECT_EQ(two->numLines(), 2);
    EXPECT_EQ(three->numLines(), 3);
    EXPECT_GT(one->textHeight(), 24);  // a line is taller than its em
    EXPECT_DOUBLE_EQ(two->textHeight(), 2 * one->textHeight());
    EXPECT_DOUBLE_EQ(three->textHeight(), 3 * one->textHeight());
}

TEST(TextField, EmptyTextIsOneEmptyLine) {
    auto empty = field("");
    EXPECT_EQ(empty->textWidth(), 0);
    EXPECT_EQ(empty->numLines(), 1);
    EXPECT_DOUBLE_EQ(empty->textHeight(), field("x")->textHeight());
    EXPECT_EQ(draw(*empty, 200, 60).inked, 0);
}

TEST(TextField, LeadingAndSizeSetTheLineHeight) {
    auto plain = field("a<BR>b");
    auto spaced = field("a<BR>b");
    TextFormat fmt = spaced->format();
    fmt.leading = 5;
    spaced->setFormat(fmt);
    EXPECT_DOUBLE_EQ(spaced->textHeight(), plain->textHeight() + 2 * 5);
    EXPECT_NEAR(field("a", 48)->textHeight(), 2 * field("a", 24)->textHeight(), 1e-9);
}

TEST(TextField, WidthGrowsWithTextAndBoldIsWider) {
    double prev = 0;
    for (const char* t : {"H", "He", "Hel", "Hell", "Hello"}) {
        double w = field(t)->textWidth();
        EXPECT_GT(w, prev) << t;
        prev = w;
    }
    EXPECT_GT(field("<B>Hello</B>")->textWidth(), field("Hello")->textWidth());
    auto boldBase = field("Hello");
    TextFormat fmt = boldBase->format();
    fmt.bold = true;
    boldBase->setFormat(fmt);
    EXPECT_DOUBLE_EQ(boldBase->textWidth(), field("<B>Hello</B>")->textWidth());
    // The widest line counts, not the sum.
    EXPECT_DOUBLE_EQ(field("Hello<BR>He")->textWidth(), field("Hello")->textWidth());
}

TEST(TextField, MarkupShownAsTextTakesRoom) {
    EXPECT_GT(field("<font>x</font>")->textWidth(), field("x")->textWidth());
    auto plain = field("");
    plain->setText("<B>x</B> & y");
    EXPECT_EQ(plain->text(), "<B>x</B> & y");
    EXPECT_DOUBLE_EQ(plain->textWidth(), field("&lt;B&gt;x&lt;/B&gt; &amp; y")->textWidth());
    EXPECT_EQ(field("a<B>b</B>&amp;<BR>c")->text(), "ab&\nc");
}

TEST(TextField, WordWrapBreaksAtSpacesWithinTheBox) {
    const char* text = "Hydrogen is the lightest element and the most abundant";
    auto f = field(text, 24, 200);
    EXPECT_EQ(f->numLines(), 1);
    EXPECT_GT(f->textWidth(), 196);
    f->setWordWrap(true);
    EXPECT_GT(f->numLines(), 2);
    EXPECT_LE(f->textWidth(), 200 - 2 * TextField::kGutter);
    EXPECT_DOUBLE_EQ(f->textHeight(), f->numLines() * field("x")->textHeight());
    // Narrowing the box lays the text out again.
    int lines = f->numLines();
    f->setWidth(120);
    EXPECT_GT(f->numLines(), lines);
    EXPECT_DOUBLE_EQ(f->scaleX(), 1);  // the box changed, not the scale
    EXPECT_DOUBLE_EQ(f->width(), 120);
}

TEST(TextField, WordLongerThanTheBoxBreaksInside) {
    auto f = field("Rutherfordium", 24, 60);
    f->setWordWrap(true);
    EXPECT_GT(f->numLines(), 1);
    EXPECT_LE(f->textWidth(), 60 - 2 * TextField::kGutter);
    auto tiny = field("ab", 24, 1);  // no room at all: one character a line, never stuck
    tiny->setWordWrap(true);
    EXPECT_EQ(tiny->numLines(), 2);
}

TEST(TextField, AlignmentPlacesTheInkInTheBox) {
    struct Case {
        TextAlign align;
        double expectedCentre;  // of the ink, in a 200-wide box
        double slack;
    };
    auto f = field("Neon");
    double w = f->textWidth();
    const Case cases[] = {{TextAlign::Left, 2 + w / 2, 3},
                          {TextAlign::Center, 100, 2},
                          {TextAlign::Right, 198 - w / 2, 3}};
    for (const Case& c : cases) {
        TextFormat fmt = f->format();
        fmt.align = c.align;
        f->setFormat(fmt);
        Ink ink = draw(*f, 200, 60);
        ASSERT_GT(ink.inked, 0);
        EXPECT_NEAR(ink.box.x + ink.box.width / 2, c.expectedCentre, c.slack) << int(c.align);
        EXPECT_GE(ink.box.x, 0);
        EXPECT_LE(ink.box.right(), 200);
    }
}

TEST(TextField, DrawsInTheFormatColourInsideTheBoxOnly) {
    auto f = field("WWWWWWWWWW", 24, 60, 20);  // far wider and taller than its box
    TextFormat fmt = f->format();
    fmt.color = 0xCC2200;
    f->setFormat(fmt);
    auto parent = std::make_shared<rt::Container>();
    f->setPosition(10, 5);
    parent->addChild(f);
    BitmapData b(120, 60, kWhite);
    b.draw(*parent);
    Ink ink = inkOf(b, kWhite, 0xFFCC2200);
    ASSERT_GT(ink.solid, 30);
    EXPECT_GE(ink.box.x, 10);
    EXPECT_GE(ink.box.y, 5);
    EXPECT_LE(ink.box.right(), 70);
    EXPECT_LE(ink.box.bottom(), 25);
    // Every touched pixel is the text colour over white at some coverage (blue tells which).
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            uint32_t p = b.getPixel32(x, y);
            double cover = (255 - double(p & 255)) / 255;
            double r = 255 - cover * (255 - 0xCC), g = 255 - cover * (255 - 0x22);
            ASSERT_NEAR(double((p >> 16) & 255), r, 3) << std::hex << p;
            ASSERT_NEAR(double((p >> 8) & 255), g, 3) << std::hex << p;
        }
    }
}

TEST(TextField, ClipRectangleIsRespected) {
    auto f = field("Helium", 24, 200, 60);
    Ink whole = draw(*f, 200, 60);
    Rect clip{20, 8, 30, 12};
    Ink clipped = draw(*f, 200, 60, {}, clip);
    ASSERT_GT(clipped.inked, 0);
    EXPECT_LT(clipped.inked, whole.inked);
    EXPECT_GE(clipped.box.x, clip.x);
    EXPECT_GE(clipped.box.y, clip.y);
    EXPECT_LE(clipped.box.right(), clip.right());
    EXPECT_LE(clipped.box.bottom(), clip.bottom());
}

TEST(TextField, AlphaBlendsTowardTheBackground) {
    auto f = field("Iron");
    BitmapData b(200, 60, kWhite);
    f->drawContent(b, {}, 0.5, b.rect());
    int darkest = 255;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) darkest = std::min(darkest, int(b.getPixel32(x, y) & 255));
    EXPECT_NEAR(darkest, 128, 2);
    EXPECT_EQ(draw(*f, 200, 60, {}, {0, 0, 1e9, 1e9}, 0).inked, 0);
}

// Text drawn at 3x is rasterised at 3x: it covers three times the area with crisp edges,
// rather than a blurred enlargement of the 1x glyphs.
TEST(TextField, ScaledDrawingIsSharpAndCoversTheScaledArea) {
    auto f = field("Lithium", 24, 200, 60);
    Ink one = draw(*f, 200, 60);
    Ink three = draw(*f, 600, 180, Transform2{3, 3, 0, 0});
    ASSERT_GT(one.inked, 0);
    EXPECT_NEAR(three.box.x, 3 * one.box.x, 3);
    EXPECT_NEAR(three.box.y, 3 * one.box.y, 3);
    EXPECT_NEAR(three.box.width, 3 * one.box.width, 4);
    EXPECT_NEAR(three.box.height, 3 * one.box.height, 4);
    double solidOne = double(one.solid) / one.inked, solidThree = double(three.solid) / three.inked;
    EXPECT_GT(solidThree, solidOne * 1.3) << solidOne << " vs " << solidThree;

    // Drawn at an offset with a clip, the scaled text stays within both.
    Ink placed = draw(*f, 600, 180, Transform2{3, 3, 30, 12}, Rect{0, 0, 200, 100});
    EXPECT_NEAR(placed.box.x, three.box.x + 30, 1);
    EXPECT_LE(placed.box.right(), 200);
    EXPECT_LE(placed.box.bottom(), 100);
}

TEST(TextField, MissingGlyphDrawsSomething) {
    auto f = field("\xE4\xB8\xAD");  // a CJK character the family lacks
    EXPECT_GT(f->textWidth(), 0);
    EXPECT_GT(draw(*f, 200, 60).inked, 0);
}

TEST(TextField, ChangesBumpTheContentVersionOnlyWhenSomethingChanges) {
    auto f = field("Gold");
    uint64_t v = f->contentVersion();
    f->setHtmlText("Gold");
    f->setWidth(200);
    EXPECT_EQ(f->contentVersion(), v);
    f->setHtmlText("Silver");
    EXPECT_NE(f->contentVersion(), v);
    EXPECT_NE(field("Gold")->contentVersion(), field("Gold")->contentVersion());
}

TEST(TextField, UnreadableFontLogsAndDrawsNothing) {
    std::string dir = TextField::fontDirectory();
    auto before = field("Zinc");
    double width = before->textWidth();
    rt::Log::setEnabled(true);
    rt::Log::clear();
    TextField::setFontDirectory("/nonexistent/fonts");
    auto f = field("Zinc");
    EXPECT_EQ(f->textWidth(), 0);
    EXPECT_EQ(draw(*f, 200, 60).inked, 0);
    EXPECT_EQ(before->textWidth(), 0);  // laid out again with the new fonts
    bool logged = false;
    for (const std::string& l : rt::Log::lines())
        logged |= l.rfind("text: cannot read font", 0) == 0;
    EXPECT_TRUE(logged);
    TextField::setFontDirectory(dir);
    rt::Log::setEnabled(false);
    rt::Log::clear();
    EXPECT_DOUBLE_EQ(before->textWidth(), width);
}

// Bad numbers from a caller never reach the pixel loops: they draw nothing or draw in the box.
TEST(TextField, BadNumbersAreNormalised) {
    const double kNaN = std::nan(""), kInf = INFINITY;
    for (double size : {kNaN, -5.0, 0.0, kInf, 1e308}) {
        auto f = field("Boron<BR>Carbon", size);
        EXPECT_GE(f->textWidth(), 0) << size;
        draw(*f, 50, 50);  // must not crash; sanitizers check the reads and writes
    }
    auto f = field("Boron");
    f->setWidth(kNaN);
    f->setWidth(-3);
    f->setWidth(kInf);
    EXPECT_EQ(f->fieldWidth(), 200);
    const Transform2 transforms[] = {{kNaN, 1, 0, 0},      {1, 1, kNaN, 0}, {1, 1, 0, kInf},
                                     {-1, 1, 100, 0},      {0, 0, 0, 0},    {1e300, 1e300, 0, 0},
                                     {1, 1, -1e300, 1e300}};
    for (const Transform2& t : transforms)
        EXPECT_EQ(draw(*f, 50, 50, t).inked, 0) << t.sx << " " << t.tx;
}
