// The shooter's account session: the signed-in player (or a guest), his session token, and every write of his data
// back to the account server, which decides what it keeps. While someone is signed in, one loop asks the server now
// and then whether the account has been banned.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/scope.h"
#include "shooter/accounts/account_settings.h"
#include "shooter/accounts/user_record.h"
#include "shooter/accounts/web_request.h"

namespace pelmix::shooter {

// The ban screen's record.
struct BanUserInfo {
    std::string id;
    std::string name;
    std::string reason;
    std::string ip;
    std::string by;

    // Nothing when the body is no ban record.
    static std::optional<BanUserInfo> Parse(std::string_view json);
};

class zv_DataBase {
public:
    zv_DataBase(Clock& clock, Executor& executor, IMasterHttp& http, zv_SeltraDataBase settings);

    const zv_SeltraDataBase& Data() const { return _settings; }
    zv_MireloWebRequest& WebRequest() { return _request; }
    const LoginUserInfo& LocalUser() const { return _user; }
    LoginUserInfo& LocalUser() { return _user; }
    // The account that the screens show: the signed-in one, or behind a ban the one banned, whose figures and way in
    // stay his while no screen can reach them.
    const LoginUserInfo& ShownUser() const { return _bannedUser ? *_bannedUser : _user; }

    bool IsUserLogged() const { return _isLogged && !_isGuest; }
    // The session's token, which the server names the account by.
    const std::string& Token() const { return _token; }
    // What a match server hands on to the account server so that a match credits this account: the hash of the
    // session's token, which cannot act for the account itself. Empty unless an account is signed in.
    std::string AccountKey() const;
    bool IsGuest() const { return _isGuest || !_isLogged; }
    bool LoginFlowCompleted() const { return _loginFlowCompleted; }
    void CompleteLoginFlow() { _loginFlowCompleted = true; }
    // Writes still waiting for the server's answer.
    bool IsRunningTask() const { return *_tasksRunning > 0; }
    // The player's address as the server's start-up answer gave it.
    std::string SessionIP;
    // This device's id for the ban checks, when the settings ban by device: never the app's own sign-in id.
    std::string DeviceId;
    // The form with "deviceId" where the settings ban by device.
    HttpPairs WithDevice(HttpPairs form) const;
    // The initial balances ("500&0") that a guest starts with.
    std::string InitialCoins = "0";
    // An own account's password from its sign-in, in memory for the session: the profile's changes ask for it
    // once more. Empty for the app's users and a remembered session.
    std::string CacheAccessToken;

    void OnLogin(LoginUserInfo info, std::string token);
    void CreateGuestSession(const std::string& nickName);
    // Ends the session on the server and here; the token is no good afterwards.
    Task<bool> SignOut();

    // The player's own values: "meta" (the server keeps the season as its own) and "friends".
    Task<bool> SaveValue(std::string key, std::string value);
    Task<bool> SaveUserMetaData();
    Task<bool> SaveFriendList(std::string friends);
    // Whether a user with that value in the column ("nick") exists.
    Task<bool> CheckIfUserExist(std::string column, std::string value);
    // Checked as the server checks it, then sent; the answer is the server's.
    Task<MireloResult> ChangeNick(std::string nick);
    // The signed-in account's own shooter data; true once the server has deleted it.
    Task<bool> DeleteAccount();
    // The best players by score, at most `top`; nothing when the server did not answer, empty when none has played.
    Task<std::optional<std::vector<LoginUserInfo>>> FetchRanking(int top = 100);
    // Staff only; the server checks the role.
    Task<bool> SetUserRole(int64_t userId, int roleId);

    // After every change the server confirmed.
    std::function<void(const LoginUserInfo&)> OnUpdateData;
    // The in-session check found the account banned.
    std::function<void(const BanUserInfo&)> OnBanned;
    // A banned account's ban has ended: the session's token, to sign in with again, and how it had signed in.
    std::function<void(const std::string& token, AuthenticationType type)> OnRestored;
    // The server changed the account's figures since they were read: coins, score, role, clan or items.
    std::function<void()> OnAccountChanged;
    // Another account than the last is signed in, before anything is read of it.
    std::function<void()> OnAccountSwitched;
    // The in-session check found the session ended on the server (the account signed in on another device): the
    // session has forgotten it.
    std::function<void()> OnSessionEnded;
    // The account is banned: the screens lose it, and the in-session check waits for its restore.
    void EnterBan(const BanUserInfo& ban);

private:
    // The account, its token and the session's state, forgotten on this side only.
    void Forget();
    Task<> BanComprobation();
    Task<MireloResult> Counted(Task<MireloResult> request);
    void FireUpdateData();

    Clock& _clock;
    zv_SeltraDataBase _settings;
    zv_MireloWebRequest _request;
    LoginUserInfo _user;
    std::string _token;
    // A banned session's token, kept only to hear of the ban's end.
    std::string _bannedToken;
    // The banned account as it stood, to be shown behind the ban.
    std::optional<LoginUserInfo> _bannedUser;
    // What the server last said of the account's figures.
    std::string _figures;
    // The account signed in last, also after its sign-out.
    std::optional<int64_t> _lastAccount;
    bool _isLogged = false;
    bool _isGuest = false;
    bool _loginFlowCompleted = false;
    bool _banLoopRunning = false;
    std::shared_ptr<int> _tasksRunning = std::make_shared<int>(0);
    Scope _banScope;
};

}  // namespace pelmix::shooter
