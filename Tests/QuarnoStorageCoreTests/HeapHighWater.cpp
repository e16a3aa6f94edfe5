/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * keep two shared counters: bytes held now, and the most held since the last restart. The
 * operators all end in allocate or release, so the counters change in one place.
 */
#include "HeapHighWater.h"

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> highest{0};

void* allocate(std::size_t bytes) {
    // malloc(0) may return null, which would pass for exhaustion here.
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (!memory) throw std::bad_alloc();
    // Counts the usable size, not the requested one, because release can only ask for the former
    // and both sides must cancel out.
    const std::size_t now =
        held.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed) + malloc_usable_size(memory);
    std::size_t seen = highest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this value is stored or another thread
    // has stored one at least as high.
    while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
    return memory;
}

void release(void* memory) {
    if (!memory) return;
    // The size must be read before free ends the block's life.
    held.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
    std::free(memory);
}

} // namespace

// Every unaligned form, so that no allocation is freed by a form it was not made with
// (a sanitizer runtime defines them all itself).
void* operator new(std::size_t bytes) { return allocate(bytes); }
void* operator new[](std::size_t bytes) { return allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    try {
        return allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, const std::nothrow_t& tag) noexcept { return operator new(bytes, tag); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

namespace quarno::testing::HeapHighWater {

std::size_t restart() {
    const std::size_t now = held.load();
    highest.store(now);
    return now;
}

std::size_t peak() { return highest.load(); }

} // namespace quarno::testing::HeapHighWater
