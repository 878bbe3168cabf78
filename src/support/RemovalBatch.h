#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

// Removing one pointer from a long list costs a pass over the list; removing many one by one
// (every entity of a level, each deleting its sprite) would be quadratic. While a batch is
// open a list's owner only marks what is removed, and when the outermost batch closes it
// sweeps each list once. The marked pointers may be deleted meanwhile but must not be
// reached through the lists (nothing draws or dispatches while a batch is open).
template <typename T>
class RemovalBatch {
public:
    bool isOpen() const { return depth > 0; }
    void begin() { ++depth; }
    void mark(T* item) { marked.insert(item); }
    // Closes one level; true when the outermost closed, the moment to sweep and then clear.
    bool end() { return depth > 0 && --depth == 0; }
    // Takes every marked pointer out of `list`, keeping the order of the rest.
    void sweep(std::vector<T*>& list) const {
        if (marked.empty()) return;
        list.erase(
            std::remove_if(list.begin(), list.end(), [this](T* item) { return marked.count(item) != 0; }),
            list.end());
    }
    void clear() { marked.clear(); }

private:
    int depth = 0;
    std::unordered_set<const T*> marked;
};
