// The start and the end of the game that a room hosts.
#include <algorithm>

#include "platform/log/log_helper.h"
#include "platform/text/strings.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

// The store makes a level gain of 30 of these points, and the room shows that gain at once.
constexpr int PointsForWin = 10;
constexpr int LevelGainForWin = 30;

// A game with one of these robots in it counts for nobody: those that a moderator seats from the room screen
// ("robot1x…", and "robotx1…" of older clients). The robots of robot rooms are credited.
bool IsUnratedRobot(const std::string& userId) {
    return ContainsIgnoreCase(userId, "robotx1") || ContainsIgnoreCase(userId, "robot1x");
}

}  // namespace

// Writes the room's own status and the registry's index together. ReturnToWaiting sets them apart,
// because it announces one status and may settle on another.
void ActiveRoomSession::SetStatus(RoomStatus status) {
    roomStatus = status;
    _context.Registry.TypeIndexUpdate(room.Roomid, room.roomType, status);
}

void ActiveRoomSession::StartGame() {
    // The game is made before anything in the room changes, so a failure leaves the room as it
    // was. A room already in a game gets null as well, which keeps a second start from replacing
    // the running game.
    std::unique_ptr<IGameServer> game = IsInGame() ? nullptr : _context.Games.GetGameServer(room.roomType);
    if (!game) return Log::Error("[StartGame] Failed to create GameServer for: {}", room.roomType.Str());

    // This comes before the flags are set, so that where watching is not supported no unseated
    // person is left to become a spectator.
    if (!SupportsSpectators()) EvictUnseatedUsers();
    for (SessionUser& user : users) {
        user.HasExitedGame = false;
        user.IsGamer = user.IsSeated();
        user.IsSpectator = !user.IsSeated();
    }
    SilentList.clear();
    StartGameDate = GetClock().UtcNow();
    // The status is set before HostGame, since a game that ends inside OnStartGame sets it back;
    // set afterwards, it would show an ended game as running.
    SetStatus(RoomStatus::InGame);
    HostGame(std::move(game));
    // The game may have refused to start.
    if (IsInGame()) _context.Lists.NotifyRoomStarted(room.Roomid, room.roomType);
}

void ActiveRoomSession::HostGame(std::unique_ptr<IGameServer> game) {
    _finishedGame.reset();
    _gameServer = std::move(game);
    _countedExits.clear();
    UpdatePresence(UserIdsWhere([](const SessionUser& user) { return IsPerson(user) && !user.IsSpectator; }),
                   PelmixPlayerStatus::InGame);
    // This call comes last because the game may call back at once, and EndGame does nothing while
    // _gameServer is null.
    _gameServer->OnStartGame(_host);
}

void ActiveRoomSession::EvictUnseatedUsers() {
    const UserIds evicted = RemoveMembersIf([](const SessionUser& user) { return IsPerson(user) && !user.IsSeated(); });
    const Net_UpdateRoom notice{.ActionType = RoomActionType::KickedNoSpectator, .roomid = room.Roomid};
    SC().SendDatatoClienListString(notice, evicted);
    UpdatePresence(evicted, PelmixPlayerStatus::Online);
    EnsureModirator();
}

void ActiveRoomSession::ReconnectToLiveGame(const std::string& userId) {
    SessionUser* user = GetUserById(userId);
    if (!user || !_gameServer || user->HasExitedGame) return;
    user->IsDisconnected = false;
    const AnyRecord& kept = user->LastGameStateCache;
    // A spectator's view comes from the game alone. A returning player's also needs the state
    // cached for him; without one the record stays empty and nothing is sent.
    const AnyRecord state = user->IsSpectator ? _gameServer->GetDataForSpectator(userId)
                            : kept            ? _gameServer->GetDataForReturningPlayer(userId, kept)
                                              : AnyRecord();
    if (!state) return;

    if (!user->IsSpectator && SC().IsOwnerAccount(userId)) SendNotice(SC(), userId, RoomTexts::ReconnectSecondStage);
    UpdatePresence(userId, PelmixPlayerStatus::InGame);
    Send(RoomDataType::FullState, state, {userId});
    _gameServer->OnReturned(userId);
}

void ActiveRoomSession::RecordExit(const std::string& userId) {
    // HostGame empties the list, so each user is recorded at most once per game, however many
    // calls report his exit.
    if (IsListed(_countedExits, userId)) return;
    _countedExits.push_back(userId);
    _context.UserBads.RecordExitInUserBads(userId);
    Store().ExitGameUpdater(userId);
}

void ActiveRoomSession::UserFine(const std::string& userId) {
    RecordExit(userId);
    SendNotice(SC(), userId, RoomTexts::Fined);
}

void ActiveRoomSession::EndGame(const UserIds& winners, const UserIds& losers, const UserIds& topGamers,
                                bool IsFinish) {
    if (!_gameServer) return;
    Log::Debug("EndGame In sesstion {}", room.roomType.Str());
    // Credits come first, since ReturnToWaiting removes members and may remove the room itself.
    // Without IsFinish the game goes on afterwards.
    CreditWinners(winners, losers, topGamers);
    if (IsFinish) ReturnToWaiting(RoomStatus::InRoom);
}

void ActiveRoomSession::EndGameWhithCancel() {
    if (_gameServer) ReturnToWaiting(RoomStatus::BackToRoom);
}

void ActiveRoomSession::CreditWinners(const UserIds& winners, const UserIds& losers, const UserIds& topGamers) {
    UserIds credited;
    for (const std::string& winner : winners) AddIfMissing(credited, winner);
    // Winners listed in topGamers move to the front and the rest keep their order: winners a, b,
    // a, c with c on top give c, a, b.
    std::ranges::stable_partition(credited, [&](const std::string& winner) { return IsListed(topGamers, winner); });
    if (credited.empty()) return;

    if (std::ranges::none_of(credited, IsUnratedRobot) && std::ranges::none_of(losers, IsUnratedRobot)) {
        Store().SathUpdaterGroup(credited, losers, Game->Index(), PointsForWin);
    }
    for (const std::string& winner : credited) {
        SessionUser* user = GetUserById(winner);
        if (user && SC().VojodDarNcList(winner)) user->Profile.Level += LevelGainForWin;
    }
}

void ActiveRoomSession::ReturnToWaiting(RoomStatus announced) {
    // Set directly rather than through SetStatus, so that the broadcast below still carries the
    // announced status while the index already says InRoom. A cancelled game is announced as
    // BackToRoom and then settles at InRoom.
    roomStatus = announced;
    OnEndGame();
    if (TryRemoveIfEmpty()) return;
    _context.Registry.TypeIndexUpdate(room.Roomid, room.roomType, RoomStatus::InRoom);
    BroadcastRoomUpdate();
    roomStatus = RoomStatus::InRoom;
}

void ActiveRoomSession::OnEndGame() {
    DisposeGameServer("[OnEndGame] Dispose error");
    // A robot room stays one: its robots keep their seats, ready, so that the person who played them sits down to
    // the next game rather than owning an empty room.
    const bool keepsRobots = room.AiRoom;
    // Players who lost their connection during the game were only marked as disconnected; those
    // still not connected leave the room here.
    RemoveMembersIf([this, keepsRobots](const SessionUser& user) {
        if (keepsRobots && IsRobot(user)) return false;
        return !IsPresentPerson(user) || !SC().VojodDarNcList(user.Profile.UserId);
    });
    for (SessionUser& user : users) {
        user.IsReady = keepsRobots && IsRobot(user);
        user.IsGamer = user.IsSpectator = false;
        user.HasRequestedLaqv = user.HasExitedGame = user.IsDisconnected = false;
        // A state kept from this game must not be used for a player who reconnects during the next
        // one.
        user.LastGameStateCache = {};
    }
    EnsureModirator();
    UpdatePresence(GetNonRobotUserIds(), PelmixPlayerStatus::InRoom);
}

void ActiveRoomSession::DisposeGameServer(const char* errorContext) {
    if (!_gameServer) return;
    // The game is moved, not destroyed, so it outlives this call even when one of its own methods
    // led here. With _gameServer null, an EndGame made during disposal returns at once.
    _endedGame = std::move(_gameServer);
    CancelTasks();
    try {
        _endedGame->DisposeGame();
    } catch (...) {
        LogHelper::LogException(errorContext, std::current_exception());
    }
}

}  // namespace pelmix
