#include "runtime/assets/PackFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestFiles.h"

using rt::PackFolder;

TEST(PackFolder, TriesBesideTheProgramThenTheDataFolderFromItThenTheInstalledThenTheBuildTree) {
    auto list = PackFolder::candidates("/opt/pt/bin/periodic-table", "../share/periodic-table",
                                       "/usr/share/periodic-table", "/src/build/pack");
    std::vector<std::string> want = {"/opt/pt/bin/pack", "/opt/pt/share/periodic-table",
                                     "/usr/share/periodic-table", "/src/build/pack"};
    EXPECT_EQ(list, want);
    // Without a known program file only the fixed places are left.
    EXPECT_EQ(PackFolder::candidates("", "../share/periodic-table", "/usr/share/periodic-table",
                                     "/src/build/pack"),
              (std::vector<std::string>{"/usr/share/periodic-table", "/src/build/pack"}));
}

TEST(PackFolder, TakesTheFirstFolderHoldingAPackageDescriptor) {
    auto root = testfiles::makeTempFolder("pack-folder");
    std::filesystem::create_directories(root / "empty");  // a folder, but no pack
    testfiles::writeBytes(root / "second/package.json", "{}");
    testfiles::writeBytes(root / "third/package.json", "{}");
    std::vector<std::string> list = {(root / "missing").string(), (root / "empty").string(),
                                     (root / "second").string(), (root / "third").string()};
    EXPECT_EQ(PackFolder::first(list), (root / "second").string());
    // None holds a pack: the last place is named, for the error the user sees.
    EXPECT_EQ(PackFolder::first({list[0], list[1]}), list[1]);
    std::filesystem::remove_all(root);
}

TEST(PackFolder, TheProgramIsItsRealFileNotTheNameItWasStartedBy) {
    auto self = PackFolder::executable("unit_tests");
    EXPECT_TRUE(std::filesystem::path(self).is_absolute()) << self;
    EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
}
