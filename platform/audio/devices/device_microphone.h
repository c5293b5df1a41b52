// The machine's default sound input, for the main thread.
#pragma once

#include <memory>

#include "platform/audio/microphone.h"

namespace pelmix {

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
    int64_t DroppedSamples() const override { return _dropped; }

private:
    struct Capture;

    std::unique_ptr<Capture> _capture;
    int _startError = 0;
    int64_t _dropped = 0;
};

}  // namespace pelmix
