// Decoding ahead on worker threads: each file once, asking never waits behind the rest of the
// list, a worker's failure reaches the one who asks, and going away does not wait for what
// never began.
#include "runtime/assets/DecodeAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

using rt::DecodeAhead;

namespace {

// A stand-in decoder: a 1x1 picture whose pixel is the path's length; "missing" is not in
// the pack, "broken" not a PNG, "throws" runs out of memory.
DecodeAhead::Decoded fake(const std::string& path) {
    DecodeAhead::Decoded decoded;
    if (path == "throws") throw std::bad_alloc();
    if (path == "missing") return decoded;
    decoded.found = true;
    if (path == "broken") {
        decoded.reason = "not a PNG";
        return decoded;
    }
    decoded.picture = std::make_shared<rt::BitmapData>(1, 1, 0xFF000000u | uint32_t(path.size()));
    return decoded;
}

}  // namespace

TEST(DecodeAhead, WorkersAreBoundedAndOneCoreStaysFree) {
    struct Case {
        unsigned cores;
        size_t files;
        unsigned threads;
    };
    const unsigned most = DecodeAhead::kMaxThreads;
    for (const Case& c : {Case{0, 5, 0}, Case{1, 5, 0}, Case{2, 5, 1}, Case{15, 5, most},
                          Case{15, 1, 1}, Case{15, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.cores) + " cores, " + std::to_string(c.files) + " files");
        EXPECT_EQ(DecodeAhead::threadsFor(c.cores, c.files), c.threads);
    }
}

TEST(DecodeAhead, EachFileIsHandedOverOnceAsDecoded) {
    DecodeAhead ahead({"a", "bb", "missing", "broken", "ccc"}, fake);
    auto bb = ahead.take("bb");
    ASSERT_TRUE(bb && bb->picture);
    EXPECT_EQ(bb->picture->getPixel32(0, 0), 0xFF000002u);
    EXPECT_FALSE(ahead.take("bb")) << "taken once";
    EXPECT_FALSE(ahead.take("dddd")) << "not on the list";

    auto missing = ahead.take("missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->found);
    auto broken = ahead.take("broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->found);
    EXPECT_EQ(broken->picture, nullptr);
    EXPECT_EQ(broken->reason, "not a PNG");
    EXPECT_EQ(ahead.notTaken(), (std::vector<std::string>{"a", "ccc"}));
}

// A worker busy with the first files (here held until released) does not hold up a later one:
// the asking thread decodes it itself.
TEST(DecodeAhead, AFileNotBegunIsDecodedByTheOneWhoAsks) {
    std::atomic<bool> release{false};
    std::mutex mutex;
    std::map<std::string, std::thread::id> decodedOn;
    DecodeAhead ahead({"a", "b", "c", "d", "last"}, [&](const std::string& path) {
        if (path != "last")
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(mutex);
        decodedOn[path] = std::this_thread::get_id();
        return fake(path);
    });
    auto last = ahead.take("last");
    ASSERT_TRUE(last && last->picture);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(decodedOn["last"], std::this_thread::get_id());
    }
    release = true;
    for (const char* path : {"a", "b", "c", "d"}) {
        auto taken = ahead.take(path);
        ASSERT_TRUE(taken && taken->picture) << path;
        EXPECT_EQ(taken->picture->getPixel32(0, 0), 0xFF000001u);
    }
    EXPECT_TRUE(ahead.notTaken().empty());
}

TEST(DecodeAhead, AWorkersFailureIsThrownToTheOneWhoAsks) {
    DecodeAhead ahead({"throws", "a"}, fake);
    EXPECT_THROW(ahead.take("throws"), std::bad_alloc);
    EXPECT_TRUE(ahead.take("a"));
}

// Going away waits only for the decodings under way: the rest of a long list is dropped.
TEST(DecodeAhead, GoingAwayDropsWhatNeverBegan) {
    std::atomic<int> decoded{0};
    {
        std::vector<std::string> many(200, "x");
        DecodeAhead ahead(many, [&](const std::string& path) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++decoded;
            return fake(path);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(decoded.load(), 200);
}
