/*
 * Keeps one player's sign-in state and carries his account changes to the server. Signing in
 * stores the user, the token and the figures to compare with, and can start a single polling loop,
 * which later finds the account banned, restored, changed or signed out and tells the owner
 * through callbacks. Writes of the player's own data first check that he is logged in, then wait
 * for the server, and touch the local copy only after it has agreed. State may change during any
 * co_await, so the loop looks at it again before it acts on an answer.
 */
#include "shooter/accounts/account_session.h"

#include <chrono>

#include "platform/async/wait.h"
#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/accounts/nick_rules.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

constexpr int BannedStatus = 202;
// The in-session check's answer to a token that the server no longer knows.
constexpr int SessionEndedStatus = 401;
// The same number as BannedStatus; which of the two it means depends on the script that was asked.
constexpr int DeletedStatus = 202;
constexpr int NoSuchUserStatus = 409;

// The UTC date, not the player's local one, padded with zeros so that 5 March 2024 reads
// "2024-03-05".
std::string Today(const Clock& clock) {
    const std::chrono::sys_seconds now{std::chrono::seconds(clock.UtcNow().UnixSeconds())};
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

}  // namespace

std::optional<BanUserInfo> BanUserInfo::Parse(std::string_view json) {
    try {
        const JsonValue record = JsonValue::Parse(json);
        // The reason is the one field that a ban record must have as a string; without it the body
        // counts as no record.
        if (!record.IsObject() || !record["reason"].IsString()) return std::nullopt;
        return BanUserInfo{record["id"].AsString(), record["name"].AsString(), record["reason"].AsString(),
                           record["ip"].AsString(), record["by"].AsString()};
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

zv_DataBase::zv_DataBase(Clock& clock, Executor& executor, IMasterHttp& http, zv_SeltraDataBase settings)
    : _clock(clock),
      _settings(std::move(settings)),
      _request(http, [this] { return _token; }),
      _banScope(clock, executor) {}

std::string zv_DataBase::AccountKey() const {
    return IsUserLogged() && !_token.empty() ? Sha256Hex(_token) : std::string();
}

void zv_DataBase::OnLogin(LoginUserInfo info, std::string token) {
    // The cached password belongs to the user still held in _user, so this comparison has to
    // precede the assignment below.
    if (info.ID != _user.ID) CacheAccessToken.clear();
    // _lastAccount outlives a sign-out: 7, signed out, then 8 counts as a switch, while 7 followed
    // by 7 does not, nor does the first sign-in of the run. The callback fires before _user is
    // replaced, so a handler that reads LocalUser does not yet see the new account.
    const bool switched = _lastAccount && *_lastAccount != info.ID;
    _lastAccount = info.ID;
    if (switched && OnAccountSwitched) OnAccountSwitched();
    _user = std::move(info);
    _token = std::move(token);
    _bannedToken.clear();
    _bannedUser.reset();
    // The figures as this reading has them: the in-session check hears of every later change.
    const auto figures = _user.rawData.find("figures");
    // Without figures in the record the baseline is empty, and the first answer of the check that
    // carries any text is reported as a change.
    _figures = figures == _user.rawData.end() ? std::string() : figures->second;
    _isLogged = true;
    _isGuest = false;
    _loginFlowCompleted = true;
    // One loop for the whole run, however often the player signs in.
    if (_settings.BanComprobationInMid && !_banLoopRunning) {
        // Never reset, because the loop never returns: while nobody is signed in or banned it
        // merely sleeps and looks again.
        _banLoopRunning = true;
        _banScope.Spawn(BanComprobation());
    }
}

HttpPairs zv_DataBase::WithDevice(HttpPairs form) const {
    if (_settings.UseDeviceId() && !DeviceId.empty()) form.emplace_back("deviceId", DeviceId);
    return form;
}

void zv_DataBase::CreateGuestSession(const std::string& nickName) {
    // Sets up a local player without a token, so IsUserLogged stays false and the writes that
    // check it are refused. Whether the login flow counts as completed is left as it was.
    _user.ID = -1;
    _user.LoginName = nickName.empty() ? "Guest" : nickName;
    _user.NickName = _user.LoginName;
    _user.IP = _user.SavedIP = SessionIP;
    _user.Role = 0;
    // A role's number is its index in the settings' list. With the keys "admin" and "Default" the
    // guest gets 1; when no key matches he keeps 0.
    for (size_t i = 0; i < _settings.roles.size(); ++i) {
        if (ToLower(_settings.roles[i].RoleKey) == "default") {
            _user.Role = static_cast<int>(i);
            break;
        }
    }
    _user.rawData["user_date"] = Today(_clock);
    // Text that cannot be parsed gives a single balance of zero, so the list is not left unset.
    _user.Coins = LoginUserInfo::ParseCoins(InitialCoins).value_or(std::vector<int64_t>{0});
    _user.Purchases.clear();
    _token.clear();
    _isLogged = false;
    _isGuest = true;
}

// The request goes out before anything is forgotten, since it needs the token. This side forgets
// the session even when the server fails to end it; the result tells only whether the server
// agreed, and is true when nobody was logged in.
Task<bool> zv_DataBase::SignOut() {
    bool ended = true;
    if (IsUserLogged()) {
        const MireloResult result = co_await Counted(_request.DELETE(_settings.GetUrl(URLType::Login)));
        ended = result.isSuccess();
        if (!ended) Log::Warning("[Accounts] The server did not end the session: {}", LogSafe(result.Describe()));
    }
    Forget();
    co_return ended;
}

// Leaves _lastAccount alone, so that the next sign-in can still tell a switch of accounts, and
// does not stop the ban loop.
void zv_DataBase::Forget() {
    _user = {};
    _token.clear();
    _bannedToken.clear();
    _bannedUser.reset();
    _figures.clear();
    CacheAccessToken.clear();
    _isLogged = false;
    _isGuest = false;
    _loginFlowCompleted = false;
}

// The parameters are taken by value because the coroutine goes on after a suspension, when a
// caller's temporaries may be gone.
Task<bool> zv_DataBase::SaveValue(std::string key, std::string value) {
    if (!IsUserLogged()) {
        Log::Warning("To save data user have to be log-in.");
        co_return false;
    }
    const MireloResult result =
        co_await Counted(_request.POST(_settings.GetUrl(URLType::DataBase),
                                       {{"typ", DBCommands::DATABASE_UPDATE_VALUE}, {"key", key}, {"data", value}}));
    if (result.isError()) {
        Log::Warning("[Accounts] {} not saved: {}", LogSafe(key), LogSafe(result.Describe()));
        co_return false;
    }
    if (!result.isSuccess()) co_return false;
    Log::Info("{} value saved!", LogSafe(key));
    // The local friend list is rebuilt from the very text the server accepted, and before the
    // update callback, so that its handlers see the new list.
    if (key == "friends") {
        _user.FriendList.clear();
        _user.SetFriends(value);
    }
    FireUpdateData();
    co_return true;
}

Task<bool> zv_DataBase::SaveUserMetaData() {
    co_return co_await SaveValue("meta", _user.metaData.ToString());
}

Task<bool> zv_DataBase::SaveFriendList(std::string friends) {
    co_return co_await SaveValue("friends", std::move(friends));
}

Task<bool> zv_DataBase::CheckIfUserExist(std::string column, std::string value) {
    const MireloResult result =
        co_await _request.POST(_settings.GetUrl(URLType::DataBase),
                               {{"typ", DBCommands::DATABASE_CHECK_IF_USER_EXIST}, {"key", column}, {"values", value}});
    // That status is the ordinary answer for a free value and is not logged. The result is false
    // both then and when the request failed, so only true is a definite answer.
    if (result.isError() && result.HTTPCode != NoSuchUserStatus) {
        Log::Warning("[Accounts] The user check failed: {}", LogSafe(result.Describe()));
    }
    co_return result.isSuccess();
}

Task<MireloResult> zv_DataBase::ChangeNick(std::string nick) {
    // Both local refusals come back as results with an error text, without a request being sent,
    // so a caller handles them like a server's answer.
    if (!IsUserLogged()) co_return MireloResult{.ErrorText = "Need login to change the nick name."};
    if (!IsNickAllowed(nick)) {
        co_return MireloResult{.ErrorText = "The nick name is not allowed.", .resultState = MireloResult::Status::Fail};
    }
    MireloResult result = co_await Counted(_request.POST(
        _settings.GetUrl(URLType::Account), {{"type", DBCommands::ACCOUNT_CHANGE_NICKNAME}, {"data", nick}}));
    if (result.isSuccess()) {
        _user.NickName = nick;
        FireUpdateData();
    }
    co_return result;
}

Task<bool> zv_DataBase::DeleteAccount() {
    if (!IsUserLogged()) {
        Log::Warning("User doesn't have an account");
        co_return false;
    }
    const MireloResult result = co_await Counted(
        _request.POST(_settings.GetUrl(URLType::Account), {{"type", DBCommands::ACCOUNT_DELETE_ACCOUNT}}));
    // Only this exact status counts as deleted; after any other answer, even another success code,
    // the session stays as it was.
    if (result.HTTPCode != DeletedStatus) {
        Log::Warning("Unexpected response: {}", LogSafe(result.Describe()));
        co_return false;
    }
    _user = {};
    _token.clear();
    _isLogged = false;
    co_return true;
}

// Does not look at the local login or role. The user's id travels as decimal text in the "name"
// field.
Task<bool> zv_DataBase::SetUserRole(int64_t userId, int roleId) {
    const MireloResult result = co_await Counted(
        _request.POST(_settings.GetUrl(URLType::Admin), {{"type", DBCommands::ADMIN_CHANGE_USER_STATUS_BY_ID},
                                                         {"name", std::to_string(userId)},
                                                         {"data", std::to_string(roleId)}}));
    if (!result.isSuccess()) Log::Warning("[Accounts] The role was not changed: {}", LogSafe(result.Describe()));
    co_return result.isSuccess();
}

Task<std::optional<std::vector<LoginUserInfo>>> zv_DataBase::FetchRanking(int top) {
    const MireloResult result =
        co_await _request.POST(_settings.GetUrl(URLType::Ranking), {{"top", std::to_string(top)}});
    // No content means an empty ranking, which is kept apart from the nullopt of a failed request.
    if (result.HTTPCode == 204) {
        Log::Info("Not player registered yet.");
        co_return std::vector<LoginUserInfo>{};
    }
    if (result.HTTPCode != 200) co_return std::nullopt;
    // A JsonError in any row discards the whole ranking, including the rows already read, so the
    // caller never gets a partial list.
    try {
        const JsonValue reply = JsonValue::Parse(result.RawText);
        std::vector<LoginUserInfo> players;
        for (const JsonValue& row : reply["players"].AsList()) {
            LoginUserInfo player;
            player.LoginName = row["name"].AsString();
            player.NickName = row["nick"].AsString();
            player.Kills = row["kills"].AsInt();
            player.Deaths = row["deaths"].AsInt();
            player.Score = row["score"].AsInt();
            player.Role = static_cast<int>(row["status"].AsInt());
            players.push_back(std::move(player));
        }
        co_return players;
    } catch (const JsonError&) {
        Log::Warning("Unexpected response: {}", LogSafe(result.RawText));
        co_return std::nullopt;
    }
}

void zv_DataBase::EnterBan(const BanUserInfo& ban) {
    Log::Warning("You're banned");
    // The session waits, out of reach of every screen, for the restore that gives it back.
    if (!_token.empty()) _bannedToken = std::exchange(_token, {});
    _bannedUser = std::exchange(_user, {});
    _isLogged = false;
    _loginFlowCompleted = false;
    _figures.clear();
    // Called last, when the session is already closed and ShownUser returns the banned account.
    if (OnBanned) OnBanned(ban);
}

// Every few seconds: whether the account has been banned, or restored, and whether the server changed its figures
// (a staff grant, a price paid, a match credited), which the screens then read again.
Task<> zv_DataBase::BanComprobation() {
    for (;;) {
        // A setting of zero or less still waits one second, which keeps the loop from asking
        // without a pause.
        co_await Delay(std::chrono::seconds(std::max(1, _settings.CheckBanEach)));
        // Taken before the request, as it decides which token is sent and how the answer is read;
        // the state itself may have changed by the time the answer arrives.
        const bool banned = !_bannedToken.empty();
        if (!IsUserLogged() && !banned) continue;
        const MireloResult result = co_await _request.POST(_settings.GetUrl(URLType::BanList),
                                                           WithDevice({{"typ", DBCommands::BANLIST_EXIST_IP_OR_NAME}}),
                                                           banned ? _bannedToken : _token);
        // Signed out, or in again, while it was asked: the answer is for a session that has gone.
        if (banned ? _bannedToken.empty() : !IsUserLogged()) continue;
        if (result.HTTPCode == BannedStatus) {
            // An account already known as banned just goes on waiting. A body that is no ban
            // record still bans, with an empty record for the screen.
            if (!banned) EnterBan(BanUserInfo::Parse(result.RawText).value_or(BanUserInfo{}));
        } else if (!banned && result.HTTPCode == SessionEndedStatus) {
            // Signed in on another device, or out there: nothing written from here would be kept.
            Log::Info("[Accounts] The session has ended on the server.");
            Forget();
            if (OnSessionEnded) OnSessionEnded();
        } else if (result.isError()) {
            // Unreachable now; the next round asks again.
            if (result.HTTPCode == 0)
                Log::Info("[Accounts] The ban check found no server: {}", LogSafe(result.ErrorText));
        } else if (banned) {
            Log::Info("[Accounts] The account's ban has ended.");
            // The stored token is cleared before the callback, so the next round does not report
            // the same restore twice, and the handler gets a copy that a new sign-in cannot wipe.
            // This branch stands after the error branch, so a failed request is not taken for the
            // end of a ban.
            const std::string token = std::exchange(_bannedToken, {});
            const AuthenticationType type = _bannedUser ? _bannedUser->authenticationType : AuthenticationType::Mirelo;
            if (OnRestored) OnRestored(token, type);
        } else if (!result.RawText.empty() && result.RawText != _figures) {
            // Stored before the callback, so each change is reported once: with "a" held, a first
            // "b" fires and a second "b" does not.
            _figures = result.RawText;
            if (OnAccountChanged) OnAccountChanged();
        }
    }
}

Task<MireloResult> zv_DataBase::Counted(Task<MireloResult> request) {
    // The count is shared: a cancelled write may unwind after the session has gone.
    const std::shared_ptr<int> count = _tasksRunning;
    // Done takes the count back however the coroutine ends: by return, by exception or by
    // destruction while it is suspended. With two writes under way the count is 2, and
    // IsRunningTask stays true until both are through.
    ++*count;
    struct Done {
        std::shared_ptr<int> Count;
        ~Done() { --*Count; }
    } done{count};
    co_return co_await std::move(request);
}

void zv_DataBase::FireUpdateData() {
    if (OnUpdateData) OnUpdateData(_user);
}

}  // namespace pelmix::shooter
