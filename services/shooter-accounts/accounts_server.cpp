#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/chrono.h>

#include "platform/crypto/crypto.h"
#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/password_hash.h"
#include "shooter/accounts/nick_rules.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {

using namespace accounts;

PELMIX_RECORD(ShooterAccount, "ShooterAccount", Id, LoginName, Nick, AppUser, Kills, Deaths, Score, PlayTime, Status,
              Friends, Coins, Ip, Purchases, Meta, Clan, ClanInvitations, Date, TokenHash, Email, PasswordHash,
              ResetKeyHash, ResetExpiry, EmailConfirmed, ConfirmKeyHash, ConfirmMailedAt, FailedSignIns, LockedUntil,
              BanReason, BannedBy);

namespace {

struct AccountSequence {
    int64_t Next = 1;
};
PELMIX_RECORD(AccountSequence, "AccountSequence", Next);

constexpr const char* AccountKind = "account";
constexpr const char* SequenceKind = "sequence";
constexpr const char* BannedAddressKind = "banned-address";
constexpr const char* VoucherKind = "voucher";
constexpr const char* ReportKind = "match-report";
constexpr const char* SeasonKind = "season";
constexpr int SeasonDays = 30;
constexpr int SeedLevels = 8;
constexpr size_t MaxVoucherProducts = 32;
constexpr size_t TokenBytes = 32;
constexpr size_t MaxMetaBytes = 64 * 1024;
constexpr size_t MaxFriends = 200;
// The client's error codes.
constexpr const char* PasswordIncorrect = "2";
constexpr const char* UserAlreadyRegistered = "3";
constexpr const char* InvalidEmail = "4";
constexpr const char* EmailExists = "5";
constexpr const char* NotActive = "7";
constexpr const char* UserAndEmailNotFound = "9";
constexpr int64_t ResendEachSeconds = 60;
constexpr size_t MinPasswordLength = 5;
constexpr size_t MaxPasswordLength = 128;
constexpr const char* ResetKeyLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr const char* UserNotFound = "8";
constexpr const char* NickAlreadyTaken = "11";

HttpResponse Success(std::string rest = {}) {
    return Text(200, "success" + rest);
}

// "a=1&b=2" with "+" for blanks; the first of a repeated field holds.
std::map<std::string, std::string> ParseForm(std::string_view body) {
    std::map<std::string, std::string> form;
    if (body.empty()) return form;
    for (const std::string& pair : Split(body, "&")) {
        const size_t equals = pair.find('=');
        const auto decode = [](std::string_view text) { return PercentDecode(ReplaceAll(text, "+", " ")); };
        if (equals == std::string::npos) {
            form.emplace(decode(pair), std::string());
        } else {
            form.emplace(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
        }
    }
    return form;
}

bool IsEmailAllowed(std::string_view email) {
    const size_t at = email.find('@');
    if (email.size() > 100 || at == 0 || at == std::string_view::npos ||
        email.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view domain = email.substr(at + 1);
    if (domain.find('.') == std::string_view::npos || domain.front() == '.' || domain.back() == '.') return false;
    return std::ranges::none_of(email, [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '|' || c == '<' || c == '>' || c == 0x7F;
    });
}

bool IsPasswordAllowed(std::string_view password) {
    return password.size() >= MinPasswordLength && password.size() <= MaxPasswordLength;
}

const char* RoleName(int32_t status) {
    switch (static_cast<AccountRole>(status)) {
        case AccountRole::Default: return "default";
        case AccountRole::Moderator: return "moderator";
        case AccountRole::Admin: return "admin";
        case AccountRole::Banned: return "banned";
    }
    return "default";
}

// The ban screen's record.
HttpResponse BanRecord(const ShooterAccount& account) {
    const JsonValue record = JsonValue::Object({{"id", std::to_string(account.Id)},
                                                {"name", account.LoginName},
                                                {"reason", account.BanReason},
                                                {"ip", account.Ip},
                                                {"by", account.BannedBy}});
    return {.Status = 202, .Body = record.ToString(), .ContentType = "application/json"};
}

// Friends' names separated by "/", each one a name that could be a nick.
bool AreFriendsAllowed(std::string_view friends) {
    if (friends.empty()) return true;
    const std::vector<std::string> names = Split(friends, "/");
    if (names.size() > MaxFriends) return false;
    return std::ranges::all_of(names, [](const std::string& name) {
        return name.empty() || (name.size() <= MaxAccountNickLength && FitsRecord(name) &&
                                name.find_first_of("<>&") == std::string::npos);
    });
}

// The player's meta data with the season's progress as the server keeps it: the battle pass is bought and earned,
// never written by the player.
std::optional<std::string> MetaWithServerSeason(std::string_view written, std::string_view stored) {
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
    const std::string text = JsonValue::Object({{"rawData", JsonValue::Object(std::move(kept))}}).ToString();
    if (!FitsRecord(text)) return std::nullopt;
    return text;
}

}  // namespace

AccountsContent AccountsContent::Load(const std::string& folder) {
    const std::string path = folder + "/GameData.json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    const JsonValue data = JsonValue::Parse(text.str());
    AccountsContent content{.GameVersion = data["GameVersion"].AsString(),
                            .Catalogue = zv_EconomyCatalogue::Load(folder)};
    for (const ZORVCoin& coin : content.Catalogue.Coins) content.InitialCoins.push_back(coin.InitialCoins);
    content.MatchRewards = zv_MatchRewardRules::FromGameData(data);
    if (std::ifstream clans(folder + "/ClanSettings.json"); clans) {
        std::stringstream clansText;
        clansText << clans.rdbuf();
        const JsonValue rules = JsonValue::Parse(clansText.str());
        auto& into = content.Clans;
        into.MaxMembers = static_cast<int>(rules["maxClanMembers"].AsInt(into.MaxMembers));
        into.CreationPrice = static_cast<int>(rules["clanCreationPrice"].AsInt(into.CreationPrice));
        into.CreationCoin = static_cast<int>(rules["clanCreationCoin"].AsInt(into.CreationCoin));
        into.NameLimit = static_cast<size_t>(rules["clanNameCharLimit"].AsInt(16));
        into.TagLimit = static_cast<size_t>(rules["clanTagCharLimit"].AsInt(5));
        into.OnlyLeaderKicks = rules["onlyLeaderCanKickMembers"].AsBool(false);
        into.OnlyLeaderPromotes = rules["onlyLeaderCanPromoteMembers"].AsBool(false);
        into.AllowTransferLeadership = rules["allowTransferLeadership"].AsBool(true);
        if (rules["tagColors"].IsList() && !rules["tagColors"].AsList().empty()) {
            into.TagColors.clear();
            for (const JsonValue& color : rules["tagColors"].AsList()) into.TagColors.push_back(color.AsString());
        }
        if (rules["roles"].IsList() && rules["roles"].AsList().size() >= 2) {
            into.Roles = static_cast<int>(rules["roles"].AsList().size());
        }
    }
    if (std::ifstream pass(folder + "/BattlePassData.json"); pass) {
        std::stringstream passText;
        passText << pass.rdbuf();
        content.BattlePass = zv_BattlePassData::FromJson(JsonValue::Parse(passText.str()));
    }
    if (content.GameVersion.empty()) throw std::runtime_error(path + " names no GameVersion");
    return content;
}

ShooterAccountsServer::ShooterAccountsServer(ShooterAccountsSettings settings, const Clock& clock)
    : _settings(settings.TicketSecret.empty() ? throw std::invalid_argument("the ticket secret is empty")
                                              : std::move(settings)),
      _clock(clock),
      _tickets(clock, _settings.TicketSecret),
      _store(_settings.Database),
      _server(_settings.Http, {.OnRequest = [this](const HttpRequest& request) { return Serve(request); }}) {
    for (const auto& [id, json] : _store.LoadAll(AccountKind)) {
        ShooterAccount account = ReadJson<ShooterAccount>(json, Dialect::Plain);
        if (!account.TokenHash.empty()) _byToken[account.TokenHash] = account.Id;
        _nextId = std::max(_nextId, account.Id + 1);
        _accounts.emplace(account.Id, std::move(account));
    }
    for (const auto& [address, json] : _store.LoadAll(BannedAddressKind)) {
        _bannedAddresses[address] = JsonValue::Parse(json)["account"].AsInt(0);
    }
    for (const auto& [id, json] : _store.LoadAll(VoucherKind)) {
        const JsonValue voucher = JsonValue::Parse(json);
        StoredVoucher loaded{.Id = voucher["id"].AsInt(),
                             .Name = voucher["name"].AsString(),
                             .Description = voucher["description"].AsString(),
                             .UsageLimit = static_cast<int32_t>(voucher["usage_limit"].AsInt(-1)),
                             .Products = voucher["products"].AsString(),
                             .Expiration = voucher["expiration"].AsString("unlimited"),
                             .Creator = voucher["creator"].AsString()};
        if (voucher["redeemedBy"].IsList()) {
            for (const JsonValue& account : voucher["redeemedBy"].AsList())
                loaded.RedeemedBy.push_back(account.AsInt());
        }
        _vouchers[loaded.Id] = std::move(loaded);
    }
    for (const auto& [key, json] : _store.LoadAll(ReportKind)) _reportsTaken.insert(key);
    LoadClans();
    LoadTickets();
    for (const auto& [key, json] : _store.LoadAll(SeasonKind)) _season = PassData::FromJson(JsonValue::Parse(json));
    if (_season.Items.empty()) {
        _season = SeedSeason(1);
        _store.Save({{SeasonKind, "current", _season.ToJson().ToString()}});
    }
    for (const auto& [id, json] : _store.LoadAll(SequenceKind)) {
        _nextId = std::max(_nextId, ReadJson<AccountSequence>(json, Dialect::Plain).Next);
    }
    Log::Info("[Accounts] {} accounts loaded.", _accounts.size());
}

HttpResponse ShooterAccountsServer::Serve(const HttpRequest& request) {
    const std::string_view path = request.Path();
    if (path == "/zv_Init") return request.Method == "GET" ? Init(request) : Refused(405, "Use GET.");
    if (path == "/confirm" && request.Method == "GET") {
        const std::lock_guard lock(_mutex);
        return ConfirmEmail(request);
    }
    if (path == "/zv_Login" && request.Method == "DELETE") {
        const std::lock_guard lock(_mutex);
        return SignOut(request);
    }
    if (request.Method != "POST") return Refused(request.Method == "GET" ? 405 : 404, "No such script.");
    if (path == "/server/account") {
        const std::lock_guard lock(_mutex);
        return GameServerAccount(request);
    }
    if (path == "/server/match") {
        const std::lock_guard lock(_mutex);
        return MatchReport(request);
    }
    const Form form = ParseForm(request.Body);
    const std::lock_guard lock(_mutex);
    if (path == "/zv_Login") return Login(request, form);
    if (path == "/zv_Register") return Field(form, "appAuth") == "app" ? Register(form) : OwnRegister(form);
    if (path == "/zv_DataBase") return DataBase(request, form);
    if (path == "/zv_Account") return Account(request, form);
    if (path == "/zv_Admin") return Admin(request, form);
    if (path == "/zv_BanList") return BanList(request, form);
    if (path == "/zv_Shop") return Shop(request, form);
    if (path == "/zv_Voucher") return Voucher(request, form);
    if (path == "/Season") return Season(request, form);
    if (path == "/zv_Clan") return Clan(request, form);
    if (path == "/zv_Support") return Support(request, form);
    if (path == "/zv_Ranking") return Ranking(form);
    return Refused(404, "No such script.");
}

HttpResponse ShooterAccountsServer::Init(const HttpRequest& request) const {
    return Text(200, request.PeerAddress + "|" + _settings.Content.GameVersion);
}

HttpResponse ShooterAccountsServer::Login(const HttpRequest& request, const Form& form) {
    if (Field(form, "appAuth") == "mirelo") return OwnLogin(request.PeerAddress, form);
    // A remembered session comes back with its token, never a password; the answer holds the next token.
    if (Field(form, "appAuth") == "session") {
        const ShooterAccount* caller = Caller(request);
        if (!caller || !caller->AppUser.empty()) return Refused(401, "The session has ended.");
        ShooterAccount account = *caller;
        account.Ip = request.PeerAddress;
        return Session(std::move(account));
    }
    if (Field(form, "appAuth") != "app") return Refused(400, "Sign in with the app or an account of the game.");
    return AppLogin(request.PeerAddress, form);
}

HttpResponse ShooterAccountsServer::AppLogin(const std::string& address, const Form& form) {
    const std::optional<TicketHolder> holder = _tickets.Check(Field(form, "ticket"));
    if (!holder) return Refused(403, "The ticket is refused.");
    const ShooterAccount* found = FindAppUser(holder->UserId);
    if (!found) return Refused(401, "Account doesn't exist.");

    ShooterAccount account = *found;
    account.Ip = address;
    if (account.Status != static_cast<int32_t>(AccountRole::Banned)) {
        const std::string staff = StaffRole(holder->UserId);
        if (staff == "admin" || holder->Account == AccountType::Developer || holder->Account == AccountType::Admin) {
            account.Status = static_cast<int32_t>(AccountRole::Admin);
        } else if ((staff == "moderator" || holder->Account == AccountType::VipModerator) &&
                   account.Status == static_cast<int32_t>(AccountRole::Default)) {
            account.Status = static_cast<int32_t>(AccountRole::Moderator);
        }
    }
    return Session(std::move(account));
}

HttpResponse ShooterAccountsServer::Session(ShooterAccount account) {
    // A new sign-in ends the session before it.
    const std::string token = ToHex(SecureRandomBytes(TokenBytes));
    account.TokenHash = Sha256Hex(token);
    Commit(account);
    return Success("\n" + UserRecord(account) + "token|" + token + "\n");
}

HttpResponse ShooterAccountsServer::OwnLogin(const std::string& address, const Form& form) {
    const int64_t now = _clock.UtcNow().UnixSeconds();
    if (IsAddressLocked(address)) return Refused(429, "Too many failed sign-ins; wait.");
    const ShooterAccount* found = FindLoginName(Field(form, "name"));
    if (found && found->LockedUntil > now) return Refused(429, "Too many failed sign-ins; wait.");
    if (!found || found->PasswordHash.empty() || !CheckPassword(Field(form, "password"), found->PasswordHash)) {
        NoteAddressFailure(address);
        if (found && !found->PasswordHash.empty()) {
            ShooterAccount account = *found;
            if (++account.FailedSignIns >= _settings.MaxSignInAttempts) {
                account.FailedSignIns = 0;
                account.LockedUntil = now + _settings.LockTime / 1s;
                Log::Warning("[Accounts] {} is locked after failed sign-ins.", account.LoginName);
            }
            Commit(account);
        }
        return Refused(401, "Wrong user name or password.");
    }
    if (!found->EmailConfirmed) return Text(200, NotActive);
    ShooterAccount account = *found;
    account.FailedSignIns = 0;
    account.Ip = address;
    if (account.Status != static_cast<int32_t>(AccountRole::Banned)) {
        const std::string staff = StaffRole(account.LoginName);
        if (staff == "admin") account.Status = static_cast<int32_t>(AccountRole::Admin);
        if (staff == "moderator" && account.Status == static_cast<int32_t>(AccountRole::Default)) {
            account.Status = static_cast<int32_t>(AccountRole::Moderator);
        }
    }
    return Session(std::move(account));
}

HttpResponse ShooterAccountsServer::OwnRegister(const Form& form) {
    const std::string name = Field(form, "name");
    const std::string nick = Field(form, "nick");
    const std::string password = Field(form, "password");
    const std::string email = Field(form, "email");
    // Login names follow the nick rules, and never look like the names the app's users get.
    if (!IsNickAllowed(name) || name.find(' ') != std::string::npos ||
        (name.size() > 1 && (name[0] == 'u' || name[0] == 'U') && ParseInt(name.substr(1)))) {
        return Refused(400, "The login name is not allowed.");
    }
    if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
    if (!IsPasswordAllowed(password)) return Refused(400, "The password is too short.");
    if (!IsEmailAllowed(email)) return Text(200, InvalidEmail);
    if (FindLoginName(name)) return Text(200, UserAlreadyRegistered);
    if (std::ranges::any_of(_accounts,
                            [&](const auto& entry) { return ToLower(entry.second.Email) == ToLower(email); })) {
        return Text(200, EmailExists);
    }
    if (IsNickTaken(nick, 0)) return Text(200, NickAlreadyTaken);

    ShooterAccount account{.Id = _nextId,
                           .LoginName = name,
                           .Nick = nick,
                           .Coins = CoinsText(_settings.Content.InitialCoins),
                           .Date = TodayText(_clock),
                           .Email = email,
                           .PasswordHash = HashPassword(password),
                           .EmailConfirmed = false};
    const std::string link = MailConfirmation(account);
    Commit(account, {{SequenceKind, "accounts", WriteJson(AccountSequence{_nextId + 1}, Dialect::Plain)}});
    _nextId = account.Id + 1;
    Mail(account.Email, link);
    Log::Info("[Accounts] Account {} signed up.", account.LoginName);
    return Success();
}

std::string ShooterAccountsServer::MailConfirmation(ShooterAccount& account) {
    const std::string key = ToHex(SecureRandomBytes(16));
    account.ConfirmKeyHash = Sha256Hex(key);
    account.ConfirmMailedAt = _clock.UtcNow().UnixSeconds();
    return "Confirm the e-mail address of " + account.LoginName + ": " + _server.Address() + "/confirm?key=" + key;
}

HttpResponse ShooterAccountsServer::ResendConfirmation(const Form& form) {
    const std::string email = ToLower(Field(form, "email"));
    for (const auto& [id, found] : _accounts) {
        if (email.empty() || found.EmailConfirmed || ToLower(found.Email) != email) continue;
        if (found.ConfirmMailedAt + ResendEachSeconds > _clock.UtcNow().UnixSeconds()) {
            return Refused(429, "Wait a minute before the next mail.");
        }
        ShooterAccount account = found;
        const std::string link = MailConfirmation(account);
        Commit(account);
        Mail(account.Email, link);
        return Text(202, "sent");
    }
    return Text(204, "");
}

HttpResponse ShooterAccountsServer::ConfirmEmail(const HttpRequest& request) {
    const std::string hash = Sha256Hex(request.Query("key"));
    for (const auto& [id, found] : _accounts) {
        if (found.EmailConfirmed || found.ConfirmKeyHash.empty() || !SecretsEqual(found.ConfirmKeyHash, hash)) continue;
        ShooterAccount account = found;
        account.EmailConfirmed = true;
        account.ConfirmKeyHash.clear();
        Commit(account);
        return Text(200, "Your e-mail address is confirmed; you can sign in now.");
    }
    return Refused(404, "This link is unknown or has been used.");
}

HttpResponse ShooterAccountsServer::ChangePassword(const ShooterAccount& caller, const Form& form) {
    if (caller.PasswordHash.empty()) return Refused(403, "Not for this account.");
    if (!CheckPassword(Field(form, "password"), caller.PasswordHash)) return Text(200, PasswordIncorrect);
    const std::string next = Field(form, "data");
    if (!IsPasswordAllowed(next)) return Refused(400, "The password is too short.");
    ShooterAccount account = caller;
    account.PasswordHash = HashPassword(next);
    Commit(account);
    return Success();
}

HttpResponse ShooterAccountsServer::RequestReset(const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "id"));
    const std::string email = Field(form, "email");
    if (!found || found->PasswordHash.empty() || !found->EmailConfirmed || email.empty() ||
        ToLower(found->Email) != ToLower(email)) {
        return Text(200, UserAndEmailNotFound);
    }
    std::string key = "LS-";
    for (int i = 0; i < 8; ++i) key += ResetKeyLetters[SecureRandomInt(0, 32)];
    ShooterAccount account = *found;
    account.ResetKeyHash = Sha256Hex(key);
    account.ResetExpiry = _clock.UtcNow().UnixSeconds() + _settings.ResetKeyLifetime / 1s;
    Commit(account);
    Mail(account.Email, "Your reset key for " + account.LoginName + " is " + key + "; it works once, for 30 minutes.");
    return Success();
}

HttpResponse ShooterAccountsServer::Reset(const Form& form) {
    const ShooterAccount* found = FindLoginName(Field(form, "id"));
    const std::string key = Field(form, "data");
    if (!found || found->ResetKeyHash.empty() || found->ResetExpiry <= _clock.UtcNow().UnixSeconds() ||
        !SecretsEqual(Sha256Hex(key), found->ResetKeyHash)) {
        return Refused(403, "The reset key is wrong or has expired.");
    }
    const std::string password = Field(form, "password");
    if (!IsPasswordAllowed(password)) return Refused(400, "The password is too short.");
    ShooterAccount account = *found;
    account.PasswordHash = HashPassword(password);
    account.ResetKeyHash.clear();
    account.ResetExpiry = 0;
    account.FailedSignIns = 0;
    account.LockedUntil = 0;
    // Whoever held the old password holds no session either.
    account.TokenHash.clear();
    Commit(account);
    return Success();
}

HttpResponse ShooterAccountsServer::SignOut(const HttpRequest& request) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    ShooterAccount account = *caller;
    account.TokenHash.clear();
    Commit(account);
    return Success();
}

HttpResponse ShooterAccountsServer::Register(const Form& form) {
    if (Field(form, "appAuth") != "app") return Refused(400, "Sign up with the app.");
    const std::optional<TicketHolder> holder = _tickets.Check(Field(form, "ticket"));
    if (!holder) return Refused(403, "The ticket is refused.");
    if (FindAppUser(holder->UserId)) return Text(200, UserAlreadyRegistered);
    const std::string nick = Field(form, "nick");
    if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
    if (IsNickTaken(nick, 0)) return Text(200, NickAlreadyTaken);

    ShooterAccount account{.Id = _nextId,
                           .LoginName = "u" + std::to_string(_nextId),
                           .Nick = nick,
                           .AppUser = holder->UserId,
                           .Coins = CoinsText(_settings.Content.InitialCoins),
                           .Date = TodayText(_clock)};
    Commit(account, {{SequenceKind, "accounts", WriteJson(AccountSequence{_nextId + 1}, Dialect::Plain)}});
    _nextId = account.Id + 1;
    Log::Info("[Accounts] Account {} made for an app user.", account.LoginName);
    return Success();
}

HttpResponse ShooterAccountsServer::DataBase(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (caller->Status == static_cast<int32_t>(AccountRole::Banned)) return Refused(403, "The account is banned.");
    const std::string typ = Field(form, "typ");
    if (typ == "4") {
        const std::string column = Field(form, "key");
        const std::string value = Field(form, "values");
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
        if (!amount || *amount < 1 || *amount > 1'000'000'000 || !coin ||
            *coin >= static_cast<int64_t>(std::max<size_t>(coins, 1)) || (op != "1" && op != "2")) {
            return Refused(400, "Unusable coin change.");
        }
        ShooterAccount account = target->second;
        std::vector<int64_t> balances = LoginBalances(account.Coins, coins);
        int64_t& balance = balances[static_cast<size_t>(*coin)];
        balance = op == "1" ? balance + *amount : std::max<int64_t>(0, balance - *amount);
        account.Coins = CoinsText(balances);
        Commit(account);
        Log::Info("[Accounts] {} changed coin {} of {} to {}.", caller->LoginName, *coin, account.LoginName, balance);
        return Success(std::to_string(balance));
    }
    if (typ != "8") return Refused(403, "Only the match report writes this.");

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
        return Refused(403, "That value is the server's.");
    }
    Commit(account);
    return Success();
}

HttpResponse ShooterAccountsServer::Account(const HttpRequest& request, const Form& form) {
    // The reset is for whoever cannot sign in; its key is the proof.
    if (Field(form, "type") == "2") return RequestReset(form);
    if (Field(form, "type") == "3") return Reset(form);
    if (Field(form, "type") == "5") return ResendConfirmation(form);
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Text(200, UserNotFound);
    if (caller->Status == static_cast<int32_t>(AccountRole::Banned)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    if (type == "1") return ChangePassword(*caller, form);
    if (type == "4") {
        const std::string nick = Field(form, "data");
        if (!IsNickAllowed(nick)) return Refused(400, "The nick name is not allowed.");
        if (IsNickTaken(nick, caller->Id)) return Text(200, NickAlreadyTaken);
        ShooterAccount account = *caller;
        account.Nick = nick;
        Commit(account);
        return Success();
    }
    if (type == "6") {
        const ShooterAccount account = *caller;
        _store.Save({{AccountKind, std::to_string(account.Id), std::nullopt}});
        Forget(account);
        Log::Info("[Accounts] Account {} deleted by its owner.", account.LoginName);
        return Text(202, "deleted");
    }
    return Refused(403, "Not for this account.");
}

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

HttpResponse ShooterAccountsServer::GameServerAccount(const HttpRequest& request) const {
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    std::string userId;
    try {
        const JsonValue body = JsonValue::Parse(request.Body);
        userId = body["userId"].IsString() ? body["userId"].AsString() : std::to_string(body["userId"].AsInt(0));
    } catch (const JsonError&) {
        return Refused(400, "The body is no JSON object.");
    }
    const ShooterAccount* account = FindAppUser(userId);
    if (!account) return Refused(404, "No account.");
    JsonValue::Elements prefixes;
    if (account->Status == static_cast<int32_t>(AccountRole::Admin)) prefixes.emplace_back("Admin");
    if (account->Status == static_cast<int32_t>(AccountRole::Moderator)) prefixes.emplace_back("Moderator");
    JsonValue clanTag;
    if (const auto tag = ClanTagOf(*account))
        clanTag = JsonValue::Object({{"tag", tag->first}, {"color", tag->second}});
    const JsonValue answer = JsonValue::Object({
        {"clanTag", clanTag},
        {"nick", account->Nick},
        {"score", account->Score},
        {"role", RoleName(account->Status)},
        {"prefixes", JsonValue::List(std::move(prefixes))},
        {"purchases", account->Purchases},
        {"meta", account->Meta},
    });
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

HttpResponse ShooterAccountsServer::Shop(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    if (Field(form, "type") != "0") return Refused(400, "Unknown shop command.");
    // The price, the item and the coin are the server's to decide: "coins" and "line" of the form count for nothing.
    const std::optional<int64_t> type = ParseInt(Field(form, "typeId"));
    const std::optional<int64_t> id = ParseInt(Field(form, "id"));
    const std::optional<int64_t> coinId = ParseInt(Field(form, "coinid"));
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    const CatalogueItem* item = type && id && *id < (1 << 30)
                                    ? catalogue.Find(static_cast<ShopItemType>(*type), static_cast<int>(*id))
                                    : nullptr;
    if (!item) return Refused(404, "No such item.");
    const ZORVItemUnlockability& rule = item->Unlockability;
    if (rule.UnlockMethod == UnlockMethod::Hidden || !rule.CanBePurchased()) {
        return Refused(403, "This item is not for sale.");
    }
    const bool owned = IsItemPurchased(caller->Purchases, rule.ItemType, item->ID);
    if (owned || rule.IsUnlocked(catalogue.LevelID(caller->Score), owned)) {
        return Refused(409, "The item is already unlocked.");
    }
    const ZORVCoin* coin = coinId && *coinId < (1 << 30) ? catalogue.Coin(static_cast<int>(*coinId)) : nullptr;
    if (!coin || !rule.AllowsCoin(static_cast<int>(*coinId))) return Refused(403, "This coin does not pay for it.");
    std::vector<int64_t> balances = LoginBalances(caller->Coins, catalogue.Coins.size());
    const int64_t price = std::max(0, coin->DoConversion(rule.Price));
    int64_t& balance = balances[static_cast<size_t>(*coinId)];
    if (balance < price) return Refused(402, "Not enough coins.");
    balance -= price;

    ShooterAccount account = *caller;
    account.Coins = CoinsText(balances);
    account.Purchases += CompilePurchases({{static_cast<int>(rule.ItemType), item->ID}});
    Commit(account);
    Log::Info("[Accounts] {} bought {} {} for {} of coin {}.", account.LoginName, static_cast<int>(rule.ItemType),
              item->ID, price, *coinId);
    return Text(200, fmt::format("done|{}|{}", balance, account.Purchases));
}

namespace {

JsonValue VoucherJson(int64_t id, const std::string& name, const std::string& description, int64_t usages,
                      int64_t limit, const std::string& products, const std::string& expiration,
                      const std::string& creator) {
    return JsonValue::Object({{"id", id},
                              {"name", name},
                              {"description", description},
                              {"usages", usages},
                              {"usage_limit", limit},
                              {"products", products},
                              {"expiration", expiration},
                              {"creator", creator}});
}

// "MM/dd/yyyy" as days since 1970; nothing when it is no such date.
std::optional<int64_t> ExpirationDay(std::string_view text) {
    const std::vector<std::string> parts = Split(text, "/");
    if (parts.size() != 3) return std::nullopt;
    const auto month = ParseInt(parts[0]), day = ParseInt(parts[1]), year = ParseInt(parts[2]);
    if (!month || !day || !year) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
}

}  // namespace

HttpResponse ShooterAccountsServer::Voucher(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    if (type == "3") return RedeemVoucher(*caller, form);
    const bool staff = caller->Status == static_cast<int32_t>(AccountRole::Admin) ||
                       caller->Status == static_cast<int32_t>(AccountRole::Moderator);
    if (!staff) return Refused(403, "Staff only.");
    if (type == "1") {
        const std::string name = Field(form, "name");
        const std::string products = Field(form, "products");
        const std::string expiration = Field(form, "expiration").empty() ? "unlimited" : Field(form, "expiration");
        if (name.empty() || name.size() > 64 || !FitsRecord(name)) return Refused(400, "Voucher name can't be empty");
        const std::vector<zv_ShopPurchase> granted = DecompilePurchases(products);
        if (granted.empty() || granted.size() > MaxVoucherProducts) return Refused(400, "Select one or more items.");
        const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
        for (const zv_ShopPurchase& product : granted) {
            const bool known = product.TypeID == static_cast<int>(ShopItemType::CoinPack)
                                   ? product.ID >= 0 && product.ID < static_cast<int>(catalogue.Shop.CoinsPacks.size())
                                   : catalogue.Find(static_cast<ShopItemType>(product.TypeID), product.ID) != nullptr;
            if (!known) return Refused(400, "A product is unknown.");
        }
        if (expiration != "unlimited" && !ExpirationDay(expiration)) return Refused(400, "The expiration is no date.");
        if (std::ranges::any_of(_vouchers, [&](const auto& entry) { return entry.second.Name == name; })) {
            return Refused(205, "A voucher with that name exists.");
        }
        const std::optional<int64_t> limit = ParseInt(Field(form, "usage"));
        StoredVoucher voucher{
            .Id = _vouchers.empty() ? 1 : _vouchers.rbegin()->first + 1,
            .Name = name,
            .Description = Field(form, "description").substr(0, 500),
            .UsageLimit = limit && *limit >= 1 && *limit < (1 << 30) ? static_cast<int32_t>(*limit) : -1,
            .Products = CompilePurchases(granted),
            .Expiration = expiration,
            // The creator is the token's, never the form's.
            .Creator = caller->Nick.empty() ? "Admin" : caller->Nick};
        JsonValue stored = VoucherJson(voucher.Id, voucher.Name, voucher.Description, 0, voucher.UsageLimit,
                                       voucher.Products, voucher.Expiration, voucher.Creator);
        stored.Set("redeemedBy", JsonValue::List());
        _store.Save({{VoucherKind, std::to_string(voucher.Id), stored.ToString()}});
        _vouchers[voucher.Id] = std::move(voucher);
        return Text(200, "created");
    }
    if (type == "2") {
        const int64_t most = ParseInt(Field(form, "usage")).value_or(100);
        JsonValue::Elements list;
        for (const auto& [id, voucher] : _vouchers) {
            if (static_cast<int64_t>(list.size()) >= most) break;
            list.push_back(VoucherJson(id, voucher.Name, voucher.Description,
                                       static_cast<int64_t>(voucher.RedeemedBy.size()), voucher.UsageLimit,
                                       voucher.Products, voucher.Expiration, voucher.Creator));
        }
        return {.Status = 200, .Body = JsonValue::List(std::move(list)).ToString(), .ContentType = "application/json"};
    }
    if (type == "4") {
        const std::optional<int64_t> id = ParseInt(Field(form, "name"));
        if (!id || !_vouchers.contains(*id)) return Refused(404, "No such voucher.");
        _store.Save({{VoucherKind, std::to_string(*id), std::nullopt}});
        _vouchers.erase(*id);
        return Text(200, "deleted");
    }
    return Refused(400, "Unknown voucher command.");
}

HttpResponse ShooterAccountsServer::RedeemVoucher(const ShooterAccount& caller, const Form& form) {
    const std::string code = Field(form, "name");
    const auto found = std::ranges::find_if(_vouchers, [&](const auto& entry) { return entry.second.Name == code; });
    if (code.empty() || found == _vouchers.end()) return Refused(204, "");
    StoredVoucher voucher = found->second;
    if (voucher.Expiration != "unlimited") {
        const int64_t today = _clock.UtcNow().UnixSeconds() / 86400;
        if (const auto day = ExpirationDay(voucher.Expiration); !day || today > *day) return Refused(203, "");
    }
    if (std::ranges::find(voucher.RedeemedBy, caller.Id) != voucher.RedeemedBy.end()) return Refused(208, "");
    if (voucher.UsageLimit >= 1 && static_cast<int32_t>(voucher.RedeemedBy.size()) >= voucher.UsageLimit) {
        return Refused(205, "");
    }
    // The coins of every pack to the shop's coin, and the items the account lacks, in the one step that counts the use.
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    ShooterAccount account = caller;
    std::vector<int64_t> balances = LoginBalances(account.Coins, catalogue.Coins.size());
    const size_t coin = static_cast<size_t>(std::max(0, catalogue.Shop.CoinToApplyPurchases));
    if (coin >= balances.size()) balances.resize(coin + 1, 0);
    for (const zv_ShopPurchase& product : DecompilePurchases(voucher.Products)) {
        if (product.TypeID == static_cast<int>(ShopItemType::CoinPack)) {
            if (product.ID >= 0 && product.ID < static_cast<int>(catalogue.Shop.CoinsPacks.size())) {
                balances[coin] += catalogue.Shop.CoinsPacks[static_cast<size_t>(product.ID)].GetCoins();
            }
        } else if (!IsItemPurchased(account.Purchases, static_cast<ShopItemType>(product.TypeID), product.ID)) {
            account.Purchases += CompilePurchases({product});
        }
    }
    account.Coins = CoinsText(balances);
    voucher.RedeemedBy.push_back(account.Id);
    JsonValue stored =
        VoucherJson(voucher.Id, voucher.Name, voucher.Description, static_cast<int64_t>(voucher.RedeemedBy.size()),
                    voucher.UsageLimit, voucher.Products, voucher.Expiration, voucher.Creator);
    JsonValue::Elements redeemed;
    for (const int64_t id : voucher.RedeemedBy) redeemed.emplace_back(id);
    stored.Set("redeemedBy", JsonValue::List(std::move(redeemed)));
    Commit(account, {{VoucherKind, std::to_string(voucher.Id), stored.ToString()}});
    found->second = std::move(voucher);
    JsonValue answer = VoucherJson(found->second.Id, found->second.Name, found->second.Description,
                                   static_cast<int64_t>(found->second.RedeemedBy.size()), found->second.UsageLimit,
                                   found->second.Products, found->second.Expiration, found->second.Creator);
    answer.Set("coins", account.Coins);
    answer.Set("purchases", account.Purchases);
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
}

PassData ShooterAccountsServer::SeedSeason(int number) const {
    const zv_BattlePassData& pass = _settings.Content.BattlePass;
    PassData season{.Season = number};
    const int64_t end = _clock.UtcNow().UnixSeconds() + int64_t{SeasonDays} * 86400;
    const std::chrono::sys_seconds endTime{std::chrono::seconds(end)};
    season.EndDate = fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", endTime);
    if (!pass.BPLevels.empty()) {
        season.Items = pass.BPLevels;
        return season;
    }
    // Eight levels, free and premium in turn: coins on the free track, the shop's items on the premium one.
    std::vector<const CatalogueItem*> items;
    for (const CatalogueItem& item : _settings.Content.Catalogue.Items) {
        if (item.Unlockability.CanBePurchased() && item.Unlockability.UnlockMethod != UnlockMethod::Hidden) {
            items.push_back(&item);
        }
    }
    for (int i = 0; i < SeedLevels; ++i) {
        BPItemInfo level{.LevelID = i + 1,
                         .BPItemType = i % 2 == 0 ? BPItemType::Free : BPItemType::Premium,
                         .ScoreNeeded = i * pass.ScoreDifference};
        if (i % 2 == 1 && !items.empty()) {
            const CatalogueItem& item = *items[static_cast<size_t>(i / 2) % items.size()];
            level.Type = item.Unlockability.ItemType;
            level.ID = item.ID;
            level.ItemName = item.Name;
        } else {
            const auto& packs = _settings.Content.Catalogue.Shop.CoinsPacks;
            level.Type = ShopItemType::CoinPack;
            level.ID = 0;
            level.ItemName = std::to_string(packs.empty() ? 0 : packs[0].GetCoins()) + " Coins";
        }
        season.Items.push_back(level);
    }
    return season;
}

SeasonProgress ShooterAccountsServer::ProgressOf(const ShooterAccount& account) const {
    SeasonProgress progress = SeasonProgress::FromMeta(account.Meta);
    if (progress.CurrentSeason < _season.Season) progress = {.CurrentSeason = _season.Season};
    progress.Claims.resize(_season.Items.size(), false);
    return progress;
}

HttpResponse ShooterAccountsServer::Season(const HttpRequest& request, const Form& form) {
    const ShooterAccount* caller = Caller(request);
    if (!caller) return Refused(401, "Not signed in.");
    if (IsBanned(*caller)) return Refused(403, "The account is banned.");
    const std::string type = Field(form, "type");
    if (type == "3") {
        return {.Status = 200, .Body = _season.ToJson().ToString(), .ContentType = "application/json"};
    }
    if (type == "7") {
        if (caller->Status != static_cast<int32_t>(AccountRole::Admin)) return Refused(403, "Admins only.");
        PassData next = SeedSeason(_season.Season + 1);
        next.Items = _season.Items;
        _store.Save({{SeasonKind, "current", next.ToJson().ToString()}});
        _season = std::move(next);
        return {.Status = 200, .Body = _season.ToJson().ToString(), .ContentType = "application/json"};
    }
    const zv_BattlePassData& pass = _settings.Content.BattlePass;
    const zv_EconomyCatalogue& catalogue = _settings.Content.Catalogue;
    ShooterAccount account = *caller;
    SeasonProgress progress = ProgressOf(account);
    std::vector<int64_t> balances = LoginBalances(account.Coins, catalogue.Coins.size());
    const auto pay = [&](int coin, int64_t amount) {
        if (coin < 0 || static_cast<size_t>(coin) >= balances.size() || balances[static_cast<size_t>(coin)] < amount) {
            return false;
        }
        balances[static_cast<size_t>(coin)] -= amount;
        return true;
    };
    if (type == "4") {
        if (progress.Pass != 0) return Refused(409, "The pass is owned.");
        if (!pay(pass.PassCoinType, pass.PassCost)) return Refused(402, "Not enough coins.");
        progress.Pass = 1;
    } else if (type == "5") {
        const std::optional<int64_t> count = ParseInt(Field(form, "levels"));
        const int level = GetBPLevelID(_season.Items, progress.PassXP) + 1;
        const int left = static_cast<int>(_season.Items.size()) - level;
        if (!count || *count < 1 || *count > left) return Refused(400, "That many levels are not left.");
        if (!pay(pass.SkipCoinType, int64_t{pass.SkipCost} * *count)) return Refused(402, "Not enough coins.");
        progress.PassXP += pass.ScoreDifference * static_cast<int>(*count);
    } else if (type == "6") {
        const std::optional<int64_t> levelId = ParseInt(Field(form, "level"));
        if (!levelId || *levelId < 1 || *levelId > static_cast<int64_t>(_season.Items.size())) {
            return Refused(404, "No such level.");
        }
        const size_t at = static_cast<size_t>(*levelId - 1);
        const BPItemInfo& level = _season.Items[at];
        if (!level.IsReached(progress.PassXP)) return Refused(403, "The level is not reached.");
        if (level.BPItemType == BPItemType::Premium && progress.Pass == 0) return Refused(403, "The pass is needed.");
        if (level.Type == ShopItemType::CoinPack) {
            const auto& packs = catalogue.Shop.CoinsPacks;
            if (progress.Claims[at] || level.ID < 0 || level.ID >= static_cast<int>(packs.size())) {
                return Refused(409, "Already claimed.");
            }
            const size_t coin = static_cast<size_t>(std::max(0, level.CoinType));
            if (coin >= balances.size()) balances.resize(coin + 1, 0);
            balances[coin] += packs[static_cast<size_t>(level.ID)].GetCoins();
        } else {
            if (IsItemPurchased(account.Purchases, level.Type, level.ID)) return Refused(409, "Already claimed.");
            account.Purchases += CompilePurchases({{static_cast<int>(level.Type), level.ID}});
        }
        progress.Claims[at] = true;
    } else {
        return Refused(400, "Unknown season command.");
    }
    account.Coins = CoinsText(balances);
    account.Meta = progress.IntoMeta(account.Meta);
    Commit(account);
    const JsonValue answer = JsonValue::Object(
        {{"SeasonData", progress.ToJson()}, {"coins", account.Coins}, {"purchases", account.Purchases}});
    return {.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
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

HttpResponse ShooterAccountsServer::MatchReport(const HttpRequest& request) {
    if (_settings.ServerKey.empty() || !SecretsEqual(request.Header("X-API-Key"), _settings.ServerKey)) {
        return Refused(401, "The key is wrong.");
    }
    const std::optional<zv_MatchReport> report = zv_MatchReport::Parse(request.Body);
    if (!report) return Refused(400, "No match.");
    int taken = 0;
    for (const zv_MatchLine& line : report->Players) {
        const ShooterAccount* found = FindAppUser(line.UserId);
        if (!found) continue;
        const std::string key = report->MatchId + "/" + std::to_string(found->Id);
        if (_reportsTaken.contains(key)) continue;
        const zv_MatchCredit credit = CreditMatch(line, _settings.Content.MatchRewards);
        ShooterAccount account = *found;
        account.Kills += static_cast<int32_t>(credit.Kills);
        account.Deaths += static_cast<int32_t>(credit.Deaths);
        account.Score += static_cast<int32_t>(credit.ScoreGained);
        account.PlayTime += static_cast<int32_t>(credit.Minutes);
        std::vector<int64_t> balances = LoginBalances(account.Coins, _settings.Content.Catalogue.Coins.size());
        if (const int coin = _settings.Content.MatchRewards.Coin.XPCoin;
            coin >= 0 && static_cast<size_t>(coin) < balances.size()) {
            balances[static_cast<size_t>(coin)] += credit.Coins;
        }
        account.Coins = CoinsText(balances);
        SeasonProgress progress = ProgressOf(account);
        progress.PassXP += static_cast<int>(credit.PassXP);
        account.Meta = progress.IntoMeta(account.Meta);
        std::vector<AccountDocument> more{
            {ReportKind, key, JsonValue::Object({{"gained", credit.ScoreGained}}).ToString()}};
        // The clan's score comes from its members' reports alone.
        AddClanScore(account.Clan, credit.ScoreGained, more);
        Commit(account, std::move(more));
        _reportsTaken.insert(key);
        ++taken;
    }
    Log::Info("[Accounts] The report of match {} credited {} account(s).", LogSafe(report->MatchId), taken);
    return {.Status = 200, .Body = JsonValue::Object({{"taken", taken}}).ToString(), .ContentType = "application/json"};
}

const ShooterAccount* ShooterAccountsServer::Caller(const HttpRequest& request) const {
    const std::string token = request.BearerToken();
    if (token.empty()) return nullptr;
    const auto found = _byToken.find(Sha256Hex(token));
    if (found == _byToken.end()) return nullptr;
    const auto account = _accounts.find(found->second);
    return account == _accounts.end() ? nullptr : &account->second;
}

const ShooterAccount* ShooterAccountsServer::FindAppUser(const std::string& userId) const {
    for (const auto& [id, account] : _accounts) {
        if (!account.AppUser.empty() && account.AppUser == userId) return &account;
    }
    return nullptr;
}

const ShooterAccount* ShooterAccountsServer::FindLoginName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& [id, account] : _accounts) {
        if (ToLower(account.LoginName) == ToLower(name)) return &account;
    }
    return nullptr;
}

bool ShooterAccountsServer::IsAddressLocked(const std::string& address) {
    const auto found = _addresses.find(address);
    return found != _addresses.end() && found->second.LockedUntil > _clock.UtcNow().UnixSeconds();
}

void ShooterAccountsServer::NoteAddressFailure(const std::string& address) {
    const int64_t now = _clock.UtcNow().UnixSeconds();
    AddressFailures& failures = _addresses[address];
    std::erase_if(failures.Times, [&](int64_t time) { return time <= now - 60; });
    failures.Times.push_back(now);
    if (static_cast<int>(failures.Times.size()) >= _settings.AddressAttemptsAMinute) {
        failures.Times.clear();
        failures.LockedUntil = now + _settings.LockTime / 1s;
        Log::Warning("[Accounts] An address is locked after failed sign-ins.");
    }
}

void ShooterAccountsServer::Mail(const std::string& to, const std::string& text) const {
    if (_settings.Outbox.empty()) return;
    std::ofstream outbox(_settings.Outbox, std::ios::app);
    outbox << "To " << to << ": " << text << std::endl;
}

bool ShooterAccountsServer::IsNickTaken(const std::string& nick, int64_t except) const {
    const std::string key = NickKey(nick);
    return std::ranges::any_of(
        _accounts, [&](const auto& entry) { return entry.first != except && NickKey(entry.second.Nick) == key; });
}

std::string ShooterAccountsServer::StaffRole(const std::string& name) const {
    const auto found = _settings.Staff.find(name);
    return found == _settings.Staff.end() ? std::string() : ToLower(found->second);
}

void ShooterAccountsServer::Commit(const ShooterAccount& account, std::vector<AccountDocument> more) {
    more.push_back({AccountKind, std::to_string(account.Id), WriteJson(account, Dialect::Plain)});
    _store.Save(more);
    const auto before = _accounts.find(account.Id);
    if (before != _accounts.end() && !before->second.TokenHash.empty()) _byToken.erase(before->second.TokenHash);
    if (!account.TokenHash.empty()) _byToken[account.TokenHash] = account.Id;
    _accounts[account.Id] = account;
}

void ShooterAccountsServer::Forget(const ShooterAccount& account) {
    if (!account.TokenHash.empty()) _byToken.erase(account.TokenHash);
    _accounts.erase(account.Id);
}

std::string ShooterAccountsServer::UserRecord(const ShooterAccount& account) const {
    const std::vector<std::pair<std::string, std::string>> lines = {
        {"name", account.LoginName},
        {"nick", account.Nick},
        {"kills", std::to_string(account.Kills)},
        {"deaths", std::to_string(account.Deaths)},
        {"score", std::to_string(account.Score)},
        {"playtime", std::to_string(account.PlayTime)},
        {"status", std::to_string(account.Status)},
        {"id", std::to_string(account.Id)},
        {"friends", account.Friends},
        {"coins", account.Coins},
        {"ip", account.Ip},
        {"purchases", account.Purchases},
        {"meta", account.Meta},
        {"clan", std::to_string(account.Clan)},
        {"clan_invitations", account.ClanInvitations},
        {"user_date", account.Date},
    };
    std::string record;
    for (const auto& [key, value] : lines) record += key + "|" + value + "\n";
    return record;
}

}  // namespace pelmix::shooter
