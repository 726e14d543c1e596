// The alert window's build on each device class: centred on the screen, its OK button and
// labels placed by the background's height, and on tablets labels 1.5 times larger with the
// title stretched a further 1.5 times sideways.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Data_Users.h"
#include "popups/App_Alert.h"
#include "popups/App_Instructions.h"
#include "runtime/store/LocalStore.h"
#include "state/ModelDevice.h"
#include "tests/support/SharedModels.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(App_Alert, isCentredAndScaledForItsDevice) {
    struct Case {
        const char* preset;
        double labelFactor;  // of scaleTo
        double titleStretch;
    };
    for (const Case& c : {Case{"phone-ios-2x", 1, 1}, Case{"tablet-ios-2x", 1.5, 1.5},
                          Case{"tablet-ios-1x", 1.5, 1.5}}) {
        SCOPED_TRACE(c.preset);
        testmodels::SharedModels models(c.preset);
        const double s = models.scaleTo();
        App_Alert alert(models.state(), "Title", "Message", s);
        EXPECT_DOUBLE_EQ(alert.x(), models.device().appLong / 2.0);
        EXPECT_DOUBLE_EQ(alert.y(), models.device().appShort / 2.0);
        ASSERT_EQ(alert.numChildren(), 4);
        EXPECT_EQ(alert.getChildAt(0), alert.windowBackground);
        EXPECT_EQ(alert.getChildAt(3), alert.labelMessage);

        const double h = alert.windowBackground->height();
        EXPECT_NEAR(alert.windowBackground->y(), -h / 2, 1e-9);
        EXPECT_NEAR(alert.buttonOk->y() + alert.buttonOk->height() / 2, 0.24 * h, 1e-9);
        EXPECT_NEAR(alert.buttonOk->x() + alert.buttonOk->width() / 2, 0, 1e-9);
        EXPECT_NEAR(alert.labelTitle->y(), -0.3 * h, 1e-9);
        EXPECT_NEAR(alert.labelTitle->x() + alert.labelTitle->width() / 2, 0, 1e-9);
        EXPECT_NEAR(alert.labelMessage->y(), -0.65 * alert.labelMessage->height(), 1e-9);

        // The labels' own scale on top of their style: a phone at scaleTo, a tablet at 1.5 x.
        const double titleX = alert.labelTitle->scaleX() * alert.labelTitle->myLabel->scaleX();
        const double titleY = alert.labelTitle->scaleY() * alert.labelTitle->myLabel->scaleY();
        EXPECT_NEAR(titleY, c.labelFactor * s, 1e-9);
        EXPECT_NEAR(titleX, c.titleStretch * c.labelFactor * s, 1e-9);
        EXPECT_NEAR(alert.labelMessage->myLabel->scaleX(), c.labelFactor * s, 1e-9);
    }
}

TEST(App_Alert, aLongMessageStaysBetweenTheTitleAndTheButton) {
    // An escaped notification text: its entities must survive any cut.
    std::string message;
    for (int i = 0; i < 100; ++i) message += "Word &lt;B&gt;number " + std::to_string(i) + " ";
    for (const char* preset : {"phone-ios-2x", "tablet-ios-1x"}) {
        SCOPED_TRACE(preset);
        testmodels::SharedModels models(preset);
        const double s = models.scaleTo();
        for (int words : {12, 60, 160}) {
            SCOPED_TRACE(words);
            std::string text;
            for (size_t at = 0, n = size_t(words); n > 0; --n) {
                at = message.find(' ', at + 1);
                text = message.substr(0, at);
            }
            App_Alert alert(models.state(), "Title", text, s);
            const UILabel& m = *alert.labelMessage;
            EXPECT_GE(m.y(), alert.labelTitle->y() + alert.labelTitle->height() - 1e-9);
            EXPECT_LE(m.y() + m.height(), alert.buttonOk->y() + 1e-9);
            EXPECT_NEAR(m.x() + m.width() / 2, 0, 1e-9);
            // Shrunk at most to 0.6 of its size; anything longer is cut at a word.
            EXPECT_GE(m.scaleX(), 0.6 - 1e-9);
            const std::string shown = m.labelMain().htmlText();
            if (words == 160) {
                EXPECT_NE(shown, text) << "too long to show whole";
            }
            if (shown != text) {
                ASSERT_GE(shown.size(), 7u);
                EXPECT_EQ(shown.substr(shown.size() - 7), "&#8230;");
                const std::string kept = shown.substr(0, shown.size() - 7);
                EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
                EXPECT_EQ(text[kept.size()], ' ');
            }
        }
    }
}

TEST(App_Instructions, onlyTabletsCarryTheSecondBackgroundAndSwapIt) {
    testmodels::SharedModels models("phone-ios-2x");
    const std::filesystem::path dir = testfiles::makeTempFolder("pt-instructions");
    rt::LocalStore::setDataDirectory(dir.string());
    models.state().dataUsers = std::make_shared<Data_Users>();
    App_Instructions phone(models.state(), models.scaleTo());
    EXPECT_FALSE(phone.windowBackgroundMini);
    phone.switchBackground();  // nothing to swap
    EXPECT_EQ(phone.getChildAt(0), phone.windowBackground);

    models.use("tablet-ios-2x");
    // The expanded layout's art is decoded only once it is first shown.
    App_Instructions traditional(models.state(), models.scaleTo());
    EXPECT_FALSE(traditional.windowBackgroundMini);
    traditional.switchBackground();
    EXPECT_TRUE(traditional.showsMini());
    traditional.switchBackground();
    EXPECT_FALSE(traditional.showsMini());
    EXPECT_EQ(traditional.getChildAt(0), traditional.windowBackground);

    models.state().dataUsers->setEntry(Data_Users::LAYOUT, 1);
    App_Instructions tablet(models.state(), models.scaleTo());
    EXPECT_TRUE(tablet.showsMini());
    EXPECT_EQ(tablet.numChildren(), 2);
    tablet.switchBackground();
    EXPECT_FALSE(tablet.showsMini());
    EXPECT_EQ(tablet.getChildAt(0), tablet.windowBackground);
    EXPECT_EQ(tablet.getChildAt(1), tablet.buttonOk);
    // OK at (-0.15 W, 0.22 H) of the full background.
    const double w = tablet.windowBackground->width(), h = tablet.windowBackground->height();
    EXPECT_NEAR(tablet.buttonOk->x() + tablet.buttonOk->width() / 2, -0.15 * w, 1e-9);
    EXPECT_NEAR(tablet.buttonOk->y() + tablet.buttonOk->height() / 2, 0.22 * h, 1e-9);
    std::filesystem::remove_all(dir);
}

}  // namespace
