/*
 * Offers the actions on the room, its settings and its users, and sends the chosen ones to the
 * server. Nothing here writes to the room record: Send builds an action from it, and a result
 * shows once an update replaces the cache. Rights widen in steps, from IsModerator through
 * MayRuleRoom and HasModeratorAccess to MaySilence, each including the one before. Editing the
 * room or changing its game goes through the panel that also makes rooms.
 */
#include "client/lobby/room/room_moderation.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "client/lobby/create/make_room_manager.h"
#include "client/lobby/room_queries.h"
#include "protocol/clan_records.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

constexpr float RefusalSeconds = 3;

/// The games that a room can be changed to, in the order in which they are offered.
std::vector<const GameDescriptor*> ChangeableGames(const GameDescriptors& games) {
    // These point into the descriptors instead of copying them, so the result must not outlive
    // `games`.
    std::vector<const GameDescriptor*> offered;
    for (const GameDescriptor& game : games.All()) offered.push_back(&game);
    // The sort is stable, so games with an equal ChangeGamePlace keep their order from All().
    std::ranges::stable_sort(offered, std::less(), &GameDescriptor::ChangeGamePlace);
    return offered;
}

}  // namespace

bool RoomModeration::IsModerator() const {
    // The first test keeps a room without a moderator from matching a client whose own id is still
    // empty.
    return !_room.room.Modir.empty() && _room.room.Modir == _client.MyId();
}

bool RoomModeration::MayRuleRoom() const {
    return IsModerator() || _client.MyProfile.accountType == AccountType::Admin || _client.IsOwner();
}

bool RoomModeration::HasModeratorAccess() const {
    // A developer account gets the silencing rights through this, but not those that ask for
    // MayRuleRoom, such as handing the room over.
    return MayRuleRoom() || _client.MyProfile.accountType == AccountType::Developer;
}

bool RoomModeration::IsUserAdminClan(std::string_view userId) const {
    const SessionUser* user = FindMember(_room, userId);
    return user && user->IsAdminClan;
}

bool RoomModeration::MaySilence() const {
    // The widest of the rights: a clan admin may silence single users, though that alone doesn't
    // let him silence the whole room.
    return HasModeratorAccess() || IsUserAdminClan(_client.MyId());
}

bool RoomModeration::Require(bool allowed) {
    if (!allowed) _client.TimerWindowseOpen("این فقط واسه مدیره", RefusalSeconds);
    // Hands its argument back, so a caller can show the refusal and branch on it in one call.
    return allowed;
}

void RoomModeration::Send(RoomActionType type, Text targetUser) {
    _client.SendDataToServer(RoomAction(_client, _room, type, std::move(targetUser)));
}

void RoomModeration::OpenRoomMenu() {
    // The silence and settings entries check rights when they are chosen. A developer account, for
    // one, may silence everybody but is told no at the settings, which need the moderator himself.
    _client.MenuMaker({{"ویرایش بازی", [this] { EditGame(); }, "pencil"},
                       {"تغییر بازی", [this] { OpenChangeGamePanel(); }, "swap-horizontal"},
                       {"سکوت همه", [this] { SilentAll(); }, "microphone-off"},
                       {"وصل صدای همه", [this] { OpenAllMic(); }, "microphone"},
                       {"تنظیمات اتاق", [this] { OpenRoomSetting(); }, "settings"}},
                      "مدیریت اتاق");
}

void RoomModeration::SilentAll() {
    if (Require(HasModeratorAccess())) Send(RoomActionType::SilentAll);
}

void RoomModeration::OpenAllMic() {
    if (Require(HasModeratorAccess())) Send(RoomActionType::OpenAllMic);
}

void RoomModeration::EditGame() {
    _makeRoom.OpenMakeRoomPanel(_room.room.roomType, RoomMode::Edit, _room.room.Roomid);
}

void RoomModeration::OpenChangeGamePanel() {
    PeopleListContent list{.Title = "تغییر بازی"};
    for (const GameDescriptor* offered : ChangeableGames(_client.Games().Descriptors())) {
        const std::string& type = offered->Key;
        const GameBank* game = _client.GameBankShoter(type);
        // The name, icon and summary of a row come from this entry, so a descriptor without one
        // isn't offered.
        if (!game) continue;
        // `type` is a reference into the descriptor, but the capture copies the string, so the
        // callback doesn't depend on this loop. The row and its button share it, and the list is
        // hidden before the next panel opens.
        const Callback choose = [this, type] {
            _client.Pop().People.Hide();
            ChangeGame(type);
        };
        list.Rows.push_back({.Key = type,
                             .Name = game->Name,
                             .IconUrl = game->Icon,
                             .Detail = game->Summary,
                             .OnClick = choose,
                             .Buttons = {{"انتخاب", choose}}});
    }
    _client.ShowPeopleList(std::move(list));
}

void RoomModeration::ChangeGame(const std::string& roomType) {
    _makeRoom.OpenMakeRoomPanel(roomType, RoomMode::ChangeType, _room.room.Roomid);
}

void RoomModeration::OpenRoomSetting() {
    if (!Require(IsModerator())) return;
    // The toggles are drafts for the view to edit. Room updates don't touch them; opening the
    // settings again starts them afresh from the cache.
    _silentModeToggle = _room.room.SilentMode;
    _membersOnlyLoginToggle = _room.room.MembersOnlyLogin;
    _settingsOpen = true;
    emit settingsChanged();
}

void RoomModeration::CloseRoomSetting() {
    _settingsOpen = false;
    emit settingsChanged();
}

void RoomModeration::OkButtonMenu() {
    // Closing leaves the drafts as they are, so they can still be compared below.
    CloseRoomSetting();
    if (!Require(IsModerator())) return;
    // Each of these actions flips its setting on the server.
    if (_silentModeToggle != _room.room.SilentMode) Send(RoomActionType::SetSilentMode);
    // The draft is compared with the room as it is now, not as it was when the settings opened. If
    // the draft is on and somebody else has switched the setting on meanwhile, nothing is sent,
    // where a flip would switch it off.
    if (_membersOnlyLoginToggle != _room.room.MembersOnlyLogin) Send(RoomActionType::SetMembersOnlyLogin);
}

void RoomModeration::ClearBlockList() {
    if (Require(!_room.room.Roomid.empty() && IsModerator())) Send(RoomActionType::ClearBlockList);
}

void RoomModeration::OnClickProfile(const QString& userId) {
    const std::string id = ToStd(userId);
    if (id.empty() || id == _client.MyId()) return;
    // A clan admin gets the menu too. A developer account without a further right gets the profile
    // card, since HasModeratorAccess isn't asked here.
    if (MayRuleRoom() || IsUserAdminClan(_client.MyId())) {
        OpenModirMenu(id);
    } else {
        _client.ProfileViewOpen(id);
    }
}

void RoomModeration::OpenModirMenu(const std::string& userId) {
    // Turns a method into a menu callback that carries its own copy of the user id, because the
    // entry is chosen after this function has returned.
    const auto on = [this, userId](void (RoomModeration::*action)(const std::string&)) {
        return [this, userId, action] { (this->*action)(userId); };
    };
    std::vector<MenuClass> entries = {{"نمایش پروفایل", [this, userId] { _client.ProfileViewOpen(userId); }, "account"},
                                      IsSilenced(_room, userId)
                                          ? MenuClass{"وصل صدا", on(&RoomModeration::OpenUserMic), "microphone"}
                                          : MenuClass{"سکوت", on(&RoomModeration::SilentUser), "microphone-off"}};
    // Robots can't be made to stand up or be invited to a clan, and just the owner account may
    // hand a room to one. A plain moderator thus sees 3 entries for a robot and 6 for a seated
    // person.
    const bool isRobot = IsRobotId(userId);
    if (!isRobot && IsSeated(_room, userId)) {
        entries.push_back({"بلند کردن از صندلی", on(&RoomModeration::barkhastanByAdmin), "arrow-up"});
    }
    if (!isRobot || _client.IsOwner()) entries.push_back({"واگذاری مدیریت", on(&RoomModeration::SetAdmin), "crown"});
    if (!isRobot) entries.push_back({"دعوت به کلن", on(&RoomModeration::InviteToClan), "shield"});
    entries.push_back({"اخراج", on(&RoomModeration::BanUser), "account-remove", true});

    const SessionUser* user = FindMember(_room, userId);
    // The user may already be gone from the record, and the menu then has an empty title.
    _client.MenuMaker(std::move(entries), user ? user->Profile.Name.Str() : std::string());
}

void RoomModeration::barkhastanByAdmin(const std::string& userId) {
    if (!userId.empty() && !IsRobotId(userId)) Send(RoomActionType::ForceStandUp, userId);
}

void RoomModeration::SilentUser(const std::string& userId) {
    if (MaySilence()) Send(RoomActionType::SilentUser, userId);
}

void RoomModeration::OpenUserMic(const std::string& userId) {
    if (MaySilence()) Send(RoomActionType::OpenUserMic, userId);
}

void RoomModeration::SetAdmin(const std::string& userId) {
    // Repeats the condition of the menu entry, as the record may have changed between opening the
    // menu and choosing.
    if (MayRuleRoom() && (!IsRobotId(userId) || _client.IsOwner())) Send(RoomActionType::SetAdmin, userId);
}

void RoomModeration::BanUser(const std::string& userId) {
    // The player's own leave uses this action type too. Here it names a target, which must be
    // neither empty nor the player himself.
    if (!userId.empty() && userId != _client.MyId()) Send(RoomActionType::RemoveFromRoom, userId);
}

void RoomModeration::InviteToClan(const std::string& userId) {
    // The invitation is to the room's clan, so a room without one is refused first, whatever the
    // player's rights. After that an admin account doesn't suffice: he must be the room's
    // moderator or a clan admin.
    if (!IsClanId(_room.room.ClanID)) {
        _client.TimerWindowseOpen("شما هنوز عضو هیچ کلنی نیستید", RefusalSeconds);
    } else if (!IsModerator() && !IsUserAdminClan(_client.MyId())) {
        _client.TimerWindowseOpen("فقط ادمینهای کلن و سازنده اتاق میتوانند از این قابلیت استفاده کنند", RefusalSeconds);
    } else {
        _client.SendDataToServer(Net_Invite{.RoomID = _room.room.Roomid,
                                            .ClanID = _room.room.ClanID,
                                            .TargetUserID = userId,
                                            .SenderUserID = _client.MyId(),
                                            .SenderName = _client.MyProfile.Name});
    }
}

}  // namespace pelmix
