// What adding a function listener with `EventSource::on` gives back: the listener stays while
// the handle lives, and goes when the handle goes, is reassigned or is told to `remove`.
// A handle outliving its source does nothing; handles move but do not copy.
#pragma once

#include <cstdint>
#include <memory>

namespace rt {

struct ListenerTable;

class ListenerHandle {
  public:
    ListenerHandle() = default;
    ListenerHandle(std::weak_ptr<ListenerTable> table, std::uint64_t id)
        : table_(std::move(table)), id_(id) {}
    ~ListenerHandle() { remove(); }
    ListenerHandle(ListenerHandle&& other) noexcept;
    ListenerHandle& operator=(ListenerHandle&& other) noexcept;
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;

    // Takes the listener away now (also during a dispatch: it does not run again).
    void remove();
    // Whether the listener is still armed on a living source.
    bool active() const;

  private:
    std::weak_ptr<ListenerTable> table_;
    std::uint64_t id_ = 0;
};

}  // namespace rt
