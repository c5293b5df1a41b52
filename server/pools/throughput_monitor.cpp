/*
 * Turns a period's counts into per-second averages and formats them.
 */
#include "server/pools/throughput_monitor.h"

#include <fmt/core.h>

namespace pelmix {

void ServerThroughputMonitor::EndPeriod() {
    for (Rate* rate : {&_sent, &_received, &_frames}) {
        // Reading and zeroing in one step loses no concurrent increment; 50 counts give 10.0.
        rate->PerSecond = static_cast<float>(rate->Count.exchange(0)) / SamplePeriod.count();
    }
}

std::string ServerThroughputMonitor::GetStatsAsString() const {
    return fmt::format("(Sent/sec): {:.1f}\n(Recv/sec): {:.1f}\n(FPS): {:.1f}", _sent.PerSecond.load(),
                       _received.PerSecond.load(), _frames.PerSecond.load());
}

}  // namespace pelmix
