#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A set of non-null pointers in one flat table (open addressing, linear probing): inserting
// n pointers costs one allocation instead of n nodes, which matters when a level load
// removes a hundred thousand entities in one update. The pointers are only compared, never
// followed, so they may dangle.
template <typename T>
class PointerSet {
public:
    bool empty() const { return count == 0; }
    void clear() {
        slots.clear();
        count = 0;
    }
    // Makes room for `n` pointers without growing again.
    void reserve(std::size_t n) {
        if (n * 2 > slots.size()) rehash(n * 2);
    }
    // True when `item` was not in the set yet. Null is never stored.
    bool insert(const T* item) {
        if (!item) return false;
        if ((count + 1) * 2 > slots.size()) rehash((count + 1) * 2);
        std::size_t i = home(item);
        while (slots[i]) {
            if (slots[i] == item) return false;
            i = (i + 1) & (slots.size() - 1);
        }
        slots[i] = item;
        ++count;
        return true;
    }
    bool contains(const T* item) const {
        if (!item || slots.empty()) return false;
        for (std::size_t i = home(item); slots[i]; i = (i + 1) & (slots.size() - 1))
            if (slots[i] == item) return true;
        return false;
    }

private:
    std::size_t home(const T* item) const {
        // Fibonacci hashing of the address; the low bits are alignment and carry nothing.
        const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(item) >> 3;
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (slots.size() - 1);
    }
    void rehash(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted) size *= 2;
        std::vector<const T*> old;
        old.swap(slots);
        slots.assign(size, nullptr);
        count = 0;
        for (const T* item : old)
            if (item) insert(item);
    }

    std::vector<const T*> slots;  // size a power of two, at most half full
    std::size_t count = 0;
};
