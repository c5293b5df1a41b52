// What the allocator keeps for a thread alone.
#pragma once

namespace pelmix {

// The servers' allocator keeps a cache of freed blocks for each thread, which it empties only as that thread
// allocates again: a thread that went quiet after a rush of sign-ins would hold some hundreds of KB for good. This
// hands the calling thread's cache back; it does nothing under an allocator without such caches (the C library's).
void ReleaseThreadCache();

}  // namespace pelmix
