// The desktop's sound device on SDL's dummy audio driver, which consumes the mix in real time
// without a sound card: the packaged files load at their true length, copies of one sound play
// together and each reports its own end once (on the event thread, never inside play()), a
// stopped copy reports nothing, and broken files fail to load with a reason.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "runtime/backend/sdl/MixerSoundDevice.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using rt::SoundDevice;

namespace {

const std::string kPop = std::string(PT_PACK_DIR) + "/import_runtime/sound/UI_LPChoice.mp3";
const std::string kTick = std::string(PT_PACK_DIR) + "/import_runtime/sound/UI_RollOver.mp3";

class MixerSoundDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        rt::Log::setEnabled(true);
        rt::Log::clear();
        std::string reason;
        device = rt::MixerSoundDevice::open(reason);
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
    std::unique_ptr<rt::MixerSoundDevice> device;
    std::vector<SoundDevice::Report> reports;
};

}  // namespace

TEST_F(MixerSoundDeviceTest, PackagedFilesLoadAtTheirTrueLength) {
    device->load(1, kPop);
    device->load(2, kTick);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, SoundDevice::Report::Loaded) << reports[0].reason;
    EXPECT_EQ(reports[0].id, 1u);
    EXPECT_NEAR(reports[0].lengthMs, 120,
                1);  // the sources' lengths, the encoder's padding trimmed
    EXPECT_EQ(reports[1].id, 2u);
    EXPECT_NEAR(reports[1].lengthMs, 35, 1);
}

TEST_F(MixerSoundDeviceTest, CopiesPlayTogetherAndEachEndsOnce) {
    loadBoth();
    // More copies than the mixer's first eight channels: it grows to take them all.
    for (uint64_t id = 10; id < 22; ++id) device->play(id, id % 2 ? 1 : 2, 0.5);
    EXPECT_TRUE(reports.empty()) << "an end was reported inside play()";
    ASSERT_TRUE(pumpUntil([&] { return endsById().size() == 12; }, 3000))
        << endsById().size() << " of 12 ended";
    pumpFor(150);
    for (const auto& [id, count] : endsById()) EXPECT_EQ(count, 1) << "channel " << id;
}

TEST_F(MixerSoundDeviceTest, StoppedCopyReportsNothingAndItsHaltIsNoOtherCopysEnd) {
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

TEST_F(MixerSoundDeviceTest, BrokenFilesFailToLoadAndUnknownSoundsEndAtOnce) {
    fs::path dir = testfiles::makeTempFolder("pt-mixer");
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

TEST_F(MixerSoundDeviceTest, OnlyOneMixerAtATime) {
    std::string reason;
    EXPECT_FALSE(rt::MixerSoundDevice::open(reason));
    EXPECT_EQ(reason, "the mixer is already open");
}
