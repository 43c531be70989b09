/*
 * Replaces the global allocation functions with wrappers over malloc and free that keep running
 * totals in shared atomics. Constructing a counter zeroes the totals and then turns counting on;
 * destroying it turns counting off, so memory taken outside a counter's life adds nothing.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
std::atomic<long long> gHeld{0};
std::atomic<long long> gPeak{0};

void* Allocate(std::size_t size) noexcept {
    // malloc(0) may return null, which operator new would take for a failure, so a zero size asks
    // for one byte.
    void* p = std::malloc(size ? size : 1);
    if (p && gCounting) {
        ++gAllocations;
        const long long held = gHeld += static_cast<long long>(malloc_usable_size(p));
        long long peak = gPeak;
        // A failed exchange reloads peak, so the loop ends once held is stored or another thread
        // has stored at least as much.
        while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
        }
    }
    return p;
}

void Free(void* p) noexcept {
    if (p && gCounting) gHeld -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
// free() on what these functions return is right here; the compiler cannot see that they pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Free(p);
}

namespace engine::testing {

AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    gHeld = 0;
    gPeak = 0;
    gCounting = true;
}

AllocationCounter::~AllocationCounter() {
    gCounting = false;
}

long AllocationCounter::Allocations() const {
    return gAllocations;
}

size_t AllocationCounter::PeakBytes() const {
    return static_cast<size_t>(gPeak.load());
}

}  // namespace engine::testing
