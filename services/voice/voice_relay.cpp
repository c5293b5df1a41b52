/*
 * Receives voice frames from connected peers and sends each one on to the members who listen to
 * the speaker's room. An incoming message is either a frame, which goes straight to relaying, or a
 * routing request, which passes the ticket check, the grants and the refusals before it replaces
 * the member's rooms. The host's callbacks and the sweep share the member and listener tables, so
 * they take the mutex first, and the helpers they call rely on it being held. The listener sets
 * hold raw pointers into the member table; unordered_map keeps its elements in place, but a member
 * must leave those sets before he is erased.
 */
#include "services/voice/voice_relay.h"

#include <algorithm>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

constexpr Duration TicketWait = 10s;
constexpr size_t MostRoomsHeard = 16;
constexpr size_t MostGrantsShown = 4;
// The rooms that only a grant opens.
constexpr std::string_view TeamChannelMark = "zorv-";
// Speech that has waited behind this many frames is of no use any more.
constexpr size_t LongestBacklog = 200;

}  // namespace

VoiceRelay::VoiceRelay(const VoiceRelaySettings& settings, TicketSigner tickets, Clock& clock, Executor& executor)
    : _tickets(std::move(tickets)),
      _clock(clock),
      _host({.ConnectionKey = VoiceConnectionKey,
             .Threads = 1,
             .MaxPeers = settings.MaxPeers,
             .MaxMessageBytes = LargestVoiceMessage},
            Events()),
      _queue(executor),
      _sweep(clock, _queue) {
    if (!_host.Listen(settings.Bind, settings.Port))
        throw Error(fmt::format("Cannot listen on {}:{}", settings.Bind, settings.Port));
    _sweep.Repeat(TicketWait, [this] { DropStrangers(); });
}

// Members are destroyed in reverse order of declaration, so the timer, the queue and the host go
// before the mutex and the tables that their callbacks use.
VoiceRelay::~VoiceRelay() {
    _queue.Close();
    _host.Stop();
}

NetEvents VoiceRelay::Events() {
    NetEvents events;
    events.OnConnected = [this](const PeerPtr& peer) {
        const std::lock_guard lock(_mutex);
        _members[peer->Id()] = {peer, _clock.Now()};
    };
    events.OnDisconnected = [this](const PeerPtr& peer, DisconnectReason) {
        const std::lock_guard lock(_mutex);
        // Must come before the erase, or the listener sets would keep a pointer to a member that
        // no longer exists.
        StopHearing(_members[peer->Id()]);
        _members.erase(peer->Id());
    };
    events.OnMessage = [this](const PeerPtr& peer, std::string_view message, uint8_t) {
        const std::lock_guard lock(_mutex);
        OnMessage(_members.at(peer->Id()), message);
    };
    return events;
}

void VoiceRelay::OnMessage(Member& member, std::string_view message) {
    // A peer who has shown no ticket may send frames too, but they reach nobody: his speak room
    // stays empty until a routing has passed the ticket check.
    if (const auto frame = DecodeVoiceFrame(message)) return Relay(member, *frame);
    auto routing = DecodeVoiceRouting(message);
    if (!routing || routing->HearRooms.size() > MostRoomsHeard || routing->Grants.size() > MostGrantsShown) {
        return member.Link->Abort();
    }

    if (member.UserId.empty()) {
        // Checked only while the member has no user id; a ticket in a later routing changes
        // nothing about who he is.
        const auto holder = _tickets.Check(std::exchange(routing->Ticket, {}));
        if (!holder) return member.Link->Abort();
        member.UserId = holder->UserId;
        member.Link->Send(ShareBytes(std::string(VoiceWelcome)));
    }
    TakeGrants(member, std::exchange(routing->Grants, {}));
    LeaveOutUngranted(member, *routing);
    Route(member, std::move(*routing));
}

void VoiceRelay::TakeGrants(Member& member, const std::vector<std::string>& grants) {
    for (const std::string& shown : grants) {
        // A grant that ends earlier than the one held is passed over. With 500 held, one ending at
        // 490 is skipped and one ending at 500 or 510 takes its place.
        const auto grant = _tickets.CheckGrant(shown);
        // Another user's grant opens nothing for him.
        if (!grant || grant->UserId != member.UserId || grant->Expires < member.GrantedUntil) continue;
        // Of grants given in one second, the one shown last is the newer: phones list them in the order they came.
        member.Granted = TeamVoiceChannel(grant->MatchId, grant->Team);
        member.GrantedUntil = grant->Expires;
    }
}

void VoiceRelay::LeaveOutUngranted(Member& member, VoiceRouting& routing) {
    const auto ungranted = [&](const std::string& room) {
        return room.starts_with(TeamChannelMark) && room != member.Granted;
    };
    VoiceRefusal refusal{.Epoch = routing.Epoch};
    // The names are collected before the rooms are erased below, since the refusal has to list
    // them. Without a grant, hearing "lobby" and "zorv-a" while speaking in "zorv-a" gives a
    // refusal with "zorv-a" once, leaves "lobby" to hear and clears the speak room.
    std::ranges::copy_if(routing.HearRooms, std::back_inserter(refusal.Rooms), ungranted);
    if (ungranted(routing.SpeakRoom) && std::ranges::find(refusal.Rooms, routing.SpeakRoom) == refusal.Rooms.end()) {
        refusal.Rooms.push_back(routing.SpeakRoom);
    }
    if (refusal.Rooms.empty()) return;
    std::erase_if(routing.HearRooms, ungranted);
    if (ungranted(routing.SpeakRoom)) routing.SpeakRoom.clear();
    if (!std::exchange(member.RefusalLogged, true)) {
        Log::Warning(
            "[VoiceRelay] User {} asked for the team channel {:?} without its grant; refused. Further ones "
            "are refused without a word.",
            member.UserId, refusal.Rooms.front());
    }
    member.Link->Send(ShareBytes(EncodeVoiceMessage(refusal)));
}

void VoiceRelay::Route(Member& member, VoiceRouting routing) {
    // Must run while the old routing is still in place, because it finds the sets to leave by the
    // old list of rooms.
    StopHearing(member);
    member.Routing = std::move(routing);
    for (const std::string& room : member.Routing.HearRooms) _listeners[room].insert(&member);
}

void VoiceRelay::StopHearing(Member& member) {
    for (const std::string& room : member.Routing.HearRooms) {
        // A room listed twice is no trouble: the second pass makes an empty set through operator[]
        // and erases it again at once.
        _listeners[room].erase(&member);
        if (_listeners[room].empty()) _listeners.erase(room);
    }
}

void VoiceRelay::Relay(const Member& speaker, VoiceFrame frame) const {
    const auto room = _listeners.find(speaker.Routing.SpeakRoom);
    if (speaker.Routing.SpeakRoom.empty() || room == _listeners.end()) return;
    frame.Speaker = speaker.UserId;
    for (const Member* listener : room->second) {
        // Compares user ids, not connections, so a user connected twice does not hear himself on
        // the other one.
        if (listener->UserId == speaker.UserId || listener->Link->Backlog() > LongestBacklog) continue;
        // The epoch is the listener's own, from his latest routing, so the frame is encoded anew
        // for each listener.
        frame.Epoch = listener->Routing.Epoch;
        listener->Link->Send(ShareBytes(EncodeVoiceMessage(frame)), Delivery::Sequenced);
    }
}

void VoiceRelay::DropStrangers() {
    const std::lock_guard lock(_mutex);
    for (const auto& [id, member] : _members) {
        // The sweep comes round once per TicketWait, so a stranger may stay for nearly twice that
        // long: one who connects a second after a sweep has waited 9 s at the next and is dropped
        // at the one after.
        if (member.UserId.empty() && _clock.Now() - member.ConnectedAt >= TicketWait) member.Link->Abort();
    }
}

}  // namespace pelmix
