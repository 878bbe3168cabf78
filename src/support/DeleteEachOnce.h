#pragma once

#include <unordered_set>
#include <vector>

// Empties a deferred-deletion list and deletes each distinct non-null entry once, in list
// order. The list is emptied first because a destructor may queue more; an entry queued
// twice must not be deleted twice. One pass with a set of the entries already deleted, so
// a long list costs linear time. Keeps the list's capacity when nothing was queued
// meanwhile, so steady-state frames allocate nothing.
template <typename T>
void deleteEachOnce(std::vector<T*>& list) {
    if (list.empty()) return;
    std::vector<T*> taken;
    taken.swap(list);
    std::unordered_set<const T*> deleted;
    deleted.reserve(taken.size());
    for (T* item : taken)
        if (item && deleted.insert(item).second) delete item;
    if (list.empty()) {
        taken.clear();
        list.swap(taken);
    }
}
