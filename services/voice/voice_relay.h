// The voice server: passes each speaker's frames to the other ticket holders who listen to his room. A team's channel
// of a shooter match ("zorv-…") takes only those whom the match's server granted it, for that user, match and team.
#pragma once

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/async/serial_queue.h"
#include "platform/async/timer.h"
#include "platform/net/host.h"
#include "protocol/ticket/ticket.h"
#include "protocol/voice/voice_messages.h"

namespace pelmix {

struct VoiceRelaySettings {
    std::string Bind = "0.0.0.0";
    uint16_t Port = DefaultVoicePort;
    size_t MaxPeers = 4000;
};

// A room is any text, and exists while somebody listens to it.
class VoiceRelay {
public:
    // Throws when the port cannot be bound.
    VoiceRelay(const VoiceRelaySettings& settings, TicketSigner tickets, Clock& clock, Executor& executor);
    ~VoiceRelay();

    uint16_t Port() const { return _host.Port(); }

private:
    struct Member {
        PeerPtr Link;
        Duration ConnectedAt;
        // Empty until he has shown a ticket.
        std::string UserId;
        VoiceRouting Routing;
        // The team channel that his newest grant opens, and when that grant lapses: a user plays on one side of one
        // match, so a grant given later, for the other side or another match, closes what the older one opened.
        std::string Granted;
        int64_t GrantedUntil = 0;
        bool RefusalLogged = false;
    };

    NetEvents Events();
    void OnMessage(Member& member, std::string_view message);
    void TakeGrants(Member& member, const std::vector<std::string>& grants);
    // Leaves out the team channels that he has no grant for, and tells him which.
    void LeaveOutUngranted(Member& member, VoiceRouting& routing);
    void Route(Member& member, VoiceRouting routing);
    void Relay(const Member& speaker, VoiceFrame frame) const;
    void StopHearing(Member& member);
    void DropStrangers();

    TicketSigner _tickets;
    Clock& _clock;
    std::mutex _mutex;
    std::unordered_map<uint64_t, Member> _members;
    std::unordered_map<std::string, std::unordered_set<const Member*>> _listeners;
    NetHost _host;
    SerialQueue _queue;
    Timer _sweep;
};

}  // namespace pelmix
