// The real program runs the pop-up windows from a script: the first-run instructions closed,
// the settings window opened from its icon, a colouring chosen and applied, a notification
// shown; the dump tells what is open and what was stored, and the screenshots show it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "runtime/assets/Assets.h"
#include "tests/support/HeadlessProgram.h"

namespace {

using testprogram::HeadlessProgram;

TEST_F(HeadlessProgram, PopUpWindowsRunFromAScriptOnAPhoneAndATablet) {
    for (const char* device : {"phone-ios-2x", "tablet-ios-2x"}) {
        SCOPED_TRACE(device);
        const std::string at = (dir / device).string();
        const std::string script =
            "wait 1500\n"
            "dump " +
            at +
            "_first.json\n"
            "press-control buttonOk\n"
            "wait 500\n"
            "press-control buttonSettings\n"
            "wait 500\n"
            "screenshot " +
            at +
            "_settings.png\n"
            "press-control buttonRMelting\n"
            "press-control buttonOk\n"
            "wait 600\n"
            "push-foreground {\"aps\": {\"alert\": \"<B>Hi</B>\"}}\n"
            "wait 500\n"
            "screenshot " +
            at +
            "_alert.png\n"
            "dump " +
            at + "_alert.json\n";
        testprogram::Outcome r = run(script, std::string("--device ") + device);
        ASSERT_EQ(r.status, 0) << r.err;
        auto first = nlohmann::json::parse(testfiles::readBytes(at + "_first.json"));
        EXPECT_EQ(first["popups"]["windows"], nlohmann::json::array({"App_Instructions"}));
        auto alert = nlohmann::json::parse(testfiles::readBytes(at + "_alert.json"));
        EXPECT_EQ(alert["popups"]["windows"], nlohmann::json::array({"App_Alert"}));
        EXPECT_EQ(alert["settings"][1], "melting");
        EXPECT_EQ(alert["popups"]["controls"].size(), 1u);
        EXPECT_EQ(alert["push"]["badge"], 0);
        for (const char* shot : {"_settings.png", "_alert.png"})
            EXPECT_TRUE(rt::Assets::decodePng(testfiles::readBytes(at + shot))) << shot;
    }
}

}  // namespace
