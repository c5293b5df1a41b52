#include "platform/async/thread_cache.h"

#include <dlfcn.h>

#include <cstddef>

namespace pelmix {

void ReleaseThreadCache() {
    using ControlFunction = int (*)(const char* name, void* old, size_t* oldLength, void* value, size_t length);
    // Found in the running program, which links the allocator or not.
    static const auto control = reinterpret_cast<ControlFunction>(dlsym(RTLD_DEFAULT, "mallctl"));
    if (control) control("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
}

}  // namespace pelmix
