/*
 * Keeps the shooter's accounts in memory over a document store and answers their HTTP commands.
 * The constructor loads the documents into maps; Serve then limits the rate, routes by path and
 * runs the commands that touch those maps under _mutex. Changes go through Commit, which writes
 * the store before the maps. The sign-in functions in the second half count wrong passwords by
 * name, address and the pair of both, and treat places an account has signed in from more mildly.
 */
#include "services/shooter-accounts/accounts_server.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/crypto/crypto.h"
#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "services/shooter-accounts/account_helpers.h"
#include "services/shooter-accounts/password_hash.h"
#include "shooter/accounts/nick_rules.h"

namespace pelmix::shooter {

using namespace accounts;

PELMIX_RECORD(ShooterAccount, "ShooterAccount", Id, LoginName, Nick, AppUser, Kills, Deaths, Score, PlayTime, Status,
              Friends, Coins, Ip, Purchases, Meta, Clan, ClanInvitations, Date, TokenHash, Email, PasswordHash,
              ResetKeyHash, ResetExpiry, EmailConfirmed, ConfirmKeyHash, ConfirmMailedAt, FailedSignIns, LastSeen,
              LockedUntil, BanReason, BannedBy, WrongVouchers, WrongVouchersSince, Device, KnownPlaces);

namespace {

// The next free account id, stored apart from the accounts so that the id of an account no longer
// stored is not given out again.
struct AccountSequence {
    int64_t Next = 1;
};
PELMIX_RECORD(AccountSequence, "AccountSequence", Next);

// "a=1&b=2" with "+" for blanks; the first of a repeated field holds.
std::map<std::string, std::string> ParseForm(std::string_view body) {
    std::map<std::string, std::string> form;
    if (body.empty()) return form;
    // The body is split before anything is decoded, so a "%26" inside a value stays a plain "&" of
    // that value.
    for (const std::string& pair : Split(body, "&")) {
        const size_t equals = pair.find('=');
        // The "+" goes first: after decoding, a real plus sent as "%2B" could not be told from a
        // blank.
        const auto decode = [](std::string_view text) { return PercentDecode(ReplaceAll(text, "+", " ")); };
        if (equals == std::string::npos) {
            form.emplace(decode(pair), std::string());
        } else {
            // Only the first "=" divides, so "a=b=c" gives the field "a" the value "b=c".
            form.emplace(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
        }
    }
    return form;
}

// How an account keeps the places it signed in from.
std::string AddressPlace(const std::string& address) {
    // The word in front keeps addresses and device keys apart in the one list, KnownPlaces, that
    // holds both.
    return Sha256Hex("address:" + address);
}

// A device is known only by the key that the server gave it, never by an id that it names itself.
std::string DeviceKeyPlace(const std::string& key) {
    return Sha256Hex("device-key:" + key);
}

// Every request may wait on the store; a sign-up's or sign-in's hash takes its thread a while.
constexpr int LeastThreads = 16;

// Raises the thread count to the least that is needed; a larger setting stays as it is.
ShooterAccountsSettings WithThreads(ShooterAccountsSettings settings) {
    settings.Http.Threads = std::max(settings.Http.Threads, LeastThreads);
    return settings;
}

}  // namespace

// Allows at most _most events of a key within a sliding window. With 2 in 60 s, events at 0 and 10
// pass, one at 30 is refused, and one at 60 passes because the event at 0 has just left. Refused
// tries are not recorded, so they do not lengthen the wait. There is no lock in here; the caller
// must hold one.
bool EventWindow::Take(const std::string& key, int64_t now) {
    // Keys seen long ago are forgotten, so that a flood of keys leaves no lasting weight.
    if (_times.size() > 10'000) {
        // The times of a key are in order, so the last one tells whether all are old. A list is
        // empty when its key was refused at its first event, and back() must not be called on it.
        std::erase_if(_times,
                      [&](const auto& entry) { return entry.second.empty() || entry.second.back() <= now - _window; });
    }
    std::vector<int64_t>& times = _times[key];
    std::erase_if(times, [&](int64_t time) { return time <= now - _window; });
    if (static_cast<int>(times.size()) >= _most) return false;
    times.push_back(now);
    return true;
}

// Only GameData.json must exist and name a GameVersion, else this throws. The files for clans and
// the battle pass may be missing, and their settings then keep the defaults of their types.
AccountsContent AccountsContent::Load(const std::string& folder) {
    const std::string path = folder + "/GameData.json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("Cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    const JsonValue data = JsonValue::Parse(text.str());
    AccountsContent content{.GameVersion = data["GameVersion"].AsString(),
                            .Catalogue = zv_EconomyCatalogue::Load(folder)};
    // One starting balance a coin type, in the catalogue's order, which the place in the coin text
    // stands for.
    for (const ZORVCoin& coin : content.Catalogue.Coins) content.InitialCoins.push_back(coin.InitialCoins);
    content.MatchRewards = zv_MatchRewardRules::FromGameData(data);
    if (std::ifstream clans(folder + "/ClanSettings.json"); clans) {
        std::stringstream clansText;
        clansText << clans.rdbuf();
        const JsonValue rules = JsonValue::Parse(clansText.str());
        auto& into = content.Clans;
        // The present value is passed as the fallback, so a key that the file leaves out changes
        // nothing.
        into.MaxMembers = static_cast<int>(rules["maxClanMembers"].AsInt(into.MaxMembers));
        into.CreationPrice = static_cast<int>(rules["clanCreationPrice"].AsInt(into.CreationPrice));
        into.CreationCoin = static_cast<int>(rules["clanCreationCoin"].AsInt(into.CreationCoin));
        into.NameLimit = static_cast<size_t>(rules["clanNameCharLimit"].AsInt(16));
        into.TagLimit = static_cast<size_t>(rules["clanTagCharLimit"].AsInt(5));
        into.OnlyLeaderKicks = rules["onlyLeaderCanKickMembers"].AsBool(false);
        into.OnlyLeaderPromotes = rules["onlyLeaderCanPromoteMembers"].AsBool(false);
        into.AllowTransferLeadership = rules["allowTransferLeadership"].AsBool(true);
        // An empty list keeps the default colors, so that clearing them never leaves a clan
        // without a choice.
        if (rules["tagColors"].IsList() && !rules["tagColors"].AsList().empty()) {
            into.TagColors.clear();
            for (const JsonValue& color : rules["tagColors"].AsList()) into.TagColors.push_back(color.AsString());
        }
        // Only the number of roles is taken, and a list of fewer than two is ignored.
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

// An empty ticket secret throws in the first initializer, before the store is opened. The later
// members read _settings, not the parameter, which has been moved from by then. _server comes last
// because requests may arrive as soon as it exists.
ShooterAccountsServer::ShooterAccountsServer(ShooterAccountsSettings settings, const Clock& clock)
    : _settings(settings.TicketSecret.empty() ? throw std::invalid_argument("the ticket secret is empty")
                                              : WithThreads(std::move(settings))),
      _clock(clock),
      _tickets(clock, _settings.TicketSecret),
      _store(_settings.Database),
      _decoyHash(HashPassword(ToHex(SecureRandomBytes(16)))),
      _signUpsByAddress(_settings.SignUpsAnHour, 1h),
      _mailsByAddress(_settings.MailsAnHourFromAnAddress, 1h),
      _mailsByMail(_settings.MailsAnHourToAMail, 1h),
      _ticketsByAccount(_settings.TicketsAnHour, 1h),
      _ticketsByAddress(_settings.TicketsAnHourFromAnAddress, 1h),
      _requestsByAddress(_settings.RequestsAMinuteFromAnAddress, 1min),
      _requestsBySession(_settings.RequestsAMinuteOfASession, 1min),
      _server(_settings.Http, {.OnRequest = [this](const HttpRequest& request) { return Serve(request); }}) {
    // The server listens from here on: a request that comes while the store loads waits for all of it.
    const std::lock_guard lock(_mutex);
    for (const auto& [id, json] : _store.LoadAll(AccountKind)) {
        ShooterAccount account = ReadJson<ShooterAccount>(json, Dialect::Plain);
        // An account stored before it kept its places knows at least the last address it signed in from.
        if (account.KnownPlaces.empty() && !account.Ip.empty()) account.KnownPlaces.push_back(AddressPlace(account.Ip));
        // Sessions outlive a restart, because the index from token hash to account is built again
        // from the stored accounts.
        if (!account.TokenHash.empty()) _byToken[account.TokenHash] = account.Id;
        // Read before the move in the next line; the stored sequence may raise _nextId further
        // below.
        _nextId = std::max(_nextId, account.Id + 1);
        _accounts.emplace(account.Id, std::move(account));
    }
    for (const auto& [address, json] : _store.LoadAll(BannedAddressKind)) {
        // The document's key is the address itself, and its "account" is 0 when it names none.
        _bannedAddresses[address] = JsonValue::Parse(json)["account"].AsInt(0);
    }
    for (const auto& [device, json] : _store.LoadAll(BannedDeviceKind)) {
        _bannedDevices[device] = JsonValue::Parse(json)["account"].AsInt(0);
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
    // The key alone shows that a report was taken, so its content is not kept in memory.
    for (const auto& [key, json] : _store.LoadAll(ReportKind)) _reportsTaken.insert(key);
    LoadClans();
    LoadTickets();
    for (const auto& [key, json] : _store.LoadAll(SeasonKind)) _season = PassData::FromJson(JsonValue::Parse(json));
    // A store without a season gets a first one, saved at once so that the next start loads the
    // same.
    if (_season.Items.empty()) {
        _season = SeedSeason(1);
        _store.Save({{SeasonKind, "current", _season.ToJson().ToString()}});
    }
    for (const auto& [id, json] : _store.LoadAll(SequenceKind)) {
        // The larger number wins: with 5 as the highest account and a stored Next of 9, the next
        // id is 9, not 6.
        _nextId = std::max(_nextId, ReadJson<AccountSequence>(json, Dialect::Plain).Next);
    }
    Log::Info("[Accounts] {} accounts loaded.", _accounts.size());
}

// Order matters here: the rate limits come first, then the paths with a method of their own, then
// the POST commands. Every command but Init runs under _mutex, so the commands see and change the
// maps one at a time.
HttpResponse ShooterAccountsServer::Serve(const HttpRequest& request) {
    const std::string_view path = request.Path();
    // Paths under "/server/" are not counted. The windows have a mutex of their own, released
    // before _mutex is taken, so a flood is turned away without waiting for a running command.
    if (!path.starts_with("/server/")) {
        const std::lock_guard lock(_requestsMutex);
        const int64_t now = _clock.UtcNow().UnixSeconds();
        const std::string token = request.BearerToken();
        // The address is asked first, and a request refused there does not use up the session's
        // share. The session's key is the token's hash, so the window never holds a token.
        if (!_requestsByAddress.Take(request.PeerAddress, now) ||
            (!token.empty() && !_requestsBySession.Take(Sha256Hex(token), now))) {
            return Refused(429, "Too many requests; wait a minute.");
        }
    }
    // Init reads only the request and the settings, so it needs no lock.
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
    // The form is parsed before the lock is taken, so a large body holds up nobody else.
    const Form form = ParseForm(request.Body);
    Lock lock(_mutex);
    // Login, OwnRegister and Account get the lock itself as an argument; the other commands simply
    // run while it is held.
    if (path == "/zv_Login") return Login(request, form, lock);
    if (path == "/zv_Register") {
        // The field "appAuth" decides between the two kinds of sign-up; any value but "app" leads
        // to OwnRegister.
        return Field(form, "appAuth") == "app" ? Register(form) : OwnRegister(request.PeerAddress, form, lock);
    }
    if (path == "/zv_DataBase") return DataBase(request, form);
    if (path == "/zv_Account") return Account(request, form, lock);
    if (path == "/zv_Admin") return Admin(request, form);
    if (path == "/zv_BanList") return BanList(request, form);
    if (path == "/zv_Shop") return Shop(request, form);
    if (path == "/zv_Voucher") return Voucher(request, form);
    if (path == "/Season") return Season(request, form);
    if (path == "/zv_Clan") return Clan(request, form);
    if (path == "/zv_Support") return Support(request, form);
    if (path == "/zv_Ranking") return Ranking(form);
    if (path == "/zv_DatabaseCreator") return Diagnostic(request, form);
    return Refused(404, "No such script.");
}

HttpResponse ShooterAccountsServer::Init(const HttpRequest& request) const {
    // The client gets its own address as the server sees it, then "|" and the game version.
    return Text(200, request.PeerAddress + "|" + _settings.Content.GameVersion);
}

// Finds the account of the request's token, or null for an absent or unknown one. Only hashes are
// indexed, so the token is hashed for the lookup. The pointer leads into _accounts: use it only
// while _mutex is held, and make changes on a copy that goes to Commit.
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
        // Accounts without an app user are skipped, else an empty userId would find the first of
        // them.
        if (!account.AppUser.empty() && account.AppUser == userId) return &account;
    }
    return nullptr;
}

const ShooterAccount* ShooterAccountsServer::FindLoginName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& [id, account] : _accounts) {
        // Case does not count, just as in the keys of the failure maps, so "Fox" and "fox" are one
        // name with one count of wrong tries.
        if (ToLower(account.LoginName) == ToLower(name)) return &account;
    }
    return nullptr;
}

namespace {

// The line feed parts name and address, so two different pairs do not run together into one key.
std::string SignInKey(const std::string& name, const std::string& address) {
    return ToLower(name) + "\n" + address;
}

// After a day without a wrong try, the waits start again from the shortest.
constexpr int64_t ForgetLocksAfter = 24 * 3600;
// Above this size the failure maps are thinned, at the next wrong sign-in.
constexpr size_t MostKeptFailures = 100'000;
constexpr size_t MostKnownPlaces = 20;
// In hex this makes the 64 digits that DeviceKeyOf asks for; change both together, or returned
// keys are no longer recognized.
constexpr size_t DeviceKeyBytes = 32;

// The wait of a lock that follows `locks` before it: the first, twice as long each time after, at most the longest.
int64_t GrowingWait(Duration first, Duration longest, int locks) {
    const int64_t shortest = first / 1s;
    // A longest wait set below the first one does not shorten the first.
    const int64_t cap = std::max(shortest, static_cast<int64_t>(longest / 1s));
    int64_t wait = shortest;
    // Stopping at the cap also keeps the doubling from overflowing after many locks. A first wait
    // of 60 s and a longest of 300 s give 60, 120, 240, then 300 each time.
    for (int i = 0; i < locks && wait < cap; ++i) wait *= 2;
    return std::min(wait, cap);
}

}  // namespace

// Gives the Unix second until which a sign-in must wait, the latest of the locks that apply; 0 or
// a past time means none. It only reads, so asking creates no entries.
int64_t ShooterAccountsServer::SignInLockEnd(const std::string& name, const std::string& address, bool known) const {
    int64_t until = 0;
    if (const auto found = _signInFailures.find(SignInKey(name, address)); found != _signInFailures.end()) {
        until = found->second.LockedUntil;
    }
    // A known place is held only by its own wrong tries for this name. Guessers elsewhere, or
    // others behind the same address, therefore cannot lock the owner out.
    if (known) return until;
    if (const auto spraying = _addresses.find(address); spraying != _addresses.end()) {
        until = std::max(until, spraying->second.LockedUntil);
    }
    if (const auto guessed = _nameFailures.find(ToLower(name)); guessed != _nameFailures.end()) {
        until = std::max(until, guessed->second.LockedUntil);
    }
    return until;
}

// Counts one wrong password against the address, the name and the pair of both, each with a lock
// of its own. It returns how many tries the pair has left, or 0 when this one locked it.
int ShooterAccountsServer::NoteWrongSignIn(const std::string& name, const std::string& address, bool known) {
    const int64_t now = _clock.UtcNow().UnixSeconds();
    // Names tried long ago are forgotten, so that a flood of names leaves no lasting weight.
    const auto forgetOld = [&](std::unordered_map<std::string, SignInFailures>& failures) {
        if (failures.size() <= MostKeptFailures) return;
        std::erase_if(failures, [&](const auto& entry) {
            // An entry goes only when its lock is over and its last failure is an hour old, so a
            // flood of names cannot wash out a lock that still holds.
            return entry.second.LockedUntil <= now && entry.second.LastFailure <= now - 3600;
        });
    };
    // Both maps are thinned before references into them are taken below, so none of those can be
    // left dangling.
    forgetOld(_signInFailures);
    forgetOld(_nameFailures);
    AddressFailures& fromAddress = _addresses[address];
    // Only the last minute counts for an address, whatever names were tried and whether the place
    // is known.
    std::erase_if(fromAddress.Times, [&](int64_t time) { return time <= now - 60; });
    fromAddress.Times.push_back(now);
    if (static_cast<int>(fromAddress.Times.size()) >= _settings.AddressAttemptsAMinute) {
        // The count starts from nothing after the lock, else the first wrong try after it could
        // lock the address again.
        fromAddress.Times.clear();
        fromAddress.LockedUntil = now + _settings.LockTime / 1s;
        Log::Warning("[Accounts] An address is locked after failed sign-ins of many names.");
    }

    // A guesser who spreads his tries over many addresses still tries one name: past its bound, every wrong one from
    // a place that the account does not know makes the next try from any such place wait longer.
    if (!known) {
        SignInFailures& guessed = _nameFailures[ToLower(name)];
        // After a day's rest the whole entry starts over, its count as well as its number of
        // locks.
        if (guessed.LastFailure <= now - ForgetLocksAfter) guessed = {};
        guessed.LastFailure = now;
        // InARow is not set back at a lock, unlike the pair's count below. With NameAttempts at 5,
        // the fifth wrong try brings the first wait and the sixth already the doubled one.
        if (++guessed.InARow >= _settings.NameAttempts) {
            const int64_t wait = GrowingWait(_settings.NameLockTime, _settings.LongestLock, guessed.Locks++);
            guessed.LockedUntil = now + wait;
            Log::Warning("[Accounts] A name waits {} s for sign-ins from unknown places after failed sign-ins.", wait);
        }
    }

    SignInFailures& failures = _signInFailures[SignInKey(name, address)];
    // Only the number of locks starts over here; the tries in a row keep their count.
    if (failures.LastFailure <= now - ForgetLocksAfter) failures.Locks = 0;
    failures.LastFailure = now;
    // With a maximum of 5, the first wrong try returns 4 and the fourth returns 1; the fifth goes
    // on to the lock.
    if (++failures.InARow < _settings.MaxSignInAttempts) return _settings.MaxSignInAttempts - failures.InARow;
    // Each lock in a row waits twice the one before.
    failures.InARow = 0;
    // The number of earlier locks is passed and then raised, so the first lock gets the shortest
    // wait.
    const int64_t wait = GrowingWait(_settings.LockTime, _settings.LongestLock, failures.Locks++);
    failures.LockedUntil = now + wait;
    Log::Warning("[Accounts] A name is locked from one address for {} s after failed sign-ins.", wait);
    return 0;
}

// Either the address or the device key is enough, so an owner stays known when his address
// changes. An empty key means that none came in a usable form, and it matches nothing.
bool ShooterAccountsServer::IsKnownPlace(const ShooterAccount& account, const std::string& address,
                                         const std::string& deviceKey) const {
    const auto listed = [&](const std::string& place) {
        return std::ranges::find(account.KnownPlaces, place) != account.KnownPlaces.end();
    };
    return listed(AddressPlace(address)) || (!deviceKey.empty() && listed(DeviceKeyPlace(deviceKey)));
}

// Clears the wrong tries after a right password, remembers the place and returns the key that the
// device should keep. It changes only the account passed in, so the caller must still commit it.
std::string ShooterAccountsServer::NoteRightSignIn(ShooterAccount& account, const std::string& address,
                                                   const std::string& deviceKey, bool known) {
    _signInFailures.erase(SignInKey(account.LoginName, address));
    // From a new place the password itself was right while nothing held the name: the owner, who starts again.
    if (!known) _nameFailures.erase(ToLower(account.LoginName));
    const bool keyKnown = !deviceKey.empty() && std::ranges::find(account.KnownPlaces, DeviceKeyPlace(deviceKey)) !=
                                                    account.KnownPlaces.end();
    // A key is kept only if this account already lists it; any other is replaced by a new random
    // one, so a client cannot choose its own. This must be settled before KeepPlace changes the
    // list.
    const std::string key = keyKnown ? deviceKey : ToHex(SecureRandomBytes(DeviceKeyBytes));
    KeepPlace(account, AddressPlace(address));
    KeepPlace(account, DeviceKeyPlace(key));
    return key;
}

// Does for an owner proven by mail what a right sign-in does, but gives out no device key. The
// account must be committed afterwards here too.
void ShooterAccountsServer::NoteMailedOwner(ShooterAccount& account, const std::string& address) {
    // The name starts its count again, under the new password, and the address he reset from is his.
    _nameFailures.erase(ToLower(account.LoginName));
    _signInFailures.erase(SignInKey(account.LoginName, address));
    KeepPlace(account, AddressPlace(address));
}

// The list runs from the place used longest ago to the latest. A place that is seen again moves to
// the end instead of standing twice, so regular places survive while old ones drop out.
void ShooterAccountsServer::KeepPlace(ShooterAccount& account, const std::string& place) {
    std::erase(account.KnownPlaces, place);
    account.KnownPlaces.push_back(place);
    if (account.KnownPlaces.size() > MostKnownPlaces) {
        // The surplus goes from the front: of 21 places the first goes, and a longer stored list
        // is cut to 20 in one step.
        account.KnownPlaces.erase(account.KnownPlaces.begin(),
                                  account.KnownPlaces.end() - static_cast<ptrdiff_t>(MostKnownPlaces));
    }
}

// Appends the mail to the outbox file as a line, flushed at once; without an outbox nothing is
// written and the caller is not told.
void ShooterAccountsServer::Mail(const std::string& to, const std::string& text) const {
    if (_settings.Outbox.empty()) return;
    std::ofstream outbox(_settings.Outbox, std::ios::app);
    outbox << "To " << to << ": " << text << std::endl;
}

// Compares the keys that NickKey makes, not the nicks as typed. `except` is the id of the account
// that asks, so its own present nick does not stand in its way.
bool ShooterAccountsServer::IsNickTaken(const std::string& nick, int64_t except) const {
    const std::string key = NickKey(nick);
    return std::ranges::any_of(
        _accounts, [&](const auto& entry) { return entry.first != except && NickKey(entry.second.Nick) == key; });
}

// The two kinds of accounts have separate staff lists: own ones are looked up by login name, the
// others by app user. An own account thus gains nothing by taking an app user's id as its name.
// The role comes back in lower case, empty for a player.
std::string ShooterAccountsServer::StaffRole(const ShooterAccount& account) const {
    const bool own = account.AppUser.empty();
    const auto& staff = own ? _settings.OwnStaff : _settings.Staff;
    const auto found = staff.find(own ? account.LoginName : account.AppUser);
    return found == staff.end() ? std::string() : ToLower(found->second);
}

// Saves the account together with `more` in one call, then updates the maps. If the save throws,
// memory still matches the store.
void ShooterAccountsServer::Commit(const ShooterAccount& account, std::vector<AccountDocument> more) {
    more.push_back({AccountKind, std::to_string(account.Id), WriteJson(account, Dialect::Plain)});
    _store.Save(more);
    // The old token is read from the map, so the caller must pass a changed copy; altering the
    // entry in place would leave its old token in _byToken, still signed in.
    const auto before = _accounts.find(account.Id);
    // The old token goes before the new one is entered; the other way round, an unchanged token
    // would lose its session.
    if (before != _accounts.end() && !before->second.TokenHash.empty()) _byToken.erase(before->second.TokenHash);
    if (!account.TokenHash.empty()) _byToken[account.TokenHash] = account.Id;
    _accounts[account.Id] = account;
}

// For saving together with the account that takes _nextId: when that is 7, the document says 8,
// and after a restart the constructor starts no lower.
AccountDocument ShooterAccountsServer::SequenceDocument() const {
    return {SequenceKind, "accounts", WriteJson(AccountSequence{_nextId + 1}, Dialect::Plain)};
}

// Drops the account from memory only; the store is not touched.
void ShooterAccountsServer::Forget(const ShooterAccount& account) {
    // The token goes first, because `account` may be the very entry that the next line erases.
    if (!account.TokenHash.empty()) _byToken.erase(account.TokenHash);
    _accounts.erase(account.Id);
}

// The account as the client reads it, one "key|value" to a line, such as "nick|Fox".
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
        // What the in-session check compares with, to hear of the server's later changes.
        {"figures", FiguresStamp(account)},
    };
    std::string record;
    // Values go in as they are, without escaping, so free text must have passed FitsRecord before
    // it is stored in the account; a line feed in it would start a line of its own.
    for (const auto& [key, value] : lines) record += key + "|" + value + "\n";
    return record;
}

}  // namespace pelmix::shooter
