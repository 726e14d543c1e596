#include "runtime/display/PixelAllocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define PT_OWN_MAPPINGS 1
#endif

namespace rt {

namespace {

#ifdef PT_OWN_MAPPINGS
constexpr size_t kPage = 4096;
constexpr size_t kHugePage = size_t(2) << 20;

size_t roundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

// A mapping of `bytes` (whole pages) starting on a huge-page boundary, so that all of it but
// the last partial huge page can be backed by huge pages; nullptr when none can be made.
void* mapAligned(size_t bytes) {
    const size_t reserved = bytes + kHugePage - kPage;
    void* mapped =
        mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* raw = static_cast<char*>(mapped);
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const size_t lead = roundUp(start, kHugePage) - start;
    char* aligned = raw + lead;
    // The reserve around the aligned part goes back at once.
    if (lead > 0) munmap(raw, lead);
    if (reserved > lead + bytes) munmap(aligned + bytes, reserved - lead - bytes);
    return aligned;
}
#endif

// `bytes` of memory, a mapping of its own from kOwnMappingBytes on.
void* take(size_t bytes) {
#ifdef PT_OWN_MAPPINGS
    if (bytes >= PixelAllocator::kOwnMappingBytes) {
        const size_t mapped = roundUp(bytes, kPage);
        void* memory = mapAligned(mapped);
        if (!memory) throw std::bad_alloc();
        // Both are advice: where the system has no huge pages, or cannot populate in
        // advance, the pages come as they are first written.
        madvise(memory, mapped, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
        madvise(memory, mapped, MADV_POPULATE_WRITE);
#endif
        return memory;
    }
#endif
    return ::operator new(bytes);
}

void give(void* memory, size_t bytes) {
#ifdef PT_OWN_MAPPINGS
    if (bytes >= PixelAllocator::kOwnMappingBytes) {
        munmap(memory, roundUp(bytes, kPage));
        return;
    }
#endif
    (void)bytes;
    ::operator delete(memory);
}

// The decoder's buffers carry their size just before them, as its free does not pass it.
constexpr size_t kHeader = 64;

}  // namespace

uint32_t* PixelAllocator::allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_array_new_length();
    return static_cast<uint32_t*>(take(count * sizeof(uint32_t)));
}

void PixelAllocator::deallocate(uint32_t* pixels, size_t count) {
    give(pixels, count * sizeof(uint32_t));
}

}  // namespace rt

// The PNG decoder's allocation functions (third_party/stb_impl.c): its image buffers are a
// screen's worth too. They return null when out of memory, as malloc does.
extern "C" {

void* pt_decoder_malloc(size_t bytes) {
    if (bytes > SIZE_MAX - rt::kHeader) return nullptr;
    try {
        auto* base = static_cast<unsigned char*>(rt::take(bytes + rt::kHeader));
        std::memcpy(base, &bytes, sizeof bytes);
        return base + rt::kHeader;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void pt_decoder_free(void* memory) {
    if (!memory) return;
    unsigned char* base = static_cast<unsigned char*>(memory) - rt::kHeader;
    size_t bytes = 0;
    std::memcpy(&bytes, base, sizeof bytes);
    rt::give(base, bytes + rt::kHeader);
}

void* pt_decoder_realloc(void* memory, size_t bytes) {
    if (!memory) return pt_decoder_malloc(bytes);
    size_t old = 0;
    std::memcpy(&old, static_cast<unsigned char*>(memory) - rt::kHeader, sizeof old);
    void* grown = pt_decoder_malloc(bytes);
    if (!grown) return nullptr;  // the old block stays, as realloc leaves it
    std::memcpy(grown, memory, old < bytes ? old : bytes);
    pt_decoder_free(memory);
    return grown;
}
}
