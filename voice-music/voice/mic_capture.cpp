/*
 * Delivers microphone samples as whole frames, from the shared engine if it starts and otherwise
 * from the fallback. Both feed one FrameCutter: the engine pushes through OnMicFrame, while the
 * fallback is polled in Pump. The owner calls Start, then Pump again and again, and starts anew
 * once Pump returns false.
 */
#include "voice-music/voice/mic_capture.h"

#include <algorithm>
#include <utility>

#include "platform/log/log.h"

namespace pelmix {

void FrameCutter::Add(std::span<const float> samples, double behind) {
    if (_gate) samples = _gate(samples, behind);
    // 50 ms of samples make two frames of 20 ms, and the last 10 ms stay in _frame for the next
    // call.
    for (const float sample : samples) {
        _frame[_frameFill++] = sample;
        if (_frameFill < _frame.size()) continue;
        _frameFill = 0;
        _onFrame(_frame);
    }
}

void FrameCutter::Flush() {
    if (_frameFill == 0) return;
    std::fill(_frame.begin() + static_cast<ptrdiff_t>(_frameFill), _frame.end(), 0.0f);
    _frameFill = 0;
    _onFrame(_frame);
}

bool AndroidNativeMicCapture::StartCapture() {
    if (_capturing) {
        Log::Warning("[PelmixMic] StartCapture while already capturing — stopping first");
        StopCapture();
    }
    if (!_engine.IsNativeMicEnabled()) return false;
    _capturing = _engine.StartClient(*this, true);
    // Left registered, we would keep the microphone on after the next voice message.
    if (!_capturing) _engine.StopClient(*this);
    // Read after StartClient, so that a generation changed by our own start is not taken for
    // someone else's restart.
    _generationAtStart = _engine.Generation();
    return _capturing;
}

void AndroidNativeMicCapture::StopCapture() {
    // Cleared before StopClient, so OnMicFrame drops whatever still arrives; a second call does
    // nothing.
    if (!std::exchange(_capturing, false)) return;
    _engine.StopClient(*this);
    _frames.Reset();
}

bool AndroidNativeMicCapture::UpdateSubscribers() {
    if (!_capturing) return false;
    if (_engine.HasError()) Log::Warning("[PelmixMic] engine error — requesting a reset of the capture pipeline");
    if (_engine.HasError() || _engine.Generation() != _generationAtStart) return true;
    _engine.Pump();
    return false;
}

void AndroidNativeMicCapture::OnMicFrame(std::span<const float> samples) {
    if (_capturing) _frames.Add(samples, _engine.SecondsBehind());
}

MicCapture::MicCapture(PelmixMicEngine& engine, Microphone& fallback, FrameCutter::FrameHandler onFrame,
                       FrameCutter::Gate gate)
    : _engine(engine), _frames(std::move(onFrame), std::move(gate)), _native(engine, _frames), _fallback(fallback) {}

bool MicCapture::Start() {
    Stop();
    return _native.StartCapture() || (_usingFallback = _fallback.Start());
}

void MicCapture::Stop() {
    _native.StopCapture();
    if (std::exchange(_usingFallback, false)) _fallback.Stop();
    // StopCapture clears the cutter only if the engine was capturing; without this, the fallback's
    // partial frame would open the next talk.
    _frames.Reset();
}

bool MicCapture::Pump() {
    if (!_usingFallback) return _native.IsRecording() && !_native.UpdateSubscribers();
    std::array<float, VoiceFrameSamples> block;
    while (const size_t count = _fallback.Read(block)) {
        // Asked after each Read, so that the gate gets the delay of this block's newest sample,
        // not one figure for the whole backlog.
        _frames.Add(std::span(block).first(count), _fallback.SecondsBehind());
    }
    return !_fallback.HasFailed();
}

double MicCapture::Lateness() const {
    return _usingFallback ? _fallback.Lateness() : _engine.Lateness();
}

double MicCapture::SecondsBehind() const {
    return _usingFallback ? _fallback.SecondsBehind() : _engine.SecondsBehind();
}

}  // namespace pelmix
