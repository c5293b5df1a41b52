/*
 * Shares one microphone capture among several consumers: it starts when a client asks for it and
 * stops when the last one leaves. While it runs, each pump reads blocks of samples and hands them
 * to the clients in turn. Restarts and resumes go through the same start step, which tells the
 * clients to reset before they get samples of the new capture.
 */
#include "voice-music/microphone/mic_engine.h"

#include <algorithm>
#include <utility>

#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr size_t TransferSamples = 9600;
// A long backlog must not stall one frame.
constexpr int MaxDrainIterationsPerPump = 8;

}  // namespace

PelmixMicEngine::PelmixMicEngine(Microphone& microphone, MicPreferences preferences)
    : _microphone(microphone),
      _preferences(std::move(preferences)),
      _enabled(_preferences.Get(PrefKeyDisableNativeMic) == 0),
      _voiceCommunication(_preferences.Get(PrefKeyMicSource) == 1) {
    if (_enabled) Log::Info("[PelmixMic] native mic path ENABLED (kill-switch off)");
}

PelmixMicEngine::~PelmixMicEngine() {
    if (_capturing) Stop("app quit");
}

bool PelmixMicEngine::StartClient(IPelmixMicConsumer& consumer, bool forceRestart) {
    if (!_enabled) return false;
    // Capture first starts only after this resize, so a drain never reads into an empty buffer.
    if (_pumpBuffer.empty()) {
        _pumpBuffer.resize(TransferSamples);
        Log::Info("[PelmixMic] engine initialized");
    }
    // The list holds bare pointers, so a consumer must leave before it is destroyed. It is listed
    // once however often it starts, and one stop removes it.
    if (std::ranges::count(_clients, &consumer) == 0) _clients.push_back(&consumer);
    if (!_capturing) return Start();
    // A client that joins a running capture gets no OnMicReset unless it forces a restart, which
    // resets the others too.
    return !forceRestart || Restart();
}

void PelmixMicEngine::StopClient(IPelmixMicConsumer& consumer) {
    std::erase(_clients, &consumer);
    if (_clients.empty() && _capturing) Stop("no clients");
}

bool PelmixMicEngine::Start() {
    const auto source = _voiceCommunication ? CaptureSource::VoiceCommunication : CaptureSource::Microphone;
    _capturing = _microphone.Start(source);
    _hasError = !_capturing;
    if (_hasError) {
        _lastErrorCode = _microphone.ErrorCode();
        // Counts failures in a row, since a successful start sets it back to zero.
        Log::Warning("[PelmixMic] start failed (code={}, fails={})", _lastErrorCode, ++_startFailures);
        return false;
    }

    _lastErrorCode = _startFailures = 0;
    ++_generation;
    // A copy keeps the iteration valid if a consumer joins or leaves during its call.
    for (IPelmixMicConsumer* consumer : std::vector(_clients)) {
        try {
            consumer->OnMicReset();
        } catch (const std::exception& error) {
            Log::Warning("[PelmixMic] consumer OnMicReset threw: {}", error.what());
        }
    }
    Log::Info("[PelmixMic] capture started (source={}, gen={})", static_cast<int>(source), _generation);
    return true;
}

bool PelmixMicEngine::Restart() {
    Stop("restart");
    return Start();
}

void PelmixMicEngine::Stop(const char* reason) {
    _microphone.Stop();
    _capturing = false;
    Log::Info("[PelmixMic] capture stopped ({})", reason);
}

void PelmixMicEngine::Pump() {
    if (!_capturing) return;
    try {
        Drain();
    } catch (const std::exception& error) {
        // The flag stays set until a start succeeds, so a failure that repeats on each pump is
        // logged once.
        if (!std::exchange(_hasError, true)) Log::Error("[PelmixMic] pump failed: {}", error.what());
    }
    if (_hasError || !_microphone.HasFailed()) return;
    _hasError = true;
    _lastErrorCode = _microphone.ErrorCode();
    Log::Warning("[PelmixMic] capture error detected (code={})", _lastErrorCode);
}

void PelmixMicEngine::Drain() {
    // At most 8 reads of up to 9600 samples, so 76,800 samples in one pump.
    for (int read = 0; read < MaxDrainIterationsPerPump; ++read) {
        const size_t count = _microphone.Read(_pumpBuffer);
        if (count == 0) return;
        // By index, since a consumer may leave during its call.
        for (size_t i = 0; i < _clients.size(); ++i) _clients[i]->OnMicFrame(std::span(_pumpBuffer).first(count));
    }
}

void PelmixMicEngine::OnApplicationPause(bool paused) {
    if (paused && _capturing) {
        _pausedWhileCapturing = true;
        // Clients stay listed through the pause, so the resume can start capture for them again.
        Stop("app pause");
    } else if (!paused && std::exchange(_pausedWhileCapturing, false) && !_clients.empty()) {
        Start();
    }
}

void PelmixMicEngine::SetUseVoiceCommunicationSource(bool use) {
    // The new value is stored before the comparison, so the restart below already opens the new
    // source. An unchanged value returns without interrupting capture.
    if (std::exchange(_voiceCommunication, use) == use) return;
    _preferences.Set(PrefKeyMicSource, use);
    Log::Info("[PelmixMic] mic source → {}", use ? "VOICE_COMMUNICATION" : "MIC");
    if (_capturing) Restart();
}

void PelmixMicEngine::SetKillSwitch(bool disableNative) {
    // Only the preference changes; _enabled keeps the value read at construction, so a running
    // capture goes on.
    _preferences.Set(PrefKeyDisableNativeMic, disableNative);
    Log::Info("[PelmixMic] kill-switch={} — takes effect on next app launch", disableNative ? "True" : "False");
}

}  // namespace pelmix
