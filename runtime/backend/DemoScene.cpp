#include "runtime/backend/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt {

namespace {

// A rounded square in the table's classification green, with a soft shadow under it.
BitmapDataPtr makeTile(int size) {
    auto bmp = std::make_shared<BitmapData>(size, size, 0x00000000);
    double r = size * 0.12, inset = size * 0.06;
    for (int y = 0; y < size; ++y) {
        uint32_t* row = bmp->mutableRow(y);
        for (int x = 0; x < size; ++x) {
            auto roundedDistance = [&](double off) {
                double lo = inset + r, hi = size - inset - r;
                double px = x + 0.5, py = y + 0.5 - off;
                double dx = std::max({lo - px, 0.0, px - hi}),
                       dy = std::max({lo - py, 0.0, py - hi});
                return std::sqrt(dx * dx + dy * dy) - r;
            };
            double face = std::clamp(0.5 - roundedDistance(0), 0.0, 1.0);
            double shadow =
                std::clamp(1.0 - (roundedDistance(size * 0.03) + 4) / 12.0, 0.0, 1.0) * 0.35;
            double shade = 1.0 - 0.12 * (double(y) / size);
            uint32_t fr = uint32_t(0x8C * shade), fg = uint32_t(0xE1 * shade),
                     fb = uint32_t(0x82 * shade);
            double a = face + shadow * (1 - face);
            auto ch = [&](uint32_t c) { return uint32_t(std::lround(c * face)); };
            uint32_t alpha = uint32_t(std::lround(a * 255));
            row[x] = (alpha << 24) | (ch(fb) << 16) | (ch(fg) << 8) | ch(fr);
        }
    }
    bmp->markChanged();
    return bmp;
}

BitmapDataPtr makeBackdrop(int w, int h) {
    auto bmp = std::make_shared<BitmapData>(w, h, 0xFFFFFFFF);
    for (int y = 0; y < h; ++y) {
        double t = double(y) / std::max(1, h - 1);
        uint32_t r = uint32_t(0xF4 - 0x18 * t), g = uint32_t(0xF7 - 0x12 * t),
                 b = uint32_t(0xFB - 0x08 * t);
        std::fill_n(bmp->mutableRow(y), w, 0xFF000000u | (b << 16) | (g << 8) | r);
    }
    bmp->markChanged();
    return bmp;
}

TextFieldPtr makeLabel(const std::string& html, double size, uint32_t color, double width) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.color = color;
    t->setFormat(f);
    t->setWidth(width);
    t->setHtmlText(html);
    t->setHeight(t->textHeight() + 6);
    return t;
}

}  // namespace

DemoScene::DemoScene(Stage& stage) {
    const double s = stage.stageHeight() / 640.0;
    stage.addChild(std::make_shared<Bitmap>(makeBackdrop(stage.stageWidth(), stage.stageHeight())));

    auto title = makeLabel("<B>Periodic table</B> runtime &amp; <I>demo scene</I>", 34 * s,
                           0x22324A, stage.stageWidth());
    title->setPosition(40 * s, 30 * s);
    stage.addChild(title);

    picture_ = std::make_shared<Bitmap>(makeTile(int(220 * s)), true);
    picture_->setPosition(60 * s, 140 * s);
    stage.addChild(picture_);

    card_ = std::make_shared<Container>();
    auto face = std::make_shared<Shape>();
    face->fillRect({-170 * s, -120 * s, 340 * s, 240 * s}, 0xFFFFFFFF);
    face->fillRect({-170 * s, -120 * s, 340 * s, 50 * s}, 0xFF3F6FB5);
    card_->addChild(face);
    auto cardText = makeLabel("<B>Card</B> turned <I>35°</I>", 30 * s, 0x22324A, 320 * s);
    cardText->setPosition(-150 * s, -40 * s);
    card_->addChild(cardText);
    card_->setPosition(stage.stageWidth() - 260 * s, 330 * s);
    card_->setRotationY(35);
    stage.addChild(card_);

    auto caption = makeLabel("Image, label, turned card, tween", 22 * s, 0x4A5A70, 600 * s);
    caption->setPosition(60 * s, 560 * s);
    stage.addChild(caption);

    slide_ = Tween::start(picture_, Property::X, Ease::QuadInOut, 60 * s, 360 * s, 1.0);
}

}  // namespace rt
