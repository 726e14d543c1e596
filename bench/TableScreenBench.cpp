// The table screen's speed and memory, headless: the start-up until the table screen is
// built (the slide that follows is left out), a recolouring, one frame of a drag, and the
// program's peak memory for a whole run. Run by hand. Targets at tablet-ios-2x: start-up
// 150 ms, a recolouring 16 ms (one frame), a drag frame 1 ms, peak memory 150 MB (60 MB at
// phone-ios-2x).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DocClass.h"
#include "runtime/assets/Assets.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/TextField.h"
#include "runtime/platform/Platform.h"
#include "runtime/startup/BuildConfig.h"
#include "runtime/startup/PackageFile.h"
#include "runtime/store/LocalStore.h"
#include "state/ModelApp.h"
#include "table/View_Open.h"
#include "tests/support/TableScreen.h"

namespace {

const char* const kPresets[] = {"tablet-ios-2x", "phone-ios-2x"};

// From the program's first own step (reading the pack and the settings supplied with the
// build) to the moment the start-up has built the table screen and set up the slide (its two
// snapshots): a little more than the target asks, which leaves the slide out. Activation at
// the slide's end only attaches handlers.
void BM_StartupToTableScreen(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    state.SetLabel(preset);
    const auto dir = testfiles::makeTempFolder("pt-bench");
    for (auto _ : state) {
        rt::Assets assets(PT_PACK_DIR);
        std::string error;
        auto package = rt::PackageFile::read(assets, error);
        auto config = rt::BuildConfig::load(std::string(PT_PACK_DIR) + "/config.json", error);
        if (!package || !config) {
            state.SkipWithError(error.c_str());
            break;
        }
        rt::CommandLine options = testtable::optionsFor(preset);
        options.dataDir = dir.string();
        auto backend = std::make_unique<rt::HeadlessBackend>(options, *package);
        rt::Assets::setCurrent(&assets);
        backend->platform().setBuildConfig(*config);
        rt::LocalStore::setDataDirectory(options.dataDir);
        rt::TextField::setFontDirectory(std::string(PT_PACK_DIR) + "/fonts");
        auto root = std::make_shared<DocClass>(backend->stage());
        backend->stage().addChild(root);
        backend->platform().dispatchEvent(rt::Platform::ACTIVATE);
        while (!root->viewOpen) backend->step();

        state.PauseTiming();
        backend->stage().removeChild(root);
        root.reset();
        rt::Assets::setCurrent(nullptr);
        backend.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToTableScreen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The table screen's own share of the start-up: its construction, with its art decoded anew.
void BM_BuildTableScreen(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    state.SetLabel(preset);
    const auto dir = testfiles::makeTempFolder("pt-bench");
    rt::LocalStore::setDataDirectory(dir.string());
    for (auto _ : state) {
        state.PauseTiming();
        testmodels::SharedModels models(preset);
        models.colorBy("classification");
        models.state().dataUsers = std::make_shared<Data_Users>();
        models.state().modelApp->dataUsers = models.state().dataUsers;
        models.state().dataTable = std::make_shared<Data_Table>();
        models.state().modelApp->selectedElementPlace = 26;
        models.state().modelApp->selectedElement = "Fe";
        rt::HeadlessBackend backend(testtable::optionsFor(preset));
        state.ResumeTiming();
        auto screen = std::make_shared<View_Open>(models.state(), nullptr);
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BuildTableScreen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// A recolouring as the settings window asks for it, alternating between two colourings so
// that every tile really changes; range 1 picks the tablet's expanded layout.
void BM_RecolorPT(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    const bool expanded = state.range(1) != 0;
    state.SetLabel(preset + (expanded ? " expanded" : " traditional"));
    testtable::TableScreen t(
        preset, [expanded](Data_Users& u) { u.setEntry(Data_Users::LAYOUT, expanded ? 1 : 0); });
    bool melting = false;
    for (auto _ : state) {
        melting = !melting;
        t.colorBy(melting ? "melting" : "classification");
        t.view().recolorPT();
    }
}
BENCHMARK(BM_RecolorPT)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

// One frame of a slow drag across the table: the pointer's move, the marker's move and
// selection, and the drawing of the frame.
void BM_DragFrame(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    state.SetLabel(preset);
    testtable::TableScreen t(preset, [](Data_Users& u) { u.setEntry(Data_Users::PLACE, 26); });
    const rt::Point from = t.markerOnStage();
    t.backend.press(from.x, from.y);
    t.backend.move(from.x + 12, from.y);  // past the move threshold: the marker follows
    int step = 0;
    for (auto _ : state) {
        // To and fro over a few tiles, 6 px a frame.
        const int phase = step++ % 80;
        const double dx = 12 + 6 * (phase < 40 ? phase : 80 - phase);
        t.backend.move(from.x + dx, from.y);
    }
    t.backend.release();
}
BENCHMARK(BM_DragFrame)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// This process's resident memory now, in kB.
long residentKb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The whole program headless in its own process: start-up, the slide, a tap that flips or
// opens the large tile, a drag; the counter is the process's peak resident memory. A child
// starts with the parent's pages and the kernel's peak is the larger of the two, so the
// figure only holds while this process is the smaller: run it alone
// (--benchmark_filter=PeakMemory).
void BM_PeakMemory(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    state.SetLabel(preset);
    const auto dir = testfiles::makeTempFolder("pt-bench");
    const std::string script = (dir / "script.txt").string();
    std::ofstream(script)
        << "wait 1000\ntap-element Fe\nwait 700\ndrag-to-element Au 300\nwait 700\n"
           "tap-element Au\nwait 700\n";
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            const std::string data = (dir / "data").string();
            execl(PT_PROGRAM, PT_PROGRAM, "--headless", "--device", preset.c_str(), "--script",
                  script.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not run to its end");
            break;
        }
        peakKb = std::max(peakKb, long(usage.ru_maxrss));
    }
    if (peakKb <= residentKb())
        state.SkipWithError("this process is larger than the program: run it alone");
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PeakMemory)->DenseRange(0, 1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
