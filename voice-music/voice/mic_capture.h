// The microphone as room voice wants it: whole frames of 20 ms.
#pragma once

#include <array>

#include "protocol/voice/voice_messages.h"
#include "voice-music/microphone/mic_engine.h"

namespace pelmix {

// Cuts samples, however they come, into frames; a partial one waits for more.
class FrameCutter {
public:
    using FrameHandler = std::function<void(std::span<const float> frame)>;

    explicit FrameCutter(FrameHandler onFrame) : _onFrame(std::move(onFrame)) {}

    void Add(std::span<const float> samples);
    void Reset() { _frameFill = 0; }

private:
    FrameHandler _onFrame;
    std::array<float, VoiceFrameSamples> _frame{};
    size_t _frameFill = 0;
};

// Captures through the engine that it shares with the recorder of voice messages.
class AndroidNativeMicCapture final : private IPelmixMicConsumer {
public:
    AndroidNativeMicCapture(PelmixMicEngine& engine, FrameCutter& frames) : _engine(engine), _frames(frames) {}
    ~AndroidNativeMicCapture() { StopCapture(); }

    bool IsRecording() const { return _capturing; }
    bool StartCapture();
    void StopCapture();
    // Delivers the waiting frames. True when the capture must be stopped and started anew.
    bool UpdateSubscribers();

private:
    void OnMicFrame(std::span<const float> samples) override;
    void OnMicReset() override { _frames.Reset(); }

    PelmixMicEngine& _engine;
    FrameCutter& _frames;
    bool _capturing = false;
    int _generationAtStart = 0;
};

// The engine when it works, and otherwise a microphone of its own.
class MicCapture {
public:
    MicCapture(PelmixMicEngine& engine, Microphone& fallback, FrameCutter::FrameHandler onFrame);
    ~MicCapture() { Stop(); }

    bool Start();
    void Stop();
    // Delivers the waiting frames. False when the capture has ended and needs another Start().
    bool Pump();

private:
    FrameCutter _frames;
    AndroidNativeMicCapture _native;
    Microphone& _fallback;
    bool _usingFallback = false;
};

}  // namespace pelmix
