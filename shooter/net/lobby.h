// The shooter's lobby protocol on its own UDP transport: the room list, creating, registering and joining
// (lobby_rooms.cpp), the host and the match's start and end (lobby_host.cpp), and keeping a dropped player's actor
// for his return (lobby_reconnect.cpp). A server hosts at most one room at a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/event.h"

#include "shooter/net/property_table.h"
#include "shooter/net/room_info.h"
#include "shooter/net/room_state.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

class zv_ShooterSession;

// What a registration (215) holds. The ticket is the app server's word on the user, fresh for every connection.
struct ClientRegistration {
    std::string NickName;
    std::string ClientId;
    std::string Ticket;
    std::string ReconnectToken;
    // The hash of the session token of the shooter account that the player is signed in to, which the account server
    // knows that account by; empty when he is signed in to none.
    std::string AccountKey;
};

// What a registration brings the account server of its player: his ticket, his shooter account's key and his nick.
struct SignInProof {
    std::string Ticket;
    std::string AccountKey;
    std::string Nick;
};
PropertyTable BuildClientRegistration(const ClientRegistration& registration);
SignInProof ReadSignInProof(const PropertyTable& registration);

// A handed-off match's players by side, as its admin's create request (217) carries them: app user ids.
struct BridgeRoster {
    std::vector<std::string> Team1;
    std::vector<std::string> Team2;
    bool Empty() const { return Team1.empty() && Team2.empty(); }
    // 1 or 2; 0 for a user who is on neither side.
    int TeamOf(std::string_view userId) const;
};
// Writes the roster into a create request, and reads it back; none for a request without one.
void WriteBridgeRoster(PropertyTable& createRequest, const BridgeRoster& roster);
BridgeRoster ReadBridgeRoster(const PropertyTable& createRequest);

// The result that the end of a handed-off match (228) carries, which a phone of the match reports to the app server.
struct SignedMatchResult {
    std::string MatchId;
    std::vector<std::string> Winners;
    std::vector<std::string> Losers;
    std::string Signature;
};
// None for an end without a result.
std::optional<SignedMatchResult> ReadSignedResult(const PropertyTable& matchEnd);

// Asks the app server for a fresh ticket of the signed-in user; the answer, empty when there is none, comes on the
// session's thread while the subscription lives.
using TicketSource = std::function<Subscription(std::function<void(const std::string& ticket)>)>;

class zv_LiteNetLobby {
public:
    static constexpr double ReconnectGracePeriodSeconds = 45;
    static constexpr double MatchEndAutoResetSeconds = 30;
    // A client may ask for the world's spawns again once a second.
    static constexpr double WorldResyncIntervalSeconds = 1;
    static constexpr std::string_view BusyReason = "Server is busy — a room already exists.";
    static constexpr std::string_view NoRoomReason = "No hosted room is available.";
    static constexpr std::string_view WrongPasswordReason = "Wrong room password.";
    static constexpr std::string_view FullRoomReason = "The room is full.";
    // What a client that gave up coming back into its match raises.
    static constexpr std::string_view ReconnectFailedReason = "reconnect failed";
    // The reconnect-spawn check after the join information: twice, this long after it and then after the first.
    static constexpr double ReconnectSpawnFirstCheckSeconds = 2;
    static constexpr double ReconnectSpawnSecondCheckSeconds = 3;
    // A client of a started match without its player forces the spawn after this many checks, one a second.
    static constexpr int LateJoinWatchdogChecks = 7;
    static constexpr std::string_view TooManyTriesReason = "Too many password tries; wait a minute.";
    static constexpr std::string_view UnknownSceneReason = "This server has no such map.";
    static constexpr std::string_view LongPasswordReason = "The room's password is too long.";
    static constexpr std::string_view SignInNeededReason = "Sign in with the app to play here.";
    static constexpr std::string_view NotOnRosterReason = "You are not a player of this match.";
    // The join information's mark that tells the older connection of a user who has signed in again.
    static constexpr std::string_view SessionReplacedKey = "sessionReplaced";
    // What a client whose user signed in elsewhere shows before it goes home.
    static constexpr std::string_view SessionReplacedReason = "Your account has connected from another game session.";
    // The longest room password, in bytes.
    static constexpr size_t MaxPasswordBytes = 64;

    explicit zv_LiteNetLobby(zv_ShooterSession& session) : _session(session) {}

    // Both sides.
    bool HasJoinedLobbyRoom() const { return _joinedLobbyRoom; }
    bool HasPendingClientJoin() const { return _pendingClientJoin; }
    bool HasHostedRoom() const;
    bool IsMatchStarted() const;
    bool IsActorAdmittedToRoom(int32_t actor) const { return actor > 1 && _admittedRoomActors.contains(actor); }
    void RemoveAdmittedRoomActor(int32_t actor) { _admittedRoomActors.erase(actor); }
    void ClearAdmittedRoomActors() { _admittedRoomActors.clear(); }
    void MarkJoinedLobbyRoom();
    int32_t ResolveBroadcastPlayerCount() const;
    void NoteRoomHostFromProperties(const PropertyTable* properties);
    int32_t GetRoomHostActor() const;
    int32_t GetRoomCreatorActor() const;
    bool IsRoomHostActor(int32_t actor) const;
    bool IsRoomHost(const zv_LiteNetPlayer* player) const { return player && IsRoomHostActor(player->ActorNumber); }
    bool IsEarliestConnectedClient(int32_t actor) const;
    int32_t ResolveEarliestRoomActor() const;
    bool CanControlMatchStart() const;
    // Whether the room's match can begin. Where members take their sides by hand, a mode of two teams waits for a
    // player on each side before it starts, and nothing would ever end that wait: its Start waits instead while the
    // sides chosen leave one empty that no member still to choose could fill.
    bool SidesCanPlay() const;
    void ClearRuntimeSession();
    // Leaving the room: the runtime session goes, and with it the way back into the room.
    void ClearSession();

    // Client.
    void SetPendingClientJoin(bool value) { _pendingClientJoin = value; }
    bool ConsumePendingClientJoin();
    bool ConsumeCreateRejectedServerBusy();
    void RequestRoomList();
    void RequestCreateRoom(const ZORVRoomInfo& info);
    void RequestRoomSnapshot();
    // The server takes one join a connection in each interval of its rule: one asked sooner waits for the interval's
    // end (and a margin for the way) and is sent then, the last asked in its place.
    void RequestJoinRoom(const std::string& password = {});
    void RequestStartMatch();
    void RegisterLocalClient();
    // From now on every registration carries a fresh ticket from the source: the app's hand-off sets it before it
    // connects.
    void SetTicketSource(TicketSource source) { _ticketSource = std::move(source); }
    // The key of the shooter account that the player is signed in to now (`ClientRegistration::AccountKey`), read at
    // each registration.
    void SetAccountKeySource(std::function<std::string()> source) { _accountKeySource = std::move(source); }
    // The client: what the last match's end (228) carried of a signed result, for the phone to report.
    void KeepSignedResult(const PropertyTable& matchEnd) { _signedResult = ReadSignedResult(matchEnd); }
    const std::optional<SignedMatchResult>& SignedResult() const { return _signedResult; }
    // The hand-off's admin: his create requests carry the match's roster, whose players alone the server admits.
    void SetBridgeRoster(BridgeRoster roster) { _roster = std::move(roster); }
    // The older connection of the user has been ended for a newer one: the client stops for good and goes home, at
    // its next tick.
    void MarkSessionReplaced();
    void OnSessionReplaced();
    std::string ResolveNetworkClientId();
    void ApplyRoomListEvent(const PropertyTable& data);
    std::vector<RoomListEntry> BuildRoomListFromEvent(const PropertyTable& data) const;
    static RoomListEntry CreateRoomInfo(const std::string& name, int32_t maxPlayers, int32_t playerCount,
                                        TablePtr properties);
    // The room defaults, and the endpoint that the room was seen on.
    void EnsureRoomListDisplayProperties(PropertyTable& properties) const;
    // Raises the counts of a list that came from elsewhere to those that this client saw itself.
    void ApplyLiveRoomCounts(std::vector<RoomListEntry>& entries) const;
    void HandleRoomCreatedConfirm(const PropertyTable& data);
    void HandleJoinRoomFailed(const std::string& reason);
    void OnClientJoinedLobby();
    void OnClientRoomMemberJoined(const PropertyTable& data);
    void OnClientRoomMemberLeft(const PropertyTable& data);
    void SyncAdmittedActorsFromSnapshot(const PropertyTable* players);
    bool IsLocalRoomCreator() const;
    bool IsLocalRoomHost() const;
    void OnHostedRoomClosedRemotely(bool wasInMatch);
    // Back to the lobby's home screen.
    void ReturnToMainLobbyUI();
    // The waiting room's move to the map: the room's scene loads, when it is one of the maps.
    void LoadMapFromCurrentRoom();
    // The token that the server gave this client with its actor, which brings it back into that actor.
    const std::string& ReconnectToken() const { return _reconnectToken; }
    void SetReconnectToken(std::string token) { _reconnectToken = std::move(token); }
    const std::string& LastJoinFailure() const { return _lastJoinFailure; }
    // How many joins the server has refused, so that a refusal like the last one is news too.
    int JoinFailures() const { return _joinFailures; }

    // Client: the reconnect session saved in the device's preferences, and the return into a running match.
    void SaveReconnectSession();
    bool HasSavedReconnectSession() const;
    std::optional<ReconnectEndpoint> TryGetReconnectEndpoint() const;
    void ClearReconnectSession();
    bool IsRestoringReconnectSession() const { return _restoringReconnectSession; }
    void BeginReconnectRestore();
    void EndReconnectRestore();
    void SetReconnectMatchRemaining(std::optional<float> value) { _reconnectMatchRemaining = value; }
    bool ShouldPreserveReconnectStats() const;
    // At start-up: a client with a saved session connects to that server instead of its configured one.
    bool ConnectToSavedSession();
    // The app is paused or quits: a client in a started match keeps its way back.
    void OnApplicationPauseOrQuit();
    void OnClientTransportDisconnected();
    void OnClientTransportReconnected(bool snapshotAlreadySent);
    // The join information of a return has come: the two checks that the player spawns follow.
    void StartReconnectSpawnWatchdog();
    void OnRejoinedActiveMatch();
    void SpawnRestoredLocalPlayer();
    void RefreshReconnectMatchState();
    void ForceReconnectSpawn();
    void RequestWorldSpawnResync();
    // The transport could not get its server back: the client stops, forgets its session and goes home.
    void OnReconnectGaveUp();
    // The session is over for good: the transport stops, nothing of it is kept, the lobby's screens come back and
    // the failure is told with its reason.
    void AbandonSession(std::string_view reason);
    // The client's per-frame checks.
    void TickClient();
    // Sends the join asked last once the server's interval since the last one is over.
    void SendHeldJoin();

    // Server.
    void BroadcastRoomList();
    void BroadcastEmptyRoomList();
    void SendRoomListToActor(int32_t actor);
    void HandleCreateRoomRequest(const PropertyTable& data, int32_t actor);
    void HandleJoinRoomRequest(const PropertyTable& data, int32_t actor);
    void HandleRoomSnapshotRequest(int32_t actor);
    // Sign-in by ticket (lobby_sign_in.cpp): the registration's user, empty for one without a ticket in an open
    // lobby; none when the registration is refused, which the actor is told.
    std::optional<std::string> CheckSignIn(const PropertyTable& registration, int32_t actor);
    // The actor is the user's now, and every older connection of the user is ended.
    void CompleteSignIn(int32_t actor, const std::string& userId, const SignInProof& proof = {});
    // The app user that the actor's ticket named; empty when none did.
    const std::string& SignedInUser(int32_t actor) const;
    // Told of each sign-in with a user, for the account server's word on him (`zv_AccountDoor`).
    std::function<void(int32_t actor, const std::string& userId, const SignInProof& proof)> OnUserSignedIn;
    // The account server's nick of the actor's user and the keys of his player that only the server writes; taken
    // while the actor is still that user's. His own nick no longer counts.
    void TakeAccount(int32_t actor, const std::string& userId, const std::string& nick, PropertyTable keys);
    bool HasAccountNick(int32_t actor) const { return _accounts.contains(actor); }
    // One of those keys changed on the account server, as a credited match's total score.
    void UpdateAccountKey(int32_t actor, std::string_view key, int32_t value);
    // Whether tickets vouch for every player, as they do unless the lobby is open.
    bool RequiresTickets() const;
    bool IsBridgedRoom() const { return !_roster.Empty(); }
    // The end of a handed-off match (228) carries its result as app user ids, worked out from the room that the
    // server holds and signed under the ticket secret: "winners", "losers" and "resultSignature".
    void AddSignedResult(PropertyTable& matchEnd) const;
    // The room's signed-in users who won its match, and those who did not: by the scores, or, when one side walked
    // out of a handed-off match, the side that stayed.
    std::pair<std::vector<std::string>, std::vector<std::string>> MatchOutcome() const;
    // The room that handed the match over gives it to the side that stays once it has run this long, and calls it
    // off when left sooner: its match server ends it so too.
    static constexpr double MinMatchSecondsForWalkOutWin = 90;
    // The side that stayed in a handed-off match that the other walked out of: a team's name, or in a mode without
    // teams the nick of the one player left; empty while nobody walked out.
    struct WalkOut {
        std::string Side;
        std::string Player;
    };
    const std::optional<WalkOut>& WalkedOut() const { return _walkedOut; }
    // Told of the end of each match (228 with "gameOver"), for the account server's report.
    std::function<void(const PropertyTable& matchEnd)> OnMatchEnded;
    // The actor that a registering connection is to have, and whether it is a returning one. A signed-in user also
    // comes back into an actor kept for him.
    int32_t HandleClientRegister(const PropertyTable* data, int32_t actor, bool& restored,
                                 const std::string& userId = {});
    // The token that a registered actor may come back with.
    std::string IssueReconnectToken(int32_t actor);
    void StoreClientNick(int32_t actor, const std::string& nick);
    // The nick name, or it with the lowest number after it that no other player of the room has.
    std::string UniqueNick(int32_t actor, const std::string& nick) const;
    // Whether a join of this actor must give the room's password.
    bool JoinNeedsPassword(int32_t actor) const;
    void RemovePendingClient(int32_t actor) { _pendingClientNicks.erase(actor); }
    void AdmitPlayerToRoom(int32_t actor);
    void EnsureRoomHostOnServer();
    // What the waiting room calls while it waits for its join to finish; the same as the above.
    void TryPromoteLocalRoomHost() { EnsureRoomHostOnServer(); }
    void HandleStartMatchRequest(int32_t actor);
    bool CanActorStartMatch(int32_t actor) const;
    // The server keeps who in the waiting room said he is ready (102), and tells a newcomer (103).
    void NoteReadyState(int32_t actor, bool ready);
    void SendReadyListToActor(int32_t actor);
    void HandleLeaveMatchRequest(int32_t actor);
    // After a leave from a started handed-off match: when nobody of the leaver's side (`team`, his team's name) is
    // left, the match goes to those who stayed.
    void CheckWalkOut(const std::string& team);
    void ResetHostedMatch(const std::string& reason);
    void TryClearEmptyHostedRoom();
    void ArmMatchEndAutoReset();
    bool IsMatchEndArmed() const { return _matchEndResetDeadline >= 0; }
    void TickMatchEndAutoReset();
    void MarkMatchLoadedOnServer() { _matchLoadRequestedOnServer = true; }
    void ClearMatchLoadedOnServer() { _matchLoadRequestedOnServer = false; }
    void SetInitialWaitingState();
    // A connection that had this actor is gone; true when the actor is kept for a return.
    bool HandleServerPlayerDisconnect(int32_t actor);
    // A connection without a kept actor is gone: his registration goes, and the host passes on.
    void HandleServerPlayerGone(int32_t actor);
    bool IsActorReservedForReconnect(int32_t actor) const { return _disconnectedActors.contains(actor); }
    bool HasActorsReservedForReconnect() const { return !_disconnectedActors.empty(); }
    void SendReconnectSnapshotToActor(int32_t actor);
    // Answers a world request, at most once a second for each actor.
    void HandleWorldResyncRequest(int32_t sender, int32_t target);
    // Whether a resync request of this actor may be served now.
    bool TakeResyncAllowance(int32_t sender);
    void TickReconnectGrace();

private:
    void EnterWaitingRoom();
    void RefreshWaitingRoomUI();
    void OnDedicatedServerRoomReady();
    void ClearStaleMatch();
    bool IsActorConnected(int32_t actor) const;
    // The earliest admitted human whose connection is up, other than `except`; 0 when none.
    int32_t EarliestConnectedAdmittedActor(int32_t except) const;
    void TransferHost(int32_t from, int32_t to);
    void ForgetCreatorIfGone(int32_t actor);
    void ForgetRegistration(int32_t actor);
    // lobby_sign_in.cpp
    void RefuseSignIn(int32_t actor, std::string_view why);
    // Whether the actor may make or enter rooms, and this room in particular.
    bool MayUseRooms(int32_t actor) const;
    bool MayEnterRoom(int32_t actor) const;
    // Writes who the actor is on his player: the user's id and, in a handed-off room, the roster's side.
    void WriteSignedInIdentity(int32_t actor);
    void EndOlderSession(int32_t actor);
    void SendRegistration(const std::string& ticket);
    void ForgetTokensOfTheGone();
    bool IsServerSide() const;
    bool IsClientSide() const;

    zv_ShooterSession& _session;
    bool _joinedLobbyRoom = false;
    bool _pendingClientJoin = false;
    bool _localIsConfirmedRoomCreator = false;
    std::string _localConfirmedRoomName;
    int32_t _authoritativeRoomHostActor = 0;
    int32_t _authoritativeRoomCreatorActor = 0;
    int32_t _cachedLocalCreatorActor = 0;
    std::map<int32_t, std::string> _pendingClientNicks;
    struct AccountIdentity {
        std::string Nick;
        PropertyTable Keys;
    };
    std::map<int32_t, AccountIdentity> _accounts;
    std::map<int32_t, std::string> _actorToClientId;
    std::map<std::string, int32_t> _clientIdToActor;
    std::map<int32_t, std::string> _reconnectTokens;
    std::set<int32_t> _disconnectedActors;
    std::set<int32_t> _admittedRoomActors;
    // In the order they became ready.
    std::vector<int32_t> _readyActors;
    bool _waitingRoomEnterRequested = false;
    std::map<std::string, int32_t> _cachedLivePlayerCounts;
    std::map<std::string, int32_t> _cachedLiveMaxPlayers;
    std::string _networkClientIdFallback;
    double _reconnectGraceDeadline = -1;
    double _matchEndResetDeadline = -1;
    bool _lastCreateRejectedServerBusy = false;
    bool _matchLoadRequestedOnServer = false;
    // When the server started the match, and who stayed when a side walked out of it.
    double _matchStartedAt = -1;
    std::optional<WalkOut> _walkedOut;
    std::map<int32_t, double> _lastWorldResync;
    std::string _reconnectToken;
    std::string _lastJoinFailure;
    int _joinFailures = 0;
    bool _restoringReconnectSession = false;
    bool _reconnectSpawnHandled = false;
    std::optional<float> _reconnectMatchRemaining;
    int64_t _lastRejoinHandledFrame = -1;
    // The reconnect-spawn checks still due, and when the next is.
    int _reconnectSpawnChecksLeft = 0;
    double _nextReconnectSpawnCheck = -1;
    int _lateJoinChecks = 0;
    double _nextLateJoinCheck = -1;
    // The last join sent, and the one asked since that waits for the server's interval.
    double _lastJoinSent = -1e9;
    std::optional<PropertyTable> _heldJoin;
    // Sign-in: the client's ticket source and its open request; the server's users by actor, the actors whose
    // refusal was logged; the handed-off room's roster, on the admin's client the one he sends.
    TicketSource _ticketSource;
    std::function<std::string()> _accountKeySource;
    std::optional<SignedMatchResult> _signedResult;
    Subscription _ticketRequest;
    std::map<int32_t, std::string> _signedInUsers;
    std::set<int32_t> _refusalsLogged;
    BridgeRoster _roster;
    bool _sessionReplaced = false;
};

}  // namespace pelmix::shooter
