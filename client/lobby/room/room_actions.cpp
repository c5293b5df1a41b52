/*
 * Carries out what a player does in the waiting room: taking a seat, adding robots, getting ready,
 * standing up and starting. The methods check what the client already knows of the room and then
 * send a request; they do not change the room record themselves. A tap on a seat means two things:
 * a player without a seat asks for it, and one who is seated may offer it to a robot.
 */
#include "client/lobby/room/room_actions.h"

#include "client/core/client_code.h"
#include "client/lobby/role_list.h"
#include "client/lobby/room/room_rules.h"
#include "client/lobby/room_extras.h"
#include "client/lobby/room_queries.h"
#include "platform/async/random.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

/// A player this many levels below the room's is refused a seat outright.
constexpr int RefusedLevelGap = 5;
constexpr float LevelNoticeSeconds = 5;

Net_Profile MakeRobot(Random& random) {
    Net_Profile robot;
    robot.UserId = "robot1x" + std::to_string(random.Next(100'000, 999'999));
    robot.Name = "Robot " + std::to_string(random.Next(10'000, 99'999));
    return robot;
}

}  // namespace

void RoomActions::SendRoomAction(RoomActionType type) {
    _client.SendDataToServer(RoomAction(_client, _room, type));
}

void RoomActions::SetJa(int seat) {
    if (seat < 0) return;
    // The gap itself already refuses: at level 10 a room of level 15 is closed to the player, one
    // of level 14 is not.
    if (_room.room.sath >= _client.SathShoterFull(_room.room.roomType) + RefusedLevelGap) {
        _client.TimerWindowseOpen("سطح شما برای نشستن در این اتاق کافی نیست", LevelNoticeSeconds);
        return;
    }
    // Seats count from 0, so a room for 10 has seats 0 to 9.
    if (seat >= _room.room.PlayerGameCapacity) return;
    if (!IsSeated(_room, _client.MyId())) {
        SendSeatRequest(seat);
    } else if (CanAddRobot()) {
        _client.DialogQuestion("افزودن ربات ؟", [this, seat] { AddRobot(seat); });
    }
}

bool RoomActions::CanAddRobot() const {
    // The developer setting skips both other conditions, even for a game that has no robots.
    if (_client.Config.Developer) return true;
    return (_room.room.Modir == _client.MyId() || _client.IsOwner()) &&
           HasRobots(_client.DescribeListedOrToCome(_room.room.roomType));
}

void RoomActions::SendSeatRequest(int seat) {
    Net_UpdateRoom request = RoomAction(_client, _room, RoomActionType::SetSeat);
    request.PlayerNumber = seat;
    _client.SendDataToServer(std::move(request));
}

void RoomActions::AddRobot(int seat) {
    // Checked again because the room may have changed while the question was open.
    if (seat >= _room.room.PlayerGameCapacity) return;
    Net_UpdateRoom request = RoomAction(_client, _room, RoomActionType::AddToRoom);
    request.Profile = MakeRobot(_client.GetRandom());
    request.PlayerNumber = seat;
    // The profile is made up on this device, so it is added to the client's own list before the
    // request goes out.
    _client.ProfileList.push_back(request.Profile);
    _client.SendDataToServer(std::move(request));
}

void RoomActions::SetOk() {
    // Like standing up, this is dropped silently for a player without a seat.
    if (IsSeated(_room, _client.MyId())) SendRoomAction(RoomActionType::SetReady);
}

void RoomActions::barkhastan() {
    if (IsSeated(_room, _client.MyId())) SendRoomAction(RoomActionType::StandUp);
}

void RoomActions::StartGameM() {
    SendRoomAction(RoomActionType::StartGame);
}

QString RoomActions::RobotNote() const {
    // Mafia's robots take seats and nothing more: without a moderator who leads it, their game stands still.
    if (!HasHiddenRoles(_client, _room.room.roomType)) return {};
    return "ربات‌ها در مافیا فقط صندلی‌ها را پر می‌کنند و بازی نمی‌کنند؛ بازی با آن‌ها تنها با یک ناظر پیش می‌رود.";
}

void RoomActions::RoomInfoAndHelp() {
    if (!HasHiddenRoles(_client, _room.room.roomType)) return;
    // Past the check above `RobotNote` is never empty, so the note on robots stands over the roles
    // even when the scenario has none.
    ShowRoleList(_client, _extras.Roles(), _room.room.MafiaSenario.Rolls, "این اتاق سناریویی ندارد",
                 ToStd(RobotNote()));
}

void RoomActions::ShowOnlineList() {
    _client.PlayerLists().ShowInviteOnlineList();
}

}  // namespace pelmix
