// The action sheet: background at the bottom of the stack, the warning text centred
// appMargin below its top, the buttons stacked a gap apart and centred, appMargin above
// its bottom.
#include <gtest/gtest.h>

#include "tests/support/SharedModels.h"
#include "ui/UIActionSheet.h"

namespace {

TEST(UIActionSheet, ButtonsAtTheBottomAndTheWarningAtTheTopByTheMargin) {
    for (const char* device : {"phone-ios-2x", "tablet-ios-2x", "tablet-ios-1x"}) {
        testmodels::SharedModels models(device);
        SCOPED_TRACE(device);
        const double margin = models.device().appMargin;
        const double gap = 7;
        UIActionSheet sheet(models.look(), "actionSheet",
                            {"sheetButton_up", "sheetButton_up", "sheetButton_up"},
                            {"sheetButton_down", "sheetButton_down", "sheetButton_down"},
                            {"Cancel", "Save", "Remove"}, {}, {}, {"C_mid", "C_mid", "C_mid"},
                            {"C_mid", "C_mid", "C_mid"}, "Choose what to do with this record", gap,
                            models.scaleTo());
        ASSERT_EQ(sheet.singleButtonArray.size(), 3u);
        EXPECT_EQ(sheet.getChildIndex(sheet.actionBackground), 0);
        EXPECT_EQ(sheet.getChildIndex(sheet.scrollHolder), sheet.numChildren() - 1);
        EXPECT_EQ(sheet.actionText->name, "labelGeneralWhite");
        EXPECT_EQ(sheet.pickedName, "");

        const double width = sheet.actionBackground->width(),
                     height = sheet.actionBackground->height();
        EXPECT_DOUBLE_EQ(sheet.actionText->y(), margin);
        EXPECT_NEAR(sheet.actionText->x() + sheet.actionText->width() / 2, width / 2, 1e-9);

        for (size_t i = 1; i < 3; ++i) {
            const UIButton& previous = *sheet.singleButtonArray[i - 1];
            EXPECT_DOUBLE_EQ(sheet.singleButtonArray[i]->y(),
                             previous.y() + previous.height() + gap);
        }
        const UIButton& last = *sheet.singleButtonArray.back();
        EXPECT_NEAR(sheet.scrollHolder->y() + last.y() + last.height(), height - margin, 1e-9);
        EXPECT_NEAR(sheet.scrollHolder->x() + sheet.scrollHolder->width() / 2, width / 2, 1e-9);
        EXPECT_EQ(sheet.singleButtonArray[0]->myLabel->labelMain().htmlText(), "Cancel");
        EXPECT_DOUBLE_EQ(sheet.height(), height);
    }
}

}  // namespace
