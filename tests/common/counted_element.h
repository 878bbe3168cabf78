#pragma once

#include <utility>

#include "ui/GElement.h"

// How many elements sharing this tally were made and destroyed.
struct ElementTally {
    int made = 0;
    int destroyed = 0;
    int alive() const { return made - destroyed; }
};

// An element of kind Base (GElement or any element class) that counts itself in a tally,
// so a test can tell who deleted it and how often. Base's constructor takes the rest of the
// arguments.
template <typename Base = GElement>
struct CountedElement : Base {
    template <typename... Args>
    explicit CountedElement(ElementTally* counts, Args&&... args)
        : Base(std::forward<Args>(args)...), tally(counts) {
        ++tally->made;
    }
    ~CountedElement() override { ++tally->destroyed; }

    ElementTally* tally;
};
