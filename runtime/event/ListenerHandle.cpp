#include "runtime/event/ListenerHandle.h"

#include <utility>

#include "runtime/event/EventSource.h"

namespace rt {

ListenerHandle::ListenerHandle(ListenerHandle&& other) noexcept
    : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
    if (this != &other) {
        remove();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ListenerHandle::remove() {
    if (id_ == 0) return;
    const std::uint64_t id = std::exchange(id_, 0);
    if (auto table = table_.lock()) table->owner->removeListenerById(id);
    table_.reset();
}

bool ListenerHandle::active() const {
    auto table = table_.lock();
    return id_ != 0 && table && table->owner->hasListenerId(id_);
}

}  // namespace rt
