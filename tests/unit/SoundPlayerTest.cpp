// The sound service as the headless backend runs it: the packaged MP3 files really decoded,
// each copy ending after its true length on the virtual clock, outcomes delivered on the
// event thread and never from inside the call that asked, failures as an "ioError" and a log
// line, and every play in the "sounds" dump section.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/assets/Assets.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundChannel.h"
#include "runtime/audio/SoundPlayer.h"
#include "runtime/automation/Automation.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "runtime/startup/CommandLine.h"
#include "tests/support/TestFiles.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

const std::string kPop = "import_runtime/sound/UI_LPChoice.mp3";
const std::string kTick = "import_runtime/sound/UI_RollOver.mp3";

// A pack in a temp folder holding the two real packaged sounds and a few broken files.
class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testfiles::makeTempFolder("pt-sound");
        fs::path pack = root / "pack";
        for (const std::string& file : {kPop, kTick})
            testfiles::writeBytes(pack / file, testfiles::readBytes(fs::path(PT_PACK_DIR) / file));
        std::mt19937 random(7);
        std::string noise(4000, '\0');
        for (char& c : noise) c = char(random());
        testfiles::writeBytes(pack / "import_runtime/sound/noise.mp3", noise);
        testfiles::writeBytes(pack / "import_runtime/sound/text.mp3", "this is not a sound\n");
        testfiles::writeBytes(pack / "import_runtime/sound/empty.mp3", "");
        fs::create_directories(pack / "import_runtime/sound/folder.mp3");
        testfiles::writeBytes(root / "outside.mp3", testfiles::readBytes(pack / kTick));
        assets = std::make_unique<Assets>(pack.string());
        Assets::setCurrent(assets.get());
        Loop::setCurrent(&loop);
        player = std::make_unique<SoundPlayer>(SoundDevice::createSilent(), loop);
        SoundPlayer::setCurrent(player.get());
        Log::setEnabled(true);
        Log::clear();
    }
    void TearDown() override {
        player.reset();
        Loop::setCurrent(nullptr);
        Assets::setCurrent(nullptr);
        Log::clear();
        Log::setEnabled(false);
        fs::remove_all(root);
    }

    // A sound whose load has completed (one frame is enough: decoding is synchronous).
    SoundPtr loaded(const std::string& path) {
        auto sound = std::make_shared<Sound>();
        sound->load(path);
        loop.runFor(Loop::kFrameMs);
        EXPECT_TRUE(sound->loaded()) << path;
        return sound;
    }
    // Records the virtual time of each end the channel reports.
    void watchEnd(const SoundChannelPtr& channel, std::vector<double>& ends) {
        channel->addListener(SoundChannel::SOUND_COMPLETE, this, "end",
                             [this, &ends](Event&) { ends.push_back(loop.nowMs()); });
    }
    bool logHas(const std::string& text) const {
        for (const std::string& line : Log::lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    fs::path root;
    std::unique_ptr<Assets> assets;
    Loop loop;
    std::unique_ptr<SoundPlayer> player;
};

}  // namespace

TEST_F(SoundPlayerTest, PackagedFilesLoadOnTheEventThreadAtTheirTrueLength) {
    struct Case {
        std::string path, name;
        double lengthMs;  // the synthesised sources' lengths; the encoder's padding is trimmed
    };
    for (const Case& c : {Case{kPop, "UI_LPChoice", 120}, Case{kTick, "UI_RollOver", 35}}) {
        Sound sound;
        int completes = 0, errors = 0;
        sound.addListener(Sound::COMPLETE, this, "c", [&](Event&) { ++completes; });
        sound.addListener(Sound::IO_ERROR, this, "e", [&](Event&) { ++errors; });
        sound.load(c.path);
        EXPECT_EQ(completes, 0) << c.path << ": completed inside load()";
        EXPECT_EQ(sound.state(), Sound::State::Loading);
        loop.runFor(Loop::kFrameMs);
        EXPECT_EQ(completes, 1) << c.path;
        EXPECT_EQ(errors, 0) << c.path;
        EXPECT_TRUE(sound.loaded());
        EXPECT_NEAR(sound.lengthMs(), c.lengthMs, 0.5) << c.path;
        EXPECT_EQ(sound.name(), c.name);
        loop.runFor(1000);
        EXPECT_EQ(completes, 1) << c.path << ": completed twice";
    }
}

TEST_F(SoundPlayerTest, FilesLoadOneAfterAnotherWhenEachWaitsForTheLast) {
    // As the interface sounds are loaded at start-up: the next is asked for only once the
    // previous one has completed.
    std::vector<std::string> order;
    auto first = std::make_shared<Sound>(), second = std::make_shared<Sound>();
    first->addListener(Sound::COMPLETE, this, "next", [&](Event&) {
        order.push_back("first done");
        second->load(kTick);
        EXPECT_EQ(second->state(), Sound::State::Loading);
    });
    second->addListener(Sound::COMPLETE, this, "done",
                        [&](Event&) { order.push_back("second done"); });
    first->load(kPop);
    loop.runFor(100);
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
    // A Sound holds one file: loading another into it is refused.
    first->load(kTick);
    loop.runFor(100);
    EXPECT_EQ(first->path(), kPop);
    EXPECT_NEAR(first->lengthMs(), 120, 0.5);
    EXPECT_TRUE(
        logHas("sound: " + kPop + " is already this sound's file; " + kTick + " not loaded"));
}

TEST_F(SoundPlayerTest, AFileThatCannotLoadRaisesIoErrorAndALogLineNeverHangs) {
    struct Case {
        std::string path, reason;
    };
    const std::vector<Case> cases = {
        {"import_runtime/sound/missing.mp3", "no such file"},
        {"import_runtime/sound/noise.mp3", "no MP3 audio in the file"},
        {"import_runtime/sound/text.mp3", "no MP3 audio in the file"},
        {"import_runtime/sound/empty.mp3", "no MP3 audio in the file"},
        {"import_runtime/sound/folder.mp3", "no such file"},
        {"../outside.mp3", "outside the pack"},
        {(root / "outside.mp3").string(), "outside the pack"},
    };
    for (const Case& c : cases) {
        Log::clear();
        Sound sound;
        int completes = 0;
        std::vector<std::string> errors;
        sound.addListener(Sound::COMPLETE, this, "c", [&](Event&) { ++completes; });
        sound.addListener(Sound::IO_ERROR, this, "e", [&](Event& e) { errors.push_back(e.text); });
        sound.load(c.path);
        EXPECT_TRUE(errors.empty()) << c.path << ": failed inside load()";
        loop.runFor(Loop::kFrameMs);
        EXPECT_EQ(errors, std::vector<std::string>{c.reason}) << c.path;
        EXPECT_EQ(completes, 0) << c.path;
        EXPECT_EQ(sound.state(), Sound::State::Failed) << c.path;
        EXPECT_TRUE(logHas("sound: " + c.path + " did not load: " + c.reason)) << c.path;
        EXPECT_EQ(sound.play(), nullptr) << c.path;
    }
    EXPECT_EQ(Automation::dump()["sounds"], nlohmann::json::array())
        << "a sound that did not load was played";

    // Without a pack nothing can be found, and that too is reported, not thrown.
    Assets::setCurrent(nullptr);
    Sound orphan;
    std::string reason;
    orphan.addListener(Sound::IO_ERROR, this, "e", [&](Event& e) { reason = e.text; });
    orphan.load(kPop);
    loop.runFor(Loop::kFrameMs);
    EXPECT_EQ(reason, "no pack to load from");
}

TEST_F(SoundPlayerTest, EachCopyEndsAfterTheTrueLengthOnTheVirtualClock) {
    SoundPtr pop = loaded(kPop), tick = loaded(kTick);
    loop.runFor(1000 - loop.nowMs());
    std::vector<double> popEnds, tickEnds, againEnds;
    SoundChannelPtr first = pop->play(1);
    SoundChannelPtr tickCopy = tick->play(1);
    watchEnd(first, popEnds);
    watchEnd(tickCopy, tickEnds);
    loop.runFor(50);
    // A second copy of the same sound neither cuts off the first nor shares its end.
    SoundChannelPtr second = pop->play(0.5);
    watchEnd(second, againEnds);
    EXPECT_EQ(player->playingCount(), 2u);
    loop.runFor(1000);
    // At the moment itself, between frames (1120 ms is not on the 60 Hz grid).
    EXPECT_EQ(popEnds, std::vector<double>{1000 + pop->lengthMs()});
    EXPECT_EQ(tickEnds, std::vector<double>{1000 + tick->lengthMs()});
    EXPECT_EQ(againEnds, std::vector<double>{1050 + pop->lengthMs()});
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(player->playingCount(), 0u);
}

TEST_F(SoundPlayerTest, AnEndMayStartTheSoundAgain) {
    // How a looping holder replays a sound from its end: a play from inside the end event.
    SoundPtr tick = loaded(kTick);
    double start = loop.nowMs();
    std::vector<double> ends;
    std::vector<SoundChannelPtr> keep;
    std::function<void()> playOnce = [&] {
        SoundChannelPtr channel = tick->play(1);
        channel->addListener(SoundChannel::SOUND_COMPLETE, this, "again", [&](Event&) {
            ends.push_back(loop.nowMs());
            if (ends.size() < 3) playOnce();
        });
        keep.push_back(channel);
    };
    playOnce();
    loop.runFor(1000);
    ASSERT_EQ(ends.size(), 3u);
    for (size_t i = 0; i < ends.size(); ++i)
        EXPECT_NEAR(ends[i], start + double(i + 1) * tick->lengthMs(), 1e-6);
}

TEST_F(SoundPlayerTest, VolumesAreKeptBetweenZeroAndOne) {
    SoundPtr pop = loaded(kPop);
    struct Case {
        double asked, kept;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {{0.5, 0.5}, {1, 1},      {0, 0},  {1.7, 1},
                                     {-0.05, 0}, {-1e-17, 0}, {nan, 0}};
    for (const Case& c : cases) {
        SoundChannelPtr channel = pop->play(c.asked);
        EXPECT_EQ(channel->volume(), c.kept) << "play at " << c.asked;
        channel->setVolume(0.3);
        channel->setVolume(c.asked);
        EXPECT_EQ(channel->volume(), c.kept) << "set to " << c.asked;
        channel->stop();
    }
    // Once a copy has ended, its volume stays as it was.
    SoundChannelPtr ended = pop->play(0.8);
    loop.runFor(500);
    ended->setVolume(0.1);
    EXPECT_EQ(ended->volume(), 0.8);
    EXPECT_TRUE(Automation::dump()["sounds"].back()["volume_changes"].empty());
}

TEST_F(SoundPlayerTest, AStoppedCopyRaisesNoEnd) {
    SoundPtr pop = loaded(kPop);
    std::vector<double> stoppedEnds, otherEnds;
    SoundChannelPtr stopped = pop->play(1), other = pop->play(1);
    watchEnd(stopped, stoppedEnds);
    watchEnd(other, otherEnds);
    loop.runFor(50);
    stopped->stop();
    stopped->stop();  // twice is harmless
    EXPECT_FALSE(stopped->playing());
    loop.runFor(1000);
    EXPECT_TRUE(stoppedEnds.empty());
    EXPECT_EQ(otherEnds.size(), 1u) << "stopping one copy touched the other";
    // Stopping after the end changes nothing either.
    other->stop();
    auto sounds = Automation::dump()["sounds"];
    EXPECT_EQ(sounds[0]["end"], "stopped");
    EXPECT_EQ(sounds[1]["end"], "complete");
}

TEST_F(SoundPlayerTest, ASoundNotYetLoadedPlaysNothing) {
    Sound never;
    EXPECT_EQ(never.play(), nullptr);
    Sound loading;
    loading.load(kPop);
    EXPECT_EQ(loading.play(), nullptr);
    EXPECT_TRUE(logHas("sound: " + kPop + " is not loaded; not played"));
    loop.runFor(Loop::kFrameMs);
    EXPECT_NE(loading.play(), nullptr);
}

TEST_F(SoundPlayerTest, DumpListsEveryPlayInOrder) {
    SoundPtr pop = loaded(kPop), tick = loaded(kTick);
    loop.runFor(100 - loop.nowMs());
    tick->play(0.9);  // let go of at once: it still plays to its end
    loop.runFor(10);
    SoundChannelPtr faded = pop->play(1);
    loop.runFor(10);
    faded->setVolume(0.95);
    loop.runFor(10);
    faded->setVolume(0.9);
    loop.runFor(10);
    faded->stop();
    SoundChannelPtr last = pop->play(0.25);
    nlohmann::json want = nlohmann::json::array({
        {{"name", "UI_RollOver"},
         {"time_ms", 100},
         {"volume", 0.9},
         {"volume_changes", nlohmann::json::array()},
         {"end", "complete"},
         {"end_ms", 100 + tick->lengthMs()}},
        {{"name", "UI_LPChoice"},
         {"time_ms", 110},
         {"volume", 1},
         {"volume_changes",
          {{{"time_ms", 120}, {"volume", 0.95}}, {{"time_ms", 130}, {"volume", 0.9}}}},
         {"end", "stopped"},
         {"end_ms", 140}},
        {{"name", "UI_LPChoice"},
         {"time_ms", 140},
         {"volume", 0.25},
         {"volume_changes", nlohmann::json::array()},
         {"end", nullptr},
         {"end_ms", nullptr}},
    });
    EXPECT_EQ(Automation::dump()["sounds"], want) << Automation::dump()["sounds"].dump(2);
    player.reset();
    EXPECT_FALSE(Automation::dump().contains("sounds"));
}

TEST_F(SoundPlayerTest, SoundsAndChannelsMayOutliveThePlayer) {
    SoundPtr pop = loaded(kPop);
    SoundChannelPtr channel = pop->play(1);
    auto loading = std::make_shared<Sound>();
    loading->load(kTick);
    // A Sound destroyed while loading: its outcome goes to no one.
    auto dropped = std::make_shared<Sound>();
    dropped->load(kTick);
    dropped.reset();
    loop.runFor(Loop::kFrameMs);
    EXPECT_TRUE(loading->loaded());

    auto idle = std::make_shared<Sound>();
    auto pending = std::make_shared<Sound>();
    pending->load(kTick);
    player.reset();
    loop.runFor(1000);  // neither the copy's end nor the pending load may reach the gone player
    EXPECT_EQ(pending->state(), Sound::State::Loading);
    channel->setVolume(0.5);
    channel->stop();
    EXPECT_EQ(pop->play(), nullptr);
    idle->load(kPop);
    EXPECT_EQ(idle->state(), Sound::State::Failed);
    EXPECT_TRUE(logHas("sound: " + kPop + " not loaded: the sound player is gone"));
}

TEST(HeadlessSound, TheBackendTimesSoundsOnItsVirtualClockAndDumpsThem) {
    fs::path data = testfiles::makeTempFolder("pt-sound-data");
    std::string error;
    auto options = CommandLine::parse({"--data-dir", data.string()}, error);
    ASSERT_TRUE(options) << error;
    Assets assets(PT_PACK_DIR);
    Assets::setCurrent(&assets);
    {
        HeadlessBackend backend(*options);
        ASSERT_TRUE(SoundPlayer::hasCurrent());
        EXPECT_EQ(&SoundPlayer::current(), &backend.sound());
        EXPECT_EQ(backend.sound().deviceName(), "silent");
        auto tick = std::make_shared<Sound>();
        tick->load(kTick);
        backend.runFor(100);
        SoundChannelPtr channel = tick->play(0.5);
        backend.runFor(1000);
        nlohmann::json sounds = backend.dump()["sounds"];
        ASSERT_EQ(sounds.size(), 1u) << sounds.dump();
        EXPECT_EQ(sounds[0]["time_ms"], 100);
        EXPECT_EQ(sounds[0]["end"], "complete");
        EXPECT_EQ(sounds[0]["end_ms"], 100 + tick->lengthMs());
    }
    EXPECT_FALSE(SoundPlayer::hasCurrent());
    Assets::setCurrent(nullptr);
    fs::remove_all(data);
}
