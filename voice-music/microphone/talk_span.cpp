#include "voice-music/microphone/talk_span.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/microphone.h"

namespace pelmix {
namespace {

double Seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// How many of `count` samples, the newest said `newest` seconds after the mark, were said before it.
size_t SaidBefore(size_t count, double newest) {
    const double after = std::floor(newest * Microphone::SampleRate) + 1;
    return static_cast<size_t>(std::clamp(static_cast<double>(count) - after, 0.0, static_cast<double>(count)));
}

}  // namespace

void TalkSpan::Press(Duration now) {
    _pressedAt = now;
    _releasedAt.reset();
}

void TalkSpan::Release(Duration now) {
    if (_pressedAt && !_releasedAt) _releasedAt = now;
}

std::span<const float> TalkSpan::Within(std::span<const float> samples, double behind, Duration now) const {
    if (!_pressedAt) return {};
    const double newest = Seconds(now - *_pressedAt) - behind;
    samples = samples.subspan(SaidBefore(samples.size(), newest));
    if (!_releasedAt) return samples;
    const double newestAfterRelease = Seconds(now - *_releasedAt) - behind;
    if (newestAfterRelease < 0) return samples;
    return samples.first(SaidBefore(samples.size(), newestAfterRelease));
}

bool TalkSpan::IsComplete(double behind, Duration now) const {
    return _releasedAt && (Seconds(now - *_releasedAt) >= behind || now - *_releasedAt >= LongestTail);
}

}  // namespace pelmix
