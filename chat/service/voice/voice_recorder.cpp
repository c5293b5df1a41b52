#include "chat/service/voice/voice_recorder.h"

#include <algorithm>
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
    _span.Press(_clock.Now());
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
    while (const std::size_t count = _fallback.Read(buffer))
        Take(std::span(buffer).first(count), _fallback.SecondsBehind());
}

void VoiceRecorder::Release() {
    if (IsRecording()) _span.Release(_clock.Now());
}

bool VoiceRecorder::HasAllUntilRelease() const {
    const double behind = _path == Path::Fallback ? _fallback.SecondsBehind() : _engine.SecondsBehind();
    return !IsRecording() || _span.IsComplete(behind, _clock.Now());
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
    std::vector<float> samples = std::move(_samples);
    // What the microphone tells of its lateness grows as it hands over more, so the first samples may have been
    // kept as said after the press when they came before it: the last word places all that was kept, which is one
    // run of samples.
    if (_newestSaid && _span.PressedAt()) {
        const double start = std::chrono::duration<double>(*_newestSaid - *_span.PressedAt()).count() -
                             static_cast<double>(samples.size()) / SampleRate;
        const auto early = static_cast<std::ptrdiff_t>(std::clamp(-start * SampleRate, 0.0, double(samples.size())));
        samples.erase(samples.begin(), samples.begin() + early);
    }
    Cancel();
    if (samples.size() < FewestSamples) return std::nullopt;
    return RecordedVoice{VoiceCodecFactory::Current().Encode(samples, SampleRate, 1),
                         ComputeWaveform(samples, WaveformBars)};
}

void VoiceRecorder::Cancel() {
    if (_path == Path::Native) _engine.StopClient(*this);
    if (_path == Path::Fallback) _fallback.Stop();
    _path = Path::None;
    _span.Clear();
    _newestSaid.reset();
    _samples = std::vector<float>();
}

void VoiceRecorder::OnMicFrame(std::span<const float> samples) {
    if (_path == Path::Native) Take(samples, _engine.SecondsBehind());
}

void VoiceRecorder::Take(std::span<const float> samples, double behind) {
    if (!IsRecording() || _nativeFrozen) return;
    const std::span<const float> kept = _span.Within(samples, behind, _clock.Now());
    if (kept.empty()) return;
    // The newest of those kept; the release may have cut the last of them.
    _newestSaid =
        _clock.Now() - std::chrono::duration_cast<Duration>(std::chrono::duration<double>(
                           behind + static_cast<double>(samples.end() - kept.end()) / Microphone::SampleRate));
    for (const float sample : kept) {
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
