// An estimate of the music service's clock, from the quickest of the last pings.
#pragma once

#include <deque>

#include "platform/async/clock.h"

namespace pelmix {

class ServiceClock {
public:
    explicit ServiceClock(const Clock& local) : _local(local) {}

    int64_t LocalNowMs() const { return _local.UtcNow().UnixMilliseconds(); }
    int64_t ServerNowMs() const { return LocalNowMs() + _clockOffsetMs; }
    // A ping has been answered since the last Reset().
    bool IsReady() const { return !_samples.empty(); }

    void OnPong(int64_t sentMs, int64_t serverMs);
    // A first guess from any message that carries the service's time.
    void Estimate(int64_t serverMs);
    void Reset() { _samples.clear(); }

private:
    struct Sample {
        int64_t RoundTripMs, OffsetMs;
    };

    const Clock& _local;
    std::deque<Sample> _samples;
    int64_t _clockOffsetMs = 0;
};

}  // namespace pelmix
