/*
 * Takes the player from the start of the client to a signed-in or guest session. The start probes
 * the connection, asks the server for its first answer, checks for a ban and then tries a
 * remembered session, the app's ticket or the sign-in window. User actions such as Login check
 * their input, claim the one request slot and spawn a coroutine that posts a form, shows the
 * outcome and frees the slot. A login answer goes through BuildUserData, which gives account and
 * token to the database, and then OnAuthenticated, which checks for a ban and opens what comes
 * next.
 */
#include "shooter/accounts/login_flow.h"

#include <regex>

#include "platform/async/wait.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "shooter/accounts/nick_rules.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

// One status with two readings: NativeLogin takes it for a wrong password, Authenticate for an app
// user without an account, who is sent to the nick window.
constexpr int WrongPasswordStatus = 401;
constexpr int NoAccountStatus = 401;
constexpr int RefusedStatus = 403;
constexpr int LockedStatus = 429;
// A code of the 2xx class, so the ban checks compare the status itself. In Resend the same number
// means that the mail was sent.
constexpr int BannedStatus = 202;
constexpr int InitAttempts = 4;

// A name or a reason shown inside the ban screen's tags; it brings none of its own.
std::string Untagged(std::string_view text) {
    // Only the brackets go, the words inside stay: "<b>Bob</b>" becomes "bBob/b".
    std::string plain;
    for (const char c : text) {
        if (c != '<' && c != '>') plain += c;
    }
    return plain;
}

// The last number of a server's answer, before a closing " s." or "."; nothing when it ends in none.
std::optional<int64_t> TrailingNumber(std::string_view text) {
    std::string body = Trim(text);
    // The longer tail is tried first. With "." first, "287 s." would shrink to "287 s", which ends
    // in no digit.
    for (const std::string_view tail : {" s.", "."}) {
        if (body.ends_with(tail)) {
            body.resize(body.size() - tail.size());
            break;
        }
    }
    // Walks back over the closing digits: "wait 287 s." is now "wait 287", digits stops at 5 and
    // the rest reads 287.
    size_t digits = body.size();
    while (digits > 0 && body[digits - 1] >= '0' && body[digits - 1] <= '9') --digits;
    // More than nine digits count as no number, so the value fits an int when OnWrongCredentials
    // casts it.
    return digits < body.size() && body.size() - digits <= 9 ? ParseInt64(body.substr(digits)) : std::nullopt;
}

// Serves login names and nicks alike. It sets no upper length, so the callers test that
// themselves.
const std::regex UserNamePattern("^[a-zA-Z0-9_ ]+$");
const std::regex EmailPattern(
    R"(^[-!#$%&'*+/0-9=?A-Z^_a-z{|}~](\.?[-!#$%&'*+/0-9=?A-Z^_a-z{|}~])*@[a-zA-Z](-?[a-zA-Z0-9])*(\.[a-zA-Z](-?[a-zA-Z0-9])*)+$)");

}  // namespace

// Hangs callbacks on the database that hold this object, so the database must not call them once
// it is gone.
zv_Seltra::zv_Seltra(Clock& clock, Executor& executor, zv_DataBase& database, zv_MireloUIBase& screens,
                     LoginFlowSettings settings)
    : _database(database), _screens(screens), _settings(std::move(settings)), _clock(clock), _scope(clock, executor) {
    // An entry left from an earlier run means the player asked to be remembered, so the choice
    // starts switched on.
    _rememberMe = _settings.LoadRemembered && !_settings.LoadRemembered().empty();
    _remaingAttempts = _database.Data().maxLoginAttempts;
    _database.OnBanned = [this](const BanUserInfo& ban) {
        // A ban in mid-session also ends the right to change the password, which ChangePassword
        // tests by this flag.
        _isLogin = false;
        ShowBan(ban);
    };
    // The entry of the windows widens this to its own; the session alone reads the figures again.
    _database.OnAccountChanged = [this] { RefreshAccount(); };
    _database.OnSessionEnded = [this] {
        _isLogin = false;
        // The remembered token belongs to the session that has just ended; left in place, the next
        // start would try it in vain.
        DeleteRememberCredentials();
        // The screens forget the account first, and then hear why.
        if (OnLogOut) OnLogOut();
        _screens.SetPlayAsGuestButtonActive(LockedUntil() == 0);
        _screens.OpenWindow(AccountWindow::SignIn);
        _screens.SetLogText("You were signed out: your account signed in on another device.");
    };
    _database.OnRestored = [this](const std::string& token, AuthenticationType type) {
        _screens.HideBan();
        // The token alone does not bring the player back. The login runs again in full, with the
        // ban check of OnAuthenticated.
        _scope.Spawn(SignInAgain(token, type));
    };
}

void zv_Seltra::Start() {
    // Start is also the retry action of the message windows, so a sequence still waiting is
    // dropped before a new one runs beside it.
    _scope.Cancel();
    _scope.Spawn(StartSequence());
}

Task<> zv_Seltra::StartSequence() {
    // Without a forced login the player becomes a guest at once, and none of the server steps
    // below run.
    if (!_database.Data().ForceLoginScene) {
        _database.CreateGuestSession(_settings.GuestNick);
        _database.CompleteLoginFlow();
        _screens.LoadScene("MainMenu");
        co_return;
    }
    if (!_database.Data().IsHostAllowed()) {
        Log::Error("[Accounts] The account server must be reached over https, or over http on this machine.");
        // The empty action offers no retry: the same host setting would be refused again.
        _screens.SetActiveMessageWindow(MessageType::InitFailed, {});
        co_return;
    }
    const zv_SeltraDataBase& data = _database.Data();
    // One true condition is enough to skip the probe. The last one is there because without a page
    // there is nothing to ask.
    const bool skipCheck = _settings.SkipLoginInternetCheck || !data.checkInternetConnection ||
                           data.localOfflineFallback || data.IsLoopbackPhpHost() || data.ConnectionCheckPage.empty();
    if (!skipCheck && !co_await ConnectionCheck()) co_return;
    co_await InitRequest();
}

Task<bool> zv_Seltra::ConnectionCheck() {
    _screens.ShowLoading("Checking connection...");
    const MireloResult page = co_await _database.WebRequest().Probe(_database.Data().ConnectionCheckPage);
    // Only 200 lets the start go on. Another code, say 503, is logged; 0, for no answer, leads to
    // the same window without a log line.
    if (page.HTTPCode == 200) co_return true;
    if (page.HTTPCode != 0) Log::Warning("No Internet: {}", page.HTTPCode);
    _screens.HideLoading();
    _screens.SetActiveMessageWindow(MessageType::NoInternet, [this] { Start(); });
    co_return false;
}

Task<> zv_Seltra::InitRequest() {
    _screens.ShowLoading("Collecting data base information...\n<size=10>Please wait.</size>");
    co_await Delay(500ms);
    // When the sign-in may start offline, a single failure is enough and the player isn't kept
    // waiting through retries.
    const int attempts = _settings.AllowOfflineLoginInit ? 1 : InitAttempts;
    int failures = 0;
    MireloResult result;
    for (;;) {
        result = co_await _database.WebRequest().GET(_database.Data().GetUrl(URLType::Init));
        if (!result.isError()) break;
        Log::Warning("Init request attempt {}/{} failed: {}", failures + 1, attempts, LogSafe(result.ErrorText));
        // Counted and tested before the wait, so the last failure ends the loop at once.
        if (++failures >= attempts) break;
        // The client's id picks a fixed extra wait of 0 to 1.75 s, which spreads clients that lost
        // the server together. With an extra of 0.7 s the three pauses last 1.5, 2.3 and 3.1 s.
        const double spread = _settings.ClientId.empty()
                                  ? 0.0
                                  : static_cast<double>(std::hash<std::string>{}(_settings.ClientId) % 6) * 0.35;
        // The counter is already raised here, so after the first failure the text reads 2/4, the
        // attempt about to begin.
        _screens.ShowLoading(
            fmt::format("Retrying server connection ({}/{})...\n<size=10>Please wait.</size>", failures + 1, attempts));
        co_await Delay(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(spread + 0.8 * failures)));
    }
    if (result.isError()) {
        Log::Error("HTTP Error: Init request failed after retries.");
        _screens.HideLoading();
        // The failure window opens in this case too. The fallback only adds guest play, if the
        // settings allow it, with the loopback address as the session's.
        if (_database.Data().localOfflineFallback) {
            _currentIP = _database.SessionIP = "127.0.0.1";
            _screens.SetPlayAsGuestButtonActive(_database.Data().allowPlayAsGuest);
        }
        _screens.SetActiveMessageWindow(MessageType::InitFailed, [this] { Start(); });
        co_return;
    }
    // The answer's parts are split by "|": the first is kept as the player's address, the second
    // is the version the server expects.
    const std::vector<std::string> parts = Split(result.RawText, "|");
    _currentIP = _database.SessionIP = parts[0];
    // The versions are compared as plain text, so "1.4" and "1.4.0" differ, and an answer without
    // a version counts as outdated.
    if (_database.Data().CheckGameVersion && (parts.size() < 2 || parts[1] != _settings.GameVersion)) {
        _screens.HideLoading();
        _screens.SetActiveMessageWindow(MessageType::OutdateVersion, {});
        Log::Warning("Outdated version: {} - {}", LogSafe(_settings.GameVersion),
                     LogSafe(parts.size() < 2 ? "" : parts[1]));
        co_return;
    }
    // No account is known yet, so this asks by address and device. OnAuthenticated asks again for
    // the account.
    if (_database.Data().DetectBan) {
        _screens.ShowLoading("Checking client status with server...");
        const MireloResult ban = co_await _database.WebRequest().POST(
            _database.Data().GetUrl(URLType::BanList), _database.WithDevice({{"typ", DBCommands::BANLIST_EXIST_IP}}));
        if (ban.HTTPCode == BannedStatus) {
            if (const auto record = BanUserInfo::Parse(ban.RawText)) {
                ShowBan(*record);
                co_return;
            }
            Log::Warning("Detected ban but receive wrong response from server: {}", LogSafe(ban.RawText));
        }
    }
    co_await OnFinishInitialConnection();
}

// Picks the first way in that applies: the remembered session, then the app's user, then the
// sign-in window or, during a lock, the blocked one.
Task<> zv_Seltra::OnFinishInitialConnection() {
    // A player who asked to stay signed in to his own account comes back to it, before the app's user.
    if (co_await CheckSessionCredentials()) co_return;
    if (_settings.RequestTicket) {
        // The sign-in window stays a way in beside the app's user, guest play included.
        _screens.SetPlayAsGuestButtonActive(LockedUntil() == 0);
        co_await Authenticate();
        co_return;
    }
    _screens.HideLoading();
    // The lock is stored as a point in time, so restarting the game does not shorten it.
    if (LockedUntil() > 0) {
        _screens.SetPlayAsGuestButtonActive(false);
        _screens.OpenWindow(AccountWindow::Blocked);
        co_return;
    }
    _screens.SetPlayAsGuestButtonActive(true);
    _screens.OpenWindow(AccountWindow::SignIn);
}

// True means that the screens are settled and the caller must open nothing more. False sends it on
// to the other ways in.
Task<bool> zv_Seltra::CheckSessionCredentials() {
    if (_database.Data().rememberMeBehave != RememberMeBehave::RememberSession || !_settings.LoadRemembered) {
        co_return false;
    }
    const std::string entry = _settings.LoadRemembered();
    if (entry.empty()) co_return false;
    const std::vector<std::string> parts = Split(entry, ":");
    // OnAuthenticated writes the entry as "0:login:token", so "0:ann:T1" gives three parts, while
    // a bare "ann" gives one and is dropped.
    if (parts.size() != 3 || parts[0] != "0" || parts[2].empty()) {
        // A login name alone, left by remembering names, or nothing this build can use.
        DeleteRememberCredentials();
        co_return false;
    }
    _screens.ShowLoading("Authenticating previous session user...");
    const MireloResult result =
        co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Login),
                                             WithDeviceKey(_database.WithDevice({{"appAuth", "session"}})), parts[2]);
    _screens.HideLoading();
    if (result.isSuccess() && BuildUserData(result, AuthenticationType::Mirelo)) {
        // The result is not passed on: a banned account counts as handled too, or the caller would
        // open a sign-in window over the ban.
        co_await OnAuthenticated();
        co_return true;
    }
    // Ended or unusable: forgotten.
    DeleteRememberCredentials();
    co_return false;
}

// Does nothing without a signed-in user. The callback runs only after new figures have been taken
// over, not when the reading fails.
void zv_Seltra::RefreshAccount(std::function<void()> read) {
    if (!_database.IsUserLogged()) return;
    _scope.Spawn(FetchAccount(std::move(read)));
}

// A new session from the server carries the account as it keeps it now: through the app's ticket for an app user,
// through the session's own token for an account of the game.
Task<> zv_Seltra::FetchAccount(std::function<void()> read) {
    // A copy, because the database's user may change during the waits below; its ID later tells
    // whether the answer still belongs to him.
    const LoginUserInfo before = _database.LocalUser();
    MireloResult result;
    if (before.authenticationType == AuthenticationType::App) {
        const std::string ticket = _settings.RequestTicket ? co_await _settings.RequestTicket() : std::string();
        if (ticket.empty()) co_return;
        result = co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Login),
                                                      {{"appAuth", "app"}, {"ticket", ticket}});
    } else {
        result = co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::Login),
                                                      WithDeviceKey({{"appAuth", "session"}}), _database.Token());
    }
    auto data = ParseLoginData(result.RawText);
    if (result.isSuccess() && data) KeepDeviceKey(*data);
    LoginUserInfo info;
    // The order of the tests matters: each relies on the one before, and the token must be there
    // for the at() below, which throws without it.
    if (!result.isSuccess() || !data || !data->contains("token") || !info.ParseFullData(*data)) {
        Log::Warning("The account's figures were not read again: {}", result.HTTPCode);
        co_return;
    }
    // Signed out or someone else meanwhile: the answer is no longer his.
    if (!_database.IsUserLogged() || _database.LocalUser().ID != before.ID) co_return;
    // The address and the sign-in type are set by the client, so they are carried over from the
    // old record before OnLogin replaces it.
    info.IP = before.IP;
    info.authenticationType = before.authenticationType;
    _database.OnLogin(std::move(info), data->at("token"));
    // Both notices come after OnLogin, so their receivers read the new figures.
    if (_database.OnUpdateData) _database.OnUpdateData(_database.LocalUser());
    if (read) read();
}

void zv_Seltra::SignInWithApp() {
    // While another request runs, the press is dropped without a message.
    if (!BeginRequest()) return;
    // The lambda takes what it needs as parameters, which are copied into the coroutine's frame.
    // Captures would live in the lambda object, which is gone at the end of this statement while
    // the coroutine still waits. The other actions that spawn a lambda do the same.
    _scope.Spawn([](zv_Seltra* self) -> Task<> {
        co_await self->Authenticate();
        self->EndRequest();
    }(this));
}

// Trades the app's ticket for a session. An unknown user goes to the nick window, a silent server
// to a window with a retry, and a refusal to the sign-in window with the reason.
Task<> zv_Seltra::Authenticate() {
    _screens.ShowLoading("Authenticating with Pelmix...");
    const std::string ticket = _settings.RequestTicket ? co_await _settings.RequestTicket() : std::string();
    if (ticket.empty()) {
        // The app's own sign-in is missing, not the account server: the own accounts stay open.
        _screens.HideLoading();
        _screens.OpenWindow(AccountWindow::SignIn);
        _screens.SetLogText("The app has no signed-in user.");
        co_return;
    }
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Login), _database.WithDevice({{"appAuth", "app"}, {"ticket", ticket}}));
    _screens.HideLoading();
    // Tested ahead of the general error below, which would show a new user a refusal instead of
    // the nick window.
    if (result.HTTPCode == NoAccountStatus) {
        Log::Info("Account doesn't exists");
        _screens.OpenWindow(AccountWindow::Nick);
        co_return;
    }
    // No answer at all gets its own case, since here a fresh Start can help.
    if (result.HTTPCode == 0) {
        ShowError(result);
        _screens.SetActiveMessageWindow(MessageType::InitFailed, [this] { Start(); });
        co_return;
    }
    if (result.isError()) {
        // The server answered and refused the ticket: that is told as it is, with the way to try it again or to sign
        // in to an own account.
        _screens.OpenWindow(AccountWindow::SignIn);
        _screens.SetLogText("Pelmix's sign-in was refused: " +
                            (result.RawText.empty() ? result.ErrorText : Untagged(result.RawText)));
        co_return;
    }
    if (BuildUserData(result, AuthenticationType::App)) {
        co_await OnAuthenticated();
    } else {
        // A success status can still carry an error code in place of the account; ShowError turns
        // it into words.
        ShowError(result);
    }
}

void zv_Seltra::SubmitNick(const std::string& nick) {
    if (nick.empty()) return _screens.SetLogText("Nickname is empty.");
    if (nick.size() < MinAccountNickLength) {
        return _screens.SetLogText("Nick name need to have at least 3 or more characters length.");
    }
    if (!std::regex_match(nick, UserNamePattern) || nick.size() > MaxAccountNickLength) {
        return _screens.SetLogText("Nick Name contain not allowed characters.");
    }
    // The two tests have opposite senses: FilterName is true for a barred name, IsNickAllowed for
    // a good one.
    if (_database.Data().FilterName(nick) || !IsNickAllowed(nick)) {
        return _screens.SetLogText("Nick Name contain not allowed words");
    }
    if (!BeginRequest()) return;
    _scope.Spawn([](zv_Seltra* self, std::string nick) -> Task<> {
        co_await self->CreateAccountWithCredentials(std::move(nick));
        self->EndRequest();
    }(this, nick));
}

// Registering only creates the account. The session comes from the Authenticate at the end, which
// asks the app for a ticket of its own.
Task<> zv_Seltra::CreateAccountWithCredentials(std::string nick) {
    _screens.ShowLoading("Creating account with Pelmix...");
    const std::string ticket = _settings.RequestTicket ? co_await _settings.RequestTicket() : std::string();
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Register), {{"appAuth", "app"}, {"ticket", ticket}, {"nick", nick}});
    _screens.HideLoading();
    if (!result.isSuccess()) {
        ShowError(result);
        co_return;
    }
    Log::Info("Register success!");
    co_await Authenticate();
}

std::string zv_Seltra::RememberedUserName() const {
    // In the mode that remembers sessions the entry holds a token, which must not end up in the
    // name field.
    if (_database.Data().rememberMeBehave != RememberMeBehave::RememberUserName || !_settings.LoadRemembered) return {};
    return _settings.LoadRemembered();
}

void zv_Seltra::Login(const std::string& user, const std::string& pass) {
    if (user.empty()) return _screens.SetLogText("User name can't be empty, please write your user name");
    if (pass.empty()) return _screens.SetLogText("Password can't be empty, please write your password");
    if (!BeginRequest()) return;
    // Stored before the server answers, so the name is kept even if the sign-in fails. With the
    // choice off, the empty text clears an older name.
    if (_database.Data().rememberMeBehave == RememberMeBehave::RememberUserName && _settings.StoreRemembered) {
        _settings.StoreRemembered(_rememberMe ? user : std::string());
    }
    _scope.Spawn([](zv_Seltra* self, std::string user, std::string pass) -> Task<> {
        co_await self->NativeLogin(std::move(user), std::move(pass));
        self->EndRequest();
    }(this, user, pass));
}

Task<> zv_Seltra::NativeLogin(std::string user, std::string pass) {
    _screens.ShowLoading("Signing in...");
    _screens.SetLogText("");
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Login),
        WithDeviceKey(_database.WithDevice({{"name", user}, {"password", pass}, {"appAuth", "mirelo"}})));
    _screens.HideLoading();
    // The wrong password and the lock are taken out before the general error, because both change
    // the count of attempts and not just the text.
    if (result.HTTPCode == WrongPasswordStatus) {
        OnWrongCredentials(result);
        co_return;
    }
    if (result.HTTPCode == LockedStatus) {
        // The server keeps its own count: its lock is shown as ours, to the end that it tells ("wait 287 s.").
        Lock(TrailingNumber(result.RawText));
        co_return;
    }
    if (result.isError()) {
        ShowError(result);
        co_return;
    }
    if (BuildUserData(result, AuthenticationType::Mirelo)) {
        // Only this way in stores the typed password here; PasswordChange replaces it when the
        // password changes.
        _database.CacheAccessToken = pass;
        co_await OnAuthenticated();
    } else {
        ShowError(result);
    }
}

// Takes an answer over as the current session. On false the database's session is left as it was,
// since OnLogin runs only after the whole record has been read.
bool zv_Seltra::BuildUserData(const MireloResult& result, AuthenticationType type) {
    auto data = ParseLoginData(result.RawText);
    if (!data || !data->contains("token")) return false;
    // Must come before the parse, because it takes the device key out of the map that
    // ParseFullData reads.
    KeepDeviceKey(*data);
    LoginUserInfo info;
    if (!info.ParseFullData(*data)) return false;
    info.IP = _currentIP;
    info.authenticationType = type;
    _database.OnLogin(std::move(info), data->at("token"));
    return true;
}

// The common end of the ways to sign in: the ban check, the remembered entry, the notice to
// listeners and then the next scene or the summary. False means banned.
Task<bool> zv_Seltra::OnAuthenticated() {
    // Both are taken before the ban check waits, so the log line and the remembered entry speak of
    // the account this call signed in.
    const LoginUserInfo info = _database.LocalUser();
    const std::string token = _database.Token();
    _screens.SetLogText("Sign In success!");
    if (_database.Data().DetectBan) {
        const MireloResult ban =
            co_await _database.WebRequest().POST(_database.Data().GetUrl(URLType::BanList),
                                                 _database.WithDevice({{"typ", DBCommands::BANLIST_EXIST_ACCOUNT}}));
        if (ban.HTTPCode == BannedStatus) {
            // The session waits for the ban's end, which the in-session check hears of.
            _database.EnterBan(BanUserInfo::Parse(ban.RawText).value_or(BanUserInfo{}));
            co_return false;
        }
    }
    Log::Info("Sign-in as <b>{}</b>", LogSafe(info.NickName));
    // A success wipes out the earlier wrong tries, so the next sign-in starts with the full count.
    _remaingAttempts = _database.Data().maxLoginAttempts;
    if (info.authenticationType == AuthenticationType::Mirelo && _settings.StoreRemembered &&
        _database.Data().rememberMeBehave == RememberMeBehave::RememberSession) {
        // The token, which the server can end, never the password; and only when the player asked.
        _settings.StoreRemembered(_rememberMe ? "0:" + info.LoginName + ":" + token : std::string());
    }
    _isLogin = true;
    _screens.SetPlayAsGuestButtonActive(false);
    // Listeners hear of the account before the scene or the summary opens, so that they are ready
    // for it.
    if (OnLogin) OnLogin(_database.LocalUser());
    if (_database.Data().afterLoginBehave == AfterLoginBehave::LoadNextScene) {
        Continue();
    } else {
        _screens.OpenWindow(AccountWindow::Summary);
    }
    co_return true;
}

// Returns the first failing rule's message, or an empty text when all pass. It asks the server
// nothing, so a name already taken shows only after sending.
std::string zv_Seltra::CheckSignUp(const std::string& user, const std::string& nick, const std::string& pass,
                                   const std::string& repeat, const std::string& email) const {
    const zv_SeltraDataBase& settings = _database.Data();
    if (user.empty()) return "Login name is empty";
    if (nick.empty()) return "Nick name is empty";
    if (pass.empty()) return "Password is empty";
    if (repeat.empty()) return "Re-password is empty";
    // The address is looked at only when it has to be verified. Otherwise it may stay empty, and
    // NativeSignUp then sends "none".
    if (settings.RequiredEmailVerification) {
        if (email.empty()) return "Email is empty";
        if (!std::regex_match(email, EmailPattern)) return "The given email is not a email format.";
    }
    if (static_cast<int>(pass.size()) < settings.MinPasswordLenght) {
        return fmt::format("your password must be at least <b>{}</b> characters", settings.MinPasswordLenght);
    }
    if (pass != repeat) return "Passwords doesn't match.";
    if (user.size() <= 2) return "Login name need have at least 3 or more characters length.";
    if (!std::regex_match(user, UserNamePattern)) return "Login Name contain not allowed characters.";
    // Characters and length share one message, so a nick that is too long is also told that its
    // characters are not allowed.
    if (!std::regex_match(nick, UserNamePattern) || nick.size() > MaxAccountNickLength ||
        nick.size() < MinAccountNickLength) {
        return "Nick Name contain not allowed characters.";
    }
    // The setting switches both word checks off here, while SubmitNick runs them regardless of it.
    if (settings.FilterUserNames && (settings.FilterName(nick) || !IsNickAllowed(nick))) {
        return "Your nick name is or contain an word that is not allowed.";
    }
    if (nick == user) return "Nick name can't be same as Login Name.";
    return {};
}

// Does not run CheckSignUp itself; the caller does that first and shows its message.
void zv_Seltra::SinUp(const std::string& user, const std::string& nick, const std::string& pass,
                      const std::string& email) {
    if (!BeginRequest()) return;
    _scope.Spawn(
        [](zv_Seltra* self, std::string user, std::string nick, std::string pass, std::string email) -> Task<> {
            co_await self->NativeSignUp(std::move(user), std::move(nick), std::move(pass), std::move(email));
            self->EndRequest();
        }(this, user, nick, pass, email));
}

Task<> zv_Seltra::NativeSignUp(std::string user, std::string nick, std::string pass, std::string email) {
    _screens.SetLogText("");
    _screens.ShowLoading("Creating account...");
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Register),
        {{"name", user},
         {"nick", nick},
         {"password", pass},
         {"email", email.empty() ? "none" : email},
         {"multiemail", std::to_string(_database.Data().CanRegisterSameEmailInt())},
         {"emailVerification", std::to_string(_database.Data().RequiereVerification())}});
    _screens.HideLoading();
    if (result.isSuccess()) {
        // Registering opens no session: the new user still has to sign in.
        _screens.OpenWindow(AccountWindow::RegisterDone);
        _screens.SetLogText("Register success!");
    } else {
        ShowError(result);
    }
}

// Needs no server: the guest session is made locally and play goes on as after a sign-in.
void zv_Seltra::PlayAsGuest() {
    _database.CreateGuestSession(_settings.GuestNick);
    Continue();
}

void zv_Seltra::Continue() {
    // The flow is marked complete before the scene loads, the same order as in StartSequence.
    _database.CompleteLoginFlow();
    _screens.LoadScene(_database.Data().OnLoginLoadLevel);
}

void zv_Seltra::ChangePassword(const std::string& pass, const std::string& newpass) {
    // Only OnAuthenticated sets this flag, so guests and banned users are turned away here.
    if (!_isLogin) return _screens.SetLogText("Need login to request a password change.");
    if (static_cast<int>(newpass.size()) < _database.Data().MinPasswordLenght) {
        return _screens.SetLogText(
            fmt::format("Password should have {} or more character", _database.Data().MinPasswordLenght));
    }
    if (!BeginRequest()) return;
    _scope.Spawn([](zv_Seltra* self, std::string pass, std::string newpass) -> Task<> {
        co_await self->PasswordChange(std::move(pass), std::move(newpass));
        self->EndRequest();
    }(this, pass, newpass));
}

Task<> zv_Seltra::PasswordChange(std::string pass, std::string newpass) {
    _screens.ShowLoading("Changing the password...");
    _screens.SetLogText("");
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Account),
        {{"type", DBCommands::ACCOUNT_CHANGE_PASSWORD}, {"password", pass}, {"data", newpass}});
    _screens.HideLoading();
    if (result.isSuccess()) {
        // Replaced only if a password was kept, so an app user does not gain one.
        if (!_database.CacheAccessToken.empty()) _database.CacheAccessToken = newpass;
        _screens.SetLogText("your password has been changed successfully.");
        _screens.OpenWindow(AccountWindow::Summary);
    } else {
        ShowError(result);
    }
}

void zv_Seltra::RequestNewPassword(const std::string& user, const std::string& email) {
    if (email.empty()) return _screens.SetLogText("Email can't be empty.");
    if (user.empty()) return _screens.SetLogText("Username can't be empty.");
    if (!BeginRequest()) return;
    _scope.Spawn([](zv_Seltra* self, std::string user, std::string email) -> Task<> {
        co_await self->ResetRequest(std::move(user), std::move(email));
        self->EndRequest();
    }(this, user, email));
}

// First half of a forgotten password: the server mails a key, and the window that opens takes it
// for ResetPassword.
Task<> zv_Seltra::ResetRequest(std::string user, std::string email) {
    _screens.ShowLoading("Requesting a reset key...");
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Account),
        {{"id", user}, {"email", email}, {"type", DBCommands::ACCOUNT_CHANGE_PASSWORD_VERIFICATION}});
    _screens.HideLoading();
    if (result.isSuccess()) {
        _screens.SetLogText("An email with your reset key has been sent to your email-address");
        _screens.OpenWindow(AccountWindow::ResetWithKey);
    } else {
        ShowError(result);
    }
}

void zv_Seltra::ResetPassword(const std::string& user, const std::string& key, const std::string& pass) {
    if (pass.empty()) return _screens.SetLogText("New Password is empty");
    if (key.empty()) return _screens.SetLogText("Key can't be empty");
    // The key is sent along with the login name, so without the name the player goes back to the
    // step that asks for it.
    if (user.empty()) {
        _screens.SetLogText("Has logged out, please try again");
        return _screens.OpenWindow(AccountWindow::ResetRequest);
    }
    if (!BeginRequest()) return;
    _scope.Spawn([](zv_Seltra* self, std::string user, std::string key, std::string pass) -> Task<> {
        co_await self->Reset(std::move(user), std::move(key), std::move(pass));
        self->EndRequest();
    }(this, user, key, pass));
}

Task<> zv_Seltra::Reset(std::string user, std::string key, std::string pass) {
    _screens.ShowLoading("Resetting the password...");
    // The server made the key and mailed it; it alone compares it, once.
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Account),
        {{"id", user}, {"password", pass}, {"type", DBCommands::ACCOUNT_CHANGE_PASSWORD_WITHOUT_V}, {"data", key}});
    _screens.HideLoading();
    if (result.isSuccess()) {
        _screens.SetLogText("your password has been reset successfully, you can sign in now.");
        _screens.OpenWindow(AccountWindow::SignIn);
    } else if (result.HTTPCode == RefusedStatus) {
        _screens.SetLogText("Wrong Reset Key.");
    } else {
        ShowError(result);
    }
}

// Takes no request slot, so it can run beside another request. An empty address is ignored.
void zv_Seltra::ResendVerification(const std::string& email) {
    if (email.empty()) return;
    _scope.Spawn(Resend(email));
}

Task<> zv_Seltra::Resend(std::string email) {
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Account),
        {{"id", "0"}, {"email", email}, {"type", DBCommands::ACCOUNT_RESENT_VERIFICATION}});
    // Both outcomes come with 2xx codes, so they are told apart by number: 202 and 204 mean sent,
    // 206 means the server could not mail it.
    if (result.HTTPCode == 202 || result.HTTPCode == 204) {
        // Only a mail that went out sets the time, so a failed one does not start a new wait.
        SetPreference(ResendTimeKey, std::to_string(_clock.UtcNow().UnixSeconds()));
        _screens.SetLogText("Verification email sent!");
    } else if (result.HTTPCode == 206) {
        Log::Warning("Email couldn't be sent, check your server email settings: {}", LogSafe(result.RawText));
        _screens.SetLogText("Email can't be send.");
    } else if (result.isError()) {
        ShowError(result);
    }
    // The window shows the wait that follows.
    _screens.OpenWindow(AccountWindow::NotVerified);
}

int64_t zv_Seltra::LastResend() const {
    // Never sent or unreadable gives 0, which reads as a time long past.
    return ParseInt64(Preference(ResendTimeKey)).value_or(0);
}

void zv_Seltra::OnWrongCredentials(const MireloResult& result) {
    // The server's count when its answer carries one ("... left: 2"), else ours.
    const std::optional<int64_t> told = TrailingNumber(result.RawText);
    // An answer ending in "left: 2" sets the count to 2, whatever it was here. Without a number
    // the local count drops by one.
    _remaingAttempts = told ? static_cast<int>(*told) : _remaingAttempts - 1;
    // No seconds are known on this path, so the lock lasts as long as the settings say.
    if (_remaingAttempts < 1) return Lock();
    // With four or more tries left the message leaves out the number.
    if (_remaingAttempts >= 4) {
        _screens.SetLogText("The username or password you've entered are incorrect!");
    } else {
        _screens.SetLogText(
            fmt::format("The username or password you've entered are incorrect!, attempts left: {}", _remaingAttempts));
    }
}

void zv_Seltra::Lock(std::optional<int64_t> seconds) {
    // The end is an absolute time in UTC seconds: at 1000 with 287 s told, it is 1287.
    const int64_t until = _clock.UtcNow().UnixSeconds() + seconds.value_or(_database.Data().waitTimeAfterFailAttempts);
    SetPreference(LoginLockKey, std::to_string(until));
    // Refilled now, so the player has the full count again once the lock is over.
    _remaingAttempts = _database.Data().maxLoginAttempts;
    _screens.SetLogText("");
    _screens.SetPlayAsGuestButtonActive(false);
    _screens.OpenWindow(AccountWindow::Blocked);
}

int64_t zv_Seltra::LockedUntil() const {
    const int64_t until = ParseInt64(Preference(LoginLockKey)).value_or(0);
    // A missing, unreadable or past end gives 0, meaning no lock. With an end of 1287, second 1286
    // is still locked and 1287 is free.
    return until > _clock.UtcNow().UnixSeconds() ? until : 0;
}

// Does not look at the clock: the caller decides that the wait is over.
void zv_Seltra::EndLock() {
    SetPreference(LoginLockKey, "");
    _screens.SetPlayAsGuestButtonActive(true);
}

std::string zv_Seltra::Preference(const std::string& key) const {
    // Without the callback every preference reads as empty, which means no lock, no resend time
    // and no device key.
    return _settings.LoadPreference ? _settings.LoadPreference(key) : std::string();
}

void zv_Seltra::SetPreference(const std::string& key, const std::string& value) {
    if (_settings.StorePreference) _settings.StorePreference(key, value);
}

void zv_Seltra::KeepDeviceKey(std::map<std::string, std::string>& data) {
    // The server's secret for this device is kept enciphered on it, never in the account's record.
    const auto key = data.find("devicekey");
    if (key == data.end()) return;
    // An empty key from the server leaves the stored one as it is.
    if (!key->second.empty()) SetPreference(DeviceKeyKey, key->second);
    data.erase(key);
}

// Without a stored key the form goes back unchanged, so a device's first login simply lacks the
// field.
HttpPairs zv_Seltra::WithDeviceKey(HttpPairs form) const {
    if (const std::string key = Preference(DeviceKeyKey); !key.empty()) form.emplace_back("deviceKey", key);
    return form;
}

void zv_Seltra::DeleteRememberCredentials() {
    if (_settings.StoreRemembered) _settings.StoreRemembered("");
    // Also switches the choice off, so the next sign-in stores nothing until the player asks for
    // it again.
    _rememberMe = false;
}

void zv_Seltra::SignOut() {
    // Cleared before the server answers, so a password change is already refused during the
    // sign-out.
    _isLogin = false;
    _scope.Spawn([](zv_Seltra* self) -> Task<> {
        co_await self->_database.SignOut();
        self->DeleteRememberCredentials();
        // Signed out, he may come back in any way, as a guest too.
        self->_screens.SetPlayAsGuestButtonActive(self->LockedUntil() == 0);
        self->_screens.OpenWindow(AccountWindow::SignIn);
        if (self->OnLogOut) self->OnLogOut();
    }(this));
}

std::string zv_Seltra::ErrorType(std::string_view code) {
    // The position in the table is the server's code: "3" gives "User with this name already
    // exist". A new code needs its text at its own index, and a null entry is reported as not
    // defined.
    static const char* const Messages[] = {
        nullptr,
        "User with this name not exist",
        "Password is incorrect!",
        "User with this name already exist",
        "Invalid email address please type a valid email.",
        "The email is already taken, please try new.",
        "Email can't be send.",
        "Your account is not active yet, verify your email to active.",
        "User not found, have you sign out?",
        "User or email is not found, or they are not of the same account.",
        nullptr,
        "This nick name is already taken.",
    };
    const std::string text = Trim(code);
    // At most three digits pass, so stoi below can neither throw nor overflow.
    if (!IsAsciiDigits(text) || text.empty() || text.size() > 3) return "Unknown error: " + std::string(code);
    const int number = std::stoi(text);
    // The bounds come from the enum, so the table must reach at least as far as NickAlreadyTaken.
    if (number < static_cast<int>(LoginErrorCode::UserNotExist) ||
        number > static_cast<int>(LoginErrorCode::NickAlreadyTaken) || !Messages[number]) {
        return "Error code not define: " + text;
    }
    return Messages[number];
}

// Handles three cases: no answer at all, an error status with its own text, and a success status
// whose body is a code for ErrorType.
void zv_Seltra::ShowError(const MireloResult& result) {
    if (result.HTTPCode == 0) {
        _screens.SetLogText("The account server does not answer. Try again.");
    } else if (result.isError()) {
        _screens.SetLogText(result.RawText.empty() ? result.ErrorText : result.RawText);
    } else {
        _screens.SetLogText(ErrorType(result.Text()));
        if (ParseInt(Trim(result.Text())) == static_cast<int>(LoginErrorCode::NotActive)) {
            // An account that still waits for its verification also gets the window for it, where
            // the mail can be asked for again.
            _screens.OpenWindow(AccountWindow::NotVerified);
        }
    }
}

// Signs a player in again once the database has restored him: an app user with a fresh ticket, an
// account of the game with its kept token.
Task<> zv_Seltra::SignInAgain(std::string token, AuthenticationType type) {
    if (type == AuthenticationType::App && _settings.RequestTicket) {
        co_await Authenticate();
        co_return;
    }
    const MireloResult result = co_await _database.WebRequest().POST(
        _database.Data().GetUrl(URLType::Login), _database.WithDevice({{"appAuth", "session"}}), std::move(token));
    if (result.isSuccess() && BuildUserData(result, AuthenticationType::Mirelo)) {
        co_await OnAuthenticated();
        co_return;
    }
    _screens.OpenWindow(AccountWindow::SignIn);
}

void zv_Seltra::ShowBan(const BanUserInfo& ban) {
    // A ban can arrive while a loading text is up, as in InitRequest, so that is taken down first.
    _screens.HideLoading();
    _screens.ShowBan("<b>Reason:</b> " + Untagged(ban.reason), "<b>Author:</b> " + Untagged(ban.by));
}

bool zv_Seltra::BeginRequest() {
    // Whoever gets true must call EndRequest when done, or the later actions that need the slot
    // are silently ignored.
    if (_isRequesting) return false;
    _isRequesting = true;
    return true;
}

void zv_Seltra::EndRequest() {
    _isRequesting = false;
}

}  // namespace pelmix::shooter
