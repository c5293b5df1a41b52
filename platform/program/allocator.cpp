#include "platform/program/allocator.h"

#include <malloc.h>

namespace pelmix {

void GrowHeapsInLargeSteps() {
    // Address space only: a page costs memory once it is used.
    constexpr int WholeThreadHeap = 64 << 20;
    mallopt(M_TOP_PAD, WholeThreadHeap);
    // The first setting stops this limit from adapting; left low, every large buffer would be mapped and unmapped anew.
    constexpr int LargestPooledBlock = 16 << 20;
    mallopt(M_MMAP_THRESHOLD, LargestPooledBlock);
}

}  // namespace pelmix
