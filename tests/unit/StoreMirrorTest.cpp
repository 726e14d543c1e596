// The stores' folder kept in a lasting key-value storage (the browser's local storage): the
// stores saved on one visit are there, byte for byte, on the next, in a new empty folder;
// entries that are not plain file names never reach the folder; a storage that refuses a
// file costs only the lasting copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "runtime/diagnostics/Log.h"
#include "runtime/store/LocalStore.h"
#include "runtime/store/StoreMirror.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using rt::LocalStore;
using rt::StoreMirror;
using rt::StoreValue;

// The browser's storage as a map; `full` makes it refuse new values.
struct FakeStorage {
    std::map<std::string, std::string> entries;
    bool full = false;

    StoreMirror::Storage bind() {
        return {[this] {
                    std::vector<std::string> keys;
                    for (const auto& [key, value] : entries) keys.push_back(key);
                    return keys;
                },
                [this](const std::string& key) -> std::optional<std::string> {
                    auto it = entries.find(key);
                    if (it == entries.end()) return std::nullopt;
                    return it->second;
                },
                [this](const std::string& key, const std::string& bytes) {
                    if (full) return false;
                    entries[key] = bytes;
                    return true;
                },
                [this](const std::string& key) { entries.erase(key); }};
    }
};

class StoreMirrorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = testfiles::makeTempFolder("pt-mirror");
        rt::Log::setEnabled(true);
        rt::Log::clear();
    }
    void TearDown() override {
        LocalStore::setFileObserver(nullptr);
        rt::Log::clear();
        rt::Log::setEnabled(false);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A visit of the page: a new, empty folder filled from the storage.
    std::unique_ptr<StoreMirror> visit(const std::string& name) {
        std::string folder = (root / name).string();
        auto mirror = std::make_unique<StoreMirror>(folder, "store/", storage.bind());
        mirror->restore();
        LocalStore::setDataDirectory(folder);
        LocalStore::setFileObserver(
            [m = mirror.get()](const std::string& file) { m->changed(file); });
        return mirror;
    }

    fs::path root;
    FakeStorage storage;
};

TEST_F(StoreMirrorTest, StoresSavedOnOneVisitAreThereOnTheNext) {
    {
        auto mirror = visit("first");
        auto store = LocalStore::open("dataTable");
        store->set("dataTable", StoreValue::List{15, "classification", "Ünïcode ✓"});
        ASSERT_TRUE(store->save());
        store->set("place", 26);
        ASSERT_TRUE(store->save());
        // A broken file moved aside on this visit is kept aside on the next.
        testfiles::writeBytes(root / "first" / "MyApp.json",
                              std::string("{\"a\": [1,\xff\x00\x80", 11));
        LocalStore::open("MyApp");
    }
    EXPECT_EQ(storage.entries.count("store/MyApp.json"), 0u) << "the unreadable name is dropped";
    ASSERT_EQ(storage.entries.count("store/MyApp.json.unreadable-1"), 1u);

    auto mirror = visit("second");
    auto store = LocalStore::open("dataTable");
    EXPECT_EQ(store->get("dataTable"), (StoreValue::List{15, "classification", "Ünïcode ✓"}));
    EXPECT_EQ(store->get("place"), StoreValue(26));
    EXPECT_EQ(testfiles::readBytes(root / "second" / "MyApp.json.unreadable-1"),
              std::string("{\"a\": [1,\xff\x00\x80", 11))
        << "kept byte for byte";
    EXPECT_EQ(testfiles::readBytes(root / "second" / "dataTable.json"),
              testfiles::readBytes(root / "first" / "dataTable.json"));
}

TEST_F(StoreMirrorTest, EntriesThatAreNotPlainFileNamesNeverReachTheFolder) {
    const char* hostile[] = {"store/../escape.json", "store/a/b.json", "store/.hidden", "store/",
                             "store/back\\slash",    "store/new\nline"};
    for (const char* key : hostile) storage.entries[key] = "{}";
    storage.entries["other-app/x.json"] = "{}";
    storage.entries["store/ok.json"] = "{\"k\": 1}";
    StoreMirror mirror((root / "data").string(), "store/", storage.bind());
    EXPECT_EQ(mirror.restore(), 1);

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, (std::vector<std::string>{"data", "ok.json"}));
    EXPECT_EQ(rt::Log::lines().size(), 6u);
}

TEST_F(StoreMirrorTest, AFullStorageCostsOnlyTheLastingCopy) {
    auto mirror = visit("first");
    auto store = LocalStore::open("dataUsers");
    store->set("coloring", "melting");
    ASSERT_TRUE(store->save());
    const std::string kept = storage.entries.at("store/dataUsers.json");

    storage.full = true;
    rt::Log::clear();
    store->set("coloring", "boiling");
    EXPECT_TRUE(store->save()) << "the folder still takes the save";
    EXPECT_EQ(store->get("coloring"), StoreValue("boiling"));
    EXPECT_EQ(storage.entries.at("store/dataUsers.json"), kept)
        << "the last copy that fitted stays";
    ASSERT_EQ(rt::Log::lines().size(), 1u);
    EXPECT_NE(rt::Log::lines()[0].find("dataUsers.json"), std::string::npos);
}

}  // namespace
