// Records one voice message at a time, and gives it encoded and with its waveform.
#pragma once

#include <optional>

#include "chat/service/voice/voice_codec.h"
#include "voice-music/microphone/mic_engine.h"

namespace pelmix::chat {

struct RecordedVoice {
    EncodedVoice Voice;
    std::vector<int> Waveform;
};

// Main thread only. It listens through the shared engine when that works, and through its own microphone otherwise.
class VoiceRecorder final : public IPelmixMicConsumer {
public:
    static constexpr int SampleRate = 16'000;

    VoiceRecorder(PelmixMicEngine& engine, Microphone& fallback) : _engine(engine), _fallback(fallback) {}
    ~VoiceRecorder() { Cancel(); }

    int MaxSeconds = 300;
    int WaveformBars = 40;

    bool HasMicrophone() const { return _engine.IsNativeMicEnabled() || _fallback.IsPresent(); }
    bool IsRecording() const { return _path != Path::None; }
    double RecordingSeconds() const { return static_cast<double>(_samples.size()) / SampleRate; }

    void StartRecording();
    // Once a frame: takes in what has been captured.
    void Update();
    // Nothing when there is no recording, or one of under 0.4 s.
    std::optional<RecordedVoice> StopAndEncode();
    void Cancel();

    void OnMicFrame(std::span<const float> samples) override;
    void OnMicReset() override;

    // Bars from 8, for silence, to 100.
    static std::vector<int> ComputeWaveform(std::span<const float> samples, int bars);

private:
    enum class Path { None, Native, Fallback };

    void Collect();
    void RecoverOrFreeze();

    PelmixMicEngine& _engine;
    Microphone& _fallback;
    Path _path = Path::None;
    std::vector<float> _samples;
    float _decimAcc = 0;
    int _decimCount = 0;
    bool _nativeRecoveryTried = false;
    bool _nativeFrozen = false;  // The engine has failed for good; what was recorded is kept.
};

}  // namespace pelmix::chat
