// The machine's default sound input, for the main thread.
#pragma once

#include <memory>

#include "platform/audio/microphone.h"

namespace pelmix {

// The sound server hands it a hundredth of a second at a time, on a thread of its own, so that what was said is there
// to read a moment later: a voice cut into seconds cannot be talked across.
class DeviceMicrophone final : public Microphone {
public:
    DeviceMicrophone();
    ~DeviceMicrophone() override;

    bool IsPresent() const override;
    bool Start(CaptureSource source = CaptureSource::Microphone) override;
    void Stop() override;
    size_t Read(std::span<float> samples) override;

    bool HasFailed() const override;
    int ErrorCode() const override;
    int64_t DroppedSamples() const override;

private:
    struct Capture;

    std::shared_ptr<Capture> _capture;
    int _startError = 0;
    int64_t _dropped = 0;
};

}  // namespace pelmix
