// Where pictures keep their pixels. A large picture (a screen's worth) gets a mapping of its
// own, asked to be backed by huge pages and made resident in one step before it is first
// written: touching fresh memory a page at a time is most of the cost of a new full-screen
// picture (a frame, a decoded background, a snapshot), several times the cost of writing it.
// Its memory goes back to the system as soon as the picture goes. Smaller pictures, and the
// browser build, use the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

class PixelAllocator {
  public:
    using value_type = uint32_t;
    template <class U>
    struct rebind {
        using other = PixelAllocator;
    };

    // Pictures of at least this many bytes get their own mapping.
    static constexpr size_t kOwnMappingBytes = size_t(4) << 20;

    PixelAllocator() = default;
    uint32_t* allocate(size_t count);
    void deallocate(uint32_t* pixels, size_t count);
    bool operator==(const PixelAllocator&) const { return true; }
    bool operator!=(const PixelAllocator&) const { return false; }
};

}  // namespace rt
