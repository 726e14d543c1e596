// Frame costs at the 2048×1536 stage of the largest tablet: a full redraw of a busy scene,
// and a frame in which only one small object moved.
#include <benchmark/benchmark.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Compositor.h"

using namespace rt;

namespace {

BitmapDataPtr picture(int w, int h, bool alpha) {
    auto b = std::make_shared<BitmapData>(w, h);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = b->mutableRow(y);
        for (int x = 0; x < w; ++x) {
            uint32_t a = alpha ? uint32_t((x + y) % 256) : 255;
            uint32_t c = uint32_t(x * 255 / std::max(1, w - 1)) * a / 255;
            row[x] = (a << 24) | (c << 8) | (a / 2);
        }
    }
    b->markChanged();
    return b;
}

struct Scene {
    StagePtr stage = std::make_shared<Stage>(2048, 1536);
    BitmapData frame{2048, 1536};
    Compositor compositor;
    ShapePtr mover;

    Scene() {
        stage->addChild(std::make_shared<Bitmap>(picture(2048, 1536, false)));
        auto art = std::make_shared<Bitmap>(picture(1900, 1000, true));
        art->setPosition(74, 268);
        stage->addChild(art);
        for (int i = 0; i < 10; ++i) {
            auto label = std::make_shared<TextField>();
            TextFormat f;
            f.size = 28;
            f.color = 0x223344;
            label->setFormat(f);
            label->setWidth(200);
            label->setHeight(60);
            label->setHtmlText("<B>Label</B> number " + std::to_string(i));
            label->setPosition(60 + 190 * i, 80);
            stage->addChild(label);
        }
        auto card = std::make_shared<Container>();
        auto face = std::make_shared<Shape>();
        face->fillRect({-350, -300, 700, 600}, 0xFFFFFFFF);
        face->fillRect({-350, -300, 700, 90}, 0xFF3366AA);
        card->addChild(face);
        card->setPosition(1300, 800);
        card->setRotationY(30);
        stage->addChild(card);
        mover = std::make_shared<Shape>();
        mover->fillRect({0, 0, 120, 120}, 0xC0CC3300);
        stage->addChild(mover);
        compositor.render(*stage, frame, true);
    }
};

void BM_FullFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.compositor.render(*scene.stage, scene.frame, true);
        benchmark::DoNotOptimize(scene.frame.pixels());
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_SmallObjectMoved(benchmark::State& state) {
    Scene scene;
    double x = 0;
    for (auto _ : state) {
        x = x > 1800 ? 0 : x + 7;
        scene.mover->setPosition(x, 1200);
        scene.compositor.render(*scene.stage, scene.frame);
        benchmark::DoNotOptimize(scene.frame.pixels());
    }
}
BENCHMARK(BM_SmallObjectMoved)->Unit(benchmark::kMicrosecond);

void BM_Snapshot(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        BitmapData snap(2048, 1536);
        snap.draw(*scene.stage);
        benchmark::DoNotOptimize(snap.pixels());
    }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

}  // namespace
