// The desktop's sound device while the audio output opens on a worker thread: what is asked
// before it is open is held, nothing is reported from inside a request, and at the first frame
// after it opens the requests reach the opened device in their order; without any audio
// output the silent device stands in, with one log line. One made to open later opens only
// when told to.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backend/sdl/BackgroundSoundDevice.h"
#include "runtime/backend/sdl/SdlSoundDevice.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"

using rt::SoundDevice;

namespace {

const std::string kPop = std::string(PT_PACK_DIR) + "/import_runtime/sound/UI_LPChoice.mp3";

struct Case {
    const char* driver;
    const char* name;     // the device that opens
    const char* logLine;  // how the one log line starts
};

class BackgroundSoundDeviceTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        rt::Log::clear();
        rt::Log::setEnabled(false);
    }
    // Runs frames until `done` holds or five seconds have passed; the loop's clock moves a
    // frame each time (the silent device times sounds on it, the SDL device in real time).
    template <class Done>
    bool pumpUntil(Done done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) return false;
            loop.runFor(rt::Loop::kFrameMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    rt::Loop loop;
    std::vector<SoundDevice::Report> reports;
};

TEST_P(BackgroundSoundDeviceTest, RequestsMadeWhileItOpensReachTheOpenedDeviceInOrder) {
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    rt::BackgroundSoundDevice device;
    device.attach(loop, [&](const SoundDevice::Report& r) { reports.push_back(r); });
    device.load(7, kPop);
    device.play(40, 7, 0.5);
    device.play(41, 7, 1);
    device.stop(41);  // stopped before it started: only 40 ends
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(pumpUntil([&] { return reports.size() >= 2; })) << reports.size();
    EXPECT_EQ(device.name(), GetParam().name);
    ASSERT_EQ(rt::Log::lines().size(), 1u);
    EXPECT_EQ(rt::Log::lines()[0].rfind(GetParam().logLine, 0), 0u) << rt::Log::lines()[0];
    EXPECT_EQ(reports[0].kind, SoundDevice::Report::Loaded) << reports[0].reason;
    EXPECT_EQ(reports[0].id, 7u);
    EXPECT_NEAR(reports[0].lengthMs, 120, 1);
    EXPECT_EQ(reports[1].kind, SoundDevice::Report::Ended);
    EXPECT_EQ(reports[1].id, 40u);
    // Once open, requests go straight through.
    device.play(42, 7, 1);
    ASSERT_TRUE(pumpUntil([&] { return reports.size() >= 3; }));
    EXPECT_EQ(reports[2].id, 42u);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_P(BackgroundSoundDeviceTest, OneToOpenLaterHoldsItsRequestsUntilToldToOpen) {
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    rt::BackgroundSoundDevice device(false);
    device.attach(loop, [&](const SoundDevice::Report& r) { reports.push_back(r); });
    device.load(7, kPop);
    device.play(40, 7, 1);
    // A quarter of a second of frames: long enough for an output to open, were it opening.
    for (int frame = 0; frame < 15; ++frame) {
        loop.runFor(rt::Loop::kFrameMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(rt::Log::lines().empty());
    EXPECT_EQ(device.name(), "sdl");
    device.open();
    device.open();  // a second time changes nothing
    ASSERT_TRUE(pumpUntil([&] { return reports.size() >= 2; })) << reports.size();
    EXPECT_EQ(device.name(), GetParam().name);
    EXPECT_EQ(rt::Log::lines().size(), 1u);
    EXPECT_EQ(reports[0].kind, SoundDevice::Report::Loaded) << reports[0].reason;
    EXPECT_EQ(reports[1].kind, SoundDevice::Report::Ended);
    EXPECT_EQ(reports[1].id, 40u);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, BackgroundSoundDeviceTest,
    ::testing::Values(Case{"dummy", "sdl", "sound: playing through SDL audio (dummy driver)"},
                      Case{"no-such-driver", "silent", "sound: no audio output ("}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(BackgroundSoundDevice, GoneBeforeItOpenedClosesTheOutputAllTheSame) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    { rt::BackgroundSoundDevice device; }
    // Waited for and closed: the output opens again.
    std::string reason;
    EXPECT_TRUE(rt::SdlSoundDevice::open(reason)) << reason;
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
