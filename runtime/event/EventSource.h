// Raises events of a kind to listeners. A keyed listener is keyed by (kind, receiver,
// handler): adding the same key twice arms it once, removing removes exactly that key. A
// listener added with `on` is a plain function kept by the handle it returns. Listeners may
// be added or removed while an event is being dispatched; they run in the order they were
// added, and one added during a dispatch does not see that dispatch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/event/Event.h"
#include "runtime/event/ListenerHandle.h"

namespace rt {

class EventSource;

// A source's listeners; handles reach them weakly, so a handle may outlive its source.
struct ListenerTable {
    struct Listener {
        EventKind type;
        const void* receiver;  // null for the listeners of `on`
        std::string key;
        std::uint64_t id;
        std::shared_ptr<std::function<void(Event&)>> handler;  // emptied when removed
    };
    EventSource* owner;
    std::vector<Listener> list;
    std::uint64_t nextId = 1;
};

class EventSource {
  public:
    using Handler = std::function<void(Event&)>;

    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource() = default;

    // A function listener that stays while the returned handle lives.
    [[nodiscard]] ListenerHandle on(EventKind type, Handler handler);

    // Member-function listeners, keyed by receiver and member.
    template <class T>
    void addEventListener(EventKind type, T* receiver, void (T::*handler)(Event&)) {
        addListener(type, receiver, memberKey(handler),
                    [receiver, handler](Event& e) { (receiver->*handler)(e); });
    }
    template <class T>
    void removeEventListener(EventKind type, T* receiver, void (T::*handler)(Event&)) {
        removeListener(type, receiver, memberKey(handler));
    }

    // Function listeners, keyed by receiver and a name the caller chooses.
    void addListener(EventKind type, const void* receiver, const std::string& key, Handler handler);
    void removeListener(EventKind type, const void* receiver, const std::string& key);
    // Drops every listener of this receiver (any kind).
    void removeListenersOf(const void* receiver);

    bool hasEventListener(EventKind type) const;
    size_t listenerCount(EventKind type) const;

    // Runs this source's listeners for the event (no bubbling; the display tree adds that).
    void dispatchEvent(Event& event);
    void dispatchEvent(EventKind type);

  protected:
    void runListeners(Event& event);
    // Called after a listener of this kind was added or removed.
    virtual void listenersChanged(EventKind) {}

  private:
    friend class ListenerHandle;
    void removeListenerById(std::uint64_t id);
    bool hasListenerId(std::uint64_t id) const;
    // Adds the listener and returns its id.
    std::uint64_t push(EventKind type, const void* receiver, const std::string& key,
                       Handler handler);
    // Whether any listener matches.
    template <class Match>
    bool any(Match match) const {
        return table_ && std::any_of(table_->list.begin(), table_->list.end(), match);
    }
    // Empties the listener's slot and takes it out of the list.
    void drop(std::vector<ListenerTable::Listener>::iterator it);

    template <class M>
    static std::string memberKey(M member) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    // Made with the first listener: most display objects never have one.
    std::shared_ptr<ListenerTable> table_;
};

}  // namespace rt
