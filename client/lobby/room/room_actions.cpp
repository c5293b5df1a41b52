#include "client/lobby/room/room_actions.h"

#include "client/core/client_code.h"
#include "client/lobby/room/room_rules.h"
#include "client/lobby/room_extras.h"
#include "client/lobby/room_queries.h"
#include "platform/async/random.h"

namespace pelmix {
namespace {

/// A player this many levels below the room's is refused a seat outright.
constexpr int kRefusedLevelGap = 5;
constexpr float kLevelNoticeSeconds = 5;
constexpr float kAbilitySeconds = 120;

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
    if (_room.room.sath >= _client.SathShoterFull(_room.room.roomType) + kRefusedLevelGap) {
        _client.TimerWindowseOpen("سطح شما برای نشستن در این اتاق کافی نیست", kLevelNoticeSeconds);
        return;
    }
    if (seat >= _room.room.PlayerGameCapacity) return;
    if (!IsSeated(_room, _client.MyId())) {
        SendSeatRequest(seat);
    } else if (CanAddRobot()) {
        _client.DialogQuestion("افزودن ربات ؟", [this, seat] { AddRobot(seat); });
    }
}

bool RoomActions::CanAddRobot() const {
    if (_client.Config.Developer) return true;
    return (_room.room.Modir == _client.MyId() || _client.IsOwner()) && HasRobots(_room.room.roomType);
}

void RoomActions::SendSeatRequest(int seat) {
    Net_UpdateRoom request = RoomAction(_client, _room, RoomActionType::SetSeat);
    request.PlayerNumber = seat;
    _client.SendDataToServer(std::move(request));
}

void RoomActions::AddRobot(int seat) {
    if (seat >= _room.room.PlayerGameCapacity) return;
    Net_UpdateRoom request = RoomAction(_client, _room, RoomActionType::AddToRoom);
    request.Profile = MakeRobot(_client.GetRandom());
    request.PlayerNumber = seat;
    _client.ProfileList.push_back(request.Profile);
    _client.SendDataToServer(std::move(request));
}

void RoomActions::SetOk() {
    if (IsSeated(_room, _client.MyId())) SendRoomAction(RoomActionType::SetReady);
}

void RoomActions::barkhastan() {
    if (IsSeated(_room, _client.MyId())) SendRoomAction(RoomActionType::StandUp);
}

void RoomActions::StartGameM() {
    SendRoomAction(RoomActionType::StartGame);
}

void RoomActions::RoomInfoAndHelp() {
    if (_room.room.roomType != "mafia") return;
    const RoleCatalogue& roles = _extras.Roles();
    PeopleListContent list{.Title = "نقش‌های سناریو", .EmptyText = "این اتاق سناریویی ندارد"};
    for (const auto roll : _room.room.MafiaSenario.Rolls) {
        const std::string role(EnumName(roll));
        const Callback explain = [this, ability = roles.GetRollAbility(role), icon = roles.GetRollIcon(role)] {
            _client.TimerWindowseOpen(ability, kAbilitySeconds, icon);
        };
        list.Rows.push_back({.Key = std::to_string(list.Rows.size()),
                             .Name = roles.GetPersianRollName(role),
                             .IconUrl = roles.GetRollIcon(role),
                             .OnClick = explain,
                             .Buttons = {{"قابلیت", explain}}});
    }
    _client.ShowPeopleList(std::move(list));
}

void RoomActions::ShowOnlineList() {
    _client.PlayerLists().ShowInviteOnlineList();
}

}  // namespace pelmix
