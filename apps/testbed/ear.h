// What a test phone would let its player hear, on a machine without a sound device: everything that it plays, judged
// by its tones.
#pragma once

#include "apps/testbed/test_app.h"
#include "platform/audio/null_sink.h"

namespace pelmix {

class Ear {
public:
    // From now on.
    Ear(TestApp& app, TestPlayer& player);

    // In the last tenth of a second, on the left channel.
    double Strength(double hertz) const;
    bool ComesToHear(double hertz) const;
    bool StopsHearing(double hertz) const;
    // How long it has listened.
    double Seconds() const { return static_cast<double>(_frames) / Mixer::SampleRate; }

private:
    std::vector<float> _heard;  // the last second or two
    int64_t _frames = 0;
    NullSink _sink;
};

}  // namespace pelmix
