/*
 * Gives each signed-in player on a dedicated server a signed voice grant for his team in the
 * running match. The constructor hooks into the session's callbacks: a room change that starts a
 * match sets the match id and sends to all admitted players, and a player's change of team or user
 * sends to him alone. Both paths end in SendTo, which remembers the last grant per actor.
 */
#include "shooter/net/team_voice_grants.h"

#include <algorithm>

#include "platform/log/log.h"
#include "protocol/ticket/ticket.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

int TeamNumber(std::string_view team) {
    return team == "Team1" ? 1 : team == "Team2" ? 2 : 0;
}

}  // namespace

PropertyTable WriteTeamVoiceGrant(const TeamVoiceGrantNotice& notice) {
    PropertyTable table;
    table.Set("matchId", notice.MatchId);
    table.Set("team", int32_t{notice.Team});
    table.Set("grant", notice.Grant);
    return table;
}

// A missing team reads as 0 and is refused like any number but 1 or 2, as is an empty id or grant.
std::optional<TeamVoiceGrantNotice> ReadTeamVoiceGrant(const PropertyTable& table) {
    TeamVoiceGrantNotice notice{table.ReadString("matchId"), table.ReadInt32("team", 0), table.ReadString("grant")};
    if (notice.MatchId.empty() || notice.Grant.empty() || (notice.Team != 1 && notice.Team != 2)) return std::nullopt;
    return notice;
}

// The hooks share a flag that points to this object instead of capturing it directly, because they
// stay in the callback lists after it is gone.
zv_TeamVoiceGrants::zv_TeamVoiceGrants(zv_ShooterSession& session)
    : _session(session), _alive(std::make_shared<zv_TeamVoiceGrants*>(this)) {
    auto& callbacks = _session.Callbacks;
    callbacks.RoomPropertiesUpdate.push_back([alive = _alive](const PropertyTable& changed) {
        if (*alive) (*alive)->OnRoomChanged(changed);
    });
    callbacks.PlayerPropertiesUpdate.push_back([alive = _alive](const PlayerPtr& player, const PropertyTable& changed) {
        if (*alive && player && (changed.Has(Keys::TeamKey) || changed.Has(Keys::BridgeUserIdKey))) {
            (*alive)->SendTo(player->ActorNumber, false);
        }
    });
}

zv_TeamVoiceGrants::~zv_TeamVoiceGrants() {
    *_alive = nullptr;
}

bool zv_TeamVoiceGrants::Active() const {
    return _session.Settings.DedicatedServer && !_session.Settings.TicketSecret.empty() &&
           _session.Transport.IsServer();
}

void zv_TeamVoiceGrants::OnRoomChanged(const PropertyTable& changed) {
    const auto* state = changed.Find(Keys::WaitingState);
    if (!Active() || !state) return;
    const auto& room = _session.RoomState.CurrentRoom();
    const bool started = ReadInt32(state, 0) == 1;
    // Compares ownership, so a new room counts as another even under the same name.
    const bool sameRoom = room && !_room.owner_before(room) && !room.owner_before(_room);
    // A repeated state 1 in the same room keeps the match; going to 0 and back to 1 starts a new
    // one.
    if (!started || (_started && sameRoom)) {
        _started = started && sameRoom;
        return;
    }
    _started = true;
    _room = room;
    // A handed-off room is named by its hand-off's match id; any other room plays a new match at each start.
    if (_session.Lobby.IsBridgedRoom()) {
        _matchId = room->Name;
    } else {
        _matchId = _session.Chance.NextGuid();
        std::erase(_matchId, '-');
    }
    _sent.clear();
    Log::Info("[TeamVoice] Match {} started; its players get their teams' voice grants.", LogSafe(_matchId));
    for (const PlayerPtr& player : _session.RoomState.HumanPlayerList()) SendTo(player->ActorNumber);
}

// Returns quietly unless a match runs and the actor is a known, signed-in player.
void zv_TeamVoiceGrants::SendTo(int32_t actor, bool again) {
    if (!Active() || !_started || _matchId.empty() || !_session.Lobby.IsMatchStarted()) return;
    const PlayerPtr player = _session.RoomState.GetPlayer(actor);
    const std::string& user = _session.Lobby.SignedInUser(actor);
    if (!player || user.empty()) return;
    const int team = TeamNumber(player->CustomProperties->ReadString(Keys::TeamKey));
    // Without a side yet (one coming back into his actor starts without one), his next side's grant goes to him
    // even when it is the one he had.
    if (team == 0) {
        _sent.erase(actor);
        return;
    }
    const std::pair<std::string, int> grant{_matchId, team};
    // Moving from Team1 to Team2 changes the pair and sends; setting the same team again does not,
    // unless asked with again.
    if (!again && _sent[actor] == grant) return;
    _sent[actor] = grant;
    const TicketSigner signer(_session.SessionClock, _session.Settings.TicketSecret);
    _session.Transport.SendEventToActor(EventCode::TeamVoiceGrantEvent,
                                        WriteTeamVoiceGrant({_matchId, team, signer.SignGrant({user, _matchId, team})}),
                                        actor);
}

}  // namespace pelmix::shooter
