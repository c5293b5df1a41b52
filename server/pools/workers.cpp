/*
 * Sizes the worker pools from the processors this process may use, and prints their loads.
 */
#include "server/pools/workers.h"

#include <fmt/core.h>
#include <sched.h>

#include <algorithm>
#include <thread>

namespace pelmix {

int WorkerCountFor(int processors) {
    constexpr int Fewest = 2;
    constexpr int Most = 8;
    // One processor gives 2, six give 5, sixteen give 8.
    return std::clamp(processors - 1, Fewest, Most);
}

int DefaultWorkerCount() {
    return WorkerCountFor(UsableProcessors());
}

int UsableProcessors() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    // A failed call or an empty set falls through to the machine's count, which the standard
    // library gives as 0 when unknown.
    if (sched_getaffinity(0, sizeof usable, &usable) == 0 && CPU_COUNT(&usable) > 0) return CPU_COUNT(&usable);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string DescribeWorkers(std::string_view label, std::span<const std::size_t> waiting) {
    std::string text = fmt::format("[{}] ", label);
    for (std::size_t id = 0; id < waiting.size(); ++id) text += fmt::format("W{}:{} ", id, waiting[id]);
    return text;
}

}  // namespace pelmix
