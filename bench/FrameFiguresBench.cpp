// The frame figures the program is held to, on every device preset and on a 2732x2048
// screen, each beside a memcpy of one frame of the same size so that the ratios read the same
// on any machine: a full repaint of the table screen, a recolouring with the frame it draws
// (back and forth between two colourings, and through all eight in turn), and a frame of the
// tablet's large-tile flip. Targets: a full repaint and a recolouring at most 8 ms, a flip
// frame at most 1 ms at tablet-ios-2x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/render/Compositor.h"
#include "tests/support/TableScreen.h"

namespace {

// Every preset, then the large tablet that no preset describes.
std::vector<rt::DevicePreset> screens() {
    std::vector<rt::DevicePreset> all = rt::DevicePreset::all();
    all.push_back({"2732x2048", {2048, 2732, 264, "iOS 2x tablet"}});
    return all;
}

const rt::DevicePreset& screen(const benchmark::State& state) {
    static const std::vector<rt::DevicePreset> all = screens();
    return all[size_t(state.range(0))];
}

void everyScreen(benchmark::internal::Benchmark* b) {
    for (size_t i = 0; i < screens().size(); ++i) b->Arg(int(i));
}

void BM_MemcpyOneFrame(benchmark::State& state) {
    const rt::DevicePreset& device = screen(state);
    state.SetLabel(device.name);
    std::vector<uint32_t> from(size_t(device.stageWidth()) * size_t(device.stageHeight()), 1);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOneFrame)->Apply(everyScreen)->Unit(benchmark::kMillisecond);

// The table screen redrawn whole, as after a lost frame buffer.
void BM_FullRepaint(benchmark::State& state) {
    const rt::DevicePreset& device = screen(state);
    state.SetLabel(device.name);
    testtable::TableScreen t(device);
    rt::BitmapData frame(device.stageWidth(), device.stageHeight());
    rt::Compositor compositor;
    compositor.render(t.backend.stage(), frame, true);
    for (auto _ : state) {
        compositor.render(t.backend.stage(), frame, true);
        benchmark::DoNotOptimize(frame.pixels());
    }
}
BENCHMARK(BM_FullRepaint)->Apply(everyScreen)->Unit(benchmark::kMillisecond);

// A recolouring as the settings window asks for it and the frame that shows it, alternating
// between two colourings so that every tile really changes.
void BM_Recolouring(benchmark::State& state) {
    const rt::DevicePreset& device = screen(state);
    state.SetLabel(device.name);
    testtable::TableScreen t(device);
    bool melting = false;
    for (auto _ : state) {
        melting = !melting;
        t.colorBy(melting ? "melting" : "classification");
        t.view().recolorPT();
        benchmark::DoNotOptimize(t.backend.frame().pixels());
    }
}
BENCHMARK(BM_Recolouring)->Apply(everyScreen)->Unit(benchmark::kMillisecond);

// The same through all eight colourings in turn, so that a recolouring never goes back to
// one of the last two: the legend and the large tile's face kept from those are no help, as
// when a user tours the colourings.
void BM_RecolouringInTurn(benchmark::State& state) {
    const rt::DevicePreset& device = screen(state);
    state.SetLabel(device.name);
    testtable::TableScreen t(device);
    const auto& colorings = Utility_PickColor::colorings();
    size_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % colorings.size();
        t.colorBy(colorings[next].key);
        t.view().recolorPT();
        benchmark::DoNotOptimize(t.backend.frame().pixels());
    }
}
BENCHMARK(BM_RecolouringInTurn)->Apply(everyScreen)->Unit(benchmark::kMillisecond);

// One frame while the tablet's large tile flips to a tapped element: the time of the flip's
// frames, divided by their number.
void BM_TabletFlipFrame(benchmark::State& state) {
    const rt::DevicePreset& device = screen(state);
    state.SetLabel(device.name);
    testtable::TableScreen t(device, [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 26); });
    t.wait(1000);
    bool gold = false;
    for (auto _ : state) {
        gold = !gold;
        t.tapElement(gold ? 79 : 26);  // the flip starts with the tap's release
        const uint64_t first = t.backend.loop().frameCount();
        const auto start = std::chrono::steady_clock::now();
        while (t.backend.loop().tweenCount() > 0) t.backend.step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const uint64_t frames = t.backend.loop().frameCount() - first;
        state.SetIterationTime(frames ? seconds / double(frames) : seconds);
    }
}
BENCHMARK(BM_TabletFlipFrame)
    ->Arg(4)
    ->Arg(int(screens().size() - 1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
