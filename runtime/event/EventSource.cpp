#include "runtime/event/EventSource.h"

#include <algorithm>

namespace rt {

std::uint64_t EventSource::push(EventKind type, const void* receiver, const std::string& key,
                                Handler handler) {
    if (!table_) table_ = std::make_shared<ListenerTable>(ListenerTable{this, {}});
    table_->list.push_back(
        {type, receiver, key, table_->nextId++, std::make_shared<Handler>(std::move(handler))});
    const std::uint64_t id = table_->list.back().id;
    // Last: the change may add listeners of its own.
    listenersChanged(type);
    return id;
}

ListenerHandle EventSource::on(EventKind type, Handler handler) {
    const std::uint64_t id = push(type, nullptr, std::string(), std::move(handler));
    return ListenerHandle(table_, id);
}

void EventSource::addListener(EventKind type, const void* receiver, const std::string& key,
                              Handler handler) {
    if (any([&](const auto& l) {
            return l.type == type && l.receiver == receiver && l.key == key;
        }))
        return;
    push(type, receiver, key, std::move(handler));
}

void EventSource::drop(std::vector<ListenerTable::Listener>::iterator it) {
    const EventKind type = it->type;
    *it->handler = nullptr;
    table_->list.erase(it);
    listenersChanged(type);
}

void EventSource::removeListener(EventKind type, const void* receiver, const std::string& key) {
    if (!table_) return;
    auto& list = table_->list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) {
        return l.type == type && l.receiver == receiver && l.key == key;
    });
    if (it != list.end()) drop(it);
}

void EventSource::removeListenerById(std::uint64_t id) {
    if (!table_) return;
    auto& list = table_->list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id; });
    if (it != list.end()) drop(it);
}

bool EventSource::hasListenerId(std::uint64_t id) const {
    return any([&](const auto& l) { return l.id == id; });
}

void EventSource::removeListenersOf(const void* receiver) {
    if (!receiver || !table_) return;  // the listeners of `on` belong to their handles
    for (;;) {
        auto& list = table_->list;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& l) { return l.receiver == receiver; });
        if (it == list.end()) return;
        drop(it);
    }
}

bool EventSource::hasEventListener(EventKind type) const {
    return any([&](const auto& l) { return l.type == type; });
}

size_t EventSource::listenerCount(EventKind type) const {
    if (!table_) return 0;
    return static_cast<size_t>(std::count_if(table_->list.begin(), table_->list.end(),
                                             [&](const auto& l) { return l.type == type; }));
}

void EventSource::dispatchEvent(Event& event) {
    if (!event.target) event.target = this;
    runListeners(event);
}

void EventSource::dispatchEvent(EventKind type) {
    Event e(type);
    dispatchEvent(e);
}

void EventSource::runListeners(Event& event) {
    event.currentTarget = this;
    if (!table_) return;
    // A snapshot of the handlers armed now: removal empties the shared handler slot, so a
    // listener removed by an earlier one in this dispatch does not run.
    std::vector<std::shared_ptr<Handler>> armed;
    for (const auto& l : table_->list) {
        if (l.type == event.type) armed.push_back(l.handler);
    }
    for (const auto& slot : armed) {
        if (*slot == nullptr) continue;
        Handler h = *slot;  // the listener may remove itself and free the slot's function
        h(event);
    }
}

}  // namespace rt
