/*
 * Fills the store's tables from the database. The loaders take the documents that ForEachDocument
 * hands over, drop what is unusable or too old, and put the rest into memory; LoadAll runs them in
 * one turn of the store's lock. The two reloads read first and take the lock only to put in what
 * they have read. Reloaded users pass through ReplaceUser, which also queues their document to be
 * stored without its reload mark.
 */
#include "server/store/storage/table_loader.h"

#include "platform/log/log_helper.h"
#include "platform/text/strings.h"
#include "server/store/calendar.h"
#include "server/store/services/clan_scores.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

constexpr std::size_t TopClanCount = 20;
constexpr int TopClanScoreFloor = 50;  // A top clan has more than this.

constexpr Notice ReloadDone{"Tick dropping is not available with the transport in use.", 5};

/// The owners of the top clans are the best players; developers and admins keep their standing.
void UpdateAccountType(Account& user, bool ownsTopClan) {
    const AccountType before = user.accountType;
    // Only Other and VipModerator rise, and the remaining types stay as they are. The type from
    // before is not kept, so whoever loses the top clan becomes Other.
    if (ownsTopClan && (before == AccountType::Other || before == AccountType::VipModerator)) {
        user.accountType = AccountType::BestPlayer;
    } else if (!ownsTopClan && before == AccountType::BestPlayer) {
        user.accountType = AccountType::Other;
    }
    user.IsDirty = user.IsDirty || user.accountType != before;
}

}  // namespace

void TableLoader::LoadAll() {
    // Nobody is logged in yet, so nobody minds how long the lock is held.
    const Turn turn(_state);
    // Clans come first: LoadUsers takes the best players from them, and with no clans in memory
    // each BestPlayer would fall to Other.
    LoadClans();
    LoadUsers();
    LoadGroups();
    LoadConversations();
    LoadBlocks();
    LoadWeekMonth();
    LoadSavedGames();
    _state.BannedIps = ReadBannedIps();
    LoadAdminList();
}

void TableLoader::LoadClans() {
    ForEachDocument<Model_Clan>(_state.Database, Table::ClanData, [&](Model_Clan clan) {
        if (clan.ID.IsNull()) {
            return;
        }
        // The first entry of AdminList counts as the owner in OwnersOfTopClans, so a clan with
        // members but no admin gets its first member.
        if (clan.AdminList.empty() && !clan.UserList.empty()) {
            clan.AdminList.push_back(clan.UserList.front());
        }
        AssignStarsByClanLevel(clan, _state.Now());
        _state.Clans.Add(std::move(clan));
    });
    Log::Info("[PG] Clans loaded: {}, indexed members: {}", _state.Clans.Count(), _state.Clans.IndexedMembers());
}

HashSet TableLoader::OwnersOfTopClans() {
    HashSet owners;
    // The limit comes before the test: if five of the first 20 clans score 50 or less, 15 are
    // left, and no later clan fills the gap.
    for (const Model_Clan* clan : _state.Clans.ByWeekScore() | std::views::take(TopClanCount)) {
        if (clan->WeekScore > TopClanScoreFloor && !clan->AdminList.empty()) {
            owners.insert(clan->AdminList.front());
        }
    }
    return owners;
}

void TableLoader::LoadUsers() {
    const HashSet topOwners = OwnersOfTopClans();
    Account blank;
    // Fields that a stored user lacks are taken from this blank, so it is set up before any text
    // is read over it.
    HoldFavourites(blank, _state.Settings.StoredFavourites);
    ForEachDocument<Account>(
        _state.Database, Table::Userinformation,
        [&](Account&& user) {
            if (IsBlank(user.userid) || IsBlank(user.deviceid)) {
                return;
            }
            UpdateAccountType(user, topOwners.contains(user.userid));
            // Lists grow by doubling while they are read.
            user.Sath.shrink_to_fit();
            user.FriendList.ShrinkToFit();
            _state.Users.Load(std::move(user));
        },
        blank);
    Log::Info("[PG] Users loaded: {}", _state.Users.Count());
}

void TableLoader::LoadGroups() {
    ForEachDocument<Model_GroupChatData>(_state.Database, Table::GroupChatData, [&](Model_GroupChatData group) {
        if (!group.RoomId.IsNull()) {
            // These lists tell who was present when the group was stored, and at start nobody is.
            group.VoiceUser.clear();
            group.AllOnlineUsers.clear();
            // Copied first, because the group is moved from in the next call. A later row with the
            // same id replaces this one.
            std::string id = group.RoomId;
            _state.Groups.insert_or_assign(std::move(id), GroupChat(std::move(group)));
        }
    });
    Log::Info("[PG] Groups loaded: {}", _state.Groups.size());
}

void TableLoader::LoadConversations() {
    ForEachDocument<Model_Conversation>(_state.Database, Table::Conversation, [&](Model_Conversation conversation) {
        if (!conversation.FromUserID.IsNull() && !conversation.ToUserID.IsNull()) {
            std::string key = MakeConvKey(conversation.FromUserID, conversation.ToUserID);
            _state.Conversations.insert_or_assign(std::move(key), std::move(conversation));
        }
    });
    Log::Info("[PG] Conversations loaded: {}", _state.Conversations.size());
}

void TableLoader::LoadBlocks() {
    ForEachDocument<Model_Block>(_state.Database, Table::Blocks, [&](const Model_Block& block) {
        if (!block.FromUserID.IsNull()) {
            _state.Blocks.insert_or_assign(block.FromUserID, block);
        }
    });
    Log::Info("[PG] Blocks loaded: {}", _state.Blocks.size());
}

void TableLoader::LoadWeekMonth() {
    std::size_t count = 0;
    ForEachDocument<Model_WeekMonthLevel>(_state.Database, Table::WeekMonthLevelData,
                                          [&](const Model_WeekMonthLevel& entry) {
                                              if (!entry.UserId.empty()) {
                                                  // Age is not checked here: entries more than a month
                                                  // old go when the flush next writes this table.
                                                  _state.WeekMonth[entry.UserId].push_back(entry);
                                                  ++count;
                                              }
                                          });
    Log::Info("[PG] WeekMonth records loaded: {}", count);
}

void TableLoader::LoadSavedGames() {
    const DateTime oldest = OneMonthBefore(_state.Now());
    ForEachDocument<Model_SavedGame>(_state.Database, Table::SavedGameData, [&](Model_SavedGame game) {
        if (game.TimeEnd >= oldest) {
            // These are in the table already, so they go to SavedGames and not to NewSavedGames,
            // which the flush would write again.
            _state.SavedGames.push_back(std::move(game));
        }
    });
    Log::Info("[PG] SavedGames loaded: {}", _state.SavedGames.size());
}

void TableLoader::LoadAdminList() {
    ForEachDocument<Model_AdminList>(_state.Database, Table::AdminList, [&](const Model_AdminList& stored) {
        for (const std::string& userId : stored.AdminList) {
            AddOnce(_state.AdminList, userId);
        }
    });
}

HashSet TableLoader::ReadBannedIps() {
    // Builds a set of its own and leaves the state alone, since LoadAll holds the lock already and
    // ReloadIpBanList must not hold it while reading.
    HashSet addresses;
    ForEachDocument<Model_BannedIp>(_state.Database, Table::BannedIpList, [&](const Model_BannedIp& ban) {
        if (!ban.Ip.empty()) {
            addresses.insert(ban.Ip);
        }
    });
    return addresses;
}

void TableLoader::ReloadIpBanList() {
    try {
        // A ban that is still on its way to the table would otherwise be lifted.
        _state.Writes.RepeatFailedWrites().wait();
        HashSet addresses = ReadBannedIps();
        const Turn turn(_state);
        _state.BannedIps = std::move(addresses);
    } catch (const DbError&) {
        LogHelper::LogException("[PG] Load Error", std::current_exception(), "table=" + NameOf(Table::BannedIpList));
    }
}

void TableLoader::ReloadFlaggedUsersFromDB() {
    std::vector<Account> flagged;
    Account blank;
    HoldFavourites(blank, _state.Settings.StoredFavourites);
    try {
        _state.Database.StreamFlaggedUsers([&](std::string_view text) {
            // An unreadable document costs only its own user, while a failed query also drops the
            // users read before it.
            try {
                Account user = blank;
                ReadJsonInto(text, TypeOf<Account>(), &user, Dialect::Plain);
                flagged.push_back(std::move(user));
            } catch (const JsonError&) {
                LogHelper::LogException("[ReloadFlagged] parse failed", std::current_exception());
            }
        });
    } catch (const DbError&) {
        LogHelper::LogException("[ReloadFlagged] query failed", std::current_exception());
        return;
    }
    int reloaded = 0;
    for (Account& user : flagged) {
        const Turn turn(_state);
        reloaded += !IsBlank(user.userid) && ReplaceUser(std::move(user));
    }
    _state.Server.SendNotice(_state.Server.OwnerAccount(), ReloadDone.Text, ReloadDone.Seconds);
    Log::Info("[ReloadFlagged] reloaded={}", reloaded);
}

bool TableLoader::ReplaceUser(Account user) {
    UserTable& users = _state.Users;
    const Account* old = users.GetUserById(user.userid);
    if (IsBlank(user.deviceid)) {
        user.deviceid = old ? old->deviceid.Str() : UserTable::PlaceholderDeviceId();
    }
    // Checked before anything changes: a refused user stays in memory as he was, and his stored
    // document keeps its mark for the next reload. Holding the device id himself is no conflict.
    if (const Account* holder = users.GetUserByDeviceId(user.deviceid); holder && holder != old) {
        Log::Error("[ReloadFlagged] user {} is not reloaded: his device id belongs to user {}", user.userid.Str(),
                   holder->userid.Str());
        return false;
    }
    // Cleared before ToRow, so that the stored text no longer asks for a reload.
    user.ReloadFromDB = false;
    user.IsDirty = false;
    _state.Writes.UpsertToPg(Table::Userinformation, ToRow(user.userid, user));
    // What memory held of this user, unsaved changes included, gives way to the stored document.
    // The pointer old must not be used from here on.
    users.Remove(user.userid);
    users.TryAdd(std::move(user));
    return true;
}

}  // namespace pelmix::store
