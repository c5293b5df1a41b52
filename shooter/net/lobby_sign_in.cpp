// Sign-in by the app's ticket: what a client's registration carries, what the server makes of it, the roster of a
// handed-off room, and one connection a user.
#include <algorithm>

#include "platform/log/log.h"
#include "protocol/ticket/match_result.h"
#include "protocol/ticket/ticket.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"
#include "shooter/net/names.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/room_info.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// The code that writes a registration or a create request and the code that reads it share these
// names. A peer that uses another name finds no value under this one, so a change has to reach
// both ends.
constexpr std::string_view TicketKey = "ticket";
constexpr std::string_view AccountKeyKey = "accountKey";
constexpr std::string_view RosterTeam1Key = "rosterTeam1";
constexpr std::string_view RosterTeam2Key = "rosterTeam2";

// An absent key and a value of another type both give an empty list. Otherwise the order is kept
// while empty ids, ids over MaxValueBytes and repeats are dropped: "a", "", "b", "a" becomes "a",
// "b".
std::vector<std::string> ReadIds(const PropertyTable& table, std::string_view key) {
    const auto* value = table.Find(key);
    const auto* ids = value ? std::get_if<std::vector<std::string>>(value) : nullptr;
    if (!ids) return {};
    std::vector<std::string> kept;
    for (const std::string& id : *ids) {
        if (!id.empty() && id.size() <= MaxValueBytes && std::ranges::find(kept, id) == kept.end()) {
            kept.push_back(id);
        }
    }
    return kept;
}

}  // namespace

// The nick and the client id are set even when empty; the other three are left out when empty.
// CheckSignIn takes an empty ticket for no ticket at all.
PropertyTable BuildClientRegistration(const ClientRegistration& registration) {
    PropertyTable table;
    table.Set("nickName", registration.NickName);
    table.Set("clientId", registration.ClientId);
    if (!registration.Ticket.empty()) table.Set(std::string(TicketKey), registration.Ticket);
    if (!registration.ReconnectToken.empty()) table.Set("reconnectToken", registration.ReconnectToken);
    if (!registration.AccountKey.empty()) table.Set(std::string(AccountKeyKey), registration.AccountKey);
    return table;
}

// Needs a match id and a signature, else gives nullopt. Both lists may be empty, since a draw has
// no winners. The signature is only carried along here, not compared with the lists.
std::optional<SignedMatchResult> ReadSignedResult(const PropertyTable& matchEnd) {
    const auto ids = [&](std::string_view key) {
        const auto* value = matchEnd.Find(key);
        const auto* list = value ? std::get_if<std::vector<std::string>>(value) : nullptr;
        return list ? *list : std::vector<std::string>();
    };
    SignedMatchResult result{matchEnd.ReadString("matchId"), ids("winners"), ids("losers"),
                             matchEnd.ReadString("resultSignature")};
    if (result.MatchId.empty() || result.Signature.empty()) return std::nullopt;
    return result;
}

// Gives 1 or 2 for a side and 0 for a user on neither. An empty id is nobody's: SignedInUser
// returns one for a connection that has not signed in, and that must not match a roster.
int BridgeRoster::TeamOf(std::string_view userId) const {
    if (userId.empty()) return 0;
    if (std::ranges::find(Team1, userId) != Team1.end()) return 1;
    if (std::ranges::find(Team2, userId) != Team2.end()) return 2;
    return 0;
}

void WriteBridgeRoster(PropertyTable& createRequest, const BridgeRoster& roster) {
    createRequest.Set(std::string(RosterTeam1Key), roster.Team1);
    createRequest.Set(std::string(RosterTeam2Key), roster.Team2);
}

// Each list is cleaned by itself, then the second is cleaned against the first: {a, b} and {b, c}
// become {a, b} and {c}. TeamOf searches Team1 first, so its answer 1 does not depend on Team2,
// which is being changed during the erase.
BridgeRoster ReadBridgeRoster(const PropertyTable& createRequest) {
    BridgeRoster roster{ReadIds(createRequest, RosterTeam1Key), ReadIds(createRequest, RosterTeam2Key)};
    // A user on both sides plays on the first.
    std::erase_if(roster.Team2, [&](const std::string& id) { return roster.TeamOf(id) == 1; });
    return roster;
}

// The client.

void zv_LiteNetLobby::SendRegistration(const std::string& ticket) {
    if (!IsClientSide()) return;
    const std::string clientId = ResolveNetworkClientId();
    // A new run of the app, on its way back to the server of a saved session, comes back with that session's token.
    if (_reconnectToken.empty()) {
        // The saved token is taken only when both address and port are those of the present
        // connection, because it belongs to that one server. It is then kept in _reconnectToken,
        // so a later registration finds it there and skips this lookup.
        const auto saved = _session.World.SavedReconnectEndpoint();
        if (saved && saved->Address == _session.Transport.ConnectAddress() &&
            saved->Port == _session.Transport.ConnectPort()) {
            _reconnectToken = saved->Token;
        }
    }
    // Without a source the key is empty, and BuildClientRegistration then leaves it out. The log
    // line tells only whether there is a key, never the key itself.
    const std::string accountKey = _accountKeySource ? _accountKeySource() : std::string();
    Log::Info("[LiteNetLobby] Registering {} the key of a shooter account.", accountKey.empty() ? "without" : "with");
    _session.Transport.SendEvent(EventCode::ClientRegisterEvent,
                                 BuildClientRegistration({.NickName = _session.Network.NickName(),
                                                          .ClientId = clientId,
                                                          .Ticket = ticket,
                                                          .ReconnectToken = _reconnectToken,
                                                          .AccountKey = accountKey}));
}

void zv_LiteNetLobby::MarkSessionReplaced() {
    _sessionReplaced = !_session.Transport.IsServer();
}

void zv_LiteNetLobby::OnSessionReplaced() {
    if (_session.Transport.IsServer()) return;
    Log::Warning("[LiteNetLobby] This account has a session open.");
    // No reconnect: it would only end the newer session in turn.
    _ticketRequest = {};
    AbandonSession(SessionReplacedReason);
}

// The server.

bool zv_LiteNetLobby::RequiresTickets() const {
    // Tickets are demanded only if there is a secret to check them by and the lobby is not open.
    // An open lobby with a secret still checks a ticket that is brought, so its holder is named
    // while others play unnamed.
    return !_session.Settings.TicketSecret.empty() && !_session.Settings.OpenLobby;
}

// Returns a reference, so the empty answer has to be a static that outlives the call. A reference
// to a found user is good only until his entry is erased. CompleteSignIn never stores an empty id,
// so empty means not signed in.
const std::string& zv_LiteNetLobby::SignedInUser(int32_t actor) const {
    static const std::string None;
    const auto found = _signedInUsers.find(actor);
    return found == _signedInUsers.end() ? None : found->second;
}

// The client is told of every refusal, but the log gets one line for each actor, so a client that
// keeps trying cannot fill it. CompleteSignIn lifts the mark again.
void zv_LiteNetLobby::RefuseSignIn(int32_t actor, std::string_view why) {
    if (_refusalsLogged.insert(actor).second) {
        Log::Warning("[LiteNetLobby] Sign-in of actor {} refused: {}. Further refusals are not logged.", actor, why);
    }
    _session.RoomState.BroadcastJoinFailedToActor(actor, std::string(SignInNeededReason));
}

// There are three outcomes, and callers must tell them apart: nullopt is a refusal that the client
// has already been told of, an empty string lets him in unnamed, and any other string is his user
// id. Nothing is recorded as signed in here; CompleteSignIn does that.
std::optional<std::string> zv_LiteNetLobby::CheckSignIn(const PropertyTable& registration, int32_t actor) {
    const std::string ticket = registration.ReadString(TicketKey);
    if (ticket.empty()) {
        if (!RequiresTickets()) return std::string();
        RefuseSignIn(actor, "no ticket");
        return std::nullopt;
    }
    // Tickets are never logged.
    const std::string& secret = _session.Settings.TicketSecret;
    // Without a secret no signer is made and no ticket can be good. RequiresTickets is false in
    // that case, so the next branch lets the player in unnamed.
    const auto holder = secret.empty() ? std::nullopt : TicketSigner(_session.SessionClock, secret).Check(ticket);
    if (!holder && !RequiresTickets()) {
        // An open lobby lets him in all the same, as nobody in particular.
        if (_refusalsLogged.insert(actor).second) {
            Log::Info("[LiteNetLobby] Actor {} came with a ticket that this server cannot take; he plays unnamed.",
                      actor);
        }
        return std::string();
    }
    if (!holder) {
        RefuseSignIn(actor, "a ticket that is forged or expired");
        return std::nullopt;
    }
    // A connection stays the user it signed in as.
    if (const std::string& before = SignedInUser(actor); !before.empty() && before != holder->UserId) {
        // The earlier sign-in stands, as its entry is not touched. A new ticket of the same user
        // passes, so a connection can register again.
        RefuseSignIn(actor, "a ticket of another user than the connection's");
        return std::nullopt;
    }
    return holder->UserId;
}

SignInProof ReadSignInProof(const PropertyTable& registration) {
    return {.Ticket = registration.ReadString(TicketKey),
            .AccountKey = registration.ReadString(AccountKeyKey),
            .Nick = registration.ReadString("nickName")};
}

void zv_LiteNetLobby::CompleteSignIn(int32_t actor, const std::string& userId, const SignInProof& proof) {
    _refusalsLogged.erase(actor);
    if (userId.empty()) {
        // Coming in unnamed also takes away the user that this connection had before.
        _signedInUsers.erase(actor);
        return;
    }
    // The older connections are collected first because EndOlderSession erases from
    // _signedInUsers, which must not happen while the loop walks it. The actor himself is left
    // out, or signing in twice on one connection would end it.
    std::vector<int32_t> older;
    for (const auto& [other, user] : _signedInUsers) {
        if (other != actor && user == userId) older.push_back(other);
    }
    _signedInUsers[actor] = userId;
    // Account data from an earlier sign-in under this actor number goes, so the identity written
    // below holds none of it. TakeAccount brings the new data.
    _accounts.erase(actor);
    Log::Info("[LiteNetLobby] Actor {} signed in as user {}.", actor, LogSafe(userId));
    for (const int32_t other : older) EndOlderSession(other);
    // A player who was already in the room (back into his actor) shows who he is.
    if (IsActorAdmittedToRoom(actor)) WriteSignedInIdentity(actor);
    // Called last, when the older sessions are ended and the new user is recorded, so a handler
    // that calls TakeAccount passes its check of the user.
    if (OnUserSignedIn) OnUserSignedIn(actor, userId, proof);
}

void zv_LiteNetLobby::TakeAccount(int32_t actor, const std::string& userId, const std::string& nick,
                                  PropertyTable keys) {
    // An account counts only while the connection still belongs to that user. If EndOlderSession
    // has removed him meanwhile, SignedInUser no longer matches and the account is dropped.
    if (userId.empty() || SignedInUser(actor) != userId) return;
    const std::string normalised = NormaliseNick(nick);
    _accounts[actor] = {normalised, std::move(keys)};
    // An account without a usable nick still brings its keys, and the player keeps the nick he
    // has.
    if (!normalised.empty()) StoreClientNick(actor, normalised);
    Log::Info("[LiteNetLobby] Actor {} is the account {}.", actor, LogSafe(normalised));
    if (IsActorAdmittedToRoom(actor)) WriteSignedInIdentity(actor);
}

// Changes one key of an account that TakeAccount has stored; before that there is nothing to
// change and the call does nothing. A player in the room gets the new value at once.
void zv_LiteNetLobby::UpdateAccountKey(int32_t actor, std::string_view key, int32_t value) {
    const auto account = _accounts.find(actor);
    if (account == _accounts.end()) return;
    account->second.Keys.Set(std::string(key), value);
    if (IsActorAdmittedToRoom(actor)) WriteSignedInIdentity(actor);
}

void zv_LiteNetLobby::EndOlderSession(int32_t actor) {
    // Logged before the erase below, after which SignedInUser would give an empty name.
    Log::Info("[LiteNetLobby] User {} signed in again; the older connection of actor {} is ended.",
              LogSafe(SignedInUser(actor)), actor);
    _signedInUsers.erase(actor);
    // The notice goes out before the close, since a closed connection could not carry it. An actor
    // whose connection is already down gets no notice, but is still removed below like any other.
    if (_session.Transport.IsActorConnected(actor)) {
        PropertyTable notice;
        notice.Set(std::string(SessionReplacedKey), true);
        _session.Transport.SendEventToActor(EventCode::JoinInfo, notice, actor, Delivery::Reliable);
        _session.Transport.CloseActorConnection(actor);
    }
    _disconnectedActors.erase(actor);
    HandleServerPlayerGone(actor);
}

// Sorts the human players that have a user id into winners and losers. A walkout decides first,
// then kills in the modes without teams, then the team score. Without a room both lists are empty.
std::pair<std::vector<std::string>, std::vector<std::string>> zv_LiteNetLobby::MatchOutcome() const {
    std::vector<std::string> winners;
    std::vector<std::string> losers;
    const auto& room = _session.RoomState.CurrentRoom();
    if (!room) return {winners, losers};
    const PropertyTable& properties = *room->CustomProperties;
    const std::string mode = properties.ReadString(Keys::GameModeKey);
    const bool oneTeam = mode == "FFA" || mode == "GR" || mode == "BR";
    struct Standing {
        std::string User;
        std::string Team;
        int32_t Kills = 0;
    };
    // Players without a user are in neither list.
    std::vector<Standing> standings;
    for (const PlayerPtr& player : _session.RoomState.HumanPlayerList()) {
        const std::string user = player->CustomProperties->ReadString(Keys::BridgeUserIdKey);
        if (user.empty()) continue;
        standings.push_back({user, player->CustomProperties->ReadString(Keys::TeamKey),
                             player->CustomProperties->ReadInt32(Keys::KillsKey, 0)});
    }
    // With a Side, the players of that team win. With an empty Side a single player stayed, and he
    // is found by his nick.
    if (_walkedOut) {
        // The players who stayed when the others walked out are the winners, whatever the count stood at.
        for (const PlayerPtr& player : _session.RoomState.HumanPlayerList()) {
            const std::string user = player->CustomProperties->ReadString(Keys::BridgeUserIdKey);
            if (user.empty()) continue;
            const bool stayed = _walkedOut->Side.empty()
                                    ? player->NickName == _walkedOut->Player
                                    : player->CustomProperties->ReadString(Keys::TeamKey) == _walkedOut->Side;
            (stayed ? winners : losers).push_back(user);
        }
    } else if (oneTeam) {
        // The most kills win alone; a tie at the top, or none, makes everybody a loser.
        int32_t best = 0;
        int atBest = 0;
        // Kills of 7, 9 and 4 give best 9 and atBest 1, so the second player wins. With 7, 9 and 9
        // atBest is 2 and nobody wins. If all have 0, best stays 0 and the test for best > 0 makes
        // them all losers.
        for (const Standing& standing : standings) {
            if (standing.Kills > best) {
                best = standing.Kills;
                atBest = 1;
            } else if (standing.Kills == best) {
                ++atBest;
            }
        }
        for (const Standing& standing : standings) {
            (best > 0 && atBest == 1 && standing.Kills == best ? winners : losers).push_back(standing.User);
        }
    } else {
        const int32_t first = properties.ReadInt32(Keys::Team1Score, 0);
        const int32_t second = properties.ReadInt32(Keys::Team2Score, 0);
        // A score of 5 to 3 makes Team1 the leader, while 3 to 3 leaves the leader empty and
        // everybody loses. The loop tests for the empty leader because a player with an empty team
        // would otherwise equal it and win the draw.
        const std::string leader = first == second ? std::string() : first > second ? "Team1" : "Team2";
        for (const Standing& standing : standings) {
            (!leader.empty() && standing.Team == leader ? winners : losers).push_back(standing.User);
        }
    }
    return {winners, losers};
}

void zv_LiteNetLobby::AddSignedResult(PropertyTable& matchEnd) const {
    const auto& room = _session.RoomState.CurrentRoom();
    // Only a server's message that ends the game in a handed-off room is signed. In every other
    // case matchEnd is left as it came.
    if (!IsServerSide() || !IsBridgedRoom() || !room || !matchEnd.ReadTrue("gameOver")) return;
    const std::string& secret = _session.Settings.TicketSecret;
    if (secret.empty()) return;
    const auto [winners, losers] = MatchOutcome();
    matchEnd.Set("matchId", room->Name);
    matchEnd.Set("winners", winners);
    matchEnd.Set("losers", losers);
    // The signature is made from the same name and lists that were just set. Anything that alters
    // them has to come before both steps, or the message and its signature no longer agree.
    matchEnd.Set("resultSignature", SignMatchResult(secret, room->Name, winners, losers));
    Log::Info("[LiteNetLobby] The handed-off match {} ended: {} winner(s), {} loser(s), signed.", LogSafe(room->Name),
              winners.size(), losers.size());
}

bool zv_LiteNetLobby::MayUseRooms(int32_t actor) const {
    return !RequiresTickets() || !SignedInUser(actor).empty();
}

bool zv_LiteNetLobby::MayEnterRoom(int32_t actor) const {
    if (!IsBridgedRoom()) return MayUseRooms(actor);
    // In a handed-off room the roster alone decides, even where tickets are not required: an
    // unnamed player has an empty user id, gets team 0 and stays out.
    return _roster.TeamOf(SignedInUser(actor)) != 0;
}

// Gathers user id, team and account keys into one table and writes it only if the player does not
// hold it already, so callers may call it after any change. Without a signed-in user or a player
// it does nothing.
void zv_LiteNetLobby::WriteSignedInIdentity(int32_t actor) {
    const std::string& user = SignedInUser(actor);
    const PlayerPtr player = _session.RoomState.GetPlayer(actor);
    if (user.empty() || !player) return;
    PropertyTable identity;
    identity.Set(std::string(Keys::BridgeUserIdKey), user);
    // A user who is not on the roster gets no team here, so his present team property stays as it
    // is.
    if (const int team = _roster.TeamOf(user)) {
        // A mode without teams puts everybody on the one side, whatever seat the app room gave him.
        const auto& room = _session.RoomState.CurrentRoom();
        const bool oneTeam = room && IsOneTeamRoomMode(RoomGameMode(room->CustomProperties.get()));
        identity.Set(std::string(Keys::TeamKey), std::string(oneTeam ? "All" : team == 1 ? "Team1" : "Team2"));
    }
    bool renamed = false;
    if (const auto account = _accounts.find(actor); account != _accounts.end()) {
        for (const auto& [key, value] : account->second.Keys.Entries) identity.Entries.insert_or_assign(key, value);
        if (!account->second.Nick.empty() && player->NickName != account->second.Nick) {
            player->NickName = UniqueNick(actor, account->second.Nick);
            // The nick is not among the identity's entries, so the comparison below cannot see
            // that it changed; this flag forces the write.
            renamed = true;
        }
    }
    const bool same = std::ranges::all_of(identity.Entries, [&](const auto& entry) {
        // Each key must hold a string, as std::get throws on any other type. That binds the keys
        // passed to TakeAccount too.
        const auto* held = player->CustomProperties->Find(std::get<std::string>(entry.first));
        return held && *held == entry.second;
    });
    if (!same || renamed) _session.RoomState.SetPlayerProperties(player, identity, true);
}

}  // namespace pelmix::shooter
