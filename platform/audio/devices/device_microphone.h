// The machine's sound input, for the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/microphone.h"

namespace pelmix {

// The sound server hands it a hundredth of a second at a time, on a thread of its own, so that what was said is there
// to read a moment later: a voice cut into seconds cannot be talked across.
//
// Its stream to the sound server is opened once, paused, when it is made, and Start() and Stop() only let it run and
// pause it: a stream opened anew waits for its source's next round, which may be more than a second away, and the
// words said meanwhile are lost. A paused stream hears nothing.
class DeviceMicrophone final : public Microphone {
public:
    // The sound server's source of that name; its default one when the name is empty.
    explicit DeviceMicrophone(std::string source = {});
    ~DeviceMicrophone() override;

    // Once the sound server has opened the stream, or failed to; it may wait a moment for that just after the start.
    bool IsPresent() const override;
    bool Start(CaptureSource source = CaptureSource::Microphone) override;
    void Stop() override;
    size_t Read(std::span<float> samples) override;

    bool HasFailed() const override;
    int ErrorCode() const override;
    int64_t DroppedSamples() const override;
    double SecondsBehind() const override;
    // The most of the blocks of the last few seconds and of what the last long talk kept being: a talk's first block
    // may come whole or in part.
    double Lateness() const override;

private:
    struct Capture;

    std::string _source;
    std::unique_ptr<Capture> _capture;
};

}  // namespace pelmix
