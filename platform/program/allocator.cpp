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

}  // namespace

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
