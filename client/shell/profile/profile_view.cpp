/*
 * Shows another user's card and sends what its buttons ask for. A requested profile is copied into
 * _profile, on which the buttons' conditions, the favourites and the QML properties depend;
 * closing the card empties it. A button goes through AddCommand: its press builds a message, asks
 * a question and sends the message once the user agrees. A change among people refreshes the
 * buttons.
 */
#include "client/shell/profile/profile_view.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/device.h"
#include "client/core/profile_book.h"
#include "client/core/user_lists.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

constexpr float SentNoticeSeconds = 2;

}  // namespace

ProfileView::ProfileView(ClientCode& client)
    : ClientScreen(client, "profileCard", ViewUrl("Pelmix.Shell", "ProfileCard")) {
    client.AddOverlay(*this);
    _subscriptions += client.Events.PeopleChanged.Subscribe([this] { Refresh(); });
    _subscriptions += client.Events.ProfileCardRequested.Subscribe([this](const Net_Profile& profile) {
        // The copy comes first, since the favourites and the button conditions below read it.
        _profile = profile;
        SetupFavoriteGames();
        Refresh();
        Show();
    });

    const auto privileged = [this] { return IsViewerPrivileged(); };
    AddCommand({.Id = "friendadd",
                .Label = "درخواست دوستی",
                .Icon = "account-plus",
                .Visible = [this] { return !IsFriend(); }},
               "افزودن به لیست دوستان ؟");
    AddCommand({.Id = "frienddelete",
                .Label = "حذف از دوستان",
                .Icon = "account-minus",
                .Visible = [this] { return IsFriend(); }},
               "حذف از لیست دوستان ؟");
    AddCommand({.Id = "block",
                .Label = "مسدود کردن",
                .Icon = "block-helper",
                .Visible = [this] { return !IsBlocked(); },
                .Danger = true},
               "مسدود شود ؟");
    AddCommand({.Id = "unblock", .Label = "رفع مسدودی", .Icon = "lock-open", .Visible = [this] { return IsBlocked(); }},
               "آزاد شود ؟");
    AddCommand({.Id = "setlevel", .Label = "اعطای سطح مافیا", .Icon = "star-circle", .Visible = privileged},
               "SetLevel ???");
    AddCommand({.Id = "gozareshabadi", .Label = "گزارش ابدی", .Icon = "gavel", .Visible = privileged, .Danger = true},
               "گزارش شود ؟");
}

// The button's id is the type of the message that it sends. None of them means anything for a robot.
void ProfileView::AddCommand(ActionEntry button, const char* question) {
    // The entry's own condition is moved into a wrapper that rules out robots first; an entry
    // without one is shown for any other user.
    button.Visible = [this, visible = std::move(button.Visible)] {
        return !IsRobotId(_profile.UserId) && (!visible || visible());
    };
    // The message is built at the press and captured by value, so the answer concerns the user who
    // was on the card then, even if the card has changed since. The question stays a bare pointer
    // and must point to text that lasts, such as a literal.
    button.Run = [this, type = button.Id, question] {
        Net_FriendMsg message{.msgType = type, .Reciver = _profile.UserId, .Sender = _client.MyId()};
        if (type == "friendadd") {
            message.Name = _client.MyProfile.Name;
            message.MsgId = _client.NewRequestId();
        }
        _client.DialogQuestion(question, [this, message] {
            _client.SendDataToServer(message);
            // Nobody answers the sender, so he would not know that it went.
            if (message.msgType == "friendadd")
                _client.TimerWindowseOpen("درخواست دوستی فرستاده شد", SentNoticeSeconds);
        });
    };
    Buttons.Add(std::move(button));
}

bool ProfileView::IsFriend() const {
    return _client.Social().IsFriend(_profile.UserId);
}

bool ProfileView::IsBlocked() const {
    return _client.Social().IsBlocked(_profile.UserId);
}

// The viewer's own account counts here, not the one on the card.
bool ProfileView::IsViewerPrivileged() const {
    const AccountType type = _client.MyProfile.accountType;
    return _client.IsOwner() || type == AccountType::Admin || type == AccountType::BestPlayer ||
           type == AccountType::VipModerator;
}

void ProfileView::SetupFavoriteGames() {
    std::vector<std::string> types = _profile.FavoritesGame;
    const RoomRecord& room = _client.MyRoom;
    const bool inRoom = room.roomStatus == RoomStatus::InRoom || room.roomStatus == RoomStatus::InGame;
    // The game of the current room goes first unless already listed: favourites a, b in a room of
    // c give c, a, b.
    if (inRoom && !HoldsId(types, room.room.roomType)) types.insert(types.begin(), room.room.roomType);
    _favorites.Show(_client, types, _profile);
}

void ProfileView::Refresh() {
    Buttons.Refresh();
    emit changed();
}

void ProfileView::OnHidden() {
    _profile = {};
    _favorites.Clear();
    emit changed();
}

void ProfileView::CopyInviteCode() {
    // Without a code the clipboard keeps what it had and no notice appears.
    if (_profile.MyInviteID.empty()) return;
    _client.Device().CopyToClipboard(_profile.MyInviteID);
    _client.TimerWindowseOpen("کد کاربری کپی شد", 2);
}

void ProfileView::OpenSavedGames(const QString& type) {
    // Copied before Hide, because OnHidden empties _profile.
    const std::string player = _profile.UserId;
    Hide();
    AskSavedGames(_client, ToStd(type), player);
}

}  // namespace pelmix
