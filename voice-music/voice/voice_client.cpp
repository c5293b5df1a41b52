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

}  // namespace

VoiceClient::VoiceClient(VoiceServices services)
    : _services(std::move(services)),
      _capture(_services.MicEngine, _services.FallbackMicrophone,
               [this](std::span<const float> frame) { SendFrame(frame); }),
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
    _routing.SpeakRoom = std::move(speakRoom);
    _routing.HearRooms = std::move(hearRooms);
    // While the ticket has not gone out, its message will carry the routing.
    if (_relay && _ticket.empty()) SendRouting();
    // What was said to one room must not reach the next from the microphone's buffer.
    if (speaksElsewhere) ResetMicrophoneCapture();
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
    routing.Ticket = std::move(ticket);
    _relay->Send(ShareBytes(EncodeVoiceMessage(routing)));
}

void VoiceClient::ResetMicrophoneCapture() {
    _speaking.Cancel();
    _capture.Stop();
    if (_status == VoiceStatus::Connected && !_routing.SpeakRoom.empty()) _speaking.Spawn(Speak());
}

Task<> VoiceClient::Speak() {
    while (true) {
        if (!_capture.Start()) {
            co_await Delay(CaptureRetryDelay);
            continue;
        }
        do {
            co_await Delay(CapturePeriod);
        } while (_capture.Pump());
    }
}

void VoiceClient::SendFrame(std::span<const float> frame) {
    const auto packet = _encoder.Encode(frame);
    if (packet)
        _relay->Send(ShareBytes(EncodeVoiceMessage({.Sequence = _sequence++, .Opus = *packet})), Delivery::Sequenced);
}

}  // namespace pelmix
