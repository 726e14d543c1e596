// The desktop's sound device on SDL's dummy audio driver, which consumes the mix in real time
// without a sound card: the packaged files load at the silent device's length, copies of one
// sound play together and each reports its own end once (on the event thread, never inside
// play(), not before it has played), a stopped copy reports nothing, copies past the cap end at
// once, and broken files fail to load with a reason. On the disk driver, which writes the mix
// to a file, what is heard: each copy at its volume, overlapping copies summed and clamped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "runtime/audio/mpg123/DecodedSound.h"
#include "runtime/backend/sdl/SdlSoundDevice.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using rt::SoundDevice;

namespace {

const std::string kPop = std::string(PT_PACK_DIR) + "/import_runtime/sound/UI_LPChoice.mp3";
const std::string kTick = std::string(PT_PACK_DIR) + "/import_runtime/sound/UI_RollOver.mp3";

class SdlSoundDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        rt::Log::setEnabled(true);
        rt::Log::clear();
        std::string reason;
        device = rt::SdlSoundDevice::open(reason);
        ASSERT_TRUE(device) << "the dummy audio driver did not open: " << reason;
        device->attach(loop, [this](const SoundDevice::Report& r) { reports.push_back(r); });
    }
    void TearDown() override {
        device.reset();
        unsetenv("SDL_AUDIODRIVER");
        rt::Log::clear();
        rt::Log::setEnabled(false);
    }

    // Runs frames (each polls the device) until `done` holds or `realMs` have passed.
    bool pumpUntil(const std::function<bool()>& done, double realMs) {
        auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(realMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            loop.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(double realMs) {
        pumpUntil([] { return false; }, realMs);
    }
    std::map<uint64_t, int> endsById() const {
        std::map<uint64_t, int> ends;
        for (const auto& r : reports)
            if (r.kind == SoundDevice::Report::Ended) ++ends[r.id];
        return ends;
    }
    void loadBoth() {
        device->load(1, kPop);
        device->load(2, kTick);
        ASSERT_EQ(reports.size(), 2u);
        ASSERT_EQ(reports[0].kind, SoundDevice::Report::Loaded) << reports[0].reason;
        ASSERT_EQ(reports[1].kind, SoundDevice::Report::Loaded) << reports[1].reason;
        reports.clear();
    }

    rt::Loop loop;
    std::unique_ptr<rt::SdlSoundDevice> device;
    std::vector<SoundDevice::Report> reports;
};

}  // namespace

TEST_F(SdlSoundDeviceTest, PackagedFilesLoadAtTheSilentDevicesLength) {
    std::vector<SoundDevice::Report> silentReports;
    auto silent = SoundDevice::createSilent();
    silent->attach(loop, [&](const SoundDevice::Report& r) { silentReports.push_back(r); });
    for (auto* dev : {static_cast<SoundDevice*>(device.get()), silent.get()}) {
        dev->load(1, kPop);
        dev->load(2, kTick);
    }
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_EQ(silentReports.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(reports[i].kind, SoundDevice::Report::Loaded) << reports[i].reason;
        EXPECT_EQ(reports[i].id, i + 1);
        EXPECT_DOUBLE_EQ(reports[i].lengthMs, silentReports[i].lengthMs) << i;
    }
    // The sources' lengths, the encoder's padding trimmed.
    EXPECT_NEAR(reports[0].lengthMs, 120, 1);
    EXPECT_NEAR(reports[1].lengthMs, 35, 1);
}

TEST_F(SdlSoundDeviceTest, ACopyEndsOnlyOnceItHasPlayed) {
    loadBoth();
    auto start = std::chrono::steady_clock::now();
    device->play(5, 1, 1);
    ASSERT_TRUE(pumpUntil([&] { return endsById().count(5); }, 3000));
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Its last samples are mixed at most one buffer (1024 frames, 23 ms) before they play.
    EXPECT_GE(ms, 120 - 2 * 1024 * 1000.0 / 44100) << "a 120 ms sound ended after " << ms << " ms";
}

TEST_F(SdlSoundDeviceTest, CopiesPastTheCapEndAtOnceAndTheOthersPlayOn) {
    loadBoth();
    const uint64_t cap = rt::SdlSoundDevice::kMaxChannels;
    for (uint64_t id = 100; id < 100 + cap + 2; ++id) device->play(id, 1, 0.1);
    EXPECT_TRUE(reports.empty());
    loop.runFrame();
    EXPECT_EQ(endsById(), (std::map<uint64_t, int>{{100 + cap, 1}, {101 + cap, 1}}));
    EXPECT_NE(std::find(rt::Log::lines().begin(), rt::Log::lines().end(),
                        "sound: 64 copies already play; not played"),
              rt::Log::lines().end());
    ASSERT_TRUE(pumpUntil([&] { return endsById().size() == cap + 2; }, 3000));
    // Once they have ended, there is room again.
    rt::Log::clear();
    device->play(300, 2, 1);
    ASSERT_TRUE(pumpUntil([&] { return endsById().count(300); }, 3000));
    EXPECT_TRUE(rt::Log::lines().empty()) << rt::Log::lines()[0];
}

TEST_F(SdlSoundDeviceTest, CopiesPlayTogetherAndEachEndsOnce) {
    loadBoth();
    // Twelve copies of two sounds, all overlapping.
    for (uint64_t id = 10; id < 22; ++id) device->play(id, id % 2 ? 1 : 2, 0.5);
    EXPECT_TRUE(reports.empty()) << "an end was reported inside play()";
    ASSERT_TRUE(pumpUntil([&] { return endsById().size() == 12; }, 3000))
        << endsById().size() << " of 12 ended";
    pumpFor(150);
    for (const auto& [id, count] : endsById()) EXPECT_EQ(count, 1) << "channel " << id;
}

TEST_F(SdlSoundDeviceTest, StoppedCopyReportsNothingAndItsHaltIsNoOtherCopysEnd) {
    loadBoth();
    device->play(30, 1, 1);
    device->play(31, 1, 1);
    device->setVolume(31, 0.2);
    device->stop(30);
    device->stop(30);  // twice is harmless
    // Started while the halt of 30 still waits in the queue: that halt must not end it.
    device->play(32, 2, 1);
    loop.runFrame();
    EXPECT_FALSE(endsById().count(32))
        << "the halt of a stopped copy was taken for the end of the next";
    ASSERT_TRUE(pumpUntil([&] { return endsById().count(31) && endsById().count(32); }, 3000));
    pumpFor(150);
    EXPECT_EQ(endsById(), (std::map<uint64_t, int>{{31, 1}, {32, 1}}));
}

TEST_F(SdlSoundDeviceTest, ACopyStoppedAfterItPlayedThroughButBeforeItsEndWasToldReportsNothing) {
    loadBoth();
    device->play(35, 2, 1);
    device->play(36, 2, 1);
    // No frame runs meanwhile: both have played through, their ends wait to be handed over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device->stop(35);
    loop.runFrame();
    EXPECT_EQ(endsById(), (std::map<uint64_t, int>{{36, 1}}));
}

TEST_F(SdlSoundDeviceTest, BrokenFilesFailToLoadAndUnknownSoundsEndAtOnce) {
    fs::path dir = testfiles::makeTempFolder("pt-sdl-sound");
    testfiles::writeBytes(dir / "junk.mp3", std::string(3000, '\x5a'));
    device->load(1, (dir / "junk.mp3").string());
    device->load(2, (dir / "missing.mp3").string());
    fs::remove_all(dir);
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& r : reports) {
        EXPECT_EQ(r.kind, SoundDevice::Report::LoadFailed) << r.id;
        EXPECT_FALSE(r.reason.empty()) << r.id;
    }
    reports.clear();
    device->play(40, 1, 1);  // sound 1 never loaded
    EXPECT_TRUE(reports.empty());
    loop.runFrame();
    EXPECT_EQ(endsById(), (std::map<uint64_t, int>{{40, 1}}));
}

TEST_F(SdlSoundDeviceTest, OnlyOneOpenAtATime) {
    std::string reason;
    EXPECT_FALSE(rt::SdlSoundDevice::open(reason));
    EXPECT_EQ(reason, "the audio output is already open");
}

namespace {

// What one play of `copies` copies of the pop at `volume` writes to the disk driver's file.
std::vector<int16_t> heard(int copies, double volume) {
    fs::path dir = testfiles::makeTempFolder("pt-sdl-heard");
    fs::path file = dir / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    {
        rt::Loop loop;  // outlives the device
        std::string reason;
        auto device = rt::SdlSoundDevice::open(reason);
        EXPECT_TRUE(device) << "the disk audio driver did not open: " << reason;
        if (!device) return {};
        int ends = 0;
        device->attach(loop, [&](const SoundDevice::Report& r) {
            if (r.kind == SoundDevice::Report::Ended) ++ends;
        });
        device->load(1, kPop);
        for (int i = 0; i < copies; ++i) device->play(10 + uint64_t(i), 1, volume);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (ends < copies && std::chrono::steady_clock::now() < end) {
            loop.runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(ends, copies);
    }  // closed: the file is complete
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");
    std::string bytes = testfiles::readBytes(file);
    fs::remove_all(dir);
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return samples;
}

}  // namespace

TEST(SdlSoundDeviceOutput, CopiesAreHeardAtTheirVolumeSummedAndClampedOnce) {
    rt::DecodedSound pop;
    std::string reason;
    ASSERT_TRUE(rt::DecodedSound::decode(kPop, pop, reason)) << reason;
    auto [low, high] = std::minmax_element(pop.samples.begin(), pop.samples.end());
    const int top = *high, bottom = *low;
    ASSERT_GT(top, 4000);
    ASSERT_LT(bottom, -4000);
    struct Case {
        int copies;
        double volume;
        int top, bottom;  // the loudest samples heard
    };
    // Enough copies at full volume to pass full scale either way: clamped, never wrapped round.
    const int loud = 32768 / std::min(top, -bottom) + 1;
    for (const Case& c : {Case{1, 1.0, top, bottom}, Case{1, 0.25, top / 4, bottom / 4},
                          Case{2, 0.5, top / 2 * 2, bottom / 2 * 2}, Case{1, 0.0, 0, 0},
                          Case{loud, 1.0, 32767, -32768}}) {
        std::vector<int16_t> out = heard(c.copies, c.volume);
        ASSERT_FALSE(out.empty());
        auto [outLow, outHigh] = std::minmax_element(out.begin(), out.end());
        // Within what the conversion to stereo may round away.
        EXPECT_NEAR(*outHigh, c.top, 2 * c.copies) << c.copies << " at " << c.volume;
        EXPECT_NEAR(*outLow, c.bottom, 2 * c.copies) << c.copies << " at " << c.volume;
    }
}
