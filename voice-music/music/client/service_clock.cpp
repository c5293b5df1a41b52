/*
 * Derives the service's time from the local clock plus an offset, taken from the sample with the
 * shortest round trip; a guess from Estimate counts only until a pong is accepted.
 */
#include "voice-music/music/client/service_clock.h"

#include <algorithm>

namespace pelmix {

void ServiceClock::OnPong(int64_t sentMs, int64_t serverMs) {
    constexpr size_t OffsetWindow = 10;
    constexpr int64_t LongestRoundTripMs = 5000;

    const int64_t now = LocalNowMs();
    if (sentMs <= 0 || serverMs <= 0 || sentMs > now || now - sentMs > LongestRoundTripMs) return;
    // Sent at 1000, answered at 1200 with serverMs 5000: the round trip is 200 and the offset 5000
    // - 1200 + 100 = 3900.
    _samples.push_back({now - sentMs, serverMs - now + (now - sentMs) / 2});
    if (_samples.size() > OffsetWindow) _samples.pop_front();
    _clockOffsetMs = std::ranges::min(_samples, {}, &Sample::RoundTripMs).OffsetMs;
}

void ServiceClock::Estimate(int64_t serverMs) {
    if (serverMs > 0 && !IsReady()) _clockOffsetMs = serverMs - LocalNowMs();
}

}  // namespace pelmix
