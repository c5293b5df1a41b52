// Renders a mixer at the pace of a clock, for machines without a sound device.
#pragma once

#include <functional>

#include "platform/async/timer.h"
#include "platform/audio/mixer.h"

namespace pelmix {

class NullSink {
public:
    // Gets each interleaved stereo block, on the executor.
    using Listener = std::function<void(std::span<const float> stereo)>;

    NullSink(Mixer& mixer, Clock& clock, Executor& executor, Listener listener = {});

private:
    void RenderDue();

    Mixer& _mixer;
    Clock& _clock;
    Listener _listener;
    Duration _renderedUntil;
    std::vector<float> _block;
    Timer _timer;
};

}  // namespace pelmix
