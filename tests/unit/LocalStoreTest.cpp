#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "runtime/diagnostics/Log.h"
#include "tests/support/TestFiles.h"

namespace rt {
// Readable failure messages: values as they would be written.
void PrintTo(const StoreValue& value, std::ostream* out) {
    if (value.isNumber()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value.number());
        *out << text;
    } else if (value.isText()) {
        *out << '"' << value.text() << '"';
    } else if (value.isList()) {
        *out << '[';
        for (size_t i = 0; i < value.list().size(); ++i) {
            if (i) *out << ", ";
            PrintTo(value.list()[i], out);
        }
        *out << ']';
    } else {
        *out << "null";
    }
}
}  // namespace rt

using rt::LocalStore;
using rt::Log;
using rt::StoreValue;
namespace fs = std::filesystem;

namespace {

using testfiles::readBytes;
using testfiles::writeBytes;

// Every file in the folder, sorted, so a test can say exactly what is left there.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class LocalStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("pt-store");
        LocalStore::setDataDirectory(dir.string());
        Log::setEnabled(true);
        Log::clear();
    }
    void TearDown() override {
        LocalStore::setSaveHook(nullptr);
        LocalStore::setFileObserver(nullptr);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        Log::clear();
        Log::setEnabled(false);
    }
    fs::path file(const std::string& name) const { return dir / name; }

    fs::path dir;
};

TEST_F(LocalStoreTest, EveryValueKindSurvivesSaveAndReopen) {
    // Integers, fractions without an exact decimal, -0, a subnormal, the extremes, and
    // integral values beyond 2^53 and 2^63.
    const std::vector<double> numbers = {0,        3,
                                         -42,      0.1,
                                         1.0 / 3,  -0.0,
                                         1e-310,   DBL_MAX,
                                         -DBL_MIN, 9007199254740993.0,
                                         1e20,     -123456789012345678.0};
    StoreValue::List numberList(numbers.begin(), numbers.end());
    auto store = LocalStore::open("dataTable");
    store->set("numbers", numberList);
    store->set("count", 3);
    store->set("fraction", 0.1);
    store->set("plain", "Hydrogen");
    store->set("utf8", "Wasserstoff \xC3\xA9 \xE6\xB0\xA2 \xF0\x9F\xA7\xAA");
    static const char kEscapes[] = "quote\" back\\ tab\t nl\n nul\0 end";
    store->set("escapes", std::string(kEscapes, sizeof kEscapes - 1));
    store->set("empty text", "");
    store->set("", "empty key");
    store->set("key/with \"odd\" \xE2\x9C\x93", 1);
    store->set("nested", StoreValue::List{StoreValue::List{1, "x", StoreValue::List{}},
                                          StoreValue::List{}, StoreValue()});
    store->set("nothing", StoreValue());
    ASSERT_TRUE(store->save());

    auto reopened = LocalStore::open("dataTable");
    EXPECT_EQ(reopened->values(), store->values());
    EXPECT_TRUE(std::signbit(reopened->get("numbers").list()[5].number())) << "-0 kept its sign";
    EXPECT_TRUE(Log::lines().empty());

    // Integral numbers are written as integers, others as the shortest exact decimal.
    auto doc = nlohmann::json::parse(readBytes(file("dataTable.json")));
    EXPECT_TRUE(doc["count"].is_number_integer());
    EXPECT_EQ(doc["count"].dump(), "3");
    EXPECT_EQ(doc["fraction"].dump(), "0.1");
    EXPECT_TRUE(doc["numbers"][5].is_number_float());
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"dataTable.json"})) << "no temp file left";
}

TEST_F(LocalStoreTest, MissingFileIsEmptyAndSaveCreatesTheFolder) {
    LocalStore::setDataDirectory((dir / "a" / "b").string());
    auto store = LocalStore::open("UserAttributes");
    EXPECT_TRUE(store->values().empty());
    EXPECT_TRUE(Log::lines().empty()) << "a store never saved is not an anomaly";
    store->set("soundOn", 1);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(LocalStore::open("UserAttributes")->get("soundOn"), StoreValue(1));

    store->remove("soundOn");
    store->set("other", "x");
    ASSERT_TRUE(store->save());
    EXPECT_EQ(LocalStore::open("UserAttributes")->values(), store->values()) << "saves replace";
}

// Two apps in one process each point the stores at their own folder before opening theirs;
// a store saves where it was opened, whichever folder was set last.
TEST_F(LocalStoreTest, AStoreSavesInTheFolderItWasOpenedIn) {
    auto first = LocalStore::open("dataTable");
    LocalStore::setDataDirectory((dir / "other").string());
    auto second = LocalStore::open("dataTable");
    first->set("app", "first");
    second->set("app", "second");
    ASSERT_TRUE(first->save());
    ASSERT_TRUE(second->save());
    EXPECT_EQ(LocalStore::open("dataTable")->get("app"), StoreValue("second"));
    LocalStore::setDataDirectory(dir.string());
    EXPECT_EQ(LocalStore::open("dataTable")->get("app"), StoreValue("first"));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"dataTable.json", "other"}));
}

TEST_F(LocalStoreTest, UnreadableFilesAreKeptAsideAndTheStoreOpensEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string reason;
    };
    std::string deep = "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}";
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"blank", " \n\t", "empty"},
        {"truncated object", "{\"a\": [1, 2", "truncated"},
        {"truncated text", "{\"a\": \"Hydro", "truncated"},
        {"not JSON", "hello", "not JSON at byte"},
        {"trailing junk", "{\"a\": 1} x", "not JSON at byte"},
        {"not UTF-8", "{\"a\": \"\xFF\"}", "not JSON at byte"},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0", 10), "not JSON at byte"},
        {"top-level list", "[1, 2]", "wrong shape"},
        {"top-level number", "5", "wrong shape"},
        {"true/false value", "{\"a\": true}", "wrong shape"},
        {"object value", "{\"a\": {\"b\": 1}}", "wrong shape"},
        {"object in a list", "{\"a\": [1, {}]}", "wrong shape"},
        {"lists too deep", deep, "wrong shape"},
        {"number out of range", "{\"a\": [1, -1e400]}", "not JSON at byte"},  // not infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        writeBytes(file("MyApp.json"), c.bytes);
        auto store = LocalStore::open("MyApp");
        EXPECT_TRUE(store->values().empty());
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines()[0];
        EXPECT_EQ(line.rfind("store: MyApp unreadable (" + c.reason, 0), 0u) << line;
        EXPECT_NE(line.find("), kept as MyApp.json.unreadable-1"), std::string::npos) << line;
        EXPECT_EQ(readBytes(file("MyApp.json.unreadable-1")), c.bytes) << "kept byte for byte";
        EXPECT_FALSE(fs::exists(file("MyApp.json")));

        // The empty store saves normally and the kept file stays.
        store->set("k", 1);
        ASSERT_TRUE(store->save());
        EXPECT_EQ(LocalStore::open("MyApp")->get("k"), StoreValue(1));
        EXPECT_EQ(readBytes(file("MyApp.json.unreadable-1")), c.bytes);
        fs::remove(file("MyApp.json.unreadable-1"));
    }
}

// Files that are not a store of ours: opening never waits on them nor reads them without
// end, and they are kept aside as they are (the link itself, not what it names).
TEST_F(LocalStoreTest, FilesThatAreNotSmallRegularFilesAreKeptAsideUnread) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a FIFO without a writer",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"a file over 1 MB",
         [](const fs::path& p) {
             writeBytes(p, "{\"a\": \"" + std::string((1 << 20) + 1, 'x') + "\"}");
         },
         "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        c.make(file("MyApp.json"));
        auto store = LocalStore::open("MyApp");
        EXPECT_TRUE(store->values().empty());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0],
                  "store: MyApp unreadable (" + c.reason + "), kept as MyApp.json.unreadable-1");
        EXPECT_FALSE(fs::exists(fs::symlink_status(file("MyApp.json"))));
        EXPECT_TRUE(fs::exists(fs::symlink_status(file("MyApp.json.unreadable-1"))));
        store->set("k", 1);
        EXPECT_TRUE(store->save());
        fs::remove_all(file("MyApp.json.unreadable-1"));
        fs::remove(file("MyApp.json"));
    }
    // A store of just under the limit still opens.
    writeBytes(file("MyApp.json"), "{\"a\": \"" + std::string((1 << 20) - 16, 'x') + "\"}");
    EXPECT_EQ(LocalStore::open("MyApp")->get("a").text().size(), size_t(1 << 20) - 16);
}

TEST_F(LocalStoreTest, EachUnreadableFileGetsItsOwnName) {
    writeBytes(file("MyApp.json.unreadable-2"), "kept earlier");
    writeBytes(file("MyApp.json"), "first");
    LocalStore::open("MyApp");
    writeBytes(file("MyApp.json"), "second");
    LocalStore::open("MyApp");
    EXPECT_EQ(readBytes(file("MyApp.json.unreadable-1")), "first");
    EXPECT_EQ(readBytes(file("MyApp.json.unreadable-2")), "kept earlier");
    EXPECT_EQ(readBytes(file("MyApp.json.unreadable-3")), "second");
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[1],
              "store: MyApp unreadable (not JSON at byte 1), kept as "
              "MyApp.json.unreadable-3");
}

// The observer hears every change to the folder, so a copy kept elsewhere (the browser's
// storage, on the web) that copies each named file, or drops it when it is gone, always holds
// what the folder holds; failed saves change nothing and are not heard.
TEST_F(LocalStoreTest, FileObserverHearsEveryChangeSoACopyStaysEqual) {
    std::vector<std::string> heard;
    std::map<std::string, std::string> copy;
    LocalStore::setFileObserver([&](const std::string& name) {
        heard.push_back(name);
        if (fs::exists(file(name)))
            copy[name] = readBytes(file(name));
        else
            copy.erase(name);
    });
    auto folder = [&] {
        std::map<std::string, std::string> files;
        for (const std::string& name : filesIn(dir)) files[name] = readBytes(file(name));
        return files;
    };

    auto store = LocalStore::open("dataTable");
    EXPECT_TRUE(heard.empty()) << "opening a store never saved changes nothing";
    store->set("dataTable", StoreValue::List{15, "classification"});
    ASSERT_TRUE(store->save());
    store->set("dataTable", StoreValue::List{8, "melting"});
    ASSERT_TRUE(store->save());
    EXPECT_EQ(heard, (std::vector<std::string>{"dataTable.json", "dataTable.json"}));
    EXPECT_EQ(copy, folder());

    writeBytes(file("MyApp.json"), "{\"a\": [1,");
    heard.clear();
    auto broken = LocalStore::open("MyApp");
    EXPECT_EQ(heard, (std::vector<std::string>{"MyApp.json", "MyApp.json.unreadable-1"}));
    EXPECT_EQ(copy, folder()) << "the kept file is copied, the unreadable name dropped";

    heard.clear();
    store->set("bad", std::nan(""));
    EXPECT_FALSE(store->save());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(copy, folder());
}

// A save that cannot be made returns false, says why in one line, and the old file stays.
TEST_F(LocalStoreTest, FailedSaveKeepsTheOldFile) {
    struct Case {
        const char* what;
        std::function<void(LocalStore&)> spoil;
        std::function<void(LocalStore&)> mend;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"temp path is a folder",
         [&](LocalStore&) { fs::create_directory(file("MyApp.json.tmp")); },
         [&](LocalStore&) { fs::remove(file("MyApp.json.tmp")); }, "cannot create MyApp.json.tmp"},
        {"number not finite", [](LocalStore& s) { s.set("bad", NAN); },
         [](LocalStore& s) { s.remove("bad"); }, "holds a number that is not finite"},
        {"infinity in a list",
         [](LocalStore& s) {
             s.set("bad", StoreValue::List{1, INFINITY});
         },
         [](LocalStore& s) { s.remove("bad"); }, "holds a number that is not finite"},
        {"text not UTF-8", [](LocalStore& s) { s.set("bad", "\xC3("); },
         [](LocalStore& s) { s.remove("bad"); }, "holds a text that is not UTF-8"},
        {"key not UTF-8", [](LocalStore& s) { s.set("\xFF", 1); },
         [](LocalStore& s) { s.remove("\xFF"); }, "holds a text that is not UTF-8"},
        {"lists too deep",
         [](LocalStore& s) {
             StoreValue v = 1;
             for (int i = 0; i < 65; ++i) v = StoreValue::List{v};
             s.set("bad", v);
         },
         [](LocalStore& s) { s.remove("bad"); }, "holds lists nested too deeply"},
    };
    auto store = LocalStore::open("MyApp");
    store->set("element", "He");
    ASSERT_TRUE(store->save());
    const std::string old = readBytes(file("MyApp.json"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        store->set("element", "Li");
        c.spoil(*store);
        EXPECT_FALSE(store->save());
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].rfind("store: MyApp not saved (" + c.reason, 0), 0u)
            << Log::lines()[0];
        EXPECT_EQ(readBytes(file("MyApp.json")), old);
        c.mend(*store);
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"MyApp.json"}));
        // Nothing was lost in memory: once mended, the same store saves.
        EXPECT_TRUE(store->save());
        EXPECT_EQ(LocalStore::open("MyApp")->get("element"), StoreValue("Li"));
        store->set("element", "He");
        ASSERT_TRUE(store->save());
    }
}

TEST_F(LocalStoreTest, DataFolderThatIsAFileFailsTheSave) {
    writeBytes(file("blocked"), "a file, not a folder");
    LocalStore::setDataDirectory(file("blocked").string());
    auto store = LocalStore::open("MyApp");
    EXPECT_TRUE(Log::lines().empty());
    store->set("k", 1);
    EXPECT_FALSE(store->save());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].rfind("store: MyApp not saved (cannot create the data folder", 0), 0u)
        << Log::lines()[0];
    EXPECT_EQ(readBytes(file("blocked")), "a file, not a folder");
}

TEST_F(LocalStoreTest, ReadOnlyFolderFailsTheSaveAndNeverLosesAnUnreadableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    auto store = LocalStore::open("MyApp");
    store->set("k", 1);
    ASSERT_TRUE(store->save());
    writeBytes(file("Other.json"), "damaged");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    store->set("k", 2);
    EXPECT_FALSE(store->save());
    EXPECT_EQ(LocalStore::open("MyApp")->get("k"), StoreValue(1));

    // The damaged file cannot be moved aside, so it must not be saved over either.
    Log::clear();
    auto other = LocalStore::open("Other");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("cannot be kept as Other.json.unreadable-1"), std::string::npos);
    other->set("k", 1);
    EXPECT_FALSE(other->save());
    EXPECT_EQ(readBytes(file("Other.json")), "damaged");

    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(other->save()) << "moved aside first, then saved";
    EXPECT_EQ(readBytes(file("Other.json.unreadable-1")), "damaged");
}

TEST(LocalStoreNames, ProgramNamesAreAcceptedAndEscapingNamesStopWithTheFix) {
    const std::string pattern = testfiles::makeTempFolder("pt-store").string();
    LocalStore::setDataDirectory(pattern);
    for (const char* name : {"dataTable", "UserAttributes", "MyApp", "my store-1.v2", "a..b"})
        EXPECT_EQ(LocalStore::open(name)->path(), pattern + "/" + name + ".json");
    for (const char* name : {"", ".", "..", "../x", "a/b", "/abs", "a\\b", ".hidden", "tab\tname"})
        EXPECT_DEATH(LocalStore::open(name), "is not a store name: use a plain file name")
            << "\"" << name << "\"";
    EXPECT_DEATH(LocalStore::open(std::string(201, 'x')), "is not a store name");
    LocalStore::setDataDirectory("");
    EXPECT_DEATH(LocalStore::open("MyApp"), "call LocalStore::setDataDirectory");
    fs::remove_all(pattern);
}

// --- Crash safety: a child process saves and is killed; the file must stay whole. ---

// About half a megabyte, mostly long texts: cheap to encode, so much of a save is spent
// writing and flushing the file, where a kill does the most harm.
void fillStore(LocalStore& store, const std::string& tag) {
    store.clear();
    store.set("tag", tag);
    for (int i = 0; i < 16; ++i) {
        std::string text(size_t(32) * 1024, char('a' + i));
        text.replace(0, tag.size(), tag);
        store.set("text" + std::to_string(i), text);
        store.set("list" + std::to_string(i), StoreValue::List{i, tag, i * 0.001});
    }
}

LocalStore::SaveStep gKillAt;
void killAtChosenStep(LocalStore::SaveStep step) {
    if (step == gKillAt) ::kill(::getpid(), SIGKILL);
}

template <typename Child>
int runChild(Child child) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    return pid;
}

bool killedByKill(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(LocalStoreTest, CrashAtEachStepOfASaveLeavesOldOrNewWhole) {
    struct Case {
        LocalStore::SaveStep step;
        const char* expectTag;
        bool tempLeft;
    };
    for (const Case& c : {Case{LocalStore::SaveStep::tempWritten, "old", true},
                          Case{LocalStore::SaveStep::tempFlushed, "old", true},
                          Case{LocalStore::SaveStep::renamed, "new", false}}) {
        SCOPED_TRACE(c.expectTag + std::string(c.tempLeft ? " with temp" : ""));
        auto store = LocalStore::open("MyApp");
        fillStore(*store, "old");
        ASSERT_TRUE(store->save());
        pid_t pid = runChild([&] {
            gKillAt = c.step;
            LocalStore::setSaveHook(killAtChosenStep);
            auto doomed = LocalStore::open("MyApp");
            fillStore(*doomed, "new");
            doomed->save();
        });
        ASSERT_TRUE(killedByKill(pid));
        EXPECT_EQ(fs::exists(file("MyApp.json.tmp")), c.tempLeft);

        Log::clear();
        auto reopened = LocalStore::open("MyApp");
        EXPECT_TRUE(Log::lines().empty());
        EXPECT_EQ(reopened->get("tag"), StoreValue(c.expectTag));
        auto expected = LocalStore::open("MyApp");
        fillStore(*expected, c.expectTag);
        EXPECT_EQ(reopened->values(), expected->values());
        // The next save simply writes over a leftover temp file.
        ASSERT_TRUE(reopened->save());
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"MyApp.json"}));
    }
}

// The child reports each finished save through a pipe; the parent lets a random number of
// saves finish, then kills it a random pause later, so the kills fall on every phase of a
// save (writing the temp file, flushing it, renaming) and on both contents.
TEST_F(LocalStoreTest, KilledAtRandomMomentsWhileSavingLeavesOldOrNewWhole) {
    auto a = LocalStore::open("MyApp");
    fillStore(*a, "a");
    auto b = LocalStore::open("MyApp");
    fillStore(*b, "b");
    ASSERT_TRUE(a->save());

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> savesBeforeKill(0, 3);
    std::uniform_int_distribution<int> pauseMicros(0, 30000);
    int sawA = 0, sawB = 0, tempLeft = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t pid = runChild([&] {
            ::close(done[0]);
            for (;;) {
                for (LocalStore* store : {b.get(), a.get()}) {
                    store->save();
                    (void)!::write(done[1], "s", 1);
                }
            }
        });
        ::close(done[1]);
        char byte;
        for (int n = savesBeforeKill(random); n > 0; --n) ASSERT_EQ(::read(done[0], &byte, 1), 1);
        ::usleep(useconds_t(pauseMicros(random)));
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(killedByKill(pid));
        ::close(done[0]);

        tempLeft += fs::exists(file("MyApp.json.tmp"));
        Log::clear();
        auto seen = LocalStore::open("MyApp");
        ASSERT_TRUE(Log::lines().empty()) << Log::lines()[0];
        if (seen->values() == a->values())
            ++sawA;
        else if (seen->values() == b->values())
            ++sawB;
        else
            FAIL() << "the store is neither the old nor the new content";
    }
    RecordProperty("roundsEndingOnA", sawA);
    RecordProperty("roundsEndingOnB", sawB);
    RecordProperty("roundsKilledMidSave", tempLeft);
}

}  // namespace
