// Plays a mixer on the machine's default sound output.
#pragma once

#include "platform/async/clock.h"
#include "platform/audio/mixer.h"

class QThread;

namespace pelmix {

// It has a thread of its own, so that neither opening the device nor a slow frame is ever heard or felt. While there is
// no working output, the mixer is rendered into nothing and its clock runs on.
class DeviceSink {
public:
    DeviceSink(Mixer& mixer, Clock& clock);
    ~DeviceSink();

private:
    std::unique_ptr<QThread> _thread;
};

}  // namespace pelmix
