// Counts the records received and the frames sent, and gives their averages over the last period.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace pelmix {

// Any thread may use it.
class ServerThroughputMonitor {
public:
    static constexpr std::chrono::seconds SamplePeriod{5};

    void IncrementSent(int count) { _sent.Count += count; }
    void IncrementReceived() { ++_received.Count; }
    // A frame of the server is one turn of its main thread, which sleeps while it has no work.
    void IncrementFrames(int count) { _frames.Count += count; }

    // To be called every SamplePeriod.
    void EndPeriod();
    std::string GetStatsAsString() const;

private:
    struct Rate {
        std::atomic<int> Count = 0;
        std::atomic<float> PerSecond = 0;
    };

    Rate _sent;
    Rate _received;
    Rate _frames;
};

}  // namespace pelmix
