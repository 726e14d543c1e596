// Raises named events to listeners. A listener is keyed by (event name, receiver, handler):
// adding the same key twice arms it once, removing removes exactly that key, and listeners
// may be added or removed while an event is being dispatched. Listeners run in the order
// they were added. A listener added during a dispatch does not see that dispatch.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/event/Event.h"

namespace rt {

class EventSource {
  public:
    using Handler = std::function<void(Event&)>;

    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource() = default;

    // Member-function listeners, keyed by receiver and member.
    template <class T>
    void addEventListener(const std::string& type, T* receiver, void (T::*handler)(Event&)) {
        addListener(type, receiver, memberKey(handler),
                    [receiver, handler](Event& e) { (receiver->*handler)(e); });
    }
    template <class T>
    void removeEventListener(const std::string& type, T* receiver, void (T::*handler)(Event&)) {
        removeListener(type, receiver, memberKey(handler));
    }

    // Function listeners, keyed by receiver and a name the caller chooses.
    void addListener(const std::string& type, const void* receiver, const std::string& key,
                     Handler handler);
    void removeListener(const std::string& type, const void* receiver, const std::string& key);
    // Drops every listener of this receiver (any event name).
    void removeListenersOf(const void* receiver);

    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // Runs this source's listeners for the event (no bubbling; the display tree adds that).
    void dispatchEvent(Event& event);
    void dispatchEvent(const std::string& type);

  protected:
    void runListeners(Event& event);

  private:
    struct Listener {
        std::string type;
        const void* receiver;
        std::string key;
        std::shared_ptr<Handler> handler;  // emptied when removed, so a running dispatch skips it
    };

    template <class M>
    static std::string memberKey(M member) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    std::vector<Listener> listeners_;
};

}  // namespace rt
