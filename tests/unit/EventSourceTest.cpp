#include "runtime/event/EventSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rt::Event;
using rt::EventSource;

constexpr rt::EventKind Ping = rt::EventKind::Press, Pong = rt::EventKind::Release,
                        Go = rt::EventKind::Move, Once = rt::EventKind::Timer,
                        Other = rt::EventKind::TimerComplete;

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
    src.addEventListener(Ping, &a, &Receiver::onPing);
    src.addEventListener(Ping, &a, &Receiver::onPing);   // same key: once
    src.addEventListener(Ping, &a, &Receiver::onOther);  // other handler: another listener
    src.addEventListener(Ping, &b, &Receiver::onPing);   // other receiver: another listener
    src.dispatchEvent(Ping);
    EXPECT_EQ(log, (std::vector<std::string>{"a:ping", "a:other", "b:ping"}));

    log.clear();
    src.removeEventListener(Ping, &a, &Receiver::onPing);
    src.removeEventListener(Pong, &b, &Receiver::onPing);  // other name: nothing removed
    src.dispatchEvent(Ping);
    EXPECT_EQ(log, (std::vector<std::string>{"a:other", "b:ping"}));
}

TEST(EventSource, ChangesDuringDispatchAreSafe) {
    EventSource src;
    std::vector<std::string> log;
    int r1 = 0, r2 = 0, r3 = 0;
    // The first listener removes the second and adds a third: the second does not run in
    // this dispatch, the third waits for the next one.
    src.addListener(Go, &r1, "first", [&](Event&) {
        log.push_back("first");
        src.removeListener(Go, &r2, "second");
        src.addListener(Go, &r3, "third", [&](Event&) { log.push_back("third"); });
    });
    src.addListener(Go, &r2, "second", [&](Event&) { log.push_back("second"); });
    src.dispatchEvent(Go);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    src.dispatchEvent(Go);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST(EventSource, ListenerMayRemoveItselfAndAllOfItsReceiver) {
    EventSource src;
    int me = 0, calls = 0;
    src.addListener(Once, &me, "k", [&](Event&) {
        ++calls;
        src.removeListenersOf(&me);
    });
    src.addListener(Other, &me, "k", [&](Event&) { ++calls; });
    src.dispatchEvent(Once);
    src.dispatchEvent(Once);
    src.dispatchEvent(Other);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(src.hasEventListener(Other));
}
