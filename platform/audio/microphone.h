// A source of captured sound, at 48 kHz on one channel. It keeps its samples until they are read.
#pragma once

#include <cstdint>
#include <span>

namespace pelmix {

// The values are those of the phone's capture sources; a device may treat both alike.
enum class CaptureSource { Microphone = 1, VoiceCommunication = 7 };

// Used from one thread.
class Microphone {
public:
    static constexpr int SampleRate = 48000;

    virtual ~Microphone() = default;

    // Whether there is anything to record from.
    virtual bool IsPresent() const = 0;
    virtual bool Start(CaptureSource source = CaptureSource::Microphone) = 0;
    // Harmless when stopped.
    virtual void Stop() = 0;
    // Fills the front of `samples`, oldest first, and gives how many there were.
    virtual size_t Read(std::span<float> samples) = 0;

    virtual bool HasFailed() const { return false; }
    virtual int ErrorCode() const { return 0; }
    // Samples lost because they were not read in time.
    virtual int64_t DroppedSamples() const { return 0; }
    // How long ago the newest sample that Read() gave was said. A microphone that hands over a second at a time
    // gives the second before, all of it now.
    virtual double SecondsBehind() const { return 0; }
    // How long after the oldest sample of a block was said the microphone hands the block over: the length of its
    // blocks and its way, not the time that they wait to be read. One that gives each sample as it is said has none.
    virtual double Lateness() const { return 0; }
};

}  // namespace pelmix
