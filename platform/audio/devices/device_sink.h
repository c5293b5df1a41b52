// Plays a mixer on the machine's default sound output.
#pragma once

#include <string>

#include "platform/async/clock.h"
#include "platform/audio/mixer.h"

class QThread;

namespace pelmix {

// It has a thread of its own, so that neither opening the device nor a slow frame is ever heard or felt. While there is
// no working output, the mixer is rendered into nothing and its clock runs on.
class DeviceSink {
public:
    // On the sound server's output of that name; its default one when the name is empty.
    DeviceSink(Mixer& mixer, Clock& clock, const std::string& output = {});
    ~DeviceSink();

private:
    std::unique_ptr<QThread> _thread;
};

}  // namespace pelmix
