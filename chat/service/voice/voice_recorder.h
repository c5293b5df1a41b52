// Records one voice message at a time, and gives it encoded and with its waveform.
#pragma once

#include <optional>

#include "chat/service/voice/voice_codec.h"
#include "platform/async/clock.h"
#include "voice-music/microphone/mic_engine.h"
#include "voice-music/microphone/talk_span.h"

namespace pelmix::chat {

struct RecordedVoice {
    EncodedVoice Voice;
    std::vector<int> Waveform;
};

// Main thread only. It listens through the shared engine when that works, and through its own microphone otherwise.
class VoiceRecorder final : public IPelmixMicConsumer {
public:
    static constexpr int SampleRate = 16'000;

    VoiceRecorder(PelmixMicEngine& engine, Microphone& fallback, const Clock& clock)
        : _engine(engine), _fallback(fallback), _clock(clock) {}
    ~VoiceRecorder() { Cancel(); }

    int MaxSeconds = 300;
    int WaveformBars = 40;

    bool HasMicrophone() const { return _engine.IsNativeMicEnabled() || _fallback.IsPresent(); }
    bool IsRecording() const { return _path != Path::None; }
    double RecordingSeconds() const { return static_cast<double>(_samples.size()) / SampleRate; }

    // What is said from now on is recorded, though the microphone hand it over later.
    void StartRecording();
    // Once a frame: takes in what has been captured.
    void Update();
    // The player let go: what he said until now is still taken in, nothing after.
    void Release();
    // Released, and all that was said until then is in: the message may be encoded.
    bool HasAllUntilRelease() const;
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
    void Take(std::span<const float> samples, double behind);
    void RecoverOrFreeze();

    PelmixMicEngine& _engine;
    Microphone& _fallback;
    const Clock& _clock;
    TalkSpan _span;
    // When the newest sample kept was said, as the microphone tells it by now.
    std::optional<Duration> _newestSaid;
    Path _path = Path::None;
    std::vector<float> _samples;
    float _decimAcc = 0;
    int _decimCount = 0;
    bool _nativeRecoveryTried = false;
    bool _nativeFrozen = false;  // The engine has failed for good; what was recorded is kept.
};

}  // namespace pelmix::chat
