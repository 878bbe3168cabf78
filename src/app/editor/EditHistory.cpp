#include "app/editor/EditHistory.h"

#include <utility>

void EditHistory::record(EditStep step) {
    if (step.empty()) return;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(done), steps.end());
    serials.erase(serials.begin() + static_cast<std::ptrdiff_t>(done), serials.end());
    step.tiles.shrink_to_fit();
    step.entities.shrink_to_fit();
    steps.push_back(std::move(step));
    serials.push_back(++lastSerial);
    while (steps.size() > limit && !steps.empty()) {
        steps.pop_front();
        base = serials.front();
        serials.pop_front();
    }
    done = steps.size();
}

const EditStep* EditHistory::undo() {
    if (done == 0) return nullptr;
    return &steps[--done];
}

const EditStep* EditHistory::redo() {
    if (done >= steps.size()) return nullptr;
    return &steps[done++];
}

void EditHistory::clear() {
    // The level stays as the steps left it, and so does its position.
    base = position();
    steps.clear();
    serials.clear();
    done = 0;
}

std::size_t EditHistory::bytes() const {
    std::size_t total = serials.size() * sizeof(std::uint64_t);
    for (const EditStep& step : steps) total += step.bytes();
    return total;
}
