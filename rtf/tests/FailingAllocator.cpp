// The global allocation functions of the test program: every allocation of the code under test goes through them.
#include "FailingAllocator.h"

#include <stdlib.h>

#include <atomic>
#include <new>

namespace {

// The allocations still to go before the failing one; 0 means none is chosen.
std::atomic<long> gnCountdown(0);
std::atomic<bool> gbFailed(false);

// Null when this allocation is the one chosen to fail.
void* Allocate(size_t size) noexcept {
    long left = gnCountdown.load();
    // The count drops only while it is above 0. A failed exchange reloads left and retries, so
    // concurrent allocations each take a different count.
    while (left > 0 && !gnCountdown.compare_exchange_weak(left, left - 1)) {
    }
    // The allocation that takes the count from 1 to 0 fails. With FailAllocation(3), allocations
    // see 3, 2 and 1, so the third fails and later ones succeed.
    if (left == 1) {
        gbFailed = true;
        return nullptr;
    }
    // A size of 0 asks for 1 byte, since malloc(0) may answer null, and null must only mean the
    // chosen failure.
    return malloc(size ? size : 1);
}

void* AllocateOrThrow(size_t size) {
    void* block = Allocate(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

}  // namespace

void FailAllocation(long n) {
    gbFailed = false;
    // A negative count is taken as 0.
    gnCountdown = n > 0 ? n : 0;
}

bool AllocationFailed() {
    return gbFailed;
}

// The throwing forms turn the chosen failure into bad_alloc, while the nothrow forms below answer
// null.
void* operator new(size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
// Every form of delete frees with free, matching the malloc in Allocate.
void operator delete(void* block) noexcept {
    free(block);
}
void operator delete[](void* block) noexcept {
    free(block);
}
void operator delete(void* block, size_t) noexcept {
    free(block);
}
void operator delete[](void* block, size_t) noexcept {
    free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    free(block);
}
