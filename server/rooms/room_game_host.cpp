/*
 * Adapts a room's session to the interface its game is written against. Nearly all calls pass
 * straight to the session, its hub, its store or its context, and the host keeps no state besides
 * the session reference. The exception is the vote to cancel a game, which is counted here from
 * flags kept on the session's users.
 */
#include "server/rooms/room_game_host.h"

#include "platform/log/log_helper.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"

namespace pelmix {

const RoomRoster& RoomGameHost::Room() const {
    return _session;
}

// The dereference relies on the session's Game being set, so a room of an undescribed type must
// not get a host.
const GameDescriptor& RoomGameHost::Game() const {
    // Only a listed game is ever hosted.
    return *_session.Game;
}

UserIds RoomGameHost::Members() const {
    return _session.UserIdsWhere(IsPresentPerson);
}

UserIds RoomGameHost::Spectators() const {
    return _session.GetSpectatorUserIds();
}

bool RoomGameHost::IsConnected(const std::string& userId) const {
    return _session.SC().VojodDarNcList(userId);
}

Random& RoomGameHost::GetRandom() {
    return _session.GetRandom();
}

Clock& RoomGameHost::GetClock() {
    return _session.GetClock();
}

Executor& RoomGameHost::Queue() {
    return _session.GetExecutor();
}

RoomActor& RoomGameHost::Phases() {
    return _session;
}

// Without a pool of its own, a game's thinking shares the general threads.
Executor& RoomGameHost::ThinkingPool() {
    const RoomContext& context = _session.Context();
    return context.Thinking ? *context.Thinking : context.Threads;
}

void RoomGameHost::Fail(std::string_view place, const std::exception_ptr& error) {
    _session.OnGameFailure(std::string(place), error);
}

void RoomGameHost::Send(const AnyRecord& data, const UserIds& receivers, bool keep) {
    _session.BroadcastGameData(data, receivers, keep);
}

void RoomGameHost::SendEach(std::span<const std::pair<std::string, AnyRecord>> views) {
    _session.BroadcastEachGameData(views);
}

// Goes straight to the hub, past the session's BroadcastGameData that Send uses.
void RoomGameHost::SendOutside(const AnyRecord& data, const UserIds& receivers) {
    _session.SC().SendDatatoClienListString(data, receivers);
}

// The plain ending: Credit's path with no top gamers and always marked as finished.
void RoomGameHost::EndGame(const UserIds& winners, const UserIds& losers) {
    _session.EndGame(winners, losers, {}, /*IsFinish=*/true);
}

void RoomGameHost::Credit(const UserIds& winners, const UserIds& losers, const UserIds& topGamers, bool finish) {
    _session.EndGame(winners, losers, topGamers, finish);
}

void RoomGameHost::Cancel() {
    _session.EndGameWhithCancel();
}

// Flips the sender's vote, shows the change to the room and returns whether the votes now suffice.
// It does not cancel anything itself; that is left to the caller. Someone who is not in the room,
// watches or has left the game changes nothing and gets false.
bool RoomGameHost::ToggleCancelVote(const Net_UpdateRoom& request) {
    SessionUser* voter = _session.GetUserById(request.Profile.UserId);
    if (!voter || voter->IsSpectator || voter->HasExitedGame) return false;
    voter->HasRequestedLaqv = !voter->HasRequestedLaqv;

    Net_UpdateRoom shown = request;
    // The action follows the new state of the vote, not what the client sent: RequestCancel if the
    // vote now stands, CancelRequest if it was withdrawn.
    shown.ActionType = voter->HasRequestedLaqv ? RoomActionType::RequestCancel : RoomActionType::CancelRequest;
    _session.SendCancelRequestToClint(shown);

    // Those who have left the game decide nothing, whatever they voted before.
    int players = 0;
    int votes = 0;
    for (const SessionUser& user : _session.users) {
        const bool inPlay = !user.IsSpectator && !user.HasExitedGame;
        players += inPlay;
        votes += inPlay && user.HasRequestedLaqv;
    }
    // More than half must agree. The division rounds down, so 4 players need 3 votes, 5 also need
    // 3, and 2 need both.
    return players > 0 && votes > players / 2;
}

void RoomGameHost::UserFine(const std::string& userId) {
    _session.UserFine(userId);
}

// The room's id and type are added here, and the time comes from the room's clock, so a game
// passes just the players and the clan.
void RoomGameHost::SaveGame(const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                            const std::string& clanId) {
    _session.Store().SaveGame(_session.room.Roomid, _session.room.roomType, _session.GetClock().UtcNow(), winners,
                              losers, clanId);
}

void RoomGameHost::AddClanLevel(const std::string& clanId, int level) {
    _session.Store().ClanLevelUpdater(clanId, level);
}

}  // namespace pelmix
