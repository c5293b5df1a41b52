/*
 * Routes the records that clients send. The constructor fills a table from record type to handler,
 * with the place where the handler runs and, for many types, a check that the user named in the
 * record is its sender. `OnDataClient` answers live probes and logins itself, drops records from
 * peers without a connection, and then follows the table; types without a route go to the rooms
 * and then to the feature hooks. Moves take the shorter way through `OnMove`.
 */
#include "server/hub/message_dispatcher.h"

#include <algorithm>

#include "platform/json/json.h"
#include "platform/text/numbers.h"
#include "protocol/chat_message.h"
#include "protocol/game_descriptor.h"
#include "protocol/notice_records.h"
#include "protocol/room_records.h"
#include "protocol/voice_records.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/room_context.h"
#include "server/rooms/session_master.h"
#include "server/store/chat_admin_commands.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

constexpr char PleaseUpdate[] = "لطفا از مایکت بروزرسانی کنید";
constexpr float UpdateNoticeSeconds = 30;
constexpr double FirstVersionWithSavedGames = 108;

// Clients bounce a voice-server record among themselves; this ends that.
constexpr int MaxRelayHops = 29;

// Sent for a room list to end the subscription; served even when the server is full.
constexpr std::string_view EndOfSubscription = "remove";

// Takes the first game marked as standing for a player's level. With none marked the result is
// empty, and the terminal then ignores "setlevel".
std::optional<int> StandingLevelIndex(const GameCatalog& games) {
    const auto all = games.Descriptors().All();
    const auto standing = std::ranges::find_if(all, &GameDescriptor::StandingLevel);
    return standing == all.end() ? std::nullopt : std::optional(standing->Index());
}

}  // namespace

// `_terminal` has to read `_settings.ReportAccount`, since the parameter has been moved from by
// then; this relies on `_settings` being declared before it. Routes are added only here, so later
// lookups from several threads read a table that no longer changes.
MessageDispatcher::MessageDispatcher(DispatchSettings settings, const Services& services)
    : _settings(std::move(settings)),
      _services(services),
      _terminal(services.SC, services.Db, _settings.ReportAccount, StandingLevelIndex(services.Rooms.Context().Games)) {
    AddAccountRoutes();
    AddSocialRoutes();
    AddRoomRoutes();
    AddRelayRoutes();
}

void MessageDispatcher::OnDataClient(const AnyRecord& msg, const PeerPtr& peer) {
    // The probe is sent back as it came, before the connection lookup, so a peer that hasn't
    // logged in gets its answer too.
    if (msg.Is<Net_connecsionLive>()) return _services.SC.SendDatatoClient(msg, peer);
    // A login must be handled before the lookup below, because the peer has no connection until it
    // is admitted.
    if (const auto* login = msg.As<Net_userinformation>()) return _services.Login.Admit(*login, peer);

    const ConnectionPtr sender = _services.SC.TryGetConnectionByNc(peer);
    if (!sender) return;
    ++sender->NumRecive;

    const auto found = _routes.find(msg.Type());
    if (found == _routes.end()) {
        // The rooms are asked first, and a hook sees the record only when they report that it
        // wasn't theirs.
        if (!_services.Rooms.RouteGameMessage(msg, sender->userid)) _services.Hooks.TryServer(msg, *sender, peer);
        return;
    }
    const Route& route = found->second;
    // A record that names another user as the one who acts is dropped without an answer.
    if (route.IsOwnRequest && !route.IsOwnRequest(msg, *sender)) return;
    if (route.Place == Where::Inline) return route.Handle(msg, *sender);
    // The task may run after this call has returned, so it holds its own copy of the record and a
    // share of the connection. The route can be held by reference because the table keeps its
    // entries in place and isn't changed after construction.
    _services.Pool.Post([&route, msg, sender] { route.Handle(msg, *sender); });
}

// A move carries no user to check: the room is given the id of the connection that it came
// through.
void MessageDispatcher::OnMove(AddressedMove move, const PeerPtr& peer) {
    const ConnectionPtr sender = _services.SC.TryGetConnectionByNc(peer);
    if (!sender) return;
    ++sender->NumRecive;
    _services.Rooms.RouteMove(std::move(move), sender->userid);
}

// Wraps a handler for one record type in the untyped form that the table stores. `actingUser` may
// be a pointer to a member or a callable, as `std::invoke` takes both.
template <class Record, class ActingUser>
void MessageDispatcher::On(Where place, std::function<void(const Record&, const conection&)> handle,
                           ActingUser actingUser) {
    Route& route = _routes[&TypeOf<Record>()];
    route.Place = place;
    // The cast can be dereferenced unchecked because `OnDataClient` picks the route by the
    // record's own type.
    route.Handle = [handle](const AnyRecord& msg, const conection& sender) { handle(*msg.As<Record>(), sender); };
    // Without an acting user `IsOwnRequest` stays empty, which `OnDataClient` takes as no check.
    if constexpr (!std::is_null_pointer_v<ActingUser>) {
        route.IsOwnRequest = [actingUser](const AnyRecord& msg, const conection& sender) {
            return std::invoke(actingUser, *msg.As<Record>()) == sender.userid;
        };
    }
}

void MessageDispatcher::AddAccountRoutes() {
    // These locals are references to services that outlive the dispatcher, so the handlers may
    // capture them and still use them after this method has returned.
    Hub& hub = _services.SC;
    PostgresManager& db = _services.Db;
    On<Net_DisConnect>(Where::Inline,
                       [&](auto&, auto& sender) { hub.AfterDisConnection(sender.nc, DisconnectKind::Logout); });
    On<Net_getuserToserver>(Where::Inline, [this](auto&, auto& sender) { ClientrequstedUserName(sender.nc); });
    // Any user's profile may be asked for, so no acting user is read. It's a question to the
    // store, hence the pool.
    On<Net_ProfileInvok>(Where::Pool, [&](auto& msg, auto& sender) {
        hub.SendDatatoClient(db.GetProfile(msg.TargetProfile, msg.type), sender.nc);
    });
    On<Net_ProfileUpdate>(Where::Inline, [&](auto& msg, auto&) { db.ProfileUpdater(msg); }, &Net_ProfileUpdate::UserID);
    On<Net_AddToFavorites>(
        Where::Inline, [&](auto& msg, auto&) { db.AddToFavorites(msg.UserID, msg.GameType); },
        &Net_AddToFavorites::UserID);
    On<Net_AddToDavatList>(
        Where::Pool, [&](auto& msg, auto&) { db.InviteManagerInDataBase(msg); }, &Net_AddToDavatList::MyUserID);
}

void MessageDispatcher::AddSocialRoutes() {
    PostgresManager& db = _services.Db;
    // The check on `Sender` is what `MessageTerminal` relies on. Running inline keeps a client's
    // "friendadd" and "frienddelete" in the order they were sent.
    On<Net_FriendMsg>(
        Where::Inline, [this](auto& msg, auto& sender) { _terminal.MessageTerminal(msg, sender.nc); },
        &Net_FriendMsg::Sender);
    On<Net_BestGamer>(Where::Pool, [&](auto& msg, auto&) { db.GetBestGamerProfile(msg); }, &Net_BestGamer::userid);
    On<Net_GetSavedGame>(
        Where::Pool, [this](auto& msg, auto& sender) { GetSavedGames(msg, sender); }, &Net_GetSavedGame::UserID);
    On<Net_Clan>(Where::Inline, [this](auto& msg, auto& sender) { RouteClanRequest(msg, sender.nc); });
    On<Net_Invite>(Where::Inline, [&](auto& msg, auto& sender) { db.InviteToClanManager(msg, sender.nc); });
}

// The room layer only queues, so these run inline: a player's requests then reach a room in the order sent.
void MessageDispatcher::AddRoomRoutes() {
    SessionMaster& rooms = _services.Rooms;
    On<Net_getroomtoserver>(
        Where::Inline, [this](auto& msg, auto& sender) { GetRoomList(msg, sender); }, &Net_getroomtoserver::userId);
    // These pass the id of the connection, so the rooms learn who acts from the login and not from
    // the record.
    On<Net_primaryRoom>(Where::Inline, [&](auto& msg, auto& sender) { rooms.RoomMaker(msg, sender.userid); });
    On<Net_UpdateRoom>(Where::Inline, [&](auto& msg, auto& sender) { rooms.RouteRoomAction(msg, sender.userid); });
    On<Net_Follow>(Where::Inline, [&](auto& msg, auto& sender) { rooms.FollowManager(msg, sender.userid); });
    // Unlike its neighbours this one goes to the pool, so it may be overtaken by requests sent
    // after it. The user sits in a nested profile, which a member pointer can't reach, hence the
    // lambda.
    On<Net_SeeData>(
        Where::Pool, [&](auto& msg, auto& sender) { rooms.GetRunedGame(msg, sender.userid); },
        [](const Net_SeeData& msg) { return msg.Net_Profile.UserId; });
    On<Net_AutoPlayData>(
        Where::Inline, [&](auto& msg, auto& sender) { rooms.AutoPlay(msg, sender.userid); }, &Net_AutoPlayData::UserID);
    On<Net_ForceRemoveSession>(
        Where::Inline, [&](auto& msg, auto& sender) { rooms.ForceRemoveSession(msg, sender.userid); },
        &Net_ForceRemoveSession::SenderId);
    // A line is first tried as an admin command, and only what isn't one reaches the room's chat.
    // A reaction skips the trial and goes straight to the room.
    On<Net_GameChatMessage>(
        Where::Inline,
        [&](auto& msg, auto& sender) {
            // A reaction bears the name and text of another's line, so it must never count as his command.
            if (IsReaction(msg.Message) || !_services.AdminCommands.TryExecute(msg.Message, sender.nc))
                rooms.RouteInGameChat(msg, sender.userid);
        },
        [](const Net_GameChatMessage& msg) { return ActingUser(msg.Message); });
}

void MessageDispatcher::AddRelayRoutes() {
    On<Net_Davat>(Where::Inline, [this](auto& msg, auto&) { Relay(msg, {msg.Reciver}); }, &Net_Davat::Sender);
    // The record names no receivers; they come from the friend list of the sender's connection.
    On<Net_Status>(
        Where::Inline, [this](auto& msg, auto& sender) { Relay(msg, sender.FriendList()); },
        &Net_Status::TargetProfile);
    On<Net_VoiceConnection>(
        Where::Inline, [this](auto& msg, auto&) { Relay(msg, msg.GamerList); }, &Net_VoiceConnection::userid);
    // Takes the record by value, since the received one is const and the hop count has to be
    // raised before it is passed on.
    On<Net_SetMeViceChatServer>(
        Where::Inline,
        [this](Net_SetMeViceChatServer msg, auto&) {
            // A record that arrives with 28 hops leaves with 29, and one that arrives with 29 ends
            // here.
            if (msg.NumSend >= MaxRelayHops) return;
            ++msg.NumSend;
            Relay(msg, msg.GamerList);
        },
        &Net_SetMeViceChatServer::UserID);
    On<Net_Speack>(
        Where::Inline,
        [this](auto& msg, auto& sender) {
            // This type alone is the rooms' business; the others are passed to the listed gamers
            // unchanged.
            if (msg.Type == "startvoiceinroom") return _services.Rooms.SpeakAndVoiceManager(msg, sender.userid);
            Relay(msg, msg.GamerList);
        },
        &Net_Speack::UserID);
}

// Changes keep their order; the list and the view, which can be long, go to the pool.
void MessageDispatcher::RouteClanRequest(const Net_Clan& request, const PeerPtr& peer) {
    if (request.ActionType != ClanAction::SendClanList && request.ActionType != ClanAction::SendTargetClan) {
        return _services.Db.ClanManagerInDB(request, peer);
    }
    // Request and peer are captured by value, because both parameters may be gone when the task
    // runs.
    _services.Pool.Post([this, request, peer] { _services.Db.ClanManagerInDB(request, peer); });
}

void MessageDispatcher::GetRoomList(const Net_getroomtoserver& request, const conection& sender) {
    // `MaxConnections` only turns the limit on; the number that the count must exceed is
    // `FullAbove`.
    const bool isFull = _settings.MaxConnections && _services.SC.ConnectionCount() > _settings.FullAbove;
    const GameDescriptor* game = _services.Rooms.Context().Games.Describe(request.roomtype.Str());
    // `game` is null for a type that the catalogue doesn't know. On a full server such a request
    // gets the notice, unless it is the end of a subscription.
    const bool isServed = request.roomtype == EndOfSubscription || (game && game->ServedWhenBusy);
    if (isFull && !isServed) {
        return _services.SC.SendDatatoClient(
            Net_AppUpdate{.Url = _settings.ServerFullUrl, .Msg = _settings.ServerFullMessage}, sender.nc);
    }
    _services.Rooms.GetRoomList(request, sender.userid);
}

void MessageDispatcher::GetSavedGames(const Net_GetSavedGame& request, const conection& sender) {
    // A version that can't be read as a number counts as 0, so that client is asked to update.
    // Version 108 itself passes.
    if (ParseDouble(sender.Version).value_or(0) < FirstVersionWithSavedGames) {
        return _services.SC.SendNotice(sender.nc, PleaseUpdate, UpdateNoticeSeconds);
    }
    const GameDescriptor* game = _services.Rooms.Context().Games.Describe(request.GameType.Str());
    // An unknown game counts as one without hidden roles.
    _services.Db.GetSavedGameInDb(request, game && game->HiddenRoles);
}

void MessageDispatcher::ClientrequstedUserName(const PeerPtr& peer) {
    // The configured user travels as JSON text inside a text field, so it is written out here
    // before the record itself is sent.
    _services.SC.SendDatatoClient(Net_getuserFromserver{.userinfo = WriteJson(_settings.TestUser, Dialect::Plain)},
                                  peer);
}

// Once to each: a list that named a user thousands of times would overflow his backlog and get him dropped.
void MessageDispatcher::Relay(const AnyRecord& msg, std::vector<std::string> receivers) {
    // `unique` removes only neighbours that are equal, so sorting has to come first: b, a, b
    // becomes a, b, b and then a, b. The list is the method's own copy, and the caller's stays as
    // it was.
    std::ranges::sort(receivers);
    receivers.erase(std::unique(receivers.begin(), receivers.end()), receivers.end());
    _services.SC.SendDatatoClienListString(msg, receivers);
}

}  // namespace pelmix
