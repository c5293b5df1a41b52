// The allocator that a program runs with: the C library's, or one linked in its place.
#pragma once

#include <cstddef>
#include <optional>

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

// An arena of the allocator's own, apart from the threads' arenas, for blocks that are made and let go together: their
// pages then hold nothing of longer life, and are given back when they go. Made on the first use of the program's
// allocator that has them (jemalloc); under another there is none, and allocating from it is allocating as before.
class SeparateArena {
public:
    SeparateArena();
    bool Exists() const { return _index.has_value(); }

private:
    friend class AllocatingFrom;
    std::optional<unsigned> _index;
};

// While it lives, what this thread allocates comes from `arena`, and afterwards from the thread's own again. A block
// may be freed on any thread at any time, and goes back to the arena that gave it. The blocks that the thread keeps
// at hand for quick reuse are given back to their arenas on each switch, so that neither side is handed the other's.
class AllocatingFrom {
public:
    explicit AllocatingFrom(const SeparateArena& arena);
    ~AllocatingFrom();
    AllocatingFrom(const AllocatingFrom&) = delete;
    AllocatingFrom& operator=(const AllocatingFrom&) = delete;

private:
    std::optional<unsigned> _previous;
};

// The arena that gave `block`, under an allocator that tells it.
std::optional<unsigned> ArenaOf(const void* block);

}  // namespace pelmix
