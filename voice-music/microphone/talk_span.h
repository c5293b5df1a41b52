// What one hold of a talk button takes of a microphone: the samples said from the press to the release, however late
// the microphone hands them over. One that hands over a second at a time gives, after the press, some of what was said
// before it, and after the release, the rest of what was said until then.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix {

class TalkSpan {
public:
    // The most that the end of a talk is waited for: longer than the largest block that a microphone hands over.
    static constexpr Duration LongestTail = std::chrono::milliseconds(2500);

    void Press(Duration now);
    void Release(Duration now);
    // Pressed again before the end of the released talk came: the talk goes on, without what was said in between.
    void Resume(Duration now);
    void Clear() {
        _pressedAt = _releasedAt = std::nullopt;
        _gaps.clear();
    }

    // Between a press and the end of its talk.
    bool IsOpen() const { return _pressedAt.has_value(); }
    bool IsReleased() const { return _releasedAt.has_value(); }
    std::optional<Duration> PressedAt() const { return _pressedAt; }

    // Of the samples that came at `now`, the newest of them said `behind` seconds before, those said within the span;
    // for a span that was never resumed.
    std::span<const float> Within(std::span<const float> samples, double behind, Duration now) const;
    // The same of any span: those said between a release and the press that resumed it are left out, and the rest,
    // when there is a gap among them, joined in `joined`.
    std::span<const float> Within(std::span<const float> samples, double behind, Duration now,
                                  std::vector<float>& joined) const;
    // Released, and everything said until then has come, the newest sample read being said `behind` seconds before
    // `now`; or it has been waited for as long as any microphone takes.
    bool IsComplete(double behind, Duration now) const;

private:
    // The first and last index of each run of the samples said within the span, oldest first.
    std::vector<std::pair<size_t, size_t>> Runs(size_t count, double behind, Duration now) const;

    std::optional<Duration> _pressedAt, _releasedAt;
    // From a release to the press that resumed the talk.
    std::vector<std::pair<Duration, Duration>> _gaps;
};

}  // namespace pelmix
