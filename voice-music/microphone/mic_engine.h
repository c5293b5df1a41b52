// Shares one microphone between room voice and the recorder of voice messages. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/microphone.h"

namespace pelmix {

class IPelmixMicConsumer {
public:
    // The samples, at 48 kHz on one channel, are valid only during the call.
    virtual void OnMicFrame(std::span<const float> samples) = 0;
    // The capture has started anew: drop any partial state.
    virtual void OnMicReset() = 0;

protected:
    ~IPelmixMicConsumer() = default;
};

// The stored preferences, as far as the engine needs them; by default nothing is stored.
struct MicPreferences {
    std::function<int(const std::string& key)> Get = [](const std::string&) { return 0; };
    std::function<void(const std::string& key, int value)> Set = [](const std::string&, int) {};
};

// When the engine is switched off or fails to start, a consumer falls back on a Microphone of its own.
class PelmixMicEngine {
public:
    static constexpr int SampleRate = Microphone::SampleRate;
    static constexpr const char* PrefKeyDisableNativeMic = "pelmix_native_mic_disabled";
    static constexpr const char* PrefKeyMicSource = "pelmix_mic_source";

    explicit PelmixMicEngine(Microphone& microphone, MicPreferences preferences = {});
    ~PelmixMicEngine();

    // The consumer stays registered even when this fails, until StopClient.
    bool StartClient(IPelmixMicConsumer& consumer, bool forceRestart);
    void StopClient(IPelmixMicConsumer& consumer);
    // Hands the waiting samples to every consumer; each calls it once a frame while it records.
    void Pump();
    void OnApplicationPause(bool paused);

    bool UseVoiceCommunicationSource() const { return _voiceCommunication; }
    void SetUseVoiceCommunicationSource(bool use);
    // Takes effect at the next launch.
    void SetKillSwitch(bool disableNative);

    // The kill switch is off and the machine has a microphone.
    bool IsNativeMicEnabled() const { return _enabled && _microphone.IsPresent(); }
    bool IsCapturing() const { return _capturing; }
    bool HasError() const { return _hasError; }
    int LastErrorCode() const { return _lastErrorCode; }
    // Counts successful starts, so that a consumer can see that the capture was restarted.
    int Generation() const { return _generation; }
    int ConsecutiveStartFailures() const { return _startFailures; }
    int64_t DroppedSamples() const { return _microphone.DroppedSamples(); }
    // How long ago the newest of the samples being handed to the consumers was said.
    double SecondsBehind() const { return _microphone.SecondsBehind(); }
    double Lateness() const { return _microphone.Lateness(); }

private:
    bool Start();
    bool Restart();
    void Stop(const char* reason);
    void Drain();

    Microphone& _microphone;
    MicPreferences _preferences;
    bool _enabled;
    bool _voiceCommunication;
    std::vector<IPelmixMicConsumer*> _clients;
    std::vector<float> _pumpBuffer;
    bool _capturing = false;
    bool _pausedWhileCapturing = false;
    bool _hasError = false;
    int _lastErrorCode = 0;
    int _generation = 0;
    int _startFailures = 0;
};

}  // namespace pelmix
