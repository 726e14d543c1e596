// The label widget: the style item scaled by the caller's factor, the text laid out on a
// 500-unit line and fitted to the measured text (+8, +6, placed at 2, 1.5), the letterpress
// copy of the styles that have one, and the three tags the system uses.
#include <gtest/gtest.h>

#include "tests/support/SharedModels.h"
#include "ui/UILabel.h"

namespace {

void expectFitted(const rt::TextField& field, double x, double y, const std::string& what) {
    EXPECT_DOUBLE_EQ(field.fieldWidth(), field.textWidth() + 8) << what;
    EXPECT_DOUBLE_EQ(field.fieldHeight(), field.textHeight() + 6) << what;
    EXPECT_DOUBLE_EQ(field.x(), x) << what;
    EXPECT_DOUBLE_EQ(field.y(), y) << what;
}

TEST(UILabel, TheTextFieldIsFittedToItsTextAndTheWidgetFollowsTheScale) {
    testmodels::SharedModels models("tablet-ios-1x");
    for (double scale : {0.5, 0.55, 1.0}) {
        UILabel label("Atomic number: 26", "C_mid", scale);
        const rt::TextField& main = label.labelMain();
        EXPECT_EQ(main.htmlText(), "Atomic number: 26");
        expectFitted(main, 2, 1.5, "C_mid");
        EXPECT_DOUBLE_EQ(label.myLabel->scaleX(), scale);
        EXPECT_DOUBLE_EQ(label.myLabel->scaleY(), scale);
        EXPECT_NEAR(label.width(), (main.textWidth() + 8) * scale, 1e-9);
        EXPECT_NEAR(label.height(), (main.textHeight() + 6) * scale, 1e-9);
    }
}

TEST(UILabel, ANewTextRefitsAndTheWidgetGrowsByTheTextGrowthTimesItsScale) {
    testmodels::SharedModels models("phone-ios-2x");
    const double scale = 1.1;
    UILabel label("1", "B_number", scale);
    double widthBefore = label.width();
    double textBefore = label.labelMain().textWidth();
    label.newText("104");
    double growth = label.labelMain().textWidth() - textBefore;
    EXPECT_GT(growth, 0);
    EXPECT_NEAR(label.width() - widthBefore, growth * scale, 1e-9);
    expectFitted(label.labelMain(), 2, 1.5, "after newText");
    double widthLong = label.width();
    label.newText("7");  // shrinking refits as well
    expectFitted(label.labelMain(), 2, 1.5, "shorter");
    EXPECT_LT(label.width(), widthLong);
}

TEST(UILabel, EachTextIsLaidOutOnA500UnitLine) {
    // A wrapping style: after a short text has fitted the field narrow, a longer text still
    // gets the whole line instead of wrapping at the old width; beyond 500 units it wraps.
    testmodels::SharedModels models("tablet-ios-2x");
    UILabel label("Hi", "C_mid", 1);
    ASSERT_TRUE(label.labelMain().wordWrap());
    label.newText("Average atomic mass (amu): 55.845");
    EXPECT_EQ(label.labelMain().numLines(), 1);
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "Ionization ";
    label.newText(longText);
    EXPECT_GT(label.labelMain().numLines(), 1);
    EXPECT_LE(label.labelMain().textWidth(), UILabel::kLayoutWidth);
    expectFitted(label.labelMain(), 2, 1.5, "wrapped");
}

TEST(UILabel, LineBreaksAndBoldAreHonoured) {
    testmodels::SharedModels models("tablet-ios-2x");
    UILabel caption("Ionization en.", "C_small_RIGHT", 1);
    double oneLine = caption.height();
    caption.newText("Ionization en.<BR> (kJ/mole):");
    EXPECT_EQ(caption.labelMain().numLines(), 2);
    EXPECT_GT(caption.height(), oneLine * 1.6);
    EXPECT_EQ(caption.labelMain().text(), "Ionization en.\n (kJ/mole):");

    // B_symbol* are regular styles: the bold tag is what makes the symbol bold (and wider).
    UILabel plain("Fe", "B_symbolBlack", 1);
    UILabel bold("<B>Fe</B>", "B_symbolBlack", 1);
    EXPECT_EQ(bold.labelMain().text(), "Fe");
    EXPECT_GT(bold.labelMain().textWidth(), plain.labelMain().textWidth());
}

TEST(UILabel, TheLetterpressCopyTakesTheSameTextAndKeepsItsOffset) {
    testmodels::SharedModels models("tablet-ios-2x");
    UILabel symbol("<B>Fe</B>", "C_symbolBlack", 1);
    rt::TextField* indent = symbol.labelIndent();
    ASSERT_NE(indent, nullptr);
    EXPECT_EQ(indent->htmlText(), "<B>Fe</B>");
    // The tablet style puts the white copy 3 units below the main text.
    expectFitted(*indent, 2, 4.5, "indent");
    symbol.newText("<B>Uup</B>");
    EXPECT_EQ(indent->htmlText(), "<B>Uup</B>");
    expectFitted(*indent, 2, 4.5, "indent after newText");
    EXPECT_EQ(UILabel("1", "B_number", 1).labelIndent(), nullptr);
}

TEST(UILabel, TheLetterpressCopyOfAWrappingStyleBreaksItsLinesAsTheMainTextDoes) {
    // The action sheet's warning style wraps and has a dark copy one unit below: a copy laid
    // out on a narrower line than the main text would show as a second, differently broken
    // text behind it.
    testmodels::SharedModels models("phone-ios-2x");
    const std::string shortText = "Sure?";
    const std::string longText =
        "Do you really want to leave the app and open the page in the browser?";
    UILabel warning(longText, "labelGeneralWhite", 1);
    ASSERT_TRUE(warning.labelMain().wordWrap());
    rt::TextField* copy = warning.labelIndent();
    ASSERT_NE(copy, nullptr);
    // Made with the long text, then narrowed by a short one and widened again.
    for (const std::string& text : {longText, shortText, longText}) {
        SCOPED_TRACE(text);
        if (copy->htmlText() != text) warning.newText(text);
        EXPECT_EQ(copy->htmlText(), text);
        EXPECT_EQ(copy->numLines(), warning.labelMain().numLines());
        EXPECT_DOUBLE_EQ(copy->textWidth(), warning.labelMain().textWidth());
        EXPECT_DOUBLE_EQ(copy->fieldWidth(), warning.labelMain().fieldWidth());
        EXPECT_DOUBLE_EQ(copy->fieldHeight(), warning.labelMain().fieldHeight());
    }
}

}  // namespace
