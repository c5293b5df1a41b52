#include "server/pools/workers.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>

namespace pelmix {

int WorkerCountFor(int processors) {
    constexpr int Fewest = 2;
    constexpr int Most = 8;
    return std::clamp(processors - 1, Fewest, Most);
}

int DefaultWorkerCount() {
    return WorkerCountFor(static_cast<int>(std::thread::hardware_concurrency()));
}

std::string DescribeWorkers(std::string_view label, std::span<const std::size_t> waiting) {
    std::string text = fmt::format("[{}] ", label);
    for (std::size_t id = 0; id < waiting.size(); ++id) text += fmt::format("W{}:{} ", id, waiting[id]);
    return text;
}

}  // namespace pelmix
