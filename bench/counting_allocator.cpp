/*
 * Replaces the global operator new and delete with versions built on malloc and free that, between
 * startCount and stopCount, also keep a table of live blocks and their sizes. An allocation enters
 * its block and raises the running total, and the peak when the total passes it; a release finds
 * the block and takes the recorded size off again. The flag, the table and the totals are plain
 * globals without a lock, so a count expects its work on one thread.
 */
#include "bench/counting_allocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace counting_allocator {

namespace {

// The blocks allocated during a count and their sizes, in an open-addressed
// table keyed by address. A released slot keeps a tombstone until the next
// count clears the table, so lookups never stop early.
struct Slot {
    const void* block;  // null: never used; kReleased: used and released
    std::size_t size;   // bytes asked for
};

constexpr int kSlotBits = 23;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
// The address of a static object, which malloc cannot return, so the mark is distinct from null
// and from any live block.
const void* const kReleased = &kSlots;

Slot* slots = nullptr;
std::size_t slotsUsed = 0;
bool counting = false;
std::int64_t bytesHeld = 0;
HeapCount count = {0, 0, 0};

// Keeps the top 23 bits of the 64-bit product, so the index is below kSlots without a mask.
std::size_t _home(const void* block) {
    auto address = reinterpret_cast<std::uintptr_t>(block);
    return static_cast<std::size_t>((address >> 4) * 0x9E3779B97F4A7C15u >> (64 - kSlotBits));
}

void _record(const void* block, std::size_t size) {
    // slotsUsed includes tombstones and does not fall on a release, so over half the table stays
    // null and the probes here and in _forget must end. At most 4,194,303 slots are taken in a
    // count.
    if (slotsUsed + 1 >= kSlots / 2) {
        count.overflowed = 1;  // past half full, probing would crawl
        return;
    }
    std::size_t index = _home(block);
    while (slots[index].block != nullptr && slots[index].block != kReleased) {
        index = (index + 1) & (kSlots - 1);
    }
    // A reused tombstone was counted when its slot was first taken.
    if (slots[index].block == nullptr) {
        ++slotsUsed;
    }
    slots[index] = {block, size};
    bytesHeld += static_cast<std::int64_t>(size);
    ++count.blocks;
    if (bytesHeld > count.peakBytes) {
        count.peakBytes = bytesHeld;
    }
}

// A block from before the count, or one refused on overflow, is not in the table: the probe meets
// a null slot and the total stays as it was.
void _forget(const void* block) {
    std::size_t index = _home(block);
    while (slots[index].block != nullptr) {
        if (slots[index].block == block) {
            bytesHeld -= static_cast<std::int64_t>(slots[index].size);
            slots[index].block = kReleased;
            return;
        }
        index = (index + 1) & (kSlots - 1);
    }
}

void* _allocate(std::size_t size) {
    // malloc(0) may return null, which operator new would take for a failure; the table still
    // records 0 bytes.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (counting && block != nullptr) {
        _record(block, size);
    }
    return block;
}

void _release(void* block) {
    if (counting && block != nullptr) {
        _forget(block);
    }
    std::free(block);
}

}  // namespace

int startCount() {
    if (slots == nullptr) {
        // Taken with calloc, not new, so the table never enters its own count; it is kept and
        // cleared for later counts.
        slots = static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot)));
        if (slots == nullptr) {
            return 0;
        }
    } else {
        std::memset(slots, 0, kSlots * sizeof(Slot));
    }
    slotsUsed = 0;
    bytesHeld = 0;
    count = {0, 0, 0};
    counting = true;
    return 1;
}

HeapCount stopCount() {
    counting = false;
    return count;
}

}  // namespace counting_allocator

void* operator new(std::size_t size) {
    void* block = counting_allocator::_allocate(size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::_allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counting_allocator::_allocate(size);
}

void operator delete(void* block) noexcept {
    counting_allocator::_release(block);
}

void operator delete[](void* block) noexcept {
    counting_allocator::_release(block);
}

void operator delete(void* block, std::size_t) noexcept {
    counting_allocator::_release(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    counting_allocator::_release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    counting_allocator::_release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    counting_allocator::_release(block);
}
