#include "runtime/assets/TextStyles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/assets/Assets.h"

using rt::TextAlign;
using rt::TextField;
using rt::TextStyles;

namespace {

namespace fs = std::filesystem;

const char* const kPhoneStyles = R"({ "styles": {
  "C_large": {"size": 30, "color": "333333", "bold": true, "italic": false, "align": "center",
              "leading": 2, "wrap": true, "indent": {"color": "FFFFFF", "dx": 0, "dy": 1}},
  "C_plain": {"size": 14, "color": "#FF8000", "italic": true, "align": "right"}
} })";

class TextStylesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("text_styles_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir / "styles");
        write("phone", kPhoneStyles);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& deviceClass, const std::string& text) {
        std::ofstream(dir / "styles" / (deviceClass + ".json")) << text;
    }
    std::shared_ptr<TextField> child(const rt::ContainerPtr& item, int index) {
        return std::dynamic_pointer_cast<TextField>(item->getChildAt(index));
    }
    fs::path dir;
};

}  // namespace

TEST_F(TextStylesTest, StyleWithIndentHasTheLetterpressCopyBehind) {
    TextStyles styles(dir.string());
    rt::ContainerPtr item = styles.create("phone", "C_large");
    ASSERT_EQ(item->numChildren(), 2);
    auto indent = child(item, 0), main = child(item, 1);
    ASSERT_TRUE(indent && main);
    EXPECT_EQ(indent->name, "labelIndent");
    EXPECT_EQ(main->name, "labelMain");
    EXPECT_EQ(main->format().size, 30);
    EXPECT_EQ(main->format().color, 0x333333u);
    EXPECT_TRUE(main->format().bold);
    EXPECT_FALSE(main->format().italic);
    EXPECT_EQ(main->format().align, TextAlign::Center);
    EXPECT_EQ(main->format().leading, 2);
    EXPECT_TRUE(main->wordWrap());
    EXPECT_EQ(main->x(), 0);
    EXPECT_EQ(main->y(), 0);
    // The copy differs only in colour and place.
    rt::TextFormat expected = main->format();
    expected.color = 0xFFFFFF;
    EXPECT_EQ(indent->format(), expected);
    EXPECT_TRUE(indent->wordWrap());
    EXPECT_EQ(indent->x(), 0);
    EXPECT_EQ(indent->y(), 1);
}

TEST_F(TextStylesTest, StyleWithoutIndentHasOnlyTheMainLabel) {
    TextStyles styles(dir.string());
    rt::ContainerPtr item = styles.create("phone", "C_plain");
    ASSERT_EQ(item->numChildren(), 1);
    auto main = child(item, 0);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->name, "labelMain");
    EXPECT_EQ(main->format().color, 0xFF8000u);
    EXPECT_TRUE(main->format().italic);
    EXPECT_FALSE(main->format().bold);
    EXPECT_EQ(main->format().align, TextAlign::Right);
    EXPECT_FALSE(main->wordWrap());
    // Each call makes a new item.
    EXPECT_NE(styles.create("phone", "C_plain"), item);
}

TEST_F(TextStylesTest, MissingStyleOrClassThrowsNamingIt) {
    TextStyles styles(dir.string());
    EXPECT_TRUE(styles.has("phone", "C_large"));
    EXPECT_FALSE(styles.has("phone", "C_huge"));
    EXPECT_FALSE(styles.has("tablet", "C_large"));  // no tablet file here
    for (const auto& [device, name] :
         {std::pair{"phone", "C_huge"}, std::pair{"tablet", "C_large"}}) {
        try {
            styles.create(device, name);
            ADD_FAILURE() << "no error for " << device << "_" << name;
        } catch (const rt::AssetMissing& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(device) + "_" + name),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(TextStylesTest, FileIsReadOncePerClass) {
    TextStyles styles(dir.string());
    EXPECT_TRUE(styles.has("phone", "C_plain"));
    write("phone", R"({"styles": {}})");
    EXPECT_TRUE(styles.has("phone", "C_plain"));
    EXPECT_FALSE(TextStyles(dir.string()).has("phone", "C_plain"));
}

TEST_F(TextStylesTest, MalformedFileNamesTheFileAndTheFault) {
    struct Case {
        const char* json;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {R"({"styles": {"A": {"size": 12})", "parse"},
        {R"({"looks": {}})", "\"styles\""},
        {R"({"styles": []})", "\"styles\""},
        {R"({"styles": {"A": 12}})", "A must be an object"},
        {R"({"styles": {"A": {"size": "big"}}})", "A.size"},
        {R"({"styles": {"A": {"size": 0}}})", "A.size"},
        {R"({"styles": {"A": {"color": "33"}}})", "A.color"},
        {R"({"styles": {"A": {"color": "GG0000"}}})", "A.color"},
        {R"({"styles": {"A": {"color": 3355443}}})", "A.color"},
        {R"({"styles": {"A": {"bold": "yes"}}})", "A.bold"},
        {R"({"styles": {"A": {"align": "middle"}}})", "A.align"},
        {R"({"styles": {"A": {"indent": {"dx": "1"}}}})", "A.indent.dx"},
        {R"({"styles": {"A": {"indent": {"color": "12345"}}}})", "A.indent.color"},
    };
    for (const Case& c : cases) {
        write("tablet", c.json);
        TextStyles styles(dir.string());
        try {
            styles.has("tablet", "A");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("tablet.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
}
