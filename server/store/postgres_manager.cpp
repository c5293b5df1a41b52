/*
 * Puts one lock in front of the store's services: an operation takes `Locked()`, calls the unit
 * that does the work and gives back a value, not a pointer into the store's memory. Where all of
 * that is one expression, the temporary guard lives to its end, so the result is complete before
 * the lock goes; operations of several steps keep the guard in a local. Calls on `Life` and the
 * timed friend list go to their units without the guard. What the clan operations ask of the hub
 * and the rooms is asked before locking.
 */
#include "server/store/postgres_manager.h"

#include "server/store/services/clan_cleanup.h"
#include "server/store/services/clan_scores.h"
#include "server/store/services/group_events.h"
#include "server/store/services/saved_games.h"
#include "server/store/units.h"

namespace pelmix {
namespace {

using store::LockedUnits;

// A null pointer becomes an empty optional. `T` may be deduced as const, as for the messages of a
// conversation, and `remove_const_t` then keeps the result a plain type that the caller can change
// or move from.
template <class T>
std::optional<std::remove_const_t<T>> CopyOf(T* value) {
    return value ? std::optional(*value) : std::nullopt;
}

// The caller names `T`, because `values` may be a set, a view over a map or a joined view. The
// elements keep the order in which the source yields them. This has to run while the guard lives,
// since a view only refers to the store's memory.
template <class T>
std::vector<T> CopyAll(auto&& values) {
    std::vector<T> copies;
    std::ranges::copy(values, std::back_inserter(copies));
    return copies;
}

}  // namespace

// The store gets a generator forked from `random`, so it does not draw from the caller's
// afterwards. The header only declares `Units`, so the constructor and the destructor have to be
// defined here, where the type is complete.
PostgresManager::PostgresManager(StoreSettings settings, Hub& hub, StoreRooms& rooms, Clock& clock, Executor& pool,
                                 Random& random)
    : _units(std::make_unique<store::Units>(std::move(settings), hub, rooms, clock, pool, random.Fork())) {}

// The result of `Stop` is dropped here. A caller who must know whether everything was stored has
// to call `Stop` first and look at what it returns.
PostgresManager::~PostgresManager() {
    Stop();
}

// Keep the guard, as a temporary or a local, for as long as anything reached through it is in use.
// A pointer or reference that outlives it can be changed or freed by another thread.
LockedUnits PostgresManager::Locked() {
    return LockedUnits(*_units);
}

void PostgresManager::Start() {
    _units->Life.Start();
}

// The notices are closed first; only then does `Life` end the periodic work and save. The result
// comes from `Life` alone.
bool PostgresManager::Stop() {
    _units->Notices.Close();
    return _units->Life.Stop();
}

// Takes no guard, because writing waits for the database and every operation that needs the lock
// would wait with it.
bool PostgresManager::SaveAllDirtyToDB() {
    return _units->Life.SaveAllDirtyToDB();
}

bool PostgresManager::Loaded() const {
    return _units->Life.Loaded();
}

std::vector<Model_Clan> PostgresManager::ClanInRam() {
    return CopyAll<Model_Clan>(Locked()->State.Clans.All());
}

// The map's keys are left out of the copy.
std::vector<Model_GroupChatData> PostgresManager::GroupsInRam() {
    return CopyAll<Model_GroupChatData>(Locked()->State.Groups | std::views::values);
}

std::vector<std::string> PostgresManager::BannedIp() {
    return CopyAll<std::string>(Locked()->State.BannedIps);
}

// Each value of the map is itself a list, and `join` flattens them: two lists of 2 and 3 entries
// give one vector of 5, in which nothing marks where the second began.
std::vector<Model_WeekMonthLevel> PostgresManager::WeekMonthLevelList() {
    return CopyAll<Model_WeekMonthLevel>(Locked()->State.WeekMonth | std::views::values | std::views::join);
}

// The copy is a snapshot. Changing it does not change the account, and the account may have moved
// on by the time the caller reads it.
std::optional<Model_userinformation> PostgresManager::GetUserById(Id userId) {
    return CopyOf(Locked()->State.Users.GetUserById(userId));
}

std::optional<Net_userinformation> PostgresManager::getuserInformation(const Net_userinformation& ui) {
    return Locked()->Logins.getuserInformation(ui);
}

std::optional<Net_userinformation> PostgresManager::getuserInformationByMobile(const Net_userinformation& ui) {
    return Locked()->Logins.getuserInformationByMobile(ui);
}

std::optional<Net_userinformation> PostgresManager::getuserInformationByDiviceIDOrMobile(
    const Net_userinformation& ui) {
    return Locked()->Logins.getuserInformationByDiviceIDOrMobile(ui);
}

// The service takes the same four values in another order: the record and the peer come first,
// then the id and the flag.
void PostgresManager::SendProfileComplate(Id userID, const PeerPtr& nc, bool SerchByMobile,
                                          const Net_userinformation& ui) {
    Locked()->Logins.getuserinformationandconnet(ui, nc, userID, SerchByMobile);
}

int PostgresManager::setuserInformation(const Net_userinformation& ui, const PeerPtr& nc) {
    return Locked()->Logins.setuserInformation(ui, nc);
}

void PostgresManager::InviteManagerInDataBase(const Net_AddToDavatList& req) {
    Locked()->Links.InviteManagerInDataBase(req);
}

std::optional<Net_Profile> PostgresManager::RestoreAccount(const Net_userinformation& ui) {
    return Locked()->Links.RestoreAccount(ui);
}

void PostgresManager::SetNotVerifiction(Id userID) {
    Locked()->Links.SetNotVerifiction(userID);
}

Net_Profile PostgresManager::GetProfile(Id userId, const Text& type) {
    return Locked()->Profiles.GetProfile(userId, type);
}

void PostgresManager::ProfileUpdater(const Net_ProfileUpdate& pu) {
    Locked()->Profiles.ProfileUpdater(pu);
}

void PostgresManager::AddToFavorites(Id userID, Id type) {
    Locked()->Profiles.AddToFavorites(userID, type);
}

void PostgresManager::ExitGameUpdater(Id userId) {
    Locked()->Profiles.ExitGameUpdater(userId);
}

void PostgresManager::setMsgWait(const Net_FriendMsg& msg) {
    Locked()->Friends.FriendMsgManager(msg);
}

std::optional<std::string> PostgresManager::FindFriendRequest(Id receiver, Id sender) {
    return Locked()->Friends.FindFriendRequest(receiver, sender);
}

std::optional<Net_Profile> PostgresManager::FriendAdd(Id user1, Id user2, Id msgId) {
    return Locked()->Friends.FriendAdd(user1, user2, msgId);
}

void PostgresManager::AddToTopFriend(Id user1, Id user2) {
    Locked()->Friends.AddToTopFriend(user1, user2);
}

void PostgresManager::FriendDeleter(Id sender, Id receiver) {
    Locked()->Friends.FriendDeleter(sender, receiver);
}

// The arguments change places on the way: sender "7" and receiver "9" become
// `PurgeUserRelation("9", "7")`, which takes 7 out of 9's account. Swapping them back would clean
// the wrong account.
void PostgresManager::FriendDeleter2(Id sender, Id receiver) {
    Locked()->Friends.PurgeUserRelation(receiver, sender);
}

// Reads nothing of the state here: the profiles are already the caller's own copies, and they are
// moved on to the notices.
void PostgresManager::SendFriendList(std::vector<Net_Profile> fl, Id userID) {
    _units->Notices.SendFriendList(std::move(fl), userID);
}

void PostgresManager::MeessageWaitDeleter(Id userid, Id msgId) {
    Locked()->Friends.MeessageWaitDeleter(userid, msgId);
}

void PostgresManager::AddToBlockList(const Net_FriendMsg& msg) {
    Locked()->Friends.AddToBlockList(msg);
}

void PostgresManager::AddToBlockMeList(const Net_FriendMsg& msg) {
    Locked()->Friends.AddToBlockMeList(msg);
}

void PostgresManager::RemoveInBlockList(Id blocker, Id blocked) {
    Locked()->Friends.RemoveInBlockList(blocker, blocked);
}

bool PostgresManager::HasBlocked(Id blocker, Id blocked) {
    return Locked()->Friends.HasBlocked(blocker, blocked);
}

void PostgresManager::DeleteAllFriend(Id userID) {
    Locked()->Friends.DeleteAllFriend(userID);
}

// The service gives a pointer into the store, so the guard is a local that outlives the copying:
// the returned optional is built before `units` is destroyed. Without a conversation the result is
// empty, which differs from a conversation with an empty list of messages.
std::optional<std::vector<Message>> PostgresManager::GetConversationsInDB(const Message& message) {
    const LockedUnits units = Locked();
    const Model_Conversation* conversation = units->Conversations.GetConversationsInDB(message);
    return CopyOf(conversation ? &conversation->Messages : nullptr);
}

void PostgresManager::GetConversationDataInDB(const Message& request) {
    Locked()->Conversations.GetConversationDataInDB(request);
}

void PostgresManager::AddToUnreadMessageInDB(const Message& message) {
    Locked()->Conversations.AddToUnreadMessageInDB(message);
}

void PostgresManager::RemoveUnreadAndMention(Id userId, Id otherId, std::uint64_t messageId) {
    Locked()->Conversations.RemoveUnreadAndMention(userId, otherId, messageId);
}

void PostgresManager::MakeGroupChat(const Net_FriendMsg& msg) {
    Locked()->Groups.MakeGroupChat(msg);
}

void PostgresManager::AddToGroup(const Net_FriendMsg& msg) {
    Locked()->Groups.AddToGroup(msg);
}

void PostgresManager::ExitGroup(Id groupId, Id userId) {
    Locked()->Groups.ExitGroup(groupId, userId);
}

std::optional<Model_GroupChatData> PostgresManager::GetGroupInRam(Id groupId) {
    return Locked()->Groups.GetGroupInRam(groupId);
}

void PostgresManager::GetGroupBySerch(Id text, Id requesterId) {
    Locked()->Groups.GetGroupBySerch(text, requesterId);
}

// The free function needs the state and the conversations together, so both come from one guard
// and no other operation can run in between. The `store::` is required, because the member of the
// same name would hide the free function.
void PostgresManager::GroupChatManager(const Message& message) {
    const LockedUnits units = Locked();
    store::GroupChatManager(units->State, units->Conversations, message);
}

// A request is dropped without a reply unless the hub confirms that `nc` is a valid connection for
// its `Sender`.
void PostgresManager::ClanManagerInDB(const Net_Clan& request, const PeerPtr& nc) {
    if (_units->State.Server.CheckValidateConnection(request.Sender, nc)) {
        Locked()->Clans.ClanManagerInDB(request);
    }
}

// Who must own the connection depends on the step: the sender when an invitation is offered, the
// target when it is accepted. So nobody can accept on behalf of another user. A request in any
// other state, or from the wrong connection, does nothing.
void PostgresManager::InviteToClanManager(const Net_Invite& invite, const PeerPtr& nc) {
    const Hub& hub = _units->State.Server;
    if (invite.State == store::ClanRequests::Offered && hub.CheckValidateConnection(invite.SenderUserID, nc)) {
        // The room is fetched as a value before the lock is taken, because the rooms call the
        // store themselves. It may be empty, and is handed on like that for the service to deal
        // with.
        const std::optional<StoreRooms::Room> room = _units->State.Rooms.GetRoom(invite.RoomID);
        Locked()->Clans.OfferInvitation(invite, room);
    } else if (invite.State == store::ClanRequests::Accepted && hub.CheckValidateConnection(invite.TargetUserID, nc)) {
        Locked()->Clans.AcceptInvitation(invite);
    }
}

std::optional<Model_Clan> PostgresManager::GetClan(Id clanId) {
    return CopyOf(Locked()->State.Clans.GetClan(clanId));
}

std::optional<Model_Clan> PostgresManager::GetMyClan(Id userId) {
    return CopyOf(Locked()->State.Clans.GetMyClan(userId));
}

// Finding the clan and changing it happen under one guard, so the pointer stays good in between.
// The time comes from the state's `Now()`, not from the caller.
void PostgresManager::ClanLevelUpdater(Id clanId, int points) {
    const LockedUnits units = Locked();
    if (Model_Clan* clan = units->State.Clans.GetClan(clanId)) {
        store::ClanLevelUpdater(*clan, points, units->State.Now());
    }
}

void PostgresManager::SetHalfClanScore(Id clanId) {
    const LockedUnits units = Locked();
    if (Model_Clan* clan = units->State.Clans.GetClan(clanId)) {
        store::SetHalfClanScore(*clan, units->State.Now());
    }
}

// The guard is a temporary, yet the reference to its state holds for the whole call, since the
// temporary lives to the end of the statement.
void PostgresManager::RemoveInactiveClans() {
    store::RemoveInactiveClans(Locked()->State);
}

// The losers are accepted but not used, so passing an empty list changes nothing.
void PostgresManager::SathUpdaterGroup(Ids winners, Ids /*losers*/, int gameIndex, int points) {
    Locked()->Levels.SathUpdaterGroup(winners, gameIndex, points);
}

void PostgresManager::SathUpdaterList(Ids userIds, int gameIndex, int points) {
    Locked()->Levels.SathUpdaterList(userIds, gameIndex, points);
}

void PostgresManager::SathUpdaterDuel(Id userId, int gameIndex, int points) {
    Locked()->Levels.SathUpdaterDuel(userId, gameIndex, points);
}

void PostgresManager::SetLevel(const Net_FriendMsg& msg, int gameIndex, int level) {
    Locked()->Levels.SetLevel(msg, gameIndex, level);
}

std::vector<std::string> PostgresManager::GetTopPlayerUserId() {
    return Locked()->Levels.GetTopPlayerUserId();
}

void PostgresManager::GetBestGamerProfile(const Net_BestGamer& request) {
    Locked()->Levels.GetBestGamerProfile(request);
}

// Only queues the game in memory, with its own copies of both lists, so the caller returns without
// waiting for the database.
void PostgresManager::SaveGame(Id roomID, Id gameType, DateTime timeEnd, const std::vector<DataHolder>& winners,
                               const std::vector<DataHolder>& losers, Id clanID) {
    Locked()->State.NewSavedGames.push_back({.RoomID = roomID,
                                             .ClanID = clanID,
                                             .GameType = gameType,
                                             .TimeEnd = timeEnd,
                                             .WinedUsserID = winners,
                                             .LoserUsserID = losers});
}

void PostgresManager::GetSavedGameInDb(const Net_GetSavedGame& request, bool bySides) {
    store::GetSavedGameInDb(Locked()->State, request, bySides);
}

void PostgresManager::SetBlock(Id userID) {
    Locked()->Admin.SetBlock(userID);
}

void PostgresManager::AddToIpBanList(Id ip) {
    Locked()->Admin.AddToIpBanList(ip);
}

void PostgresManager::AddToAdminList(Id userID) {
    Locked()->Admin.AddToAdminList(userID);
}

// Looks in the list in memory, so an id given to `AddToAdminList` counts from that moment, before
// its row is written.
bool PostgresManager::IsAdmin(Id userID) {
    return store::HasId(Locked()->State.AdminList, userID);
}

void PostgresManager::RemoveVerification(Id userID) {
    Locked()->Admin.RemoveVerification(userID);
}

std::size_t PostgresManager::DellAllUserZeroLevel() {
    return Locked()->Admin.DellAllUserZeroLevel();
}

void PostgresManager::delallc(Id userID) {
    Locked()->Admin.delallc(userID);
}

void PostgresManager::RemoveAllBlockList(const Message& message) {
    Locked()->Groups.RemoveAllBlockList(message);
}

void PostgresManager::SendServerMsgToUser(Id userId) {
    Locked()->Admin.SendServerMsgToUser(userId);
}

std::string PostgresManager::UsserBlocker(Id userID) {
    return Locked()->Admin.UsserBlocker(userID);
}

// Must not be wrapped in the guard: the report calls the hub and the rooms directly, and takes its
// own turn on the state for the few values it reads there.
void PostgresManager::SendInfoToAdmin(Id adminId, Id receiver) {
    _units->Life.SendInfoToAdmin(adminId, receiver);
}

void PostgresManager::ReloadIpBanList() {
    _units->Life.ReloadIpBanList();
}

void PostgresManager::ReloadFlaggedUsersFromDB() {
    _units->Life.ReloadFlaggedUsersFromDB();
}

}  // namespace pelmix
