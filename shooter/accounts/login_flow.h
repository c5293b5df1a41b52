// The shooter's way in, from the first fade to the next scene: the start-up request to the account server (its tries,
// the version and ban checks), the app user's sign-in by ticket with the nick window for his first time, the game's
// own accounts (sign-in, sign-up, password change, the two-step reset, the e-mail check), guest play when the server
// cannot be reached and the settings allow it, and the server's error codes as messages. It draws nothing: the
// windows stand behind `zv_MireloUIBase`.
#pragma once

#include <functional>
#include <string>

#include "platform/async/scope.h"
#include "shooter/accounts/account_session.h"

namespace pelmix::shooter {

// The windows in the order the flow opens them by.
enum class AccountWindow : int {
    SignIn = 0,
    SignUp = 1,
    NotVerified = 2,
    Summary = 3,
    RegisterDone = 4,
    ChangePassword = 5,
    ResetRequest = 6,
    ResetWithKey = 7,
    Nick = 8,
    Blocked = 9,
    // The deletion of the signed-in account's shooter data, confirmed by the game's name.
    Deletion = 10,
    // The profile's windows: the ranking, the nick's change, the player's support ticket and his friends.
    Ranking = 11,
    ChangeNick = 12,
    Support = 13,
    Friends = 14,
};

// The numbers of the server's refusals.
enum class LoginErrorCode : int {
    UserNotExist = 1,
    PasswordIncorrect = 2,
    UserAlreadyRegister = 3,
    InvalidEmail = 4,
    EmailExist = 5,
    EmailNotSend = 6,
    NotActive = 7,
    UserNotFound = 8,
    UserAndEmailNotFound = 9,
    NoUserInRanking = 10,
    NickAlreadyTaken = 11,
};

// The windows that only tell something, with a way back.
enum class MessageType { NoInternet, OutdateVersion, InitFailed };

class zv_MireloUIBase {
public:
    virtual ~zv_MireloUIBase() = default;
    virtual void ShowLoading(std::string_view /*text*/) {}
    virtual void HideLoading() {}
    virtual void OpenWindow(AccountWindow /*window*/) {}
    virtual void SetLogText(std::string_view /*text*/) {}
    // `retry` is empty where there is nothing to try again.
    virtual void SetActiveMessageWindow(MessageType /*message*/, std::function<void()> /*retry*/) {}
    virtual void ShowBan(std::string_view /*reasonLine*/, std::string_view /*authorLine*/) {}
    // The ban has ended.
    virtual void HideBan() {}
    virtual void SetPlayAsGuestButtonActive(bool /*shown*/) {}
    virtual void LoadScene(const std::string& /*scene*/) {}
};

struct LoginFlowSettings {
    std::string GameVersion;
    // One try, and guest play on failure: a developer's machine without an account server.
    bool AllowOfflineLoginInit = false;
    // No look at a public page first; also so when the settings ask for none, fall back offline or the account
    // server is on this machine.
    bool SkipLoginInternetCheck = false;
    // Spreads the retries of many clients started at once.
    std::string ClientId;
    // A fresh ticket of the app's signed-in user; empty when there is none.
    std::function<Task<std::string>()> RequestTicket;
    std::string GuestNick = "Guest";
    // Where the remembered session is kept between runs ("0:name:token"); nothing is kept without them.
    std::function<std::string()> LoadRemembered;
    std::function<void(const std::string&)> StoreRemembered;
    // Small values kept on the device: the sign-in lock's end and the last resend of the confirmation mail.
    std::function<std::string(const std::string& key)> LoadPreference;
    std::function<void(const std::string& key, const std::string& value)> StorePreference;
};

// The device's keys of the sign-in lock (the UTC second it ends) and of the last confirmation mail (its UTC second).
inline constexpr const char* LoginLockKey = "tavk.ll.time";
inline constexpr const char* ResendTimeKey = "com.login.resenttime";
// The device's key of the secret that the account server gave it at a sign-in: sent with the next, it makes the device
// one that the account knows.
inline constexpr const char* DeviceKeyKey = "zorv.device.key";

class zv_Seltra {
public:
    zv_Seltra(Clock& clock, Executor& executor, zv_DataBase& database, zv_MireloUIBase& screens,
              LoginFlowSettings settings);

    // The start sequence: the init request with its tries, then the sign-in window or the app user's sign-in.
    void Start();
    // The app's user, by a fresh ticket.
    void SignInWithApp();
    bool CanSignInWithApp() const { return static_cast<bool>(_settings.RequestTicket); }
    // The nick window's choice for a first sign-in by ticket.
    void SubmitNick(const std::string& nick);
    void Login(const std::string& user, const std::string& pass);
    void SinUp(const std::string& user, const std::string& nick, const std::string& pass, const std::string& email);
    void PlayAsGuest();
    void Continue();
    void ChangePassword(const std::string& pass, const std::string& newpass);
    void RequestNewPassword(const std::string& user, const std::string& email);
    void ResetPassword(const std::string& user, const std::string& key, const std::string& pass);
    void ResendVerification(const std::string& email);
    void SignOut();
    // The signed-in account's figures again from the server, after a match that it credited there; `read` is told
    // once they have replaced the old ones.
    void RefreshAccount(std::function<void()> read = {});

    // The login name put back into the sign-in window, where the settings remember names; else empty.
    std::string RememberedUserName() const;
    // The sign-in window's remember toggle: on exactly when something is remembered, until the player turns it.
    bool RememberMe() const { return _rememberMe; }
    void SetRememberMe(bool remember) { _rememberMe = remember; }
    int remaingAttempts() const { return _remaingAttempts; }
    // The UTC second at which the sign-in lock ends; 0 when there is none.
    int64_t LockedUntil() const;
    // The lock's end reached: forgotten, and guest play offered again.
    void EndLock();
    // The last confirmation mail's UTC second, 0 when none was sent; another may go a minute later.
    int64_t LastResend() const;
    static constexpr int allowResendEach = 60;

    // The message of a server's error code.
    static std::string ErrorType(std::string_view code);
    // What the sign-up window refuses before sending, or empty.
    std::string CheckSignUp(const std::string& user, const std::string& nick, const std::string& pass,
                            const std::string& repeat, const std::string& email) const;

    bool isRequesting() const { return _isRequesting; }
    bool isLogin() const { return _isLogin; }
    const std::string& CurrentIp() const { return _currentIP; }
    zv_DataBase& DataBase() { return _database; }
    // Raised once a sign-in has passed the ban check.
    std::function<void(const LoginUserInfo&)> OnLogin;
    std::function<void()> OnLogOut;

private:
    Task<> StartSequence();
    // A public page asked once before the account server: false, with the no-internet window, when none answers.
    Task<bool> ConnectionCheck();
    Task<> InitRequest();
    Task<> OnFinishInitialConnection();
    // The app's user signs in by his ticket; his first time opens the nick window.
    Task<> Authenticate();
    // The remembered session, when there is one; false when none was tried.
    Task<bool> CheckSessionCredentials();
    Task<> FetchAccount(std::function<void()> read);
    // The app user's account, made with the nick he chose, and his sign-in.
    Task<> CreateAccountWithCredentials(std::string nick);
    Task<> NativeLogin(std::string user, std::string pass);
    Task<> NativeSignUp(std::string user, std::string nick, std::string pass, std::string email);
    Task<> PasswordChange(std::string pass, std::string newpass);
    Task<> ResetRequest(std::string user, std::string email);
    Task<> Reset(std::string user, std::string key, std::string pass);
    Task<> Resend(std::string email);
    // Takes a sign-in reply into the session; false when it was none.
    bool BuildUserData(const MireloResult& result, AuthenticationType type);
    // The ban check of the account just signed in, then the summary or the next scene; false when it is banned.
    Task<bool> OnAuthenticated();
    void DeleteRememberCredentials();
    // The server's refusal as a message.
    void ShowError(const MireloResult& result);
    void ShowBan(const BanUserInfo& ban);
    // Back into the session that a ended ban gives back: an app user by a fresh ticket, an own account by its token.
    Task<> SignInAgain(std::string token, AuthenticationType type);
    // A refused password: one attempt less, and the lock at none.
    void OnWrongCredentials(const MireloResult& result);
    // The sign-in locked for the seconds the server tells, or for the settings' own wait.
    void Lock(std::optional<int64_t> seconds = std::nullopt);
    std::string Preference(const std::string& key) const;
    void SetPreference(const std::string& key, const std::string& value);
    // The sign-in's form with the device's key, where it holds one.
    HttpPairs WithDeviceKey(HttpPairs form) const;
    // Takes the key that a sign-in's answer gives the device out of the answer, and keeps it on the device.
    void KeepDeviceKey(std::map<std::string, std::string>& data);
    bool BeginRequest();
    void EndRequest();

    zv_DataBase& _database;
    zv_MireloUIBase& _screens;
    LoginFlowSettings _settings;
    bool _isRequesting = false;
    bool _isLogin = false;
    bool _rememberMe = false;
    int _remaingAttempts = 5;
    std::string _currentIP;
    std::string _ticket;
    Clock& _clock;
    Scope _scope;
};

}  // namespace pelmix::shooter
