// What a player writes of his own account: the values he may keep himself, his nick, and the deletion of his data.
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "shooter/accounts/nick_rules.h"

namespace pelmix::shooter {

using namespace accounts;

namespace {

constexpr size_t MaxMetaBytes = 64 * 1024;
constexpr size_t MaxFriends = 200;

// Friends' names separated by "/", each one a name that could be a nick.
bool AreFriendsAllowed(std::string_view friends) {
    // An empty text is allowed and clears the list.
    if (friends.empty()) return true;
    const std::vector<std::string> names = Split(friends, "/");
    if (names.size() > MaxFriends) return false;
    return std::ranges::all_of(names, [](const std::string& name) {
        // Empty pieces pass, so "bob//ann" is fine. The characters <, > and & are refused in a
        // name.
        return name.empty() || (name.size() <= MaxAccountNickLength && FitsRecord(name) &&
                                name.find_first_of("<>&") == std::string::npos);
    });
}

// The player's meta data with the season's progress as the server keeps it: the battle pass is bought and earned,
// never written by the player.
std::optional<std::string> MetaWithServerSeason(std::string_view written, std::string_view stored) {
    // Measured before parsing, so an oversized text costs no parse.
    if (written.size() > MaxMetaBytes) return std::nullopt;
    JsonValue meta;
    try {
        meta = JsonValue::Parse(written);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!meta.IsObject() || !meta["rawData"].IsObject()) return std::nullopt;
    JsonValue raw = meta["rawData"];
    JsonValue::Members kept;
    for (const auto& [name, value] : raw.AsObject()) {
        // Whatever season the player wrote is dropped here; the stored one is put in its place
        // below.
        if (name != "SeasonData") kept.emplace_back(name, value);
    }
    if (!stored.empty()) {
        try {
            const JsonValue before = JsonValue::Parse(stored);
            if (before["rawData"]["SeasonData"].IsObject())
                kept.emplace_back("SeasonData", before["rawData"]["SeasonData"]);
        } catch (const JsonError&) {
        }
    }
    // The text is built anew with rawData alone, so any other top-level member the player sent is
    // not kept.
    const std::string text = JsonValue::Object({{"rawData", JsonValue::Object(std::move(kept))}}).ToString();
    // The finished text is checked, not the one sent, because the stored season may have made it
    // longer.
    if (!FitsRecord(text)) return std::nullopt;
    return text;
}

}  // namespace

// Serves several requests told apart by typ: 4 asks whether a name exists, 6 is an admin's coin
// change, 8 writes one of the player's own values. Anything else ends in a 403, and so does 6 from
// a caller who is no admin.
HttpResponse ShooterAccountsServer::DataBase(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (caller->Status == static_cast<int32_t>(AccountRole::Banned)) return Refused(403, "The account is banned.");
    const std::string typ = Field(form, "typ");
    if (typ == "4") {
        const std::string column = Field(form, "key");
        const std::string value = Field(form, "values");
        // Nicks are compared by NickKey and login names exactly. Any other column matches nobody
        // and answers 409.
        const bool exists = std::ranges::any_of(_accounts, [&](const auto& entry) {
            const ShooterAccount& other = entry.second;
            return column == "nick" ? NickKey(other.Nick) == NickKey(value)
                                    : column == "name" && other.LoginName == value;
        });
        return exists ? Success() : Refused(409, "No such user.");
    }
    if (typ == "6" && caller->Status == static_cast<int32_t>(AccountRole::Admin)) {
        // An admin's change of another account's coins; a player's own coins come only from the server's commands.
        const std::optional<int64_t> id = ParseInt(Field(form, "id"));
        const std::optional<int64_t> amount = ParseInt(Field(form, "values"));
        const std::optional<int64_t> coin = ParseInt(Field(form, "param"));
        const std::string op = Field(form, "key");
        const auto target = id ? _accounts.find(*id) : _accounts.end();
        if (target == _accounts.end()) return Refused(409, "No such user.");
        const size_t coins = _settings.Content.Catalogue.Coins.size();
        // The amount is always positive, from 1 to 1,000,000,000; its direction comes from op,
        // where "1" adds and "2" takes away.
        if (!amount || *amount < 1 || *amount > 1'000'000'000 || !coin ||
            *coin >= static_cast<int64_t>(std::max<size_t>(coins, 1)) || (op != "1" && op != "2")) {
            return Refused(400, "Unusable coin change.");
        }
        ShooterAccount account = target->second;
        std::vector<int64_t> balances = LoginBalances(account.Coins, coins);
        // A reference into balances, so CoinsText below writes the changed value, which is also
        // what the log and the answer show.
        int64_t& balance = balances[static_cast<size_t>(*coin)];
        // Taking away stops at zero: 50 from a balance of 30 leaves 0, and the request still
        // succeeds.
        balance = op == "1" ? SaturatingAdd(balance, *amount) : std::max<int64_t>(0, balance - *amount);
        account.Coins = CoinsText(balances);
        Commit(account);
        const ZORVCoin* named = _settings.Content.Catalogue.Coin(static_cast<int>(*coin));
        Log::Info("[Accounts] {} set the {} of {} to {}.", caller->LoginName,
                  named ? named->CoinName : "coin " + std::to_string(*coin), account.LoginName, balance);
        return Success(std::to_string(balance));
    }
    if (typ != "8") return Refused(403, "Only the match report writes this.");

    // Edited as a copy, so a refused value leaves the stored account as it was.
    ShooterAccount account = *caller;
    const std::string key = Field(form, "key");
    const std::string data = Field(form, "data");
    if (key == "meta") {
        const std::optional<std::string> meta = MetaWithServerSeason(data, account.Meta);
        if (!meta) return Refused(400, "The meta data is unusable.");
        account.Meta = *meta;
    } else if (key == "friends") {
        if (!AreFriendsAllowed(data)) return Refused(400, "The friend list is unusable.");
        account.Friends = data;
    } else {
        // Only meta and friends are the player's to write.
        return Refused(403, "That value is the server's.");
    }
    Commit(account);
    return Success();
}

// Dispatches on type. The types 2, 3 and 5 must come before the session check, as their callers
// may have no session; 1, 4 and 6 act on the signed-in account. The lock is handed on to the two
// password changes.
HttpResponse ShooterAccountsServer::Account(const HttpRequest& request, const Form& form, Lock& lock) {
    // The reset is for whoever cannot sign in; its key is the proof.
    if (Field(form, "type") == "2") return RequestReset(request.PeerAddress, form);
    if (Field(form, "type") == "3") return Reset(request.PeerAddress, form, lock);
    if (Field(form, "type") == "5") return ResendConfirmation(request.PeerAddress, form);
    const ShooterAccount* caller = Caller(request);
    // Answered as 200 with a text, unlike DataBase, which gives 401 for the same case. A nick
    // already taken is also told this way.
    if (!caller) return Text(200, UserNotFound);
    // Stands before the remaining types, so a banned account can neither change its nick or
    // password nor delete itself.
    if (caller->Status == static_cast<int32_t>(AccountRole::Banned)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    if (type == "1") return ChangePassword(caller->Id, form, lock);
    if (type == "4") {
        const std::string nick = Field(form, "data");
        if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
        // Passes the caller's own id, where AccountAtFirstPlay passes 0 because its account
        // doesn't exist yet.
        if (IsNickTaken(nick, caller->Id)) return Text(200, NickAlreadyTaken);
        ShooterAccount account = *caller;
        account.Nick = nick;
        Commit(account);
        return Success();
    }
    if (type == "6") {
        // A copy, because Forget removes the account while its name is still needed for the log.
        const ShooterAccount account = *caller;
        // The account leaves its clan in the same step: a leader hands the clan on, and the last member ends it.
        std::vector<AccountDocument> changes = LeaveClanDocuments(account);
        // The account's document without content stands for its removal, and it is saved together
        // with the clan's changes.
        changes.push_back({AccountKind, std::to_string(account.Id), std::nullopt});
        // Saved before anything in memory changes: if the save throws, the account and its clan
        // stay as they were. The clan is then updated while the account is still known, and Forget
        // comes last.
        _store.Save(changes);
        ApplyLeftClan(account);
        Forget(account);
        Log::Info("[Accounts] Account {} deleted by its owner.", account.LoginName);
        return Text(202, "deleted");
    }
    return Refused(403, "Not for this account.");
}

}  // namespace pelmix::shooter
