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

// The ban screen's record.
HttpResponse BanRecord(const ShooterAccount& account) {
    const JsonValue record = JsonValue::Object({{"id", std::to_string(account.Id)},
                                                {"name", account.LoginName},
                                                {"reason", account.BanReason},
                                                {"ip", account.Ip},
                                                {"by", account.BannedBy}});
    return {.Status = 202, .Body = record.ToString(), .ContentType = "application/json"};
}

}  // namespace

HttpResponse ShooterAccountsServer::Admin(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    const bool isAdmin = caller && caller->Status == static_cast<int32_t>(AccountRole::Admin);
    const bool isModerator = caller && caller->Status == static_cast<int32_t>(AccountRole::Moderator);
    const std::string type = Field(form, "type");
    if ((type == "1" || type == "2") && (isAdmin || isModerator)) {
        return type == "1" ? Ban(*caller, form) : Restore(form);
    }
    if (type == "4" && (isAdmin || isModerator)) {
        // A login name or a nick; the address only for admins.
        const std::string wanted = Field(form, "name");
        const ShooterAccount* found = FindLoginName(wanted);
        for (const auto& [id, account] : _accounts) {
            if (!found && !wanted.empty() && NickKey(account.Nick) == NickKey(wanted)) found = &account;
        }
        if (!found) return Text(200, UserNotFound);
        return Text(200, fmt::format("success|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", found->LoginName, found->Kills,
                                     found->Deaths, found->Score, isAdmin ? found->Ip : std::string(), found->Status,
                                     found->PlayTime, found->Nick, found->Id, found->Coins, found->Date));
    }
    if (!isAdmin) return Refused(403, "Admins only.");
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
    if (type == "3") {
        const ShooterAccount* found = FindLoginName(Field(form, "name"));
        if (!found) return Refused(409, "No such user.");
        ShooterAccount changed = *found;
        const std::optional<int64_t> role = ParseInt(Field(form, "data"));
        if (!role || *role > static_cast<int64_t>(AccountRole::Banned)) return Refused(400, "Unusable role.");
        if (changed.Status == static_cast<int32_t>(AccountRole::Admin)) return Refused(403, "Admins stay admins.");
        changed.Status = static_cast<int32_t>(*role);
        Commit(changed);
        return Success();
    }
    if (type != "8") return Refused(400, "Unknown command.");
    const std::optional<int64_t> id = ParseInt(Field(form, "name"));
    const std::optional<int64_t> role = ParseInt(Field(form, "data"));
    if (!id || !role || *role > static_cast<int64_t>(AccountRole::Banned)) return Refused(400, "Unusable role.");
    const auto target = _accounts.find(*id);
    if (target == _accounts.end()) return Refused(409, "No such user.");
    ShooterAccount account = target->second;
    account.Status = static_cast<int32_t>(*role);
    Commit(account);
    Log::Info("[Accounts] {} gave {} the role {}.", caller->LoginName, account.LoginName, *role);
    return Success();
}

HttpResponse ShooterAccountsServer::Ban(const ShooterAccount& caller, const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "name"));
    if (!found) return Refused(409, "No such user.");
    const std::string reason = Trim(Field(form, "data"));
    if (reason.empty() || reason.size() > 200) return Refused(400, "A ban needs a reason.");
    if (found->Status == static_cast<int32_t>(AccountRole::Admin)) return Refused(403, "Admins can't be banned.");
    if (found->Status == static_cast<int32_t>(AccountRole::Moderator) &&
        caller.Status != static_cast<int32_t>(AccountRole::Admin)) {
        return Refused(403, "You have to be logged as Admin to ban a Moderator.");
    }
    ShooterAccount account = *found;
    account.Status = static_cast<int32_t>(AccountRole::Banned);
    account.BanReason = reason;
    // The author and the address are the server's own, whatever the form says.
    account.BannedBy = caller.Nick.empty() ? "Admin" : caller.Nick;
    // Every player of a machine's own servers comes from the loopback: its address bans nobody in particular.
    const bool bansAddress = !account.Ip.empty() && !account.Ip.starts_with("127.") && account.Ip != "::1";
    std::vector<AccountDocument> more;
    if (bansAddress) {
        more.push_back({BannedAddressKind, account.Ip, JsonValue::Object({{"account", account.Id}}).ToString()});
    }
    Commit(account, std::move(more));
    if (bansAddress) _bannedAddresses[account.Ip] = account.Id;
    Log::Info("[Accounts] {} banned {}.", caller.LoginName, account.LoginName);
    return Success();
}

HttpResponse ShooterAccountsServer::Restore(const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "name"));
    if (!found) return Refused(409, "No such user.");
    ShooterAccount account = *found;
    if (account.Status == static_cast<int32_t>(AccountRole::Banned)) account.Status = 0;
    account.BanReason.clear();
    account.BannedBy.clear();
    std::vector<AccountDocument> more;
    std::vector<std::string> addresses;
    for (const auto& [address, id] : _bannedAddresses) {
        if (id == account.Id) {
            more.push_back({BannedAddressKind, address, std::nullopt});
            addresses.push_back(address);
        }
    }
    Commit(account, std::move(more));
    for (const std::string& address : addresses) _bannedAddresses.erase(address);
    return Success();
}

HttpResponse ShooterAccountsServer::BanList(const HttpRequest& request, const Form& form) const {
    // The address is the connection's, never the form's "ip".
    const auto address = _bannedAddresses.find(request.PeerAddress);
    const ShooterAccount* addressBan = nullptr;
    if (address != _bannedAddresses.end()) {
        const auto account = _accounts.find(address->second);
        if (account != _accounts.end()) addressBan = &account->second;
    }
    const std::string typ = Field(form, "typ");
    if (typ == "2") return addressBan ? BanRecord(*addressBan) : Text(200, "");
    const ShooterAccount* account = Caller(request);
    if (typ == "4" && !account) account = FindLoginName(Field(form, "name"));
    if (typ != "3" && typ != "4") return Refused(400, "Unknown check.");
    if (account && IsBanned(*account)) return BanRecord(*account);
    if (addressBan) return BanRecord(*addressBan);
    return Text(200, "");
}

HttpResponse ShooterAccountsServer::Ranking(const Form& form) const {
    const int64_t top = std::clamp<int64_t>(ParseInt(Field(form, "top")).value_or(100), 1, 100);
    std::vector<const ShooterAccount*> ranked;
    for (const auto& [id, account] : _accounts) {
        if (!IsBanned(account)) ranked.push_back(&account);
    }
    if (ranked.empty()) return Text(204, "");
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
