// The sound holder on the headless sound service: sounds loaded strictly one after the other
// and announced once, a sound that cannot be loaded counted rather than waited for, plays
// that overlap, the 10 ms fade with the level restored, looping and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/Assets.h"
#include "runtime/audio/SoundPlayer.h"
#include "runtime/diagnostics/Log.h"
#include "runtime/event/Loop.h"
#include "tests/support/TestFiles.h"
#include "ui/UISoundHolder.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kBoth = {"UI_LPChoice", "UI_RollOver"};

// A pack holding the two packaged sounds and one file that is not a sound.
class UISoundHolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testfiles::makeTempFolder("pt-holder");
        for (const std::string& name : kBoth) {
            std::string file = std::string(UISoundHolder::kFolder) + name + ".mp3";
            testfiles::writeBytes(root / file, testfiles::readBytes(fs::path(PT_PACK_DIR) / file));
        }
        testfiles::writeBytes(root / UISoundHolder::kFolder / "UI_Broken.mp3",
                              "not a sound at all\n");
        assets = std::make_unique<rt::Assets>(root.string());
        rt::Assets::setCurrent(assets.get());
        rt::Loop::setCurrent(&loop);
        player = std::make_unique<rt::SoundPlayer>(rt::SoundDevice::createSilent(), loop);
        rt::SoundPlayer::setCurrent(player.get());
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    void TearDown() override {
        holder.reset();
        player.reset();
        rt::Loop::setCurrent(nullptr);
        rt::Assets::setCurrent(nullptr);
        rt::Log::clear();
        rt::Log::setEnabled(false);
        fs::remove_all(root);
    }

    // A holder at `level`, counting its "doneSounds".
    UISoundHolder& make(double level = 1) {
        holder = std::make_unique<UISoundHolder>(level);
        holder->addListener(UISoundHolder::DONE_SOUNDS, this, "done",
                            [this](rt::Event&) { doneAt.push_back(loop.nowMs()); });
        return *holder;
    }
    UISoundHolder& loadedHolder(const std::vector<std::string>& names = kBoth) {
        make().startLoading(names);
        loop.runFor(100);
        EXPECT_EQ(doneAt.size(), 1u);
        return *holder;
    }
    std::vector<std::string> requests() const {
        std::vector<std::string> out;
        for (const std::string& line : rt::Log::lines())
            if (line.rfind("sound: loading ", 0) == 0) out.push_back(line.substr(15));
        return out;
    }
    const std::vector<rt::SoundPlayer::PlayRecord>& plays() const { return player->plays(); }

    fs::path root;
    std::unique_ptr<rt::Assets> assets;
    rt::Loop loop;
    std::unique_ptr<rt::SoundPlayer> player;
    std::unique_ptr<UISoundHolder> holder;
    std::vector<double> doneAt;
};

TEST_F(UISoundHolderTest, SoundsLoadOneAfterTheOtherAndAreAnnouncedOnce) {
    UISoundHolder& sounds = make();
    sounds.startLoading(kBoth);
    // The second file is asked for only once the first has completed, never in the same turn.
    EXPECT_EQ(requests(), std::vector<std::string>{"UI_LPChoice"});
    EXPECT_TRUE(doneAt.empty());
    while (doneAt.empty() && loop.nowMs() < 1000) loop.step();
    EXPECT_EQ(requests(), kBoth);
    loop.runFor(1000);
    EXPECT_EQ(doneAt.size(), 1u);
    EXPECT_EQ(sounds.soundNames, kBoth);
    EXPECT_TRUE(plays().empty()) << "loading plays nothing";
}

TEST_F(UISoundHolderTest, AnEmptyListIsDoneAtOnce) {
    make().startLoading({});
    EXPECT_EQ(doneAt, std::vector<double>{0});
}

TEST_F(UISoundHolderTest, ASoundThatCannotLoadCountsAsLoadedAndPlaysNothing) {
    UISoundHolder& sounds = loadedHolder({"UI_Missing", "UI_Broken", "UI_RollOver"});
    EXPECT_EQ(requests(), (std::vector<std::string>{"UI_Missing", "UI_Broken", "UI_RollOver"}));
    for (const char* name : {"UI_Missing", "UI_Broken"}) {
        EXPECT_NE(std::find(rt::Log::lines().begin(), rt::Log::lines().end(),
                            std::string("sound: ") + name + " counts as loaded but will not play"),
                  rt::Log::lines().end())
            << name;
        sounds.playSound(false, name);
    }
    EXPECT_TRUE(plays().empty());
    sounds.playSound(false, "UI_RollOver");
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].name, "UI_RollOver");
}

TEST_F(UISoundHolderTest, WithoutASoundServiceLoadingStillEnds) {
    rt::SoundPlayer::setCurrent(nullptr);
    make().startLoading(kBoth);
    EXPECT_EQ(doneAt.size(), 1u);
    holder->playSound(false, "UI_LPChoice");
    EXPECT_EQ(holder->playingCount(), 0u);
}

TEST_F(UISoundHolderTest, PlaysOverlapAndEachEndsOnItsOwn) {
    UISoundHolder& sounds = loadedHolder();
    double start = loop.nowMs();
    sounds.playSound(false, "UI_RollOver");
    loop.runFor(5);
    sounds.playSound(false, "UI_RollOver");
    sounds.playSound(false, "UI_Unknown");  // not among the loaded names
    EXPECT_TRUE(sounds.playingSound);
    EXPECT_EQ(sounds.playingCount(), 2u);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].timeMs, start);
    EXPECT_EQ(plays()[1].timeMs, start + 5);
    EXPECT_EQ(plays()[0].end, "") << "the second play does not cut the first";
    for (const auto& p : plays()) EXPECT_DOUBLE_EQ(p.volume, 1);
    loop.runFor(1000);
    EXPECT_EQ(sounds.playingCount(), 0u);
    EXPECT_FALSE(sounds.playingSound);
    for (const auto& p : plays()) EXPECT_EQ(p.end, "complete");
    EXPECT_DOUBLE_EQ(plays()[1].endMs - plays()[0].endMs, 5);
}

TEST_F(UISoundHolderTest, AFadeLowersTheLevelEvery10MsThenStopsAllAndRestoresIt) {
    UISoundHolder& sounds = loadedHolder();
    sounds.playSound(true, "UI_LPChoice");  // looping, so it outlasts the fade
    double start = loop.nowMs();
    sounds.fadesSoundsOut();
    loop.runFor(105);
    EXPECT_NEAR(sounds.currentSoundLevel, 0.5, 1e-9);
    sounds.playSound(true, "UI_RollOver");  // starts at the lowered level
    EXPECT_NEAR(plays().back().volume, 0.5, 1e-9);
    EXPECT_EQ(sounds.playingCount(), 2u);
    loop.runFor(94);
    EXPECT_GT(sounds.playingCount(), 0u) << "the twentieth step is due at 200 ms";
    loop.runFor(2);
    EXPECT_EQ(sounds.playingCount(), 0u);
    EXPECT_FALSE(sounds.playingSound);
    EXPECT_DOUBLE_EQ(sounds.currentSoundLevel, 1);

    // Every step of the first copy, 10 ms apart, 0.05 lower each time, down to silence.
    const auto& steps = plays()[0].volumeChanges;
    ASSERT_FALSE(steps.empty());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_DOUBLE_EQ(steps[i].timeMs, start + 10 * double(i + 1)) << i;
        EXPECT_NEAR(steps[i].volume, 1 - 0.05 * double(i + 1), 1e-9) << i;
    }
    const auto& last = plays().back();
    EXPECT_EQ(last.end, "stopped");
    EXPECT_DOUBLE_EQ(last.endMs, start + 200);
    EXPECT_NEAR(last.volumeChanges.back().volume, 0, 1e-9);

    size_t before = plays().size();
    loop.runFor(500);
    EXPECT_EQ(plays().size(), before) << "nothing plays on after the fade";
    sounds.playSound(false, "UI_RollOver");
    EXPECT_DOUBLE_EQ(plays().back().volume, 1);
}

TEST_F(UISoundHolderTest, ALoopingSoundStartsAgainUntilStopped) {
    UISoundHolder& sounds = loadedHolder();
    sounds.playSound(true, "UI_RollOver");
    loop.runFor(300);  // several times its length
    ASSERT_GE(plays().size(), 3u);
    for (size_t i = 0; i + 1 < plays().size(); ++i) {
        EXPECT_EQ(plays()[i].end, "complete");
        EXPECT_DOUBLE_EQ(plays()[i + 1].timeMs, plays()[i].endMs) << "again from its start at once";
    }
    EXPECT_EQ(sounds.playingCount(), 1u);
    sounds.playSound(false, "UI_LPChoice");  // the flag is the holder's: this ends the looping
    sounds.stopMySounds();
    EXPECT_EQ(sounds.playingCount(), 0u);
    EXPECT_FALSE(sounds.playingSound);
    size_t count = plays().size();
    EXPECT_EQ(plays()[count - 1].end, "stopped");
    EXPECT_EQ(plays()[count - 2].end, "stopped");
    loop.runFor(300);
    EXPECT_EQ(plays().size(), count);
}

}  // namespace
