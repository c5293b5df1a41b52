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
    // Of samples that came just now, the newest of them said `behind` seconds before, those to keep.
    using Gate = std::function<std::span<const float>(std::span<const float> samples, double behind)>;

    explicit FrameCutter(FrameHandler onFrame, Gate gate = {}) : _onFrame(std::move(onFrame)), _gate(std::move(gate)) {}

    void Add(std::span<const float> samples, double behind = 0);
    // Hands over the partial frame, filled out with silence.
    void Flush();
    void Reset() { _frameFill = 0; }

private:
    FrameHandler _onFrame;
    Gate _gate;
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
    MicCapture(PelmixMicEngine& engine, Microphone& fallback, FrameCutter::FrameHandler onFrame,
               FrameCutter::Gate gate = {});
    ~MicCapture() { Stop(); }

    bool Start();
    void Stop();
    bool IsCapturing() const { return _usingFallback || _native.IsRecording(); }
    // Delivers the waiting frames. False when the capture has ended and needs another Start().
    bool Pump();
    // Delivers the frame that is partly filled.
    void Flush() { _frames.Flush(); }
    // How long ago the newest sample delivered was said.
    double SecondsBehind() const;
    // How late the microphone hands over its blocks.
    double Lateness() const;

private:
    PelmixMicEngine& _engine;
    FrameCutter _frames;
    AndroidNativeMicCapture _native;
    Microphone& _fallback;
    bool _usingFallback = false;
};

}  // namespace pelmix
