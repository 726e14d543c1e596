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

TEST(EventSource, AHandleKeepsItsListenerUntilItGoes) {
    EventSource src;
    std::vector<std::string> log;
    rt::ListenerHandle kept = src.on(Ping, [&](Event&) { log.push_back("kept"); });
    {
        rt::ListenerHandle scoped = src.on(Ping, [&](Event&) { log.push_back("scoped"); });
        // Two lambdas are two listeners, in the order added, beside a keyed one.
        src.addListener(Ping, &log, "keyed", [&](Event&) { log.push_back("keyed"); });
        src.dispatchEvent(Ping);
    }
    src.dispatchEvent(Ping);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "scoped", "keyed", "kept", "keyed"}));
    EXPECT_EQ(src.listenerCount(Ping), 2u);

    // A handle moved on keeps the listener; the one moved from removes nothing.
    rt::ListenerHandle moved = std::move(kept);
    // NOLINTNEXTLINE(bugprone-use-after-move): what a moved-from handle does is the point
    kept.remove();
    EXPECT_TRUE(moved.active());
    EXPECT_FALSE(kept.active());  // NOLINT(bugprone-use-after-move)
    // Assigning over a handle removes the listener it held; a removed handle stays removed.
    moved = src.on(Pong, [](Event&) {});
    EXPECT_EQ(src.listenerCount(Ping), 1u);
    moved.remove();
    moved.remove();
    EXPECT_FALSE(src.hasEventListener(Pong));
    // Removing a receiver's keyed listeners leaves the handles' listeners alone.
    rt::ListenerHandle own = src.on(Ping, [](Event&) {});
    src.removeListenersOf(&log);
    EXPECT_TRUE(own.active());
    EXPECT_EQ(src.listenerCount(Ping), 1u);
}

TEST(EventSource, AHandleMayOutliveItsSourceAndRemoveDuringADispatch) {
    std::vector<std::string> log;
    rt::ListenerHandle orphan;
    {
        EventSource gone;
        orphan = gone.on(Go, [](Event&) {});
    }
    EXPECT_FALSE(orphan.active());
    orphan.remove();  // nothing to remove: no crash

    // The first listener drops its own handle and the next one's: the next one does not run
    // in this dispatch, and a listener added meanwhile waits for the next dispatch.
    EventSource src;
    rt::ListenerHandle first, second, third;
    first = src.on(Go, [&](Event&) {
        log.push_back("first");
        first.remove();
        second.remove();
        third = src.on(Go, [&](Event&) { log.push_back("third"); });
    });
    second = src.on(Go, [&](Event&) { log.push_back("second"); });
    src.dispatchEvent(Go);
    src.dispatchEvent(Go);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST(EventSource, KindsPrintTheNamesTheDumpShows) {
    // The names are what the dump's records and the logs carry; a changed name breaks them.
    const std::pair<rt::EventKind, const char*> cases[] = {
        {rt::EventKind::Press, "press"},
        {rt::EventKind::Click, "click"},
        {rt::EventKind::EnterFrame, "enterFrame"},
        {rt::EventKind::PushStartedTheApp, "notificationStartedTheApp"},
        {rt::EventKind::JumpElement, "jumpElement"},
        {rt::EventKind::ChangeColoring, "changeColoring"},
        {rt::EventKind::ChangeTemp, "changeString"},
        {rt::EventKind::WindowsClosed, "windowsClosed"},
    };
    for (const auto& [kind, name] : cases) EXPECT_STREQ(rt::eventName(kind), name);
}
