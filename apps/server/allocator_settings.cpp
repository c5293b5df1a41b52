// The settings of the allocator that the build links into the servers (PELMIX_SERVER_ALLOCATOR), which bear on how soon
// it gives back to the system the pages that nothing uses any more.
#include "apps/server/allocator_settings.h"

#include "platform/program/allocator.h"

#ifdef PELMIX_SERVER_JEMALLOC
// Read before the first allocation; MALLOC_CONF in the environment still goes over it. A thread of the allocator's own
// gives back the pages that have stood unused for a second, whether or not their arena's threads allocate again, so
// that the arenas of threads that went quiet after a rush of sign-ins or games shrink as well. Each thread's cache
// keeps half the blocks of each size that it would by default: some forty threads' caches were a tenth of what an idle
// connection costs (2.02 KiB at 10,000 with the caches given back by idle threads, 1.96 with half as many kept, and the
// same CPU a move at 4,000).
extern "C" const char* malloc_conf =
    "background_thread:true,dirty_decay_ms:1000,muzzy_decay_ms:0,lg_tcache_nslots_mul:-1";
#endif

namespace pelmix {

void SetUpServerAllocator() {
#if !defined(PELMIX_SERVER_JEMALLOC) && !defined(PELMIX_SERVER_MIMALLOC)
    GrowHeapsInLargeSteps();
#endif
}

}  // namespace pelmix
