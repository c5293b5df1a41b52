/*
 * Builds the lists of friend requests and of recent players and answers clicks on their rows. Each
 * row's callbacks hold a copy of a small struct with the client and the user, so they outlast the
 * loop that made them. A row's key is the user's ID, and RemoveRow takes it out by that.
 */
#include "client/social/lists/user_rows.h"

#include "client/core/client_code.h"
#include "client/core/popups/popups.h"
#include "client/core/profile_book.h"
#include "client/core/recent_profiles.h"

namespace pelmix {

// The row goes first, so that whoever recounts the requests finds it gone.
void FriendAddNo::Yes() const {
    Client.Pop().People.RemoveRow(Profile.UserId);
    Client.Social().OnFriendRequestAccepted(Profile.UserId);
}

void FriendAddNo::No() const {
    Client.Pop().People.RemoveRow(Profile.UserId);
    Client.Social().OnFriendRequestRejected(Profile.UserId);
}

void FriendAddNo::ProfileOpen() const {
    Client.ProfileViewOpen(Profile);
}

void UserProperties::Run() const {
    // Copies the struct, because the menu's entry is chosen after Run has returned. The client
    // inside remains a reference and has to outlive the menu.
    const auto remove = [*this] {
        Client.History().RemoveFromHistory(UserID);
        Client.Pop().People.RemoveRow(UserID);
    };
    std::vector<MenuClass> menu;
    // Only a row of the history can be deleted; for another Type the menu holds the profile alone.
    if (Type == HistoryType) menu.push_back({"حذف از لیست", remove, "delete", true});
    menu.push_back({"پروفایل", [*this] { Client.ProfileViewOpen(UserID); }, "account"});
    Client.MenuMaker(std::move(menu));
}

void UserProperties::FriendDeleter(const std::string& userId) const {
    Client.DialogQuestion("حذف از لیست دوستان ؟", [&client = Client, userId] {
        client.SendDataToServer(Net_FriendMsg{.msgType = "frienddelete", .Reciver = userId, .Sender = client.MyId()});
    });
}

void ShowFriendRequestList(ClientCode& client) {
    PeopleListContent list{.Title = "درخواست‌های دوستی", .EmptyText = "درخواستی ندارید"};
    for (const Net_Profile& profile : client.FriendRequestList) {
        // Holds its own copy of the profile, so the buttons still work after FriendRequestList has
        // changed.
        const FriendAddNo row{client, profile};
        list.Rows.push_back({.Key = profile.UserId,
                             .Name = profile.Name,
                             .AvatarId = profile.UserId,
                             .OnClick = [row] { row.ProfileOpen(); },
                             .Buttons = {{"قبول", [row] { row.Yes(); }}, {"رد", [row] { row.No(); }}}});
    }
    client.ShowPeopleList(std::move(list));
}

void ShowHistoryList(ClientCode& client) {
    PeopleListContent list{.Title = "بازیکنان اخیر", .EmptyText = "هنوز با کسی بازی نکرده‌اید"};
    for (const MiniProfile& profile : client.History().HistoryProfile()) {
        const UserProperties row{client, profile.UserId, UserProperties::HistoryType};
        // A click opens the menu of Run, not the profile directly as in the list of requests.
        list.Rows.push_back(
            {.Key = profile.UserId, .Name = profile.Name, .AvatarId = profile.UserId, .OnClick = [row] { row.Run(); }});
    }
    client.ShowPeopleList(std::move(list));
}

}  // namespace pelmix
