// How the shooter's account client behaves: where the account server is, the rules of sign-in, sign-up, bans and
// remember-me, and the account roles. Read from the content's "SeltraDataBase". No secret is part of it: the server
// tells the player who he is by his session token alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json_value.h"

namespace pelmix::shooter {

enum class AfterLoginBehave { ShowAccountResume = 0, LoadNextScene = 1 };
enum class RememberMeBehave { RememberUserName = 0, RememberSession = 1, NoRemember = 2 };
// What a ban names beside the account: the address the player comes from, his device, or both.
enum class MireloBanMethod { IP = 0, DeviceID = 1, Both = 2 };

// The account server's scripts, one path each.
enum class URLType {
    Login = 0,
    Register = 1,
    DataBase = 2,
    Ranking = 3,
    Account = 4,
    Init = 5,
    BanList = 6,
    Support = 7,
    Creator = 8,
    Clans = 9,
    Shop = 10,
    Admin = 11,
    Security = 12,
    OAuth = 13,
    Voucher = 14,
    Season = 15,
};

// The command codes, in the form's "typ" (DataBase, BanList) or "type" (Account, Admin, Support).
struct DBCommands {
    static constexpr const char* DATABASE_CHECK_IF_USER_EXIST = "4";
    static constexpr const char* DATABASE_UPDATE_USER_COINS = "6";
    static constexpr const char* DATABASE_UPDATE_VALUE = "8";
    static constexpr const char* ACCOUNT_CHANGE_PASSWORD = "1";
    static constexpr const char* ACCOUNT_CHANGE_PASSWORD_VERIFICATION = "2";
    static constexpr const char* ACCOUNT_CHANGE_PASSWORD_WITHOUT_V = "3";
    static constexpr const char* ACCOUNT_CHANGE_NICKNAME = "4";
    static constexpr const char* ACCOUNT_RESENT_VERIFICATION = "5";
    static constexpr const char* ACCOUNT_DELETE_ACCOUNT = "6";
    static constexpr const char* BANLIST_EXIST_IP = "2";
    static constexpr const char* BANLIST_EXIST_IP_OR_NAME = "3";
    static constexpr const char* BANLIST_EXIST_ACCOUNT = "4";
    static constexpr const char* ADMIN_BAN = "1";
    static constexpr const char* ADMIN_UNBAN = "2";
    static constexpr const char* ADMIN_CHANGE_USER_STATUS = "3";
    static constexpr const char* ADMIN_GET_USER_STATS = "4";
    static constexpr const char* ADMIN_UPDATE_VALUES = "5";
    static constexpr const char* ADMIN_GET_DB_STATS = "6";
    // Codes of the backend that the panel never sends: it offers no test mail and no deletion of another's account.
    static constexpr const char* ADMIN_TEST_EMAIL = "7";
    static constexpr const char* ADMIN_CHANGE_USER_STATUS_BY_ID = "8";
    static constexpr const char* ADMIN_GET_USERLIST = "9";
    static constexpr const char* ADMIN_DELETE_ACCOUNT = "10";
    static constexpr const char* SUPPORT_SUBMIT_TICKET = "1";
    static constexpr const char* SUPPORT_CHANGE_TICKET = "2";
    static constexpr const char* SUPPORT_GET_TICKETS = "3";
    static constexpr const char* SUPPORT_REPLY_TICKET = "4";
    static constexpr const char* SUPPORT_CLOSE_TICKET = "5";
};

struct MireloAccountRole {
    std::string RoleName;
    std::string RoleKey;
    // "#RRGGBBAA".
    std::string RoleColor = "#FFFFFFFF";
    bool InsertRoleInNickName = false;
    bool HasModerationRights = false;

    // "<color=#RRGGBBAA>(Name)</color>" when the role shows in nicks, else empty.
    std::string GetRolePrefix() const;
};

struct zv_SeltraDataBase {
    std::string PhpHostPath;
    std::string OnLoginLoadLevel = "MainMenu";
    bool CheckGameVersion = true;
    bool ForceLoginScene = true;
    bool allowPlayAsGuest = true;
    bool DetectBan = true;
    bool RequiredEmailVerification = true;
    bool CanRegisterSameEmail = false;
    bool checkInternetConnection = true;
    // The public page that the connection check asks first; none is asked without one.
    std::string ConnectionCheckPage;
    // Guest play when the server cannot be reached: for development only.
    bool localOfflineFallback = false;
    bool BanComprobationInMid = true;
    bool PlayerCanChangeNick = true;
    // Carried by the asset: the server takes the player's address from his connection, whatever a client says.
    bool UpdateIP = true;
    bool FilterUserNames = true;
    bool showStatusPrefix = true;
    int maxNickNameLenght = 16;
    int MinPasswordLenght = 5;
    int maxLoginAttempts = 5;
    // Seconds.
    int waitTimeAfterFailAttempts = 300;
    int CheckBanEach = 60;
    MireloBanMethod banMethod = MireloBanMethod::IP;
    AfterLoginBehave afterLoginBehave = AfterLoginBehave::ShowAccountResume;
    RememberMeBehave rememberMeBehave = RememberMeBehave::RememberSession;
    std::vector<MireloAccountRole> roles;
    std::vector<std::string> scripts = {"zv_Login",           "zv_Register", "zv_DataBase", "zv_Ranking",
                                        "zv_Account",         "zv_Init",     "zv_BanList",  "zv_Support",
                                        "zv_DatabaseCreator", "zv_Clan",     "zv_Shop",     "zv_Admin",
                                        "zv_Security",        "zv_OAuth",    "zv_Voucher",  "Season"};
    bool FullLogs = false;
    // Words that no nick may hold, also inside a longer word, whatever their letter case.
    std::vector<std::string> UserNameFilters;

    zv_SeltraDataBase();
    // The asset's fields by their names; the scripts' names by `LoginPhp` ... `OAuthPhp`.
    static zv_SeltraDataBase FromJson(const JsonValue& asset);

    // The host path with one "/" at its end.
    std::string GetPhpFolder() const;
    // The script's address: the folder and the script's name; "None" for an unknown type.
    std::string GetUrl(URLType type) const;
    // The server is reached over https, or over plain http on this machine only.
    bool IsHostAllowed() const;
    // No host, or one on this machine ("127.0.0.1", "localhost" in any case): a developer's server.
    bool IsLoopbackPhpHost() const;
    // The role at that place in the server's order, or none.
    const MireloAccountRole* GetRole(int roleId) const;
    // The place of the role of that key, letter case ignored, or none.
    std::optional<int> GetRoleRef(std::string_view key) const;
    // True when the name holds one of `UserNameFilters`.
    bool FilterName(std::string_view userName) const;
    // The sign-up form's "multiemail" and "emailVerification": 1 where several accounts may share a mail, and 1 where
    // no mail must be confirmed.
    int CanRegisterSameEmailInt() const { return CanRegisterSameEmail ? 1 : 0; }
    int RequiereVerification() const { return RequiredEmailVerification ? 0 : 1; }
    // The ban checks and sign-ins name the device too.
    bool UseDeviceId() const { return banMethod == MireloBanMethod::DeviceID || banMethod == MireloBanMethod::Both; }
};

}  // namespace pelmix::shooter
