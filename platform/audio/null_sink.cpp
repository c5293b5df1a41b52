#include "platform/audio/null_sink.h"

#include <algorithm>

namespace pelmix {
namespace {

constexpr Duration BlockLength = 20ms;
// A clock that leaps further than this does not make us render the gap.
constexpr Duration LongestCatchUp = 5s;

}  // namespace

NullSink::NullSink(Mixer& mixer, Clock& clock, Executor& executor, Listener listener)
    : _mixer(mixer),
      _clock(clock),
      _listener(std::move(listener)),
      _renderedUntil(clock.Now()),
      _block(Mixer::SampleRate * Mixer::Channels * BlockLength / 1s),
      _timer(clock, executor) {
    _timer.Repeat(BlockLength, [this] { RenderDue(); });
}

void NullSink::RenderDue() {
    const Duration now = _clock.Now();
    _renderedUntil = std::max(_renderedUntil, now - LongestCatchUp);
    for (; _renderedUntil + BlockLength <= now; _renderedUntil += BlockLength) {
        _mixer.Render(_block);
        if (_listener) _listener(_block);
    }
}

}  // namespace pelmix
