#include "platform/program/allocator.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdint>
#include <optional>

namespace pelmix {
namespace {

// The entry points of the allocators that the servers may be linked with, found in the running program.
using ControlFunction = int (*)(const char* name, void* old, size_t* oldLength, void* value, size_t length);
using ProcessInfoFunction = void (*)(size_t* elapsedMs, size_t* userMs, size_t* systemMs, size_t* resident,
                                     size_t* peakResident, size_t* committed, size_t* peakCommitted, size_t* faults);

std::optional<HeapFigures> ReadFromControl() {
    static const auto control = reinterpret_cast<ControlFunction>(dlsym(RTLD_DEFAULT, "mallctl"));
    if (!control) return std::nullopt;
    // Its counts are brought up to date only when the epoch moves on.
    uint64_t epoch = 1;
    size_t length = sizeof(epoch);
    control("epoch", &epoch, &length, &epoch, length);
    HeapFigures figures;
    length = sizeof(size_t);
    if (control("stats.allocated", &figures.InUse, &length, nullptr, 0) != 0 ||
        control("stats.resident", &figures.Held, &length, nullptr, 0) != 0) {
        return std::nullopt;
    }
    return figures;
}

std::optional<HeapFigures> ReadFromProcessInfo() {
    static const auto info = reinterpret_cast<ProcessInfoFunction>(dlsym(RTLD_DEFAULT, "mi_process_info"));
    if (!info) return std::nullopt;
    size_t elapsed = 0, user = 0, system = 0, resident = 0, peakResident = 0, committed = 0, peakCommitted = 0;
    size_t faults = 0;
    info(&elapsed, &user, &system, &resident, &peakResident, &committed, &peakCommitted, &faults);
    return HeapFigures{.InUse = committed, .Held = committed};
}

ControlFunction Control() {
    static const auto control = reinterpret_cast<ControlFunction>(dlsym(RTLD_DEFAULT, "mallctl"));
    return control;
}

// A name that the allocator has looked up once, so that each use skips reading it.
struct ControlName {
    static constexpr size_t MaxParts = 4;
    size_t Parts[MaxParts] = {};
    size_t Length = 0;
    ControlName(ControlFunction control, const char* name) {
        using NameToParts = int (*)(const char*, size_t*, size_t*);
        static const auto toParts = reinterpret_cast<NameToParts>(dlsym(RTLD_DEFAULT, "mallctlnametomib"));
        Length = MaxParts;
        if (!control || !toParts || toParts(name, Parts, &Length) != 0) Length = 0;
    }
    int Call(void* old, size_t* oldLength, void* value, size_t length) const {
        using ByParts = int (*)(const size_t*, size_t, void*, size_t*, void*, size_t);
        static const auto byParts = reinterpret_cast<ByParts>(dlsym(RTLD_DEFAULT, "mallctlbymib"));
        if (Length == 0 || !byParts) return -1;
        return byParts(Parts, Length, old, oldLength, value, length);
    }
};

const ControlName& ThreadArena() {
    static const ControlName name(Control(), "thread.arena");
    return name;
}

void FlushThreadCache() {
    static const ControlName name(Control(), "thread.tcache.flush");
    name.Call(nullptr, nullptr, nullptr, 0);
}

// Sets this thread's arena, returning the one it had.
std::optional<unsigned> SwitchThreadArena(unsigned index) {
    unsigned previous = 0;
    size_t length = sizeof(previous);
    if (ThreadArena().Call(&previous, &length, &index, sizeof(index)) != 0) return std::nullopt;
    return previous;
}

}  // namespace

SeparateArena::SeparateArena() {
    const ControlFunction control = Control();
    if (!control || ThreadArena().Length == 0) return;
    unsigned index = 0;
    size_t length = sizeof(index);
    if (control("arenas.create", &index, &length, nullptr, 0) == 0) _index = index;
}

AllocatingFrom::AllocatingFrom(const SeparateArena& arena) {
    if (!arena._index) return;
    FlushThreadCache();
    _previous = SwitchThreadArena(*arena._index);
}

AllocatingFrom::~AllocatingFrom() {
    if (!_previous) return;
    FlushThreadCache();
    SwitchThreadArena(*_previous);
}

std::optional<unsigned> ArenaOf(const void* block) {
    const ControlFunction control = Control();
    if (!control) return std::nullopt;
    unsigned index = 0;
    size_t length = sizeof(index);
    if (control("arenas.lookup", &index, &length, &block, sizeof(block)) != 0) return std::nullopt;
    return index;
}

void GrowHeapsInLargeSteps() {
    // Address space only: a page costs memory once it is used.
    constexpr int WholeThreadHeap = 64 << 20;
    mallopt(M_TOP_PAD, WholeThreadHeap);
    // The first setting stops this limit from adapting; left low, every large buffer would be mapped and unmapped anew.
    constexpr int LargestPooledBlock = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, LargestPooledBlock);
}

HeapFigures ReadHeapFigures() {
    if (const std::optional<HeapFigures> figures = ReadFromControl()) return *figures;
    if (const std::optional<HeapFigures> figures = ReadFromProcessInfo()) return *figures;
    const struct mallinfo2 heap = mallinfo2();
    return {.InUse = heap.uordblks + heap.hblkhd, .Held = heap.arena + heap.hblkhd};
}

}  // namespace pelmix
