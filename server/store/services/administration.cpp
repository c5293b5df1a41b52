/*
 * Carries out the administrators' actions on accounts, bans and the admin list, and builds the
 * server report. Bans, admin entries and removed accounts change in memory and have their database
 * write queued at once, while edits made through `Change` mark the account for the later flush.
 * Disconnects are put in the outbox, so they run after the lock is free. The member functions need
 * the store's lock held; `SendInfoToAdmin` is a free function that takes it for itself.
 */
#include "server/store/services/administration.h"

#include "platform/log/log.h"
#include "server/store/services/levels.h"
#include "server/store/services/logins.h"
#include "server/store/storage/document_json.h"

namespace pelmix::store {
namespace {

constexpr int PurgedLevelSum = 100;  // And below.
constexpr float ReportSeconds = 30;
constexpr char AdminListKey[] = "admin";
constexpr char NoUserId[] = "0";

constexpr Notice TestVersion{"⚠️ توجه: این نسخه آزمایشی است.", 50};

}  // namespace

void Administration::SetBlock(std::string_view userID) {
    _state.Users.Change(userID, [&](Account& user) {
        user.Blocked = true;
        AddToIpBanList(user.LastIp);
        // A client that ignores the closing notice must not stay logged in.
        DisconnectSoon(userID);
    });
}

// `insert` tells whether the address is new, so a repeated ban queues no second write.
void Administration::AddToIpBanList(const std::string& ip) {
    if (_state.BannedIps.insert(ip).second) {
        _state.Writes.UpsertToPg(Table::BannedIpList, ToRow(ip, Model_BannedIp{ip}));
    }
}

// All admins share one row under a single key, so each addition writes the whole list again.
void Administration::AddToAdminList(const std::string& userID) {
    if (!HasId(_state.AdminList, userID)) {
        _state.AdminList.push_back(userID);
        _state.Writes.UpsertToPg(Table::AdminList, ToRow(AdminListKey, Model_AdminList{_state.AdminList}));
    }
}

void Administration::RemoveVerification(std::string_view userID) {
    _state.Users.Change(userID, [](Account& user) { user.IsVerificaion = false; });
}

// The ids are collected first, since removing accounts during the walk would disturb it, and
// copied, since an account's own id goes with it. A level sum of 100 is removed and 101 stays;
// blocked accounts stay whatever their sum.
std::size_t Administration::DellAllUserZeroLevel() {
    std::vector<std::string> ids;
    for (const Account& user : _state.Users.GetAllValues()) {
        if (!user.Blocked && IntListJam(user.Sath) <= PurgedLevelSum) {
            ids.push_back(user.userid);
        }
    }
    for (const std::string& id : ids) {
        _state.Users.Remove(id);
        DisconnectSoon(id);
    }
    _state.Writes.BulkDeleteFromPg(Table::Userinformation, ids);
    Log::Error("DellAllUserZeroLevel removed {}", ids.size());
    return ids.size();
}

void Administration::delallc(std::string_view userID) {
    _conversations.DeleteAllOf(userID);
    _state.Users.Change(userID, [](Account& user) {
        user.FriendList.RemoveIf([&](std::string_view id) { return !user.TopFriendList.Contains(id); });
    });
}

void Administration::SendServerMsgToUser(const std::string& userId) {
    _notices.SendSoon(userId, TestVersion);
}

// Works on a copy, because `old` is gone after `Remove`. `userID` is still read after that, so it
// must not view the account's own field.
std::string Administration::UsserBlocker(std::string_view userID) {
    const Account* old = _state.Users.GetUserById(userID);
    const std::optional<std::string> newId = old ? DrawFreeUserId(_state) : std::nullopt;
    if (!newId) {
        return NoUserId;
    }
    Account moved = *old;
    moved.userid = *newId;
    moved.FriendList = {};
    // The copied flag may be set although the new id is not among those waiting, and the row is
    // queued for writing just below.
    moved.IsDirty = false;
    // The old row goes, or after a restart the device could enter either account.
    _state.Writes.UpsertToPg(Table::Userinformation, ToRow(*newId, moved));
    _state.Writes.DeleteFromPg(Table::Userinformation, std::string(userID));
    // Has to come before `Load`: both accounts carry the same device id, and the device would keep
    // finding the one that was there first.
    _state.Users.Remove(userID);
    _state.Users.Load(std::move(moved));
    DisconnectSoon(userID);
    return *newId;
}

// The peer is looked up now and only the disconnect is deferred, so a later connection of the same
// user is not the one closed. For a user without a peer nothing is queued.
void Administration::DisconnectSoon(std::string_view userId) {
    if (PeerPtr peer = _state.Server.ncShoter(userId)) {
        _state.Replies.Later([&hub = _state.Server, peer = std::move(peer)] { hub.DisconnectSoon(peer); });
    }
}

// Call it without the store's lock, since it speaks to the hub and the rooms directly. Connections
// that are dead or have no user are cleared out before anything is counted.
void SendInfoToAdmin(StoreState& state, const std::string& adminId, const std::string& receiver) {
    Hub& hub = state.Server;
    state.Rooms.ClearExitRecords();
    hub.ClearPendingCodes();
    for (const ConnectionPtr& connection : hub.AllConnections()) {
        if (!connection->nc->IsConnected() || connection->userid.empty()) {
            hub.AfterDisConnection(connection->nc, DisconnectKind::Logout);
        }
    }

    std::string mobile;
    std::size_t userCount = 0;
    {
        // The turn covers just these reads. The phone number is copied out because `target` may
        // not be used once the turn ends; an unknown receiver leaves it empty.
        const Turn turn(state);
        const Account* target = state.Users.GetUserById(receiver);
        mobile = target ? target->MobileNumber.Str() : "";
        userCount = state.Users.Count();
    }
    hub.SendNotice(
        adminId,
        fmt::format("UserInfo {0} \nTCP Connections: {1} \nLogged In: {1} \nRAM Users: {2} \nTarget: {3} \n{4} \n{5}",
                    mobile, hub.ConnectionCount(), userCount, receiver, hub.ThroughputReport(),
                    state.Rooms.GetActiveGamesStats()),
        ReportSeconds);
}

}  // namespace pelmix::store
