/*
 * Builds the contents of the people list that several features share. The Show methods pick people
 * from the client's state or the caller, turn them into rows and hand the finished list to
 * ShowPeopleList. The rows' callbacks hold copies of ids or users and read the current room only
 * when clicked. From there they send a request to the server, open a profile or menu, or come back
 * to a Show method.
 */
#include "client/lobby/lists/player_lists.h"

#include <numeric>

#include "client/core/client_code.h"
#include "client/core/popups/popups.h"
#include "client/lobby/room_queries.h"

namespace pelmix {
namespace {

constexpr char NoFreeFriends[] = "هیچ‌کدام از دوستانتان الان آزاد نیستند";
// Besides being the title, this marks the list for the constructor's subscription, so both uses
// must stay the same constant.
constexpr char OnlineFriends[] = "دوستان آنلاین";

// The user id doubles as the row's key, and RemoveRow and the callbacks below rely on that.
PeopleRow RowOf(const std::string& userId, const std::string& name) {
    return {.Key = userId, .Name = name, .AvatarId = userId};
}

std::string LevelTag(int level) {
    return "سطح " + std::to_string(level);
}

std::string StatusText(PelmixPlayerStatus status) {
    switch (status) {
        case PelmixPlayerStatus::Online: return "آنلاین";
        case PelmixPlayerStatus::InRoom: return "در اتاق";
        case PelmixPlayerStatus::InGame: return "در بازی";
        default: return {};
    }
}

// The moderator is tested first, so he reads as such even while he is a spectator.
std::string RoleText(const RoomRecord& room, const SessionUser& user) {
    if (user.Profile.UserId == room.room.Modir) return "ادمین";
    return user.IsSpectator ? "تماشاگر" : "بازیکن";
}

}  // namespace

PlayerLists::PlayerLists(ClientCode& client) : _client(client) {
    client.Install(*this);
    // While it is open, the list of friends who are free follows what the server tells of them.
    _presence = client.Events.PeopleChanged.Subscribe([this] {
        // Other lists use this popup too, so being open is not enough: the title tells whether the
        // free friends are showing.
        const PeopleList& shown = _client.Pop().People;
        if (shown.IsActive() && shown.Title() == OnlineFriends) ShowOnlineList();
    });
}

std::vector<Net_Profile> PlayerLists::FreeFriends() const {
    std::vector<Net_Profile> friends;
    for (const Net_Profile& profile : _client.ProfileList) {
        const bool isFree =
            profile.Status != PelmixPlayerStatus::Offline && profile.Status != PelmixPlayerStatus::InGame;
        // Looking in `friends` drops a profile that the client holds twice, and looking in the
        // room drops those who are already there.
        if (isFree && profile.Type == "friend" && profile.UserId != _client.MyId() &&
            !FindUser(friends, profile.UserId) && !FindMember(_client.MyRoom, profile.UserId)) {
            friends.push_back(profile);
        }
    }
    return friends;
}

void PlayerLists::ShowOnlineList() {
    PeopleListContent list{.Title = OnlineFriends, .EmptyText = NoFreeFriends};
    for (const Net_Profile& profile : FreeFriends()) {
        PeopleRow& row = list.Rows.emplace_back(RowOf(profile.UserId, profile.Name));
        row.Online = true;
        row.OnClick = [this, id = row.Key] { _client.ProfileViewOpen(id); };
        if (!_client.MyRoom.room.Roomid.empty()) row.Buttons = {{"دعوت", [this, id = row.Key] { DavatSend(id); }}};
    }
    _client.ShowPeopleList(std::move(list));
}

void PlayerLists::ShowInviteOnlineList() {
    std::vector<Net_Profile> friends = FreeFriends();
    // Highest level first; friends of equal level keep the order of the client's list, so levels
    // 3, 7, 3 become 7, 3, 3 with the first 3 still ahead.
    std::ranges::stable_sort(friends, std::greater(), [this](const Net_Profile& profile) {
        return _client.SathShoterFull(_client.MyRoom.room.roomType, &profile);
    });
    PeopleListContent list{.Title = "دعوت از دوستان", .EmptyText = "دوست آزادی برای دعوت نیست"};
    for (const Net_Profile& profile : friends) {
        PeopleRow& row = list.Rows.emplace_back(RowOf(profile.UserId, profile.Name));
        row.Online = true;
        row.Detail = StatusText(profile.Status);
        row.Tag = LevelTag(_client.SathShoterFull(_client.MyRoom.room.roomType, &profile));
        const auto inviteOnce = [this, id = row.Key] {
            DavatSend(id);
            _client.Pop().People.RemoveRow(id);
        };
        row.Buttons = {{"دعوت", inviteOnce}, {"پیوستن", [this, id = row.Key] { Follow(id); }}};
    }
    _client.ShowPeopleList(std::move(list));
}

// The whole room record goes along as it stands at the click, not as it was when the list opened.
void PlayerLists::DavatSend(const std::string& userId) {
    _client.SendDataToServer(Net_Davat{
        .SenderName = _client.MyProfile.Name, .Sender = _client.MyId(), .Reciver = userId, .Session = _client.MyRoom});
}

void PlayerLists::Follow(const std::string& userId) {
    _client.SendDataToServer(Net_Follow{.FollowTarget = userId, .SenderUserID = _client.MyId()});
    _client.Pop().People.Hide();
}

void PlayerLists::ShowInGameUserList(int mode) {
    const RoomRecord& room = _client.MyRoom;
    const bool spectators = mode != Players;
    PeopleListContent list{
        .Title = "اعضای اتاق",
        .EmptyText = spectators ? "کسی این بازی را تماشا نمی‌کند" : "بازیکنی نمانده است",
        .Tabs = {"بازیکن‌ها", "تماشاگرها"},
        .CurrentTab = spectators ? 1 : 0,
        .OnTab = [this](int tab) { ShowInGameUserList(tab == 0 ? Players : Spectators); }};
    for (const SessionUser& user : room.users) {
        if (user.IsSpectator != spectators || user.Profile.UserId.empty()) continue;
        PeopleRow& row = list.Rows.emplace_back(RowOf(user.Profile.UserId, user.Profile.Name));
        row.Detail = RoleText(room, user);
        row.Tag = LevelTag(user.Profile.Level);
        if (IsSilenced(room, row.Key)) row.Mark = "microphone-off";
        // The row keeps its own copy of the user, since the room's users may change while the list
        // is open. Who is moderator is asked at the click.
        row.OnClick = [this, user, mode] {
            _client.MyRoom.room.Modir == _client.MyId() ? OpenModeratorMenu(user, mode)
                                                        : _client.ProfileViewOpen(user.Profile.UserId);
        };
    }
    _client.ShowPeopleList(std::move(list));
}

// A game that the client cannot describe counts as one that does not run its own voice, so muting
// is offered there.
void PlayerLists::OpenModeratorMenu(const SessionUser& user, int mode) {
    const std::string id = user.Profile.UserId;
    std::vector<MenuClass> entries = {{"نمایش پروفایل", [this, id] { _client.ProfileViewOpen(id); }, "account"}};
    // In a game that runs its players' voice, its rules decide who may talk.
    if (const GameDescriptor* game = _client.DescribeGame(_client.MyRoom.room.roomType); !game || !game->OwnVoice) {
        entries.push_back({"سکوت", [this, id, mode] { SetSilenced(id, true, mode); }, "microphone-off"});
        entries.push_back({"وصل صدا", [this, id, mode] { SetSilenced(id, false, mode); }, "microphone"});
    }
    if (user.IsSpectator) {
        const auto expel = [this, id] {
            _client.SendDataToServer(RoomAction(_client, _client.MyRoom, RoomActionType::KickSpectator, id));
        };
        entries.push_back({"اخراج", expel, "account-remove", true});
    }
    _client.MenuMaker(std::move(entries), user.Profile.Name);
}

void PlayerLists::SetSilenced(const std::string& userId, bool silenced, int mode) {
    RoomRecord& room = _client.MyRoom;
    // Erasing first keeps an id from standing twice: with a, b silenced, silencing a again gives
    // b, a, and unmuting a leaves b. The local record changes before the list is rebuilt, so the
    // new mark shows without waiting for an answer.
    std::erase(room.SilentList, userId);
    if (silenced) room.SilentList.push_back(userId);
    const RoomActionType action = silenced ? RoomActionType::SilentUser : RoomActionType::OpenUserMic;
    _client.SendDataToServer(RoomAction(_client, room, action, userId));
    ShowInGameUserList(mode);
}

void PlayerLists::ShowBlockList() {
    // A copy, so that taking out the player's own id leaves the client's block list alone.
    std::vector<Net_Profile> blocked = _client.BlockList;
    RemoveUser(blocked, _client.MyId());
    ShowProfileRows(blocked, {.Title = "کاربران بلاک‌شده",
                              .EmptyText = "کسی را بلاک نکرده‌اید"});
}

void PlayerLists::ShowProfilesList(std::vector<Net_Profile> profiles, std::string title) {
    for (const Net_Profile& profile : profiles) _client.AddToProfileList(profile);
    ShowProfileRows(profiles, {.Title = std::move(title)});
}

void PlayerLists::ShowProfileRows(const std::vector<Net_Profile>& profiles, PeopleListContent list) {
    for (const Net_Profile& profile : profiles) {
        // FindUser points at one entry for an id, and comparing addresses keeps that one and skips
        // its duplicates. The loop must therefore go by reference, as a copy would never match.
        if (FindUser(profiles, profile.UserId) != &profile) continue;
        PeopleRow& row = list.Rows.emplace_back(RowOf(profile.UserId, profile.Name));
        row.OnClick = [this, id = row.Key] { _client.ProfileViewOpen(id); };
    }
    _client.ShowPeopleList(std::move(list));
}

std::vector<std::string> Net_ProfileListToUserListString(const std::vector<Net_Profile>& profiles) {
    std::vector<std::string> ids;
    for (const Net_Profile& profile : profiles) ids.push_back(profile.UserId);
    return ids;
}

int IntListJam(const std::vector<int>& numbers) {
    // Without a starting value the sum begins at zero, so an empty list gives 0; 2, 3 and 4 give
    // 9.
    return std::reduce(numbers.begin(), numbers.end());
}

}  // namespace pelmix
