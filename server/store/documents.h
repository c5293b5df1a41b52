// The documents that only the store sees. Group chats and saved games also travel, so they are in the protocol.
#pragma once

#include "protocol/conversation_records.h"
#include "protocol/login_records.h"
#include "server/store/memory/text_list.h"

namespace pelmix {

/// One user. Every user is in memory all the time, which is why the lists of ids are packed.
struct Model_userinformation {
    bool IsDirty = false;       ///< Changed since the last flush.
    bool ReloadFromDB = false;  ///< Set in the database by an operator, to have the server take the stored version.
    pelmix::StoreType StoreType = pelmix::StoreType::Bazar;
    AccountType accountType = AccountType::Other;
    bool IsVerificaion = false;
    bool Blocked = false;
    bool SendedMyketRating = false;  ///< Has been invited to rate the app.
    bool NewUser = false;            ///< Has not chosen a name yet.
    int ExsitGame = 0;               ///< Games left before their end.
    int GameCount = 0;
    int Mojodi = 0;          ///< The balance.
    TextList FavoritesGame;  ///< The store's `StoredFavourites` until he changes them.
    std::vector<int> Sath;   ///< Levels, by game index.
    Text DeviceModel;
    Text LastIp = "";
    Text MobileNumber;
    Text userid;
    Text usserpassword;
    Text Name;
    Text MyInviteCode = "";
    Text InviterUsserid;
    Text deviceid;
    DateTime Lastjoin;
    DateTime AccountCreateTime;
    std::vector<Net_FriendMsg> ListMsgwaite;  ///< Friend requests and notes that wait for this user.
    TextList FriendList;
    TextList InviteList;
    TextList BlockList;
    TextList BlockMeList;
    TextList AdderList;
    TextList TopFriendList;
    std::vector<Message> UnreadMessages;
    std::vector<Message> UnreadMentionMessages;
};
PELMIX_RECORD(Model_userinformation, "Model_userinformation", IsDirty, ReloadFromDB, StoreType, accountType,
              IsVerificaion, Blocked, SendedMyketRating, NewUser, ExsitGame, GameCount, Mojodi, FavoritesGame, Sath,
              DeviceModel, LastIp, MobileNumber, userid, usserpassword, Name, MyInviteCode, InviterUsserid, deviceid,
              Lastjoin, AccountCreateTime, ListMsgwaite, FriendList, InviteList, BlockList, BlockMeList, AdderList,
              TopFriendList, UnreadMessages, UnreadMentionMessages);

/// A user's record with the favourites that it holds until he changes them, the store's `StoredFavourites`.
inline void HoldFavourites(Model_userinformation& user, const std::vector<std::string>& favourites) {
    user.FavoritesGame = {};
    for (const std::string& game : favourites) user.FavoritesGame.Add(game);
}

/// The `InviterUsserid` of an account that may still register an invite code.
inline constexpr char NoInviter[] = "none";

struct Model_Conversation {
    bool IsDirty = false;
    Text FromUserID;
    Text ToUserID;
    std::vector<Message> Messages;
};
PELMIX_RECORD(Model_Conversation, "Model_Conversation", IsDirty, FromUserID, ToUserID, Messages);

/// The key of two users' conversation, the same in both directions.
inline std::string MakeConvKey(std::string_view a, std::string_view b) {
    return std::string(std::min(a, b)).append(":").append(std::max(a, b));
}

/// Loaded and kept, but the blocks that count are those in the users' own documents.
struct Model_Block {
    bool IsDirty = false;
    bool Disable = false;
    int count = 0;
    Text FromUserID;
    Text FromName;
    std::vector<std::string> BlokedList;
};
PELMIX_RECORD(Model_Block, "Model_Block", IsDirty, Disable, count, FromUserID, FromName, BlokedList);

struct Model_AdminList {
    std::vector<std::string> AdminList;
};
PELMIX_RECORD(Model_AdminList, "Model_AdminList", AdminList);

/// One entry of the weekly and monthly rankings.
struct Model_WeekMonthLevel {
    Text UserId;
    int Index = 0;  ///< The game index.
    int Score = 0;
    DateTime EndGameTime;
};
PELMIX_RECORD(Model_WeekMonthLevel, "Model_WeekMonthLevel", UserId, Index, Score, EndGameTime);

struct Model_BannedIp {
    Text Ip;
};
PELMIX_RECORD(Model_BannedIp, "Model_BannedIp", Ip);

}  // namespace pelmix
