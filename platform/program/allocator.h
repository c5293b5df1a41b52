// Tunes the C library's allocator for a server.
#pragma once

namespace pelmix {

// By default every thread but the first grows its heap a page at a time, with a system call for each, which makes
// loading a large database several times slower. Call it first thing in a main function.
void GrowHeapsInLargeSteps();

}  // namespace pelmix
