#include "runtime/event/EventSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::Event;
using rt::EventSource;

namespace {

struct Receiver {
    std::vector<std::string>* log;
    std::string tag;
    void onPing(Event&) { log->push_back(tag + ":ping"); }
    void onOther(Event&) { log->push_back(tag + ":other"); }
};

}  // namespace

TEST(EventSource, SameKeyArmsOnceAndRemovesExactlyIt) {
    std::vector<std::string> log;
    Receiver a{&log, "a"}, b{&log, "b"};
    EventSource src;
    src.addEventListener("ping", &a, &Receiver::onPing);
    src.addEventListener("ping", &a, &Receiver::onPing);   // same key: once
    src.addEventListener("ping", &a, &Receiver::onOther);  // other handler: another listener
    src.addEventListener("ping", &b, &Receiver::onPing);   // other receiver: another listener
    src.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:ping", "a:other", "b:ping"}));

    log.clear();
    src.removeEventListener("ping", &a, &Receiver::onPing);
    src.removeEventListener("pong", &b, &Receiver::onPing);  // other name: nothing removed
    src.dispatchEvent("ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "b:ping"}));
}

TEST(EventSource, ChangesDuringDispatchAreSafe) {
    EventSource src;
    std::vector<std::string> log;
    int r1 = 0, r2 = 0, r3 = 0;
    // The first listener removes the second and adds a third: the second does not run in
    // this dispatch, the third waits for the next one.
    src.addListener("go", &r1, "first", [&](Event&) {
        log.push_back("first");
        src.removeListener("go", &r2, "second");
        src.addListener("go", &r3, "third", [&](Event&) { log.push_back("third"); });
    });
    src.addListener("go", &r2, "second", [&](Event&) { log.push_back("second"); });
    src.dispatchEvent("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    src.dispatchEvent("go");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST(EventSource, ListenerMayRemoveItselfAndAllOfItsReceiver) {
    EventSource src;
    int me = 0, calls = 0;
    src.addListener("once", &me, "k", [&](Event&) {
        ++calls;
        src.removeListenersOf(&me);
    });
    src.addListener("other", &me, "k", [&](Event&) { ++calls; });
    src.dispatchEvent("once");
    src.dispatchEvent("once");
    src.dispatchEvent("other");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(src.hasEventListener("other"));
}
