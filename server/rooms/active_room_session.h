// One live room: its record and members, its queue, and the game that it hosts.
#pragma once

#include <memory>
#include <optional>

#include "platform/async/random.h"
#include "protocol/envelope.h"
#include "server/connections/connection_table.h"
#include "server/rooms/game_server.h"
#include "server/rooms/room_actor.h"
#include "server/rooms/room_game_host.h"
#include "server/rooms/room_roster.h"
#include "server/rooms/room_store.h"
#include "server/rooms/room_summary.h"

namespace pelmix {

class Hub;
struct Message;
struct Net_GameChatMessage;
struct Net_Speack;
struct RoomContext;

// No room has more seats, and nobody joins one that has this many members.
inline constexpr int MaxRoomMembers = 51;

// Other threads use only `Run` and `Summary`; all else is for the room's own actions.
class ActiveRoomSession final : public RoomRoster,
                                public RoomActor,
                                public std::enable_shared_from_this<ActiveRoomSession> {
public:
    ActiveRoomSession(RoomContext& context, Net_primaryRoom record, RoomStatus status);
    ~ActiveRoomSession() override;

    // ---- What a game uses, besides the two base classes

    Hub& SC() const;
    IRoomStore& Store() const;
    Random& GetRandom() { return _random; }

    // Sends the state to those of the targets who are members and have not left the game, or who watch it. With
    // `AddToLastGameStateCache` it is also what each of them gets on reconnecting.
    void BroadcastGameData(const AnyRecord& data, const UserIds& targetUsers, bool AddToLastGameStateCache = true);
    // Each user his own data, kept, in turn as above.
    void BroadcastEachGameData(std::span<const std::pair<std::string, AnyRecord>> views);
    // Shows a cancel vote to every person who has not left the game.
    void SendCancelRequestToClint(const Net_UpdateRoom& msg);
    // Credits the winners on the level of this room's game and, with `IsFinish`, ends the game.
    void EndGame(const UserIds& winners, const UserIds& losers, const UserIds& topGamers, bool IsFinish = true);
    // Ends the game without a result.
    void EndGameWhithCancel();
    // Counts an exit from this game against the user, and tells him.
    void UserFine(const std::string& userId);

    // ---- Hosting

    IGameServer* GameServer() const { return _gameServer.get(); }
    // What the game that ended last left to hear the moves that come late; empty while a game runs.
    const IGameServer::LateMoves& LateMoves() const { return _lateMoves; }
    // Turns the seated members into players and the others into spectators, and starts the room's game.
    void StartGame();
    // Starts this game with the members as they are, in a room that is already `InGame`.
    void HostGame(std::unique_ptr<IGameServer> game);
    // Counts the exit towards the user's penalty and in his account, once a game.
    void RecordExit(const std::string& userId);
    // Sends a returning member the game as he may see it.
    void ReconnectToLiveGame(const std::string& userId);

    // ---- Members

    // A member who is not in `users` yet, with the level of this room's game and his standing in its clan.
    SessionUser CreateSessionUser(const Net_Profile& profile) const;
    // Makes this the room of a person who has been added to `users`, and takes him out of the one he was in.
    void ForceRemoveUserFromOtherRooms(const std::string& userId);
    // Takes the members off the list and out of the user index, telling nobody. Returns their ids.
    UserIds RemoveMembersIf(const std::function<bool(const SessionUser&)>& test);
    void RemoveMember(const std::string& userId);
    // The member leaves a room that goes on without him, or ends if no person is left.
    void Leave(const std::string& userId);
    // The member's connection is gone: a player keeps his place, anybody else leaves.
    void OnMemberDisconnected(const std::string& userId);
    // Leaves alone a user who has gone on to another room.
    void UpdatePresence(const std::string& userId, PelmixPlayerStatus status);
    void UpdatePresence(const UserIds& userIds, PelmixPlayerStatus status);

    void AddToSpectator(const Net_Profile& profile);
    // That spectator, or all of them. A player who watches after leaving only stops watching.
    // True when somebody was removed, of which the room has then been told.
    bool RemoveInSpectator(const std::optional<std::string>& userId);

    // Hands the room to this member and tells everybody.
    void OnChangeModirator(const std::string& newAdmin);
    // Hands the room, without telling, to the best candidate if the moderator is no longer a member.
    void EnsureModirator();

    // The room's clan as the store has it now.
    std::optional<RoomClan> Clan() const;
    // Takes the moderator's clan in a clan game, and no clan in any other.
    void AdoptModiratorClan();

    // ---- Telling the members

    // Sends the room to its people, and to the subscribers of its list while it waits.
    void BroadcastRoomUpdate(const UserIds& IgnoreUsers = {});
    // Sends the room to users whom it no longer lists.
    void NotifyRemovedFromSession(const UserIds& userIds);
    void OnSpeak(const Net_Speack& net_Speack);
    void RouteInGameChat(const Net_GameChatMessage& gm);
    void SendMessageToRoom(const Message& msg);

    // ---- Beginning and end

    // For the room's maker, who must not touch it afterwards: registers the room and runs `first` as its first action.
    // False, with nothing changed anywhere, when the id is taken.
    bool Open(Action first);
    // The one way a room ends. People who are still in it are told.
    void RemoveSession();
    // Removes the room unless a person is in it, or it is a robot room with robots. True if it did.
    bool TryRemoveIfEmpty();
    // Writes a crash report and, with `destroy`, removes the room.
    void CrashDump(bool destroy, const char* source, const std::exception_ptr& error);
    // The game failed outside an action: the one rule for every failure of a game.
    void OnGameFailure(const std::string& place, const std::exception_ptr& error);
    // From another thread, as the server stops.
    void ShutDown();

    RoomSummaryPtr Summary() const;
    RoomContext& Context() const { return _context; }

private:
    void OnFailure(const char* context, const char* source, const std::exception_ptr& error) override;
    void AfterAction() override;
    void OnSlowAction(std::string_view label, Duration took) override;
    void PublishSummary();

    void Send(int type, AnyRecord gameData, const UserIds& receivers);
    // The same, while the room's cache is `locked` or not, after the summary is published.
    void SendPublished(int type, const AnyRecord& gameData, const UserIds& receivers, bool locked);
    UserIds ChatReceivers(std::string_view writer) const;
    void OnMemberMovedAway(const std::string& userId);
    void SetModirator(const std::string& userId);
    void SetClan(const std::optional<RoomClan>& clan);

    void SetStatus(RoomStatus status);
    void EvictUnseatedUsers();
    void CreditWinners(const UserIds& winners, const UserIds& losers, const UserIds& topGamers);
    void ReturnToWaiting(RoomStatus announced);
    void OnEndGame();
    void DisposeGameServer(const char* errorContext);

    RoomContext& _context;
    Random _random;
    RoomGameHost _host{*this};
    std::string _clanId;
    std::unique_ptr<IGameServer> _gameServer;
    // A game that ended during the running action, whose code may still be on the stack.
    std::unique_ptr<IGameServer> _endedGame;
    IGameServer::LateMoves _lateMoves;
    UserIds _countedExits;
    bool _closing = false;

    mutable std::mutex _summaryMutex;
    RoomSummaryPtr _summary;
    // What the room wrote of its last state, for the next one while the room stays as it was.
    std::mutex _stateCacheMutex;
    RoomStateCache _stateCache;
    // The members' connections, under the same lock.
    HeldConnections _connections;
};

using RoomPtr = std::shared_ptr<ActiveRoomSession>;

}  // namespace pelmix
