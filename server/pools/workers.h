// What the receive pool and the send pool share: how many workers they have, and how their loads are shown.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pelmix {

// One less than the processors, but from 2 to 8.
int WorkerCountFor(int processors);
// For the processors that this process may run on, which a program pinned to a few of the machine's has fewer of.
int DefaultWorkerCount();

// The processors that this process may run on: those of its affinity, or the machine's where they cannot be read.
int UsableProcessors();

// "[Recv] W0:0 W1:4 " for the label "Recv".
std::string DescribeWorkers(std::string_view label, std::span<const std::size_t> waiting);

}  // namespace pelmix
