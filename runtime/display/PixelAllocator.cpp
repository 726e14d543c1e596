#include "runtime/display/PixelAllocator.h"

#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define PT_OWN_MAPPINGS 1
#endif

namespace rt {

#ifdef PT_OWN_MAPPINGS
namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kPage = 4096;

size_t roundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

// A mapping of `bytes` (whole pages) starting on a huge-page boundary, so that all of it but
// the last partial huge page can be backed by huge pages; nullptr when none can be made.
void* mapAligned(size_t bytes) {
    const size_t reserved = bytes + kHugePage - kPage;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = roundUp(start, kHugePage);
    // The reserve around the aligned part goes back at once.
    if (aligned > start) munmap(raw, aligned - start);
    const uintptr_t end = start + reserved;
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace
#endif

uint32_t* PixelAllocator::allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_array_new_length();
    const size_t bytes = count * sizeof(uint32_t);
#ifdef PT_OWN_MAPPINGS
    if (bytes >= kOwnMappingBytes) {
        const size_t mapped = roundUp(bytes, kPage);
        if (void* pixels = mapAligned(mapped)) {
            // Both are advice: where the system has no huge pages, or cannot populate in
            // advance, the pages come as they are first written.
            madvise(pixels, mapped, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
            madvise(pixels, mapped, MADV_POPULATE_WRITE);
#endif
            return static_cast<uint32_t*>(pixels);
        }
        throw std::bad_alloc();
    }
#endif
    return static_cast<uint32_t*>(::operator new(bytes));
}

void PixelAllocator::deallocate(uint32_t* pixels, size_t count) {
    const size_t bytes = count * sizeof(uint32_t);
#ifdef PT_OWN_MAPPINGS
    if (bytes >= kOwnMappingBytes) {
        munmap(pixels, roundUp(bytes, kPage));
        return;
    }
#endif
    ::operator delete(pixels);
}

}  // namespace rt
