#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Removing one pointer from a long list costs a pass over the list; removing many one by one
// (every entity of a level, each with its sprite) would be quadratic. While a batch is open
// a list's owner only stamps what is removed with the batch's number, a field of the item
// itself, and when the outermost batch closes it sweeps each list once, taking out the
// entries that carry that number. Marking allocates nothing and the sweep looks nothing up;
// numbers only grow, so a stamp left from an earlier batch never matches and none needs
// clearing.
//
// The sweep reads every listed item, so nothing still listed may be destroyed while a batch
// is open. An item that an earlier batch already took out may be: its removal then only
// stamps it. Deleting many items linearly therefore takes two batches, one around their
// removal from the lists and one around their deletion.
template <typename T>
class RemovalBatch {
public:
    using Stamp = std::uint32_t T::*;

    // `stamp`: the item's field this owner writes; owners of different lists need their own.
    explicit RemovalBatch(Stamp field) : stamp(field) {}

    bool isOpen() const { return depth > 0; }
    void begin() {
        if (depth++ > 0) return;
        if (++number == 0) number = 1;  // 0 is what an item never removed carries
        marked = markedNull = false;
    }
    void mark(T* item) {
        if (item)
            item->*stamp = number, marked = true;
        else
            markedNull = true;
    }
    // Closes one level; true when the outermost closed, the moment to sweep.
    bool end() { return depth > 0 && --depth == 0; }
    // Takes every item marked in this batch out of `list`, keeping the order of the rest.
    void sweep(std::vector<T*>& list) const {
        if (!marked && !markedNull) return;
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [this](const T* item) { return item ? item->*stamp == number : markedNull; }),
            list.end());
    }

private:
    Stamp stamp;
    int depth = 0;
    std::uint32_t number = 0;  // of the open or last batch
    bool marked = false;       // this batch marked an item
    bool markedNull = false;   // or removed a null entry
};
