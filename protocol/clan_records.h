// Clan requests, views and invitations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/profile_records.h"

namespace pelmix {

// The values count up from 0, so SendClanList is 0 and AddOwner is 15. Inserting an action before
// the end shifts the number of each one after it.
enum class ClanAction {
    SendClanList,
    SendTargetClan,
    RemoveUserFromAddQuestionAndUserList,
    AddUserToClan,
    AddUserToQuestionForAddToClan,
    ChangeName,
    ChangeInfo,
    Kik,
    Block,
    MakeClan,
    ClanRemove,
    AddGameTime,
    RemoveGameTime,
    AddAdmin,
    RemoveAdmin,
    AddOwner
};
// The names are listed a second time here, so a new action has to be added in both places.
PELMIX_ENUM(ClanAction, "ClanManager+ClanAction", SendClanList, SendTargetClan, RemoveUserFromAddQuestionAndUserList,
            AddUserToClan, AddUserToQuestionForAddToClan, ChangeName, ChangeInfo, Kik, Block, MakeClan, ClanRemove,
            AddGameTime, RemoveGameTime, AddAdmin, RemoveAdmin, AddOwner);

// An announced clan game.
struct GameTimeClass {
    DateTime dateTime;
    // The member takes the name of its own type, so the type has to be written with its namespace
    // in this struct.
    pelmix::Text Text;
    pelmix::Text SenderName;
};
PELMIX_RECORD(GameTimeClass, "ClanManager+GameTimeClass", dateTime, Text, SenderName);

// A clan as its page shows it.
struct Clan {
    int ClanLevel = 0;
    Text ID;
    Text Name;
    Text Info;
    // Order carries meaning: in {"a", "b"} the owner is "a", so sorting the list or inserting at
    // the front changes the owner. An empty list names no owner.
    std::vector<std::string> AdminList;  // The first is the owner.
    std::vector<std::string> BlockList;
    std::vector<GameTimeClass> GameTimes;
    // Profiles are held by value, so copying a clan copies each of them.
    std::vector<Net_Profile> ProfileList;             // Members.
    std::vector<Net_Profile> AddQuestionProfileList;  // Users who asked to join.
};
PELMIX_RECORD(Clan, "Clan", ClanLevel, ID, Name, Info, AdminList, BlockList, GameTimes, ProfileList,
              AddQuestionProfileList);

// A row of the clan list.
struct ClanDataMini {
    bool IsMyClan = false;
    Text ID;
    Text Name;
    // A row carries just the number of users, where Clan carries their whole profiles.
    int UserCont = 0;
    int ClanLevel = 0;
    int Star = 0;
    int WeekScore = 0;
    int Stability = 0;
};
PELMIX_RECORD(ClanDataMini, "ClanDataMini", IsMyClan, ID, Name, UserCont, ClanLevel, Star, WeekScore, Stability);

// A clan request, or its answer.
struct Net_Clan {
    Text ID;
    Text Info;
    Text UserIdForAddAndRemove;
    // A request whose action is not set asks for the clan list.
    ClanAction ActionType = ClanAction::SendClanList;
    Text Name;
    Text Sender;
    // Empty until set, which differs from a clan whose members are all blank.
    std::optional<Clan> ClanTarget;
    std::vector<ClanDataMini> clanDataMinis;
};
PELMIX_RECORD(Net_Clan, "Net_Clan", ID, Info, UserIdForAddAndRemove, ActionType, Name, Sender, ClanTarget,
              clanDataMinis);

// A clan invitation.
struct Net_Invite {
    // An invitation left at its default invites; accepting has to be set explicitly.
    int State = 0;  // 0 invites, 1 accepts.
    Text RoomID;
    Text ClanID;
    Text TargetUserID;
    Text SenderUserID;
    Text SenderName;
    Text ClanName;
};
PELMIX_RECORD(Net_Invite, "Net_Invite", State, RoomID, ClanID, TargetUserID, SenderUserID, SenderName, ClanName);

}  // namespace pelmix
