#pragma once

#include <algorithm>
#include <vector>

// Empties a deferred-deletion list and deletes each distinct non-null entry once, in list
// order. The list is emptied first because a destructor may queue more; an entry queued
// twice must not be deleted twice. Keeps the list's capacity when nothing was queued
// meanwhile, so steady-state frames allocate nothing.
template <typename T>
void deleteEachOnce(std::vector<T*>& list) {
    std::vector<T*> taken;
    taken.swap(list);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        T* item = taken[i];
        if (item && std::find(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(i), item) ==
                        taken.begin() + static_cast<std::ptrdiff_t>(i))
            delete item;
    }
    if (list.empty()) {
        taken.clear();
        list.swap(taken);
    }
}
