// Rows for the shared list that answer a friend request or offer a menu about a user. Players meet their requests and
// recent players on the chat's pages; these lists serve the developer, also where the chat is not running.
#pragma once

#include <string>

#include "client/core/popups/requests.h"
#include "protocol/profile_records.h"

namespace pelmix {

class ClientCode;

/// An incoming friend request.
struct FriendAddNo {
    ClientCode& Client;
    Net_Profile Profile;

    void Yes() const;
    void No() const;
    void ProfileOpen() const;
};

/// A user with a menu.
struct UserProperties {
    static constexpr char HistoryType[] = "history";

    ClientCode& Client;
    std::string UserID;
    std::string Type;

    void Run() const;
    void FriendDeleter(const std::string& userId) const;
};

void ShowFriendRequestList(ClientCode& client);
void ShowHistoryList(ClientCode& client);

}  // namespace pelmix
