// The staff's commands by the token's role: look-ups, bans by rank with the author from the token, roles, statistics
// resets and coins; the ban list, and the ranking for anyone.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>

#include <fmt/chrono.h>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "shooter/accounts/nick_rules.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

constexpr int64_t RecentSeconds = 7 * 86400;
constexpr int64_t MostUsersAPage = 100;

// Status holds one role at a time, so banning a moderator also takes away his staff rights. This
// takes a reference, so callers test for a missing account first; IsAdmin accepts null.
bool IsStaff(const ShooterAccount& account) {
    return account.Status == static_cast<int32_t>(AccountRole::Admin) ||
           account.Status == static_cast<int32_t>(AccountRole::Moderator);
}

bool IsAdmin(const ShooterAccount* account) {
    return account && account->Status == static_cast<int32_t>(AccountRole::Admin);
}

// The ban screen's record. Who banned and from where is the staff's to know: a player sees the reason of his own ban,
// and only admins see the address.
HttpResponse BanRecord(const ShooterAccount& account, const ShooterAccount* asking) {
    // An admin gets address and author, a moderator only the author, and a player or a null asking
    // neither. Hidden values keep their keys.
    const bool staff = asking && IsStaff(*asking);
    const JsonValue record = JsonValue::Object({{"id", std::to_string(account.Id)},
                                                {"name", account.LoginName},
                                                {"reason", account.BanReason},
                                                {"ip", IsAdmin(asking) ? account.Ip : std::string()},
                                                {"by", staff ? account.BannedBy : std::string("Staff")}});
    return {.Status = 202, .Body = record.ToString(), .ContentType = "application/json"};
}

}  // namespace

// Returns the text of the refusal, or nullopt when the change is allowed; SetRole, Ban and Restore
// ask here before they change anything. The first rule that fits gives the answer: an admin who
// names himself hears that nobody changes his own role, not that admins stay admins.
std::optional<std::string> ShooterAccountsServer::RoleRefusal(const ShooterAccount& caller,
                                                              const ShooterAccount& target, int64_t role) const {
    const auto admin = static_cast<int64_t>(AccountRole::Admin);
    const auto moderator = static_cast<int64_t>(AccountRole::Moderator);
    if (!IsStaff(caller)) return "Staff only.";
    // Banned serves as the upper bound, so a role with a higher value is refused until this check
    // is widened. The range also lets SetRole narrow the number to int32_t without loss.
    if (role < 0 || role > static_cast<int64_t>(AccountRole::Banned)) return "Unusable role.";
    if (target.Id == caller.Id) return "Nobody changes his own role.";
    const bool ban = role == static_cast<int64_t>(AccountRole::Banned);
    // Holds for admin callers too: no command that asks here can demote or ban an admin.
    if (target.Status == admin) return ban ? "Admins can't be banned." : "Admins stay admins.";
    // A moderator may ban or restore a player, but a fellow moderator is out of reach for every
    // role, restoring included.
    if (caller.Status != admin) {
        if (target.Status == moderator) return "You have to be logged as Admin to ban a Moderator.";
        if (role == admin || role == moderator) return "Only Admins can rise other Admins or Moderators.";
    }
    return std::nullopt;
}

// Serves commands 3 and 8 of Admin, which pass null when they find no target. Unlike Ban, it takes
// no reason and adds no address or device entry.
HttpResponse ShooterAccountsServer::SetRole(const ShooterAccount& caller, const ShooterAccount* target,
                                            const std::string& role) {
    if (!target) return Refused(409, "No such user.");
    const std::optional<int64_t> status = ParseInt(role);
    if (!status) return Refused(400, "Unusable role.");
    if (const auto why = RoleRefusal(caller, *target, *status)) return Refused(403, *why);
    ShooterAccount account = *target;
    // Read before Status is overwritten, to tell a new ban from a repeated one: a repeated ban
    // passes both branches below and keeps its first author.
    const bool wasBanned = IsBanned(account);
    account.Status = static_cast<int32_t>(*status);
    if (!IsBanned(account)) {
        account.BanReason.clear();
        account.BannedBy.clear();
    } else if (!wasBanned) {
        account.BannedBy = caller.Nick.empty() ? "Admin" : caller.Nick;
    }
    Commit(account);
    Log::Info("[Accounts] {} gave {} the role {}.", caller.LoginName, account.LoginName, *status);
    return Success();
}

// Picks the command by the type field, in two tiers: 1, 2, 4, 6 and 9 for admins and moderators,
// then 5, 3 and 8 for admins alone.
HttpResponse ShooterAccountsServer::Admin(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller || !IsStaff(*caller)) return Refused(403, "Staff only.");
    const bool isAdmin = IsAdmin(caller);
    const std::string type = Field(form, "type");
    if (type == "1") return Ban(*caller, form);
    if (type == "2") return Restore(*caller, form);
    if (type == "4") {
        // A login name or a nick; the address only for admins.
        const std::string wanted = Field(form, "name");
        // A login name wins over a nick, as the loop changes nothing once found is set. Without
        // the test for an empty name, a blank request would match an account that has no nick.
        const ShooterAccount* found = FindLoginName(wanted);
        for (const auto& [id, account] : _accounts) {
            if (!found && !wanted.empty() && NickKey(account.Nick) == NickKey(wanted)) found = &account;
        }
        if (!found) return Text(200, UserNotFound);
        // The values carry no names, so their order matters. For a moderator the address is blank
        // but its separators stay: success|anna|5|2|40||0 begins the line for 5 kills, 2 deaths, a
        // score of 40 and status 0.
        return Text(200, fmt::format("success|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", found->LoginName, found->Kills,
                                     found->Deaths, found->Score, isAdmin ? found->Ip : std::string(), found->Status,
                                     found->PlayTime, found->Nick, found->Id, found->Coins, found->Date));
    }
    if (type == "6") return Totals();
    if (type == "9") return UserList(form, isAdmin);
    // A command meant for moderators has to stand above this line. A moderator who sends an
    // unknown type gets this 403, not the 400 at the end.
    if (!isAdmin) return Refused(403, "Admins only.");
    // The name field carries the account id here. One that doesn't parse becomes end(), and so
    // gets the same answer as an id that no account has.
    if (type == "5") {
        const std::optional<int64_t> id = ParseInt(Field(form, "name"));
        const auto target = id ? _accounts.find(*id) : _accounts.end();
        if (target == _accounts.end()) return Refused(409, "No such user.");
        ShooterAccount account = target->second;
        account.Kills = account.Deaths = account.Score = account.PlayTime = 0;
        Commit(account);
        Log::Info("[Accounts] {} reset the statistics of {}.", caller->LoginName, account.LoginName);
        return Text(200, "done");
    }
    // Type 3 reads name as a login name, type 8 as an id; data is the role number in both.
    if (type == "3") return SetRole(*caller, FindLoginName(Field(form, "name")), Field(form, "data"));
    if (type == "8") {
        const std::optional<int64_t> id = ParseInt(Field(form, "name"));
        const auto target = id ? _accounts.find(*id) : _accounts.end();
        return SetRole(*caller, target == _accounts.end() ? nullptr : &target->second, Field(form, "data"));
    }
    return Refused(400, "Unknown command.");
}

// One pass over the accounts gives four figures in a fixed order: all accounts, those seen lately,
// those banned and the summed play time.
HttpResponse ShooterAccountsServer::Totals() const {
    const int64_t since = _clock.UtcNow().UnixSeconds() - RecentSeconds;
    int64_t recent = 0, banned = 0, minutes = 0;
    for (const auto& [id, account] : _accounts) {
        // Strictly later than the limit: with a clock of 1000000 the limit is 395200, so a
        // LastSeen of 395200 is left out and 395201 counts.
        if (account.LastSeen > since) ++recent;
        if (IsBanned(account)) ++banned;
        minutes = SaturatingAdd(minutes, account.PlayTime);
    }
    return Success(fmt::format("|{}|{}|{}|{}", _accounts.size(), recent, banned, minutes));
}

// Gives one page in the map's order, with the total, from which a reader can work out the number
// of pages. With 25 accounts at 10 a page, page 3 has five and page 4 an empty list; 204 is kept
// for a server without accounts.
HttpResponse ShooterAccountsServer::UserList(const Form& form, bool forAdmin) const {
    if (_accounts.empty()) return Text(204, "");
    // A missing or unparsable count becomes 10, zero becomes 1 and 5000 becomes 100.
    const int64_t count = std::clamp<int64_t>(ParseInt(Field(form, "count")).value_or(10), 1, MostUsersAPage);
    const int64_t page = std::max<int64_t>(ParseInt(Field(form, "page")).value_or(1), 1);
    JsonValue::Elements users;
    int64_t at = 0;
    // Pages count from 1: page 3 with a count of 10 gives 20, so the loop passes over positions 0
    // to 19 and takes 20 to 29.
    const int64_t first = (page - 1) * count;
    for (const auto& [id, account] : _accounts) {
        if (at++ < first) continue;
        if (static_cast<int64_t>(users.size()) >= count) break;
        users.push_back(JsonValue::Object({{"id", account.Id},
                                           {"name", account.LoginName},
                                           {"nick", account.Nick},
                                           {"kills", account.Kills},
                                           {"deaths", account.Deaths},
                                           {"score", account.Score},
                                           {"coins", account.Coins},
                                           {"purchases", account.Purchases},
                                           {"meta", account.Meta},
                                           {"clan", std::to_string(account.Clan)},
                                           {"clan_invitations", account.ClanInvitations},
                                           {"playtime", account.PlayTime},
                                           {"email", forAdmin ? account.Email : std::string()},
                                           {"active", account.EmailConfirmed ? 1 : 0},
                                           {"ip", forAdmin ? account.Ip : std::string()},
                                           {"friends", account.Friends},
                                           {"status", account.Status},
                                           {"verify", account.EmailConfirmed ? "1" : "0"},
                                           {"user_date", account.Date}}));
    }
    const JsonValue list = JsonValue::Object(
        {{"users", JsonValue::List(std::move(users))}, {"total", static_cast<int64_t>(_accounts.size())}});
    return Success(list.ToString());
}

// Open to moderators as well, within RoleRefusal's limits. The ban covers the account and, where
// they are known, its address and device, which BanList checks later.
HttpResponse ShooterAccountsServer::Ban(const ShooterAccount& caller, const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "name"));
    if (!found) return Refused(409, "No such user.");
    const std::string reason = Trim(Field(form, "data"));
    // The reason is already trimmed, so blanks alone count as empty. The limit is in bytes, not
    // letters: 200 pass, and 201 get this same refusal.
    if (reason.empty() || reason.size() > 200) return Refused(400, "A ban needs a reason.");
    if (const auto why = RoleRefusal(caller, *found, static_cast<int64_t>(AccountRole::Banned))) {
        return Refused(403, *why);
    }
    ShooterAccount account = *found;
    account.Status = static_cast<int32_t>(AccountRole::Banned);
    account.BanReason = reason;
    // The author and the address are the server's own, whatever the form says.
    account.BannedBy = caller.Nick.empty() ? "Admin" : caller.Nick;
    // Every player of a machine's own servers comes from the loopback: its address bans nobody in particular.
    const bool bansAddress = !account.Ip.empty() && !account.Ip.starts_with("127.") && account.Ip != "::1";
    // Collected first, so that the address and device documents go to Commit together with the
    // account in one call.
    std::vector<AccountDocument> more;
    if (bansAddress) {
        more.push_back({BannedAddressKind, account.Ip, JsonValue::Object({{"account", account.Id}}).ToString()});
    }
    if (!account.Device.empty()) {
        more.push_back({BannedDeviceKind, account.Device, JsonValue::Object({{"account", account.Id}}).ToString()});
    }
    Commit(account, std::move(more));
    // The maps follow Commit, so an exception from it can't leave an entry here for a ban that
    // didn't go through. BanList looks addresses and devices up in them.
    if (bansAddress) _bannedAddresses[account.Ip] = account.Id;
    if (!account.Device.empty()) _bannedDevices[account.Device] = account.Id;
    Log::Info("[Accounts] {} banned {}.", caller.LoginName, account.LoginName);
    return Success();
}

// Lifts a ban together with the address and device entries that name the account. RoleRefusal is
// asked about the Default role, so a moderator may restore a player but not a fellow moderator.
HttpResponse ShooterAccountsServer::Restore(const ShooterAccount& caller, const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "name"));
    if (!found) return Refused(409, "No such user.");
    if (const auto why = RoleRefusal(caller, *found, static_cast<int64_t>(AccountRole::Default))) {
        return Refused(403, *why);
    }
    ShooterAccount account = *found;
    // An admin who restores a moderator in office leaves him his role. A moderator who was banned
    // comes back without it, as the ban overwrote it.
    if (account.Status == static_cast<int32_t>(AccountRole::Banned)) account.Status = 0;
    account.BanReason.clear();
    account.BannedBy.clear();
    std::vector<AccountDocument> more;
    std::vector<std::string> addresses;
    // Searched by account id, not by the account's present Ip, which may differ from the one that
    // was banned. Several entries can name the same account.
    for (const auto& [address, id] : _bannedAddresses) {
        if (id == account.Id) {
            more.push_back({BannedAddressKind, address, std::nullopt});
            addresses.push_back(address);
        }
    }
    std::vector<std::string> devices;
    for (const auto& [device, id] : _bannedDevices) {
        if (id == account.Id) {
            more.push_back({BannedDeviceKind, device, std::nullopt});
            devices.push_back(device);
        }
    }
    Commit(account, std::move(more));
    // Erased only now: removing entries inside the loops above would invalidate their iterators,
    // and an exception from Commit leaves the maps as they were.
    for (const std::string& address : addresses) _bannedAddresses.erase(address);
    for (const std::string& device : devices) _bannedDevices.erase(device);
    return Success();
}

// Answers 202 with a record for a ban and 200 for none. A typ of 2 asks about the address and
// device alone; 3 and 4 look at an account first. The caller may be null, as players who aren't
// signed in ask too.
HttpResponse ShooterAccountsServer::BanList(const HttpRequest& request, const Form& form) const {
    const ShooterAccount* caller = Caller(request);
    // The address is the connection's, never the form's "ip".
    const auto address = _bannedAddresses.find(request.PeerAddress);
    const ShooterAccount* addressBan = nullptr;
    if (address != _bannedAddresses.end()) {
        const auto account = _accounts.find(address->second);
        // An entry counts only while its account exists and is still banned, so SetRole can lift a
        // ban without touching the maps.
        if (account != _accounts.end() && IsBanned(account->second)) addressBan = &account->second;
    }
    // A banned device answers as its address would, from wherever it asks.
    if (const auto device = _bannedDevices.find(DeviceIdOf(form)); !addressBan && device != _bannedDevices.end()) {
        const auto account = _accounts.find(device->second);
        if (account != _accounts.end() && IsBanned(account->second)) addressBan = &account->second;
    }
    const std::string typ = Field(form, "typ");
    if (typ != "2" && typ != "3" && typ != "4") return Refused(400, "Unknown check.");
    // Whom an address ban came with is the staff's to know; the one asking from it learns only that and why.
    const auto addressRecord = [&] {
        // Reads addressBan without a test, so this may be called only where it is non-null, as
        // both uses below make sure.
        if (caller && IsStaff(*caller)) return BanRecord(*addressBan, caller);
        const JsonValue record = JsonValue::Object(
            {{"id", ""}, {"name", ""}, {"reason", addressBan->BanReason}, {"ip", ""}, {"by", "Staff"}});
        return HttpResponse{.Status = 202, .Body = record.ToString(), .ContentType = "application/json"};
    };
    if (typ == "2") return addressBan ? addressRecord() : Text(200, "");
    // Another account's record, by name, only for staff; anyone else asks of his own account, by his token.
    const ShooterAccount* account = caller;
    // Only typ 4 looks at the name. When Anna asks for "anna", ToLower makes the two equal, and
    // she goes on to the check of her own account without needing a staff role.
    if (typ == "4" && form.contains("name") && !Field(form, "name").empty() &&
        (!caller || ToLower(Field(form, "name")) != ToLower(caller->LoginName))) {
        if (!caller) return Refused(401, "Sign in to check an account.");
        if (!IsStaff(*caller)) return Refused(403, "Staff only.");
        account = FindLoginName(Field(form, "name"));
        if (!account) return Refused(409, "No such user.");
        return IsBanned(*account) ? BanRecord(*account, caller) : Text(200, "");
    }
    // Comes before the address, so a banned player gets the record with his own id and name
    // instead of the nameless one.
    if (account && IsBanned(*account)) return BanRecord(*account, caller);
    if (addressBan) return addressRecord();
    // A session's check with a token that the server no longer knows: the session ended, by a sign-in elsewhere.
    if (typ == "3" && !caller && !request.BearerToken().empty()) return Refused(401, "The session has ended.");
    // The in-session check of an account in good standing hears how its figures stand, to read them again when
    // they change.
    if (typ == "3" && account) return Text(200, FiguresStamp(*account));
    return Text(200, "");
}

HttpResponse ShooterAccountsServer::Diagnostic(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller || !IsStaff(*caller)) return Refused(403, "Staff only.");
    if (Field(form, "type") != "6") return Refused(400, "Unknown command.");
    // Each flag is this server's own state, asked now: its store, the scripts that it serves, its mail outbox. It has
    // no script language, no cryptography of its own to install and no peer-to-peer encryption, so it names none.
    const bool reachable = _store.IsReachable();
    // HasTable is asked only when the store is reachable; otherwise db_table is false without a
    // call.
    const JsonValue data = JsonValue::Object({{"shop_ready", _settings.ShopReady},
                                              {"clan_ready", _settings.ClanReady},
                                              {"game_version", _settings.Content.GameVersion},
                                              {"db_reacheable", reachable},
                                              {"db_table", reachable && _store.HasTable()},
                                              {"mailer_exist", !_settings.Outbox.empty()},
                                              {"db_info_changed", !_settings.Database.empty()}});
    return {.Status = 202, .Body = JsonValue::Object({{"data", data}}).ToString(), .ContentType = "application/json"};
}

// Checks no caller. It sorts pointers into the account map instead of copies; they stay valid
// because nothing here changes the map.
HttpResponse ShooterAccountsServer::Ranking(const Form& form) const {
    const int64_t top = std::clamp<int64_t>(ParseInt(Field(form, "top")).value_or(100), 1, 100);
    std::vector<const ShooterAccount*> ranked;
    for (const auto& [id, account] : _accounts) {
        // Left out before the sort, so a banned account takes up no place in the top.
        if (!IsBanned(account)) ranked.push_back(&account);
    }
    if (ranked.empty()) return Text(204, "");
    // Equal scores keep the map's order: 30, 50, 30 becomes 50 and then the two 30s as they stood,
    // which a plain sort wouldn't promise.
    std::ranges::stable_sort(ranked,
                             [](const ShooterAccount* a, const ShooterAccount* b) { return a->Score > b->Score; });
    JsonValue::Elements players;
    for (size_t i = 0; i < ranked.size() && static_cast<int64_t>(i) < top; ++i) {
        const ShooterAccount& account = *ranked[i];
        // No login name: others see the nick.
        players.push_back(JsonValue::Object({{"name", account.Nick},
                                             {"nick", account.Nick},
                                             {"kills", account.Kills},
                                             {"deaths", account.Deaths},
                                             {"score", account.Score},
                                             {"status", account.Status},
                                             {"clan", account.Clan}}));
    }
    return {.Status = 200,
            .Body = JsonValue::Object({{"players", JsonValue::List(std::move(players))}}).ToString(),
            .ContentType = "application/json"};
}

}  // namespace pelmix::shooter
