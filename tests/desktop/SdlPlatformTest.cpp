// The desktop platform's outside addresses: web addresses reach the opener as one argument,
// byte for byte, whatever shell syntax they hold; anything else never starts it and is
// refused in the log without the address; openers leave no zombie. A stand-in xdg-open on
// PATH records what it was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "runtime/backend/sdl/SdlPlatform.h"
#include "runtime/diagnostics/Log.h"
#include "tests/desktop/FakeOpener.h"

namespace fs = std::filesystem;

namespace {

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    void TearDown() override {
        rt::Log::clear();
        rt::Log::setEnabled(false);
    }
    std::string recorded(double seconds = 10) { return opener_.recorded(seconds); }
    static int zombieChildren() {
        int count = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            size_t close = line.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            int ppid = 0;
            rest >> state >> ppid;
            if (ppid == getpid() && state == 'Z') ++count;
        }
        return count;
    }

    FakeOpener opener_{"pt-opener"};
    rt::SdlPlatform platform_{*rt::DevicePreset::find(rt::DevicePreset::kDefaultName), "/tmp"};
};

TEST_F(SdlPlatformTest, WebAddressesReachTheOpenerAsOneUntouchedArgument) {
    const char* addresses[] = {
        "https://example.org/page",
        "http://example.org/a b?q=1&r=2;touch /tmp/pt-injected #x",
        "https://example.org/?q=$(id)`id`'\"\\|<>*",
    };
    for (const char* address : addresses) {
        opener_.clear();
        platform_.openAddress(address);
        EXPECT_EQ(recorded(), std::string("1\n") + address + "\n") << address;
    }
    EXPECT_FALSE(fs::exists("/tmp/pt-injected"));
    EXPECT_TRUE(rt::Log::lines().empty());
}

TEST_F(SdlPlatformTest, OtherAddressesAreRefusedWithoutStartingTheOpener) {
    const char* addresses[] = {
        "mailto:someone@example.org?subject=id-1234",
        "file:///etc/passwd?id-1234",
        "javascript:alert('id-1234')",
        "",
        " https://example.org/?id-1234",
        "-https://example.org/?id-1234",
        "httpx://example.org/?id-1234",
        "https:/example.org/?id-1234",
    };
    for (const char* address : addresses) {
        rt::Log::clear();
        platform_.openAddress(address);
        ASSERT_EQ(rt::Log::lines().size(), 1u) << address;
        EXPECT_EQ(rt::Log::lines()[0], "platform: refused to open a non-web address");
    }
    EXPECT_EQ(recorded(0.3), "");
}

TEST_F(SdlPlatformTest, OpenersLeaveNoZombies) {
    for (int i = 0; i < 5; ++i) platform_.openAddress("https://example.org/" + std::to_string(i));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (opener_.calls() < 5 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(opener_.calls(), 5);
    // Every opener has ended; none may stay behind unreaped.
    while (zombieChildren() > 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(SdlPlatformTest, ActivationIsRaisedOncePerChange) {
    int activations = 0, deactivations = 0;
    int receiver = 0;
    platform_.addListener(rt::Platform::ACTIVATE, &receiver, "count",
                          [&](rt::Event&) { ++activations; });
    platform_.addListener(rt::Platform::DEACTIVATE, &receiver, "count",
                          [&](rt::Event&) { ++deactivations; });
    for (bool active : {true, false, false, true, true, false, true}) platform_.setActive(active);
    EXPECT_EQ(deactivations, 2);
    EXPECT_EQ(activations, 2);
}

}  // namespace
