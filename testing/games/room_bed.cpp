/*
 * Each step builds the record that a client would send, hands it to the real room layer and runs
 * the virtual loop until it is idle. Nearly all steps end in `Send`, which signs the user in if
 * needed and calls `DispatchToRooms`; `SeatServersRobot` changes the session directly instead.
 * What the rooms answer goes out through the hub, which keeps it or shows it to `OnSend`.
 */
#include "testing/games/room_bed.h"

#include <algorithm>

#include "platform/log/log_helper.h"
#include "protocol/chat_message.h"
#include "protocol/game_types.h"
#include "protocol/voice_records.h"
#include "server/rooms/room_context.h"

namespace pelmix {
namespace {

RoomLayerSettings WithBugFolder(RoomLayerSettings settings, const TemporaryFolder& folder) {
    settings.BugFolder = folder.Path();
    return settings;
}

}  // namespace

// A record that `RouteGameMessage` takes goes no further. One that matches no handler below is
// dropped without an error.
void DispatchToRooms(SessionMaster& master, const std::string& userId, const AnyRecord& record) {
    // T is deduced from the handler's own parameter, so a handler runs only when the record holds
    // the type that it takes.
    const auto offer = [&]<class T>(void (SessionMaster::*handle)(const T&, const std::string&)) {
        if (const T* request = record.As<T>()) (master.*handle)(*request, userId);
    };
    if (master.RouteGameMessage(record, userId)) return;
    offer(&SessionMaster::RoomMaker);
    offer(&SessionMaster::RouteRoomAction);
    offer(&SessionMaster::GetRoomList);
    offer(&SessionMaster::GetRunedGame);
    offer(&SessionMaster::FollowManager);
    offer(&SessionMaster::RouteInGameChat);
    offer(&SessionMaster::SpeakAndVoiceManager);
    offer(&SessionMaster::AutoPlay);
    offer(&SessionMaster::ForceRemoveSession);
}

// A user with two connections among the receivers is shown the record twice.
void RoomBed::ObservedHub::Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) {
    if (!OnSend) return FakeHub::Deliver(msg, receivers);
    for (const ConnectionPtr& receiver : receivers) OnSend(receiver->userid, msg);
}

RoomLayerSettings RoomBed::QuietSettings() {
    return {.RobotRooms = {.IsEnabled = false}};
}

// Members are built in the order of their declaration, so `Master` must stay declared after the
// loop, hub, store, games and folder that it is given here.
RoomBed::RoomBed(std::vector<GameServerEntry> games, uint64_t seed, RoomLayerSettings settings, Executor* thinking)
    : Hub(HubSettings{.OwnerAccounts = {Owner}, .ForbiddenNames = {ForbiddenWord}}),
      Games(std::move(games)),
      Master({Loop, Loop, Hub, Store, Games, thinking}, WithBugFolder(std::move(settings), BugFolder), Random(seed)) {
    Hub.OnUserGone = [this](const std::string& userId) { Master.UserCleaner(userId); };
}

void RoomBed::Login(const std::string& userId) {
    Hub.Connect(userId);
    // A player who comes back to a live game is not marked Online.
    if (!Master.HasLiveGameSession(userId)) Hub.UpdatePlayerStatus(userId, PelmixPlayerStatus::Online);
    Master.ProcessUserConnection(userId);
    Loop.RunUntilIdle();
}

void RoomBed::Disconnect(const std::string& userId) {
    Hub.Disconnect(userId);
    Loop.RunUntilIdle();
}

void RoomBed::Send(const std::string& userId, const AnyRecord& record) {
    // Sending after `Disconnect` therefore acts as a reconnection first.
    if (!Hub.VojodDarNcList(userId)) Login(userId);
    DispatchToRooms(Master, userId, record);
    Loop.RunUntilIdle();
}

void RoomBed::MakeRoom(const std::string& userId, Net_primaryRoom record) {
    record.Modir = userId;
    if (record.Roomid.empty()) record.Roomid = RoomId;
    Send(userId, std::move(record));
}

void RoomBed::Act(const std::string& userId, RoomActionType action, const std::string& target) {
    Send(userId,
         Net_UpdateRoom{.ActionType = action, .Profile = {.UserId = userId}, .roomid = RoomId, .UForModir = target});
}

void RoomBed::Join(const std::string& userId, const std::string& roomId) {
    Send(userId,
         Net_UpdateRoom{.ActionType = RoomActionType::AddToRoom, .Profile = {.UserId = userId}, .roomid = roomId});
}

void RoomBed::Sit(const std::string& userId, int seat) {
    Join(userId);
    Send(userId, Net_UpdateRoom{.ActionType = RoomActionType::SetSeat,
                                .Profile = {.UserId = userId},
                                .roomid = RoomId,
                                .PlayerNumber = seat});
}

void RoomBed::AddRobot(const std::string& robotId, int seat) {
    // The sender is the room's current moderator, while the profile is the robot's. One record
    // both adds and seats it, where `Sit` needs two.
    Send(Room().room.Modir.Str(), Net_UpdateRoom{.ActionType = RoomActionType::AddToRoom,
                                                 .Profile = {.Name = robotId, .UserId = robotId},
                                                 .roomid = RoomId,
                                                 .PlayerNumber = seat});
}

void RoomBed::Watch(const std::string& userId, const std::string& roomId) {
    Send(userId, Net_Follow{.RoomID = roomId, .SenderUserID = userId});
}

void RoomBed::SeatServersRobot(const std::string& robotId, int seat) {
    ActiveRoomSession& session = Room();
    // The robot must be among the users before it is seated and made ready. The broadcast comes
    // last, so that it carries the finished change.
    session.Run([&session, robotId, seat] {
        session.users.push_back(session.CreateSessionUser({.Name = robotId, .UserId = robotId}));
        session.SitUserInSeat(robotId, seat);
        session.SetUserReady(robotId, true);
        session.EnsureModirator();
        session.BroadcastRoomUpdate();
    });
    Loop.RunUntilIdle();
}

// At least one seat must hold a person, or `at(0)` throws. `record.Roomid` must be empty or equal
// to `RoomId`, since the steps after `MakeRoom` name that room. Empty seats count towards the
// capacity: a person, an empty id and a robot give a capacity of 3, one person to make ready, and
// the robot in seat 2.
void RoomBed::StartGame(Net_primaryRoom record, const UserIds& seats) {
    UserIds people = seats;
    std::erase_if(people, [](const std::string& userId) { return userId.empty() || IsRobotId(userId); });
    record.PlayerGameCapacity = static_cast<int>(seats.size());
    // Looked up before `record` is moved from. A game that the catalog does not know is treated as
    // one whose maker seats the robots.
    const GameDescriptor* game = Games.Describe(record.roomType);
    const bool makerSeatsRobots = !game || game->ModeratorAddsRobots;
    MakeRoom(people.at(0), std::move(record));
    for (int seat = 0; seat < std::ssize(seats); ++seat) {
        if (IsRobotId(seats[seat])) {
            if (makerSeatsRobots) {
                AddRobot(seats[seat], seat);
            } else {
                SeatServersRobot(seats[seat], seat);
            }
        }
        if (IsListed(people, seats[seat])) Sit(seats[seat], seat);
    }
    // People become ready only once every seat is filled, so the game cannot start on their
    // readiness while others are still to be seated.
    for (const std::string& person : people) Act(person, RoomActionType::SetReady);
    // A room that has started by itself ignores this.
    Act(people.front(), RoomActionType::StartGame);
}

ActiveRoomSession* RoomBed::FindRoom(const std::string& roomId) const {
    // The pointer does not own the session, so do not keep it across a step that may close the
    // room.
    return Master.Context().Registry.GetRoom(roomId).get();
}

ActiveRoomSession& RoomBed::Room(const std::string& roomId) const {
    ActiveRoomSession* session = FindRoom(roomId);
    if (!session) throw Error("There is no room " + roomId);
    return *session;
}

std::vector<std::filesystem::path> RoomBed::CrashReports() const {
    std::vector<std::filesystem::path> reports(std::filesystem::directory_iterator(BugFolder.Path()), {});
    // Directory iteration has no specified order; sorting gives tests a stable one.
    std::ranges::sort(reports);
    return reports;
}

}  // namespace pelmix
