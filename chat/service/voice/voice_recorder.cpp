#include "chat/service/voice/voice_recorder.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

// Each recorded sample is the mean of this many captured ones.
constexpr int Decimation = Microphone::SampleRate / VoiceRecorder::SampleRate;
constexpr std::size_t FewestSamples = VoiceRecorder::SampleRate * 4 / 10;

}  // namespace

void VoiceRecorder::StartRecording() {
    if (IsRecording()) return;
    if (_engine.IsNativeMicEnabled() && _engine.StartClient(*this, false)) {
        _path = Path::Native;
    } else {
        if (_engine.IsNativeMicEnabled()) {
            _engine.StopClient(*this);
            Log::Warning("[Voice] Native mic start failed — falling back to Kiln Microphone for this recording.");
        }
        if (!_fallback.IsPresent() || !_fallback.Start()) return Log::Warning("[Voice] No microphone available.");
        _path = Path::Fallback;
    }
    // Room for the longest recording, so that capturing never allocates; untouched pages cost nothing.
    _samples.reserve(static_cast<std::size_t>(MaxSeconds) * SampleRate);
    _nativeRecoveryTried = _nativeFrozen = false;
    OnMicReset();
}

void VoiceRecorder::Update() {
    Collect();
    if (_path == Path::Native && _engine.HasError() && !_nativeFrozen) RecoverOrFreeze();
}

void VoiceRecorder::Collect() {
    if (_path == Path::Native) _engine.Pump();
    if (_path != Path::Fallback) return;
    std::array<float, 4800> buffer;
    while (const std::size_t count = _fallback.Read(buffer)) OnMicFrame(std::span(buffer).first(count));
}

void VoiceRecorder::RecoverOrFreeze() {
    if (!std::exchange(_nativeRecoveryTried, true)) {
        Log::Warning("[Voice] Native mic error mid-recording — one restart attempt.");
        if (_engine.StartClient(*this, true)) return;
    }
    _nativeFrozen = true;
}

std::optional<RecordedVoice> VoiceRecorder::StopAndEncode() {
    Collect();
    const std::vector<float> samples = std::move(_samples);
    Cancel();
    if (samples.size() < FewestSamples) return std::nullopt;
    return RecordedVoice{VoiceCodecFactory::Current().Encode(samples, SampleRate, 1),
                         ComputeWaveform(samples, WaveformBars)};
}

void VoiceRecorder::Cancel() {
    if (_path == Path::Native) _engine.StopClient(*this);
    if (_path == Path::Fallback) _fallback.Stop();
    _path = Path::None;
    _samples = std::vector<float>();
}

void VoiceRecorder::OnMicFrame(std::span<const float> samples) {
    if (!IsRecording() || _nativeFrozen) return;
    for (const float sample : samples) {
        _decimAcc += sample;
        if (++_decimCount < Decimation) continue;
        if (std::ssize(_samples) < std::int64_t{MaxSeconds} * SampleRate) _samples.push_back(_decimAcc / Decimation);
        OnMicReset();
    }
}

void VoiceRecorder::OnMicReset() {
    _decimAcc = 0;
    _decimCount = 0;
}

std::vector<int> VoiceRecorder::ComputeWaveform(std::span<const float> samples, int bars) {
    constexpr int Lowest = 8;
    constexpr int Highest = 100;
    std::vector<float> levels = SliceLevels(samples, bars);
    // In whole thousandths, so that faint noise counts as silence.
    for (float& level : levels) level = std::trunc(level * 1000);
    const float loudest = Loudest(levels);
    std::vector<int> waveform;
    for (const float level : levels)
        waveform.push_back(static_cast<int>(level / loudest * (Highest - Lowest)) + Lowest);
    return waveform;
}

}  // namespace pelmix::chat
