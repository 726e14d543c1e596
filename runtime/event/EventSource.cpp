#include "runtime/event/EventSource.h"

#include <algorithm>

namespace rt {

void EventSource::addListener(const std::string& type, const void* receiver, const std::string& key,
                              Handler handler) {
    for (const Listener& l : listeners_) {
        if (l.type == type && l.receiver == receiver && l.key == key) return;
    }
    listeners_.push_back({type, receiver, key, std::make_shared<Handler>(std::move(handler))});
}

void EventSource::removeListener(const std::string& type, const void* receiver,
                                 const std::string& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.type == type && l.receiver == receiver && l.key == key;
    });
    if (it == listeners_.end()) return;
    *it->handler = nullptr;
    listeners_.erase(it);
}

void EventSource::removeListenersOf(const void* receiver) {
    for (Listener& l : listeners_) {
        if (l.receiver == receiver) *l.handler = nullptr;
    }
    std::erase_if(listeners_, [](const Listener& l) { return *l.handler == nullptr; });
}

bool EventSource::hasEventListener(const std::string& type) const {
    return listenerCount(type) > 0;
}

size_t EventSource::listenerCount(const std::string& type) const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                             [&](const Listener& l) { return l.type == type; }));
}

void EventSource::dispatchEvent(Event& event) {
    if (!event.target) event.target = this;
    runListeners(event);
}

void EventSource::dispatchEvent(const std::string& type) {
    Event e(type);
    dispatchEvent(e);
}

void EventSource::runListeners(Event& event) {
    event.currentTarget = this;
    // A snapshot of the handlers armed now: removal empties the shared handler slot, so a
    // listener removed by an earlier one in this dispatch does not run.
    std::vector<std::shared_ptr<Handler>> armed;
    for (const Listener& l : listeners_) {
        if (l.type == event.type) armed.push_back(l.handler);
    }
    for (const auto& slot : armed) {
        if (*slot == nullptr) continue;
        Handler h = *slot;  // the listener may remove itself and free the slot's function
        h(event);
    }
}

}  // namespace rt
