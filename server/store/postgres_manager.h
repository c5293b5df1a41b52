// The app server's data store: the whole database in memory, written behind to PostgreSQL.
#pragma once

#include "platform/net/peer.h"
#include "protocol/clan_records.h"
#include "protocol/conversation_records.h"
#include "protocol/login_records.h"
#include "server/store/clan_document.h"
#include "server/store/store_rooms.h"
#include "server/store/store_settings.h"

#include <memory>
#include <optional>

namespace pelmix {

class Clock;
class Executor;
class Hub;
class Random;
struct Model_userinformation;
struct Model_WeekMonthLevel;

namespace store {
class LockedUnits;
class Units;
}  // namespace store

/// Any thread may call any operation. Each runs under the store's one lock, hands out copies, and reaches the hub and
/// the rooms only after letting the lock go. None waits for the database, except those that say so.
/// An id of no account, clan or group makes an operation do nothing.
class PostgresManager {
public:
    using Id = const std::string&;
    using Ids = const std::vector<std::string>&;

    /// Only keeps the references: nothing is called before `Start`. `pool` runs the flushes and the reloads;
    /// `random` only seeds the store's own generator. Throws std::invalid_argument for bad database settings.
    PostgresManager(StoreSettings settings, Hub& hub, StoreRooms& rooms, Clock& clock, Executor& pool, Random& random);
    /// Stops, unless that has been done.
    ~PostgresManager();

    // Life cycle; these wait for the database.
    /// Creates what the database lacks, loads it and starts the periodic flush. On failure it logs and throws.
    void Start();
    /// Ends the periodic work and saves everything. False when something could not be stored.
    bool Stop();
    /// Writes every change now. False when something is left for a later try.
    bool SaveAllDirtyToDB();
    bool Loaded() const;

    // Copies of whole tables. Every other operation waits while one is made.
    std::vector<Model_Clan> ClanInRam();
    std::vector<Model_GroupChatData> GroupsInRam();
    std::vector<std::string> BannedIp();
    std::vector<Model_WeekMonthLevel> WeekMonthLevelList();

    // Accounts and login.
    std::optional<Model_userinformation> GetUserById(Id userId);
    std::optional<Net_userinformation> getuserInformation(const Net_userinformation& ui);
    std::optional<Net_userinformation> getuserInformationByMobile(const Net_userinformation& ui);
    std::optional<Net_userinformation> getuserInformationByDiviceIDOrMobile(const Net_userinformation& ui);
    /// Completes a login. With `SerchByMobile` the account is found by `ui`'s phone or device, and bound to both.
    void SendProfileComplate(Id userID, const PeerPtr& nc, bool SerchByMobile, const Net_userinformation& ui);
    /// Logs in the device's account, or creates one. 1 unless no account could be made.
    int setuserInformation(const Net_userinformation& ui, const PeerPtr& nc);
    void InviteManagerInDataBase(const Net_AddToDavatList& req);
    /// Moves the account of `ui`'s phone number to `ui`'s device.
    std::optional<Net_Profile> RestoreAccount(const Net_userinformation& ui);
    /// Account exit: the device no longer signs in by itself.
    void SetNotVerifiction(Id userID);

    // Profiles.
    Net_Profile GetProfile(Id userId, const Text& type);
    void ProfileUpdater(const Net_ProfileUpdate& pu);
    void AddToFavorites(Id userID, Id type);
    void ExitGameUpdater(Id userId);

    // Friends, blocks and waiting messages.
    void setMsgWait(const Net_FriendMsg& msg);
    /// The `MsgId` of the friend request from `sender` that waits for `receiver`, if one does.
    std::optional<std::string> FindFriendRequest(Id receiver, Id sender);
    /// Makes `user2` a friend of `user1`, and gives `user1`'s profile.
    std::optional<Net_Profile> FriendAdd(Id user1, Id user2, Id msgId);
    void AddToTopFriend(Id user1, Id user2);
    void FriendDeleter(Id sender, Id receiver);
    /// Only takes `sender` out of `receiver`'s account.
    void FriendDeleter2(Id sender, Id receiver);
    /// Sends each profile to the user, 1 s from now.
    void SendFriendList(std::vector<Net_Profile> fl, Id userID);
    /// An empty `msgId` deletes all of the user's waiting messages.
    void MeessageWaitDeleter(Id userid, Id msgId);
    void AddToBlockList(const Net_FriendMsg& msg);
    void AddToBlockMeList(const Net_FriendMsg& msg);
    /// Lifts `blocker`'s block on `blocked`, in both accounts. A block in the other direction stays.
    void RemoveInBlockList(Id blocker, Id blocked);
    bool HasBlocked(Id blocker, Id blocked);
    void DeleteAllFriend(Id userID);

    // Conversations and group chats. The caller vouches for `FromUserID`.
    /// The pair's messages; a first "text_message" between friends begins the conversation.
    std::optional<std::vector<Message>> GetConversationsInDB(const Message& message);
    void GetConversationDataInDB(const Message& request);
    void AddToUnreadMessageInDB(const Message& message);
    void RemoveUnreadAndMention(Id userId, Id otherId, std::uint64_t messageId);
    void MakeGroupChat(const Net_FriendMsg& msg);
    void AddToGroup(const Net_FriendMsg& msg);
    void ExitGroup(Id groupId, Id userId);
    std::optional<Model_GroupChatData> GetGroupInRam(Id groupId);
    void GetGroupBySerch(Id text, Id requesterId);
    void GroupChatManager(const Message& message);

    // Clans.
    void ClanManagerInDB(const Net_Clan& request, const PeerPtr& nc);
    void InviteToClanManager(const Net_Invite& invite, const PeerPtr& nc);
    std::optional<Model_Clan> GetClan(Id clanId);
    std::optional<Model_Clan> GetMyClan(Id userId);
    void ClanLevelUpdater(Id clanId, int points);
    void SetHalfClanScore(Id clanId);
    void RemoveInactiveClans();

    // Levels ("sath"), rankings and saved games.
    /// Only the winners gain.
    void SathUpdaterGroup(Ids winners, Ids losers, int gameIndex, int points);
    void SathUpdaterList(Ids userIds, int gameIndex, int points);
    void SathUpdaterDuel(Id userId, int gameIndex, int points);
    /// Raises the level of `msg.Reciver`, when `msg.Sender` is a level-setting account.
    void SetLevel(const Net_FriendMsg& msg, int gameIndex, int level);
    std::vector<std::string> GetTopPlayerUserId();
    void GetBestGamerProfile(const Net_BestGamer& request);
    void SaveGame(Id roomID, Id gameType, DateTime timeEnd, const std::vector<DataHolder>& winners,
                  const std::vector<DataHolder>& losers, Id clanID);
    void GetSavedGameInDb(const Net_GetSavedGame& request, bool bySides);

    // Administration.
    /// Blocks the account, bans its last address and disconnects it 2 s later.
    void SetBlock(Id userID);
    void AddToIpBanList(Id ip);
    void AddToAdminList(Id userID);
    bool IsAdmin(Id userID);
    void RemoveVerification(Id userID);
    /// Deletes the accounts that have hardly played, and tells how many.
    std::size_t DellAllUserZeroLevel();
    /// Deletes the user's conversations, and his friends but for the top friends.
    void delallc(Id userID);
    void RemoveAllBlockList(const Message& message);
    void SendServerMsgToUser(Id userId);
    /// Moves the account to a new user id, which it returns; "0" when it cannot.
    std::string UsserBlocker(Id userID);
    // These three return at once and work on the pool.
    void SendInfoToAdmin(Id adminId, Id receiver);
    void ReloadIpBanList();
    void ReloadFlaggedUsersFromDB();

private:
    store::LockedUnits Locked();

    std::unique_ptr<store::Units> _units;
};

}  // namespace pelmix
