// Laying out and drawing a label as the app does when a tile's text changes: a 40-character
// text in a 200x60 field at size 24, glyphs already cached. Aim: at most 50 us a label.
#include <benchmark/benchmark.h>

#include "runtime/display/BitmapData.h"
#include "runtime/display/TextField.h"

namespace {

void setUp(rt::TextField& f) {
    rt::TextFormat fmt;
    fmt.size = 24;
    fmt.color = 0x333333;
    fmt.align = rt::TextAlign::Center;
    f.setFormat(fmt);
    f.setWidth(200);
    f.setHeight(60);
    f.setWordWrap(true);
}

void layOutAndDraw(benchmark::State& state, const rt::Transform2& t) {
    rt::TextField label;
    setUp(label);
    // Two texts of 40 characters, swapped each time so every iteration lays out anew.
    const char* texts[2] = {"<B>Hydrogen</B> 1.008 gas, lightest of all",
                            "<B>Helium</B> 4.0026 noble gas, inert and rare"};
    rt::BitmapData target(int(200 * t.sx), int(60 * t.sy), 0xFFFFFFFF);
    int i = 0;
    for (auto _ : state) {
        label.setHtmlText(texts[i++ & 1]);
        label.drawContent(target, t, 1, target.rect());
        benchmark::DoNotOptimize(target.pixels());
    }
}

void labelAtOneX(benchmark::State& state) {
    layOutAndDraw(state, {});
}
void labelAtTwoX(benchmark::State& state) {
    layOutAndDraw(state, {2, 2, 0, 0});
}

}  // namespace

BENCHMARK(labelAtOneX)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelAtTwoX)->Unit(benchmark::kMicrosecond);
