/*
 * Cuts the samples said while a talk button was held out of blocks that arrive late. Press,
 * Release and Resume only note times; Runs turns them into index ranges of one block, and both
 * forms of Within slice the block by those ranges. IsComplete says when a released talk has
 * nothing more to wait for.
 */
#include "voice-music/microphone/talk_span.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/microphone.h"

namespace pelmix {
namespace {

double Seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// How many of `count` samples, the newest said `newest` seconds after the mark, were said before it.
size_t SaidBefore(size_t count, double newest) {
    // The newest sample counts as said after the mark when it falls exactly on it, hence the + 1.
    // At 48 kHz, 48000 samples with the newest 0.5 s after the mark give 24001 after it and 23999
    // before. A negative `newest` means that the whole block came before the mark.
    const double after = std::floor(newest * Microphone::SampleRate) + 1;
    return static_cast<size_t>(std::clamp(static_cast<double>(count) - after, 0.0, static_cast<double>(count)));
}

}  // namespace

void TalkSpan::Press(Duration now) {
    _pressedAt = now;
    _releasedAt.reset();
    _gaps.clear();
}

void TalkSpan::Release(Duration now) {
    if (_pressedAt && !_releasedAt) _releasedAt = now;
}

void TalkSpan::Resume(Duration now) {
    // Taking the release time out reopens the span, and the pair kept in _gaps is what Runs later
    // skips. Without a release this does nothing.
    if (_releasedAt) _gaps.emplace_back(*std::exchange(_releasedAt, std::nullopt), now);
}

std::vector<std::pair<size_t, size_t>> TalkSpan::Runs(size_t count, double behind, Duration now) const {
    std::vector<std::pair<size_t, size_t>> runs;
    if (!_pressedAt) return runs;
    // How many were said before that moment.
    const auto before = [&](Duration mark) { return SaidBefore(count, Seconds(now - mark) - behind); };
    size_t first = before(*_pressedAt);
    const auto add = [&](size_t end) {
        // A stretch that lies wholly outside this block has both its ends clamped to the same
        // index and adds no run.
        if (end > first) runs.emplace_back(first, end);
    };
    for (const auto& [releasedAt, resumedAt] : _gaps) {
        add(before(releasedAt));
        first = std::max(first, before(resumedAt));
    }
    add(_releasedAt ? before(*_releasedAt) : count);
    return runs;
}

std::span<const float> TalkSpan::Within(std::span<const float> samples, double behind, Duration now) const {
    const auto runs = Runs(samples.size(), behind, now);
    return runs.empty() ? std::span<const float>{} : samples.subspan(runs[0].first, runs[0].second - runs[0].first);
}

std::span<const float> TalkSpan::Within(std::span<const float> samples, double behind, Duration now,
                                        std::vector<float>& joined) const {
    const auto runs = Runs(samples.size(), behind, now);
    // With one run or none the result is a view into `samples` and `joined` stays untouched;
    // otherwise it views `joined` and lasts only until that changes.
    if (runs.size() <= 1) return Within(samples, behind, now);
    joined.clear();
    for (const auto& [first, end] : runs) joined.insert(joined.end(), samples.begin() + first, samples.begin() + end);
    return joined;
}

bool TalkSpan::IsComplete(double behind, Duration now) const {
    return _releasedAt && (Seconds(now - *_releasedAt) >= behind || now - *_releasedAt >= LongestTail);
}

}  // namespace pelmix
