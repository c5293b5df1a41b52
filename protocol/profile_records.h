// Profiles, presence, friends, leaderboards and saved games as they travel between client and server.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {

// A user's presence, as his friends see it.
enum class PelmixPlayerStatus { Offline, Online, InRoom, InGame };
PELMIX_ENUM(PelmixPlayerStatus, "PelmixPlayerStatus", Offline, Online, InRoom, InGame);

enum class AccountType { Developer, Admin, BestPlayer, Other, VipModerator };
PELMIX_ENUM(AccountType, "AccountType", Developer, Admin, BestPlayer, Other, VipModerator);

// A user's public profile.
struct Net_Profile {
    AccountType accountType = AccountType::Other;
    bool OpenCommentAndLike = false;  // Asks the client, once, to invite a store rating.
    Text Email = "";
    Text MyInviteID = "";
    Text MsgID;      // The friend request that this profile stands for.
    Text Type = "";  // Its role for the receiver: "my", "friend", "friendadd", "block" and so on.
    Text Name;
    Text ClanID;
    Text UserId;
    PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
    Text AvatarUrl;
    DateTime LastJoin;
    DateTime ServerCurrentTime;
    std::vector<int> Sath;   // Levels, by game index.
    std::vector<int> Medal;  // Medals, by game index.
    int ExsitGame = 0;       // Games left before their end.
    int GameCount = 0;
    int NumberADDok = 0;  // The balance.
    std::vector<std::string> FavoritesGame;
    std::vector<std::string> AdderList;
    std::vector<std::string> Myinvite;
    std::vector<std::string> BlockedList;
};
PELMIX_RECORD(Net_Profile, "Net_Profile", accountType, OpenCommentAndLike, Email, MyInviteID, MsgID, Type, Name, ClanID,
              UserId, Status, AvatarUrl, LastJoin, ServerCurrentTime, Sath, Medal, ExsitGame, GameCount, NumberADDok,
              FavoritesGame, AdderList, Myinvite, BlockedList);

// Asks for a profile; the answer carries `type` as its `Type`.
struct Net_ProfileInvok {
    Text TargetProfile;
    Text type;
};
PELMIX_RECORD(Net_ProfileInvok, "Net_ProfileInvok", TargetProfile, type);

// A rename or a new picture; from the server, the news of a friend's new picture.
struct Net_ProfileUpdate {
    Text Type;
    Text UserID;
    Text Name;
};
PELMIX_RECORD(Net_ProfileUpdate, "Net_ProfileUpdate", Type, UserID, Name);

// A friend's presence.
struct Net_Status {
    Text RoomID;
    Text TargetProfile;
    PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
    Text Type = "";
};
PELMIX_RECORD(Net_Status, "Net_Status", RoomID, TargetProfile, Status, Type);

// A friend, block, note or group command, chosen by `msgType`.
struct Net_FriendMsg {
    Text msgType = "";
    Text Reciver = "";
    Text Sender = "";
    Text MsgId = "";
    Text Msg = "";
    Text Name = "";
};
PELMIX_RECORD(Net_FriendMsg, "Net_FriendMsg", msgType, Reciver, Sender, MsgId, Msg, Name);

// Toggles a favourite game.
struct Net_AddToFavorites {
    Text GameType;
    Text UserID;
};
PELMIX_RECORD(Net_AddToFavorites, "Net_AddToFavorites", GameType, UserID);

// A leaderboard: asked for with `lp` empty, answered with it filled.
struct Net_BestGamer {
    Text userid;
    int index = 0;  // The game index.
    int type = 0;
    std::vector<Net_Profile> lp;
};
PELMIX_RECORD(Net_BestGamer, "Net_BestGamer", userid, index, type, lp);

// Registers an inviter's code (davat: invitation), and the server's answer.
struct Net_AddToDavatList {
    Text Type;
    Text Msg;
    Text DavatId;
    Text MyUserID;
    std::vector<std::string> Myinvite;
};
PELMIX_RECORD(Net_AddToDavatList, "Net_AddToDavatList", Type, Msg, DavatId, MyUserID, Myinvite);

// One player of a saved game.
struct DataHolder {
    Text userId;
    Text type;
};
PELMIX_RECORD(DataHolder, "DataHolder", userId, type);

// One finished game, as it is stored and sent.
struct Model_SavedGame {
    Text RoomID;
    Text ClanID;
    Text GameType;
    DateTime TimeEnd;
    std::vector<DataHolder> WinedUsserID;
    std::vector<DataHolder> LoserUsserID;
};
PELMIX_RECORD(Model_SavedGame, "Model_SavedGame", RoomID, ClanID, GameType, TimeEnd, WinedUsserID, LoserUsserID);

// A player's recent games: the request and its answer.
struct Net_GetSavedGame {
    Text UserID;
    Text Info;
    Text GameType;
    Text TargeUserID = "";
    std::vector<Model_SavedGame> SavedGameList;
};
PELMIX_RECORD(Net_GetSavedGame, "Net_GetSavedGame", UserID, Info, GameType, TargeUserID, SavedGameList);

}  // namespace pelmix
