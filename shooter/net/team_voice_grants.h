// The team voice's grants on the dedicated server. At each match's start the server draws the match's id (a
// handed-off room's is its hand-off's), and it signs each signed-in player, under the ticket secret, a grant for
// his team's voice channel of that match, sent to him alone (238): when the match starts, when his team is set or
// changes, and when he comes into the running match. The voice relay lets nobody into a team's channel without one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_ShooterSession;
struct zv_LiteNetRoom;

// What a grant event holds: the match, the team (1 or 2) and the grant that the voice relay checks.
struct TeamVoiceGrantNotice {
    std::string MatchId;
    int Team = 0;
    std::string Grant;
};
PropertyTable WriteTeamVoiceGrant(const TeamVoiceGrantNotice& notice);
// None for a table that is no whole grant.
std::optional<TeamVoiceGrantNotice> ReadTeamVoiceGrant(const PropertyTable& table);

class zv_TeamVoiceGrants {
public:
    // Does nothing but on a dedicated server that has the ticket secret.
    explicit zv_TeamVoiceGrants(zv_ShooterSession& session);
    ~zv_TeamVoiceGrants();
    zv_TeamVoiceGrants(const zv_TeamVoiceGrants&) = delete;
    zv_TeamVoiceGrants& operator=(const zv_TeamVoiceGrants&) = delete;

    // The running match's id; empty before the first start.
    const std::string& MatchId() const { return _matchId; }
    // Sends the actor his grant while a match runs and he has a user and a team, unless `again` is false and he has
    // that one already.
    void SendTo(int32_t actor, bool again = true);

private:
    bool Active() const;
    void OnRoomChanged(const PropertyTable& changed);

    zv_ShooterSession& _session;
    std::shared_ptr<zv_TeamVoiceGrants*> _alive;
    std::weak_ptr<zv_LiteNetRoom> _room;
    bool _started = false;
    std::string _matchId;
    // The match and team of each actor's last grant.
    std::map<int32_t, std::pair<std::string, int>> _sent;
};

}  // namespace pelmix::shooter
