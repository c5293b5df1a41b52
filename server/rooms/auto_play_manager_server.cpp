/*
 * Gathers people into groups for the quick match, adds robots while they wait, and turns a full
 * group into a room whose game starts at once. Requests are posted to one queue, on which the
 * timers run too, so the groups need no lock. Changes of membership end in
 * `UpdateSessionAndCheckForGameStart`, which may erase the group, so a caller must not use its
 * `GroupRef` afterwards. Such references are also held while other groups come and go, so the
 * container has to keep them valid.
 */
#include "server/rooms/auto_play_manager_server.h"

#include <algorithm>

#include "platform/text/strings.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"

namespace pelmix {
namespace {

constexpr Duration CLEANUP_INTERVAL = 30s;
constexpr int BOT_ADD_MIN_DELAY_MS = 3000;
constexpr int BOT_ADD_MAX_DELAY_MS = 5001;

// `IsOK` marks the robots here: `AddRobot` sets it, and a newcomer is added without it.
bool IsHuman(const AutoPlayUser& user) {
    return !user.IsOK;
}

UserIds MemberIds(const Net_AutoPlayData& group) {
    UserIds ids;
    for (const AutoPlayUser& user : group.AutoPlayUsers) ids.push_back(user.UserID);
    return ids;
}

// The group is shown to strangers.
Net_Profile WithoutPrivateFields(Net_Profile profile) {
    profile.Email = profile.MyInviteID = "";
    profile.AdderList = profile.Myinvite = profile.BlockedList = {};
    return profile;
}

// The one game that has a quick match, if any has.
const GameDescriptor* QuickMatchGame(const GameCatalog& games) {
    const auto all = games.Descriptors().All();
    const auto found = std::ranges::find_if(all, &GameDescriptor::QuickMatch);
    return found == all.end() ? nullptr : &*found;
}

}  // namespace

AutoPlayManagerServer::AutoPlayManagerServer(RoomContext& context, Executor& queue)
    : _context(context),
      _game(QuickMatchGame(context.Games)),
      _queue(queue),
      _random(context.ForkRandom()),
      _cleanup(context.Time, queue) {
    _cleanup.Repeat(CLEANUP_INTERVAL, [this] { CleanupStaleSessions(); });
}

void AutoPlayManagerServer::DataReceiver(Net_AutoPlayData data) {
    // A request that names no game is taken as meant for the quick match. Without such a game
    // nothing is ever posted, which lets the later steps use `_game` unchecked.
    if (!_game || (!data.GameType.empty() && data.GameType != _game->Key)) return;
    _queue.Post([this, data = std::move(data)] {
        if (data.Type == "start") HandleStartAutoPlay(data);
        if (data.Type == "remove") RemoveUserFromAllSessions(data.UserID);
    });
}

void AutoPlayManagerServer::HandleStartAutoPlay(Net_AutoPlayData data) {
    // Leaving the old group first keeps a user who sends "start" twice from being listed twice.
    RemoveUserFromAllSessions(data.UserID);
    const ConnectionPtr connection = _context.SC.GetNclist(data.UserID);
    if (!connection) return;
    data.Profile = WithoutPrivateFields(*connection->Profile());
    // Built before `data` is moved into a new group.
    const AutoPlayUser newcomer{.UserID = data.UserID, .Level = data.Level, .Profile = data.Profile};

    // Takes the oldest group whose level is not above the newcomer's; a group keeps the level of
    // its founder. With groups of levels 5 and 3, a newcomer of level 4 joins the second, and one
    // of level 2 founds a new group.
    GroupRef group =
        std::ranges::find_if(_autoPlaySessions, [&](const Group& open) { return open.Data.Level <= data.Level; });
    if (group == _autoPlaySessions.end()) {
        data.GameType = _game->Key;
        data.MaxUserCount = _game->Seats;
        data.AutoPlayUsers.clear();
        group = _autoPlaySessions.emplace(group, std::move(data), _context.Time, _queue);
        StartBotFillingTask(group);
    }
    group->Data.AutoPlayUsers.push_back(newcomer);
    UpdateSessionAndCheckForGameStart(group);
}

void AutoPlayManagerServer::RemoveUserFromAllSessions(const std::string& userID) {
    const auto isUser = [&](const AutoPlayUser& user) { return user.UserID == userID; };
    for (GroupRef group = _autoPlaySessions.begin(); group != _autoPlaySessions.end(); ++group) {
        // Stops at the first match: a user is in one group at most, and the update may erase the
        // group that the loop stands on.
        if (std::erase_if(group->Data.AutoPlayUsers, isUser) > 0) return UpdateSessionAndCheckForGameStart(group);
    }
}

void AutoPlayManagerServer::StartBotFillingTask(GroupRef group) {
    group->BotFilling.Start(_random.Next(BOT_ADD_MIN_DELAY_MS, BOT_ADD_MAX_DELAY_MS) * 1ms, [this, group] {
        // Rearmed before the robot is added, because that may fill and erase the group, and the
        // timer with it.
        StartBotFillingTask(group);
        AddRobot(group);
    });
}

void AutoPlayManagerServer::AddRobot(GroupRef group) {
    const Net_Profile* robot = _context.Robots.GetRandomRobotExcluding(MemberIds(group->Data), _random);
    // With no robot to be had the group stays as it is, and the rearmed timer tries again.
    if (!robot) return;
    group->Data.AutoPlayUsers.push_back({.UserID = robot->UserId, .IsOK = true, .Level = 1, .Profile = *robot});
    UpdateSessionAndCheckForGameStart(group);
}

// Robots have no connection, so only people can be offline.
bool AutoPlayManagerServer::IsOffline(const AutoPlayUser& user) const {
    return IsHuman(user) && !_context.SC.VojodDarNcList(user.UserID);
}

void AutoPlayManagerServer::UpdateSessionAndCheckForGameStart(GroupRef group) {
    std::vector<AutoPlayUser>& members = group->Data.AutoPlayUsers;
    // Done before the count, so that nobody who has gone fills a seat: of four members with one
    // offline, three are left and a game for four does not start.
    std::erase_if(members, [this](const AutoPlayUser& user) { return IsOffline(user); });
    _context.SC.SendDatatoClienListString(group->Data, MemberIds(group->Data));

    const bool isFull = std::ssize(members) == _game->Seats;
    const bool hasHuman = std::ranges::any_of(members, IsHuman);
    if (isFull && hasHuman) StartGame(group->Data);
    // Comes after `StartGame`, which still reads the group. A full group goes even if no game
    // could be made, and one with only robots goes without a game.
    if (isFull || !hasHuman) _autoPlaySessions.erase(group);
}

void AutoPlayManagerServer::CleanupStaleSessions() {
    const auto isOffline = [this](const AutoPlayUser& user) { return IsOffline(user); };
    for (GroupRef next = _autoPlaySessions.begin(); next != _autoPlaySessions.end();) {
        // Steps on first, since the update may erase this group.
        const GroupRef group = next++;
        if (std::ranges::any_of(group->Data.AutoPlayUsers, isOffline)) UpdateSessionAndCheckForGameStart(group);
    }
}

// The group must hold a human, as the caller has checked, because the first one found becomes the
// moderator without a test for none.
void AutoPlayManagerServer::StartGame(const Net_AutoPlayData& autoPlaySession) {
    std::unique_ptr<IGameServer> game = _context.Games.GetGameServer(_game->Key);
    if (!game) return;
    const std::vector<AutoPlayUser>& members = autoPlaySession.AutoPlayUsers;
    Net_primaryRoom record{.roomType = _game->Key,
                           .Modir = std::ranges::find_if(members, IsHuman)->UserID,
                           .Roomid = "autoplay_" + _game->Key + "_" + ReplaceAll(_random.NextGuid(), "-", ""),
                           .PlayerGameCapacity = _game->Seats};

    const auto created = std::make_shared<ActiveRoomSession>(_context, std::move(record), RoomStatus::InGame);
    for (int seat = 0; const AutoPlayUser& member : members) {
        SessionUser& user = created->users.emplace_back(created->CreateSessionUser(member.Profile));
        user.SeatIndex = seat++;
        user.IsReady = user.IsGamer = true;
    }
    // Mutable, so that the game can be moved out of the capture. The game starts as the room's
    // first action, ahead of the members' moves.
    created->Open([&session = *created, game = std::move(game)]() mutable {
        session.HostGame(std::move(game));
        session.BroadcastRoomUpdate();
    });
}

}  // namespace pelmix
