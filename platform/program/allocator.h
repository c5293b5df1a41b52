// The allocator that a program runs with: the C library's, or one linked in its place.
#pragma once

#include <cstddef>

namespace pelmix {

// By default every thread but the first of the C library's allocator grows its heap a page at a time, with a system
// call for each, which makes loading a large database several times slower. Call it first thing in a main function.
void GrowHeapsInLargeSteps();

struct HeapFigures {
    // What the program has been handed and not given back.
    size_t InUse = 0;
    // What the allocator holds of the system for it, the bytes in use among them.
    size_t Held = 0;
};

// Asks whichever allocator the program was linked with. One that counts only what it holds tells that in both.
HeapFigures ReadHeapFigures();

}  // namespace pelmix
