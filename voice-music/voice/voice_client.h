// The phone's end of the voice relay: keeps the link up, sends the microphone and plays the others. Main thread only.
#pragma once

#include <atomic>
#include <deque>

#include "platform/async/scope.h"
#include "platform/async/serial_queue.h"
#include "platform/net/host.h"
#include "voice-music/microphone/talk_span.h"
#include "voice-music/voice/mic_capture.h"
#include "voice-music/voice/voice_playback.h"

namespace pelmix {

struct VoiceServices {
    Clock& Time;
    Executor& MainThread;
    Mixer& Output;
    PelmixMicEngine& MicEngine;
    Microphone& FallbackMicrophone;
    // Asks the app server; gives an empty text on failure.
    std::function<Task<std::string>()> FetchTicket;
};

enum class VoiceStatus { Disconnected, Degraded, Connected };

class VoiceClient {
public:
    // The address of a room that has no voice.
    static constexpr std::string_view NoVoiceAddress = "0.0.0.0";

    explicit VoiceClient(VoiceServices services);
    ~VoiceClient();

    // Taken at the next Start().
    std::string Address{NoVoiceAddress};
    uint16_t Port = DefaultVoicePort;

    // Connects, and connects again whenever the link is lost, until Stop(). Harmless when already started.
    void Start();
    void Stop();
    // Degraded while it is started but not connected.
    VoiceStatus Status() const { return _status; }

    // Holds across reconnects. The microphone is captured only while there is a room to speak to, and, once there is
    // none, until what was said before has all come from it and gone to that room.
    void Route(std::string speakRoom, std::vector<std::string> hearRooms);
    // A match server's grant for a team channel, shown to the relay with every routing from now on; the last few
    // are kept.
    void Admit(std::string grant);
    // The rooms of the current routing that the relay refused, for want of a grant.
    const std::vector<std::string>& RefusedRooms() const { return _refused; }
    void ResetMicrophoneCapture();

    VoicePlayback& Playback() const { return *_playback; }
    // Voice frames that came from the relay since the start, from any speaker.
    uint64_t FramesHeard() const { return _framesHeard.load(std::memory_order_relaxed); }

private:
    NetEvents Events();
    Task<> KeepConnected();
    Task<> Speak();
    enum class Taking { Going, Done, CaptureEnded };
    // Takes what the microphone has of the talk and sends what is due; done once all of it is taken and sent.
    Taking TakeTalk();
    // Sends the end of a talk that has all been taken; done once it has all gone.
    Taking SendEnd();
    void EndTalk();
    // All that waits, or what its pace, behind a microphone of that lateness, makes due within `ahead`.
    void SendDueFrames(bool all, double microphoneLateness = 0, Duration ahead = {});
    void OnLinkEvent(PeerPtr peer, std::function<void()> handle);
    void SetStatus(VoiceStatus status);
    void SendRouting(std::string ticket = {});
    void SendFrame(std::span<const float> frame);
    // One line on how the talk that is ending went, from the microphone to the relay.
    void NoteTalkEnd();

    VoiceServices _services;
    std::shared_ptr<VoicePlayback> _playback = std::make_shared<VoicePlayback>();
    MicCapture _capture;
    TalkSpan _talk;
    // What the talk keeps of a block that holds the gap of a resumed talk.
    std::vector<float> _joined;
    // The room that the end of a talk still goes to, after the player let go.
    std::string _tailRoom;
    // The frames of the talk, by their number in it, that wait for their time to go.
    std::deque<std::pair<int64_t, std::string>> _paced;
    int64_t _framesSaid = 0;
    // All that was said in the talk has come from the microphone, which has stopped, and how late it was.
    bool _talkTaken = false;
    double _endLateness = 0;
    Duration _talkStartedAt{};
    // What became of the talk so far: how often the microphone started for it, the samples that it gave and those of
    // them said within the talk, the frames sent, and when the first went.
    struct TalkNote {
        std::string Room;
        int Starts = 0, FailedStarts = 0;
        int64_t Given = 0, Kept = 0, Sent = 0;
        std::optional<Duration> FirstSentAt;
    } _note;
    SpeechEncoder _encoder;
    uint16_t _sequence = 0;
    VoiceRouting _routing;
    VoiceStatus _status = VoiceStatus::Disconnected;
    std::string _ticket;
    std::vector<std::string> _refused;
    std::atomic<uint64_t> _framesHeard = 0;
    Signal _linkEnded;
    SerialQueue _linkEvents;
    std::optional<NetHost> _host;
    PeerPtr _relay;
    Scope _connecting, _speaking;
};

}  // namespace pelmix
