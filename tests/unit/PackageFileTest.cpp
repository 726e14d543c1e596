// The package descriptor: what a well-formed file gives, every malformed file refused with
// the reason (and, read from a pack, the file named), and the pack's own file agreeing
// with the version the build was configured with.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/assets/Assets.h"
#include "runtime/startup/PackageFile.h"
#include "tests/support/TestFiles.h"

using rt::PackageFile;

TEST(PackageFile, ReadsTheThreeValues) {
    std::string error;
    auto p = PackageFile::parse(
        R"({"id": "org.example.table", "name": "Table \u00e9", "version": "2.10.3",
                                    "extra": [1]})",
        error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->id, "org.example.table");
    EXPECT_EQ(p->name, "Table \xC3\xA9");
    EXPECT_EQ(p->version, "2.10.3");
}

TEST(PackageFile, MalformedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "not a JSON object"},
        {"{\"id\": \"a\", ", "not a JSON object"},
        {"[\"a\", \"b\", \"1\"]", "not a JSON object"},
        {R"({"name": "N", "version": "1"})", "\"id\" must be a text that is not empty"},
        {R"({"id": "", "name": "N", "version": "1"})", "\"id\" must be a text that is not empty"},
        {R"({"id": "a", "name": 7, "version": "1"})", "\"name\" must be a text that is not empty"},
        {R"({"id": "a", "name": "N", "version": 1.0})",
         "\"version\" must be a text that is not empty"},
        {R"({"id": "a", "name": "N\r\nX-Injected: 1", "version": "1"})",
         "\"name\" holds a control character"},
        {R"({"id": "a", "name": "N", "version": "1..0"})",
         "\"version\" must be dotted numbers such as 1.0.0, not \"1..0\""},
        {R"({"id": "a", "name": "N", "version": ".1"})",
         "\"version\" must be dotted numbers such as 1.0.0, not \".1\""},
        {R"({"id": "a", "name": "N", "version": "1.0."})",
         "\"version\" must be dotted numbers such as 1.0.0, not \"1.0.\""},
        {R"({"id": "a", "name": "N", "version": "v1.0"})",
         "\"version\" must be dotted numbers such as 1.0.0, not \"v1.0\""},
        {R"({"id": "a", "name": "N", "version": "1.0 beta"})",
         "\"version\" must be dotted numbers such as 1.0.0, not \"1.0 beta\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PackageFile::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(PackageFile::parse(R"({"id": "a", "name": "N", "version": "7"})", error)) << error;
}

TEST(PackageFile, ReadFromAPackNamesTheFileWhenItCannot) {
    auto dir = testfiles::makeTempFolder("pt-package");
    rt::Assets pack(dir.string());
    std::string where = (dir / "package.json").string(), error;

    EXPECT_FALSE(PackageFile::read(pack, error));
    EXPECT_EQ(error, "the pack has no package descriptor " + where);

    testfiles::writeBytes(dir / "package.json", R"({"id": "a", "name": "N"})");
    EXPECT_FALSE(PackageFile::read(pack, error));
    EXPECT_EQ(error, where + ": \"version\" must be a text that is not empty");

    testfiles::writeBytes(dir / "package.json", R"({"id": "a", "name": "N", "version": "3.1"})");
    auto p = PackageFile::read(pack, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->version, "3.1");
    std::filesystem::remove_all(dir);
}

TEST(PackageFile, ThePacksDescriptorCarriesTheBuildsVersion) {
    rt::Assets pack(PT_PACK_DIR);
    std::string error;
    auto p = PackageFile::read(pack, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->id, "com.mivo.periodictable");
    EXPECT_EQ(p->name, "Periodic Table");
    EXPECT_EQ(p->version, PT_TEST_VERSION);
}
