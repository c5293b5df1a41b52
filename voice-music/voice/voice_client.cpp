#include "voice-music/voice/voice_client.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration ReconnectDelay = 2s;
constexpr Duration CapturePeriod = 10ms;
constexpr Duration CaptureRetryDelay = 1s;
// Shorter than the app's, since a silent link is a conversation lost.
constexpr auto LinkTimeout = 6000ms;
constexpr SpeechSettings Speech{.Bitrate = 40000, .Live = true};
constexpr size_t GrantsKept = 4;
// What a frame may come later than the microphone's lateness foretells.
constexpr Duration PacingMargin = 40ms;
constexpr Duration FrameTime = std::chrono::milliseconds(VoiceFrameSamples * 1000 / Microphone::SampleRate);
// Of the end of a talk, what would be due within this goes at once. The end of one from a microphone of small blocks
// is no more than this, and goes at the release; that of one from a microphone of seconds keeps its pace, since a
// listener's link may lose part of a second or two of frames that come all at once.
constexpr Duration LongestEndBurst = 250ms;

}  // namespace

VoiceClient::VoiceClient(VoiceServices services)
    : _services(std::move(services)),
      _capture(
          _services.MicEngine, _services.FallbackMicrophone, [this](std::span<const float> frame) { SendFrame(frame); },
          [this](std::span<const float> samples, double behind) {
              const std::span<const float> kept = _talk.Within(samples, behind, _services.Time.Now(), _joined);
              _note.Given += static_cast<int64_t>(samples.size());
              _note.Kept += static_cast<int64_t>(kept.size());
              return kept;
          }),
      _encoder(Speech),
      _linkEvents(_services.MainThread),
      _connecting(_services.Time, _services.MainThread),
      _speaking(_services.Time, _services.MainThread) {
    _services.Output.Add(_playback);
}

VoiceClient::~VoiceClient() {
    Stop();
}

void VoiceClient::Start() {
    if (_status != VoiceStatus::Disconnected || Address.empty() || Address == NoVoiceAddress) return;
    _host.emplace(NetSettings{.ConnectionKey = VoiceConnectionKey,
                              .Threads = 1,
                              .MaxMessageBytes = LargestVoiceMessage,
                              .DisconnectTimeout = LinkTimeout},
                  Events());
    SetStatus(VoiceStatus::Degraded);
    _connecting.Spawn(KeepConnected());
}

void VoiceClient::Stop() {
    _connecting.Cancel();
    NoteTalkEnd();
    _talk.Clear();
    _talkTaken = false;
    _paced.clear();
    _tailRoom.clear();
    SetStatus(VoiceStatus::Disconnected);
    if (const PeerPtr relay = std::move(_relay)) relay->Abort();
    _host.reset();
    _playback->StartEpoch(++_routing.Epoch);
}

Task<> VoiceClient::KeepConnected() {
    while (true) {
        _ticket = co_await _services.FetchTicket();
        if (!_ticket.empty()) {
            _relay = _host->Connect(Address, Port);
            co_await _linkEnded.Wait();
        }
        co_await Delay(ReconnectDelay);
    }
}

// These run on the host's thread. Frames go straight to the playback, so a busy main thread never stutters a voice.
NetEvents VoiceClient::Events() {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) {
        OnLinkEvent(peer, [this] { SendRouting(std::exchange(_ticket, {})); });
    };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view message, uint8_t) {
        if (const auto frame = DecodeVoiceFrame(message)) {
            // The first frame heard, and then one line every ten seconds of speech, tell that the talk gets through.
            constexpr uint64_t FramesPerNote = 500;
            if (const uint64_t heard = _framesHeard.fetch_add(1, std::memory_order_relaxed);
                heard % FramesPerNote == 0) {
                Log::Info("[Voice] {} voice frames heard from the relay.", heard + 1);
            }
            _playback->Receive(*frame);
        }
        if (message == VoiceWelcome) OnLinkEvent(peer, [this] { SetStatus(VoiceStatus::Connected); });
        if (auto refusal = DecodeVoiceRefusal(message)) {
            OnLinkEvent(peer, [this, refusal = std::move(*refusal)] {
                // One about a routing that has since changed says nothing of the present one.
                if (refusal.Epoch != _routing.Epoch) return;
                for (const std::string& room : refusal.Rooms) Log::Warning("[Voice] The relay refused {:?}.", room);
                _refused = refusal.Rooms;
            });
        }
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason) {
        OnLinkEvent(peer, [this] {
            _relay = nullptr;
            SetStatus(VoiceStatus::Degraded);
            _linkEnded.Notify();
        });
    };
    return events;
}

void VoiceClient::OnLinkEvent(PeerPtr peer, std::function<void()> handle) {
    _linkEvents.Post([this, peer = std::move(peer), handle = std::move(handle)] {
        if (peer == _relay) handle();
    });
}

void VoiceClient::SetStatus(VoiceStatus status) {
    _status = status;
    ResetMicrophoneCapture();
}

void VoiceClient::Route(std::string speakRoom, std::vector<std::string> hearRooms) {
    if (speakRoom == _routing.SpeakRoom && hearRooms == _routing.HearRooms) return;
    const bool speaksElsewhere = speakRoom != _routing.SpeakRoom;
    if (hearRooms != _routing.HearRooms) _playback->StartEpoch(++_routing.Epoch);
    const std::string spokeTo = std::exchange(_routing.SpeakRoom, std::move(speakRoom));
    _routing.HearRooms = std::move(hearRooms);
    const bool released = speaksElsewhere && _routing.SpeakRoom.empty() && !spokeTo.empty() && _talk.IsOpen();
    bool resumed = false;
    if (released) {
        // A microphone may hand over what was said a second or two late: the talk goes on to its room until then.
        _tailRoom = spokeTo;
        _talk.Release(_services.Time.Now());
        // One that hands each sample over as it is said has given all of the talk by now: it ends at the release.
        if (_relay && _capture.IsCapturing() && TakeTalk() == Taking::Done) {
            _speaking.Cancel();
            NoteTalkEnd();
            _talk.Clear();
            _talkTaken = false;
            _tailRoom.clear();
        }
    } else if (speaksElsewhere && !_tailRoom.empty() && _routing.SpeakRoom == _tailRoom && !_talkTaken) {
        // Pressed again while the microphone has yet to give the end of the talk, which a caller that closes and at
        // once opens the microphone does too: the talk goes on from the same microphone, so that its end is not lost
        // with the capture's restart, and what was said between the two is left out.
        _talk.Resume(_services.Time.Now());
        _tailRoom.clear();
        resumed = true;
    } else if (speaksElsewhere) {
        // The end of the talk before, still going at its pace, goes at once to its room before this one begins.
        if (_talkTaken && _relay) SendDueFrames(true);
        NoteTalkEnd();
        _tailRoom.clear();
        _talk.Clear();
        _talkTaken = false;
        _paced.clear();
        _framesSaid = 0;
        if (!_routing.SpeakRoom.empty()) {
            _talk.Press(_talkStartedAt = _services.Time.Now());
            _note.Room = _routing.SpeakRoom;
        }
    }
    // While the ticket has not gone out, its message will carry the routing.
    if (_relay && _ticket.empty()) SendRouting();
    // What was said to one room must not reach the next from the microphone's buffer.
    if (speaksElsewhere && !released && !resumed) ResetMicrophoneCapture();
}

void VoiceClient::Admit(std::string grant) {
    if (grant.empty() || std::ranges::find(_routing.Grants, grant) != _routing.Grants.end()) return;
    _routing.Grants.push_back(std::move(grant));
    if (_routing.Grants.size() > GrantsKept) _routing.Grants.erase(_routing.Grants.begin());
    // A new epoch, so that a refusal of the routing before it is not taken for one of this.
    _playback->StartEpoch(++_routing.Epoch);
    if (_relay && _ticket.empty()) SendRouting();
}

void VoiceClient::SendRouting(std::string ticket) {
    _refused.clear();
    VoiceRouting routing = _routing;
    if (routing.SpeakRoom.empty()) routing.SpeakRoom = _tailRoom;
    routing.Ticket = std::move(ticket);
    _relay->Send(ShareBytes(EncodeVoiceMessage(routing)));
}

void VoiceClient::ResetMicrophoneCapture() {
    _speaking.Cancel();
    _capture.Stop();
    if (_status == VoiceStatus::Connected && _talk.IsOpen()) _speaking.Spawn(Speak());
}

// A microphone that hands over seconds at a time gives the first of a talk late, and the rest later still: its frames
// go out at the pace at which they were said, as late after it as the microphone has been, so that the listener hears
// them one after another, without a gap between two of its blocks.
Task<> VoiceClient::Speak() {
    while (true) {
        // Once all of the talk is taken, only its end is still to go.
        if (!_talkTaken) {
            if (!_capture.Start()) {
                ++_note.FailedStarts;
                co_await Delay(CaptureRetryDelay);
                continue;
            }
            ++_note.Starts;
        }
        while (true) {
            co_await Delay(CapturePeriod);
            const Taking taking = TakeTalk();
            if (taking == Taking::CaptureEnded) break;
            if (taking == Taking::Done) {
                EndTalk();
                co_return;
            }
        }
    }
}

VoiceClient::Taking VoiceClient::TakeTalk() {
    if (_talkTaken) return SendEnd();
    const double lateness = _capture.Lateness();
    if (!_capture.Pump()) return Taking::CaptureEnded;
    if (_talk.IsComplete(_capture.SecondsBehind(), _services.Time.Now())) {
        _capture.Flush();
        _endLateness = _capture.Lateness();
        _capture.Stop();
        _talkTaken = true;
        return SendEnd();
    }
    // A block that is still coming tells more of the microphone's lateness with each piece: what is due goes once it
    // has all come.
    if (_capture.Lateness() == lateness) SendDueFrames(false, lateness);
    return Taking::Going;
}

VoiceClient::Taking VoiceClient::SendEnd() {
    SendDueFrames(false, _endLateness, LongestEndBurst);
    return _paced.empty() ? Taking::Done : Taking::Going;
}

void VoiceClient::EndTalk() {
    NoteTalkEnd();
    _talk.Clear();
    _talkTaken = false;
    _tailRoom.clear();
    if (_relay && _ticket.empty()) SendRouting();
}

void VoiceClient::SendFrame(std::span<const float> frame) {
    if (const auto packet = _encoder.Encode(frame)) _paced.push_back({_framesSaid, *packet});
    ++_framesSaid;
}

void VoiceClient::SendDueFrames(bool all, double microphoneLateness, Duration ahead) {
    const auto lateness = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(microphoneLateness));
    while (!_paced.empty() &&
           (all || _talkStartedAt + (_paced.front().first + 1) * FrameTime + lateness + PacingMargin <=
                       _services.Time.Now() + ahead)) {
        _relay->Send(ShareBytes(EncodeVoiceMessage({.Sequence = _sequence++, .Opus = _paced.front().second})),
                     Delivery::Sequenced);
        _paced.pop_front();
        ++_note.Sent;
        if (!_note.FirstSentAt) _note.FirstSentAt = _services.Time.Now();
    }
}

void VoiceClient::NoteTalkEnd() {
    const TalkNote note = std::exchange(_note, {});
    if (!_talk.IsOpen()) return;
    const auto seconds = [](auto duration) { return std::chrono::duration<double>(duration).count(); };
    const double samplesPerSecond = Microphone::SampleRate;
    Log::Info(
        "[Voice] A talk to {:?} ended after {:.1f} s: {} starts of the microphone ({} failed) gave {:.1f} s, "
        "{:.1f} s of it said within the talk; {} of {} frames went to the relay, the first {} after the talk began, "
        "behind a lateness of {:.2f} s.",
        note.Room, seconds(_services.Time.Now() - _talkStartedAt), note.Starts, note.FailedStarts,
        static_cast<double>(note.Given) / samplesPerSecond, static_cast<double>(note.Kept) / samplesPerSecond,
        note.Sent, _framesSaid,
        note.FirstSentAt ? fmt::format("{:.2f} s", seconds(*note.FirstSentAt - _talkStartedAt)) : "never",
        _capture.Lateness());
}

}  // namespace pelmix
