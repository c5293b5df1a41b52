/*
 * Reads the account settings from a JSON asset and answers questions about them: script addresses,
 * permitted hosts, roles and forbidden words in names. Loading starts from an object with its
 * defaults, and fields that the asset lacks mostly keep them, while numbers that stand for a
 * choice are forced into range before they are cast. Positions carry meaning here: a script is
 * found by the number of its URLType, and a role's id is its place in the list.
 */
#include "shooter/accounts/account_settings.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/text/strings.h"
#include "shooter/accounts/nick_rules.h"

namespace pelmix::shooter {
namespace {

// A field that reads as null keeps the fallback, while an explicit false still overrides a default
// of true.
bool Flag(const JsonValue& asset, std::string_view name, bool fallback) {
    return asset[name].IsNull() ? fallback : asset[name].AsBool(fallback);
}

int Number(const JsonValue& asset, std::string_view name, int fallback) {
    return static_cast<int>(asset[name].AsInt(fallback));
}

// The asset's field of each script, in the order of `URLType`.
constexpr std::string_view ScriptFields[] = {"LoginPhp", "RegisterPhp", "DataBasePhp", "RankingPhp",      "AccountPhp",
                                             "InitPhp",  "BanListPhp",  "SupportPhp",  "DataBaseCreator", "ClanPhp",
                                             "ShopPhp",  "AdminPhp",    "SecurityPhp", "OAuthPhp"};

}  // namespace

// The default words are set here so that settings built without an asset filter names too;
// FromJson may replace them.
zv_SeltraDataBase::zv_SeltraDataBase() : UserNameFilters(DefaultUserNameFilters()) {}

std::string MireloAccountRole::GetRolePrefix() const {
    if (!InsertRoleInNickName) return {};
    std::string color = RoleColor.starts_with('#') ? RoleColor.substr(1) : RoleColor;
    // A six-digit colour gets full opacity: "#ff8800" with the role name "Admin" gives
    // "<color=#FF8800FF>(Admin)</color>". A colour of another length is only put in upper case.
    if (color.size() == 6) color += "FF";
    return fmt::format("<color=#{}>({})</color>", ToUpper(color), RoleName);
}

zv_SeltraDataBase zv_SeltraDataBase::FromJson(const JsonValue& asset) {
    zv_SeltraDataBase settings;
    settings.PhpHostPath = asset["PhpHostPath"].AsString();
    settings.OnLoginLoadLevel = asset["OnLoginLoadLevel"].AsString(settings.OnLoginLoadLevel);
    settings.CheckGameVersion = Flag(asset, "CheckGameVersion", settings.CheckGameVersion);
    settings.ForceLoginScene = Flag(asset, "ForceLoginScene", settings.ForceLoginScene);
    settings.allowPlayAsGuest = Flag(asset, "allowPlayAsGuest", settings.allowPlayAsGuest);
    settings.DetectBan = Flag(asset, "DetectBan", settings.DetectBan);
    settings.RequiredEmailVerification = Flag(asset, "RequiredEmailVerification", settings.RequiredEmailVerification);
    settings.CanRegisterSameEmail = Flag(asset, "CanRegisterSameEmail", settings.CanRegisterSameEmail);
    settings.checkInternetConnection = Flag(asset, "checkInternetConnection", settings.checkInternetConnection);
    settings.ConnectionCheckPage = asset["ConnectionCheckPage"].AsString();
    settings.localOfflineFallback = Flag(asset, "localOfflineFallback", settings.localOfflineFallback);
    settings.BanComprobationInMid = Flag(asset, "BanComprobationInMid", settings.BanComprobationInMid);
    settings.PlayerCanChangeNick = Flag(asset, "PlayerCanChangeNick", settings.PlayerCanChangeNick);
    settings.UpdateIP = Flag(asset, "UpdateIP", settings.UpdateIP);
    settings.FilterUserNames = Flag(asset, "FilterUserNames", settings.FilterUserNames);
    settings.showStatusPrefix = Flag(asset, "showStatusPrefix", settings.showStatusPrefix);
    settings.maxNickNameLenght = Number(asset, "maxNickNameLenght", settings.maxNickNameLenght);
    settings.MinPasswordLenght = Number(asset, "MinPasswordLenght", settings.MinPasswordLenght);
    settings.maxLoginAttempts = Number(asset, "maxLoginAttempts", settings.maxLoginAttempts);
    settings.waitTimeAfterFailAttempts = Number(asset, "waitTimeAfterFailAttempts", settings.waitTimeAfterFailAttempts);
    settings.CheckBanEach = Number(asset, "CheckBanEach", settings.CheckBanEach);
    // Only 1 selects the second behaviour; any other number falls back to 0, so the enum never
    // holds a value outside these two.
    settings.afterLoginBehave = static_cast<AfterLoginBehave>(Number(asset, "afterLoginBehave", 0) == 1 ? 1 : 0);
    const int ban = Number(asset, "banMethod", 0);
    // The number is checked before the cast: 2 is kept, while 3 or -1 becomes 0. The remember-me
    // choice below works alike but falls back to 1.
    settings.banMethod = static_cast<MireloBanMethod>(ban >= 0 && ban <= 2 ? ban : 0);
    const int remember = Number(asset, "rememberMeBehave", 1);
    settings.rememberMeBehave = static_cast<RememberMeBehave>(remember >= 0 && remember <= 2 ? remember : 1);
    settings.FullLogs = Flag(asset, "FullLogs", false);
    // Field i fills scripts[i], and GetUrl picks from that array by the number of the URLType. The
    // enum, the field names and the default scripts must therefore keep one order; moving an entry
    // in just one of them would send requests to the wrong script. An empty name leaves the
    // default script in place.
    for (size_t i = 0; i < std::size(ScriptFields); ++i) {
        const std::string name = asset[ScriptFields[i]].AsString();
        if (!name.empty()) settings.scripts[i] = name;
    }
    // A list in the asset replaces the default words altogether, so an empty list means that no
    // word is forbidden.
    if (asset["UserNameFilters"].IsList()) {
        settings.UserNameFilters.clear();
        for (const JsonValue& word : asset["UserNameFilters"].AsList()) {
            // Blank words must stay out: every name contains the empty string, so a single one
            // would make FilterName match all names.
            if (!word.AsString().empty()) settings.UserNameFilters.push_back(word.AsString());
        }
    }
    if (asset["roles"].IsList()) {
        for (const JsonValue& role : asset["roles"].AsList()) {
            // Entries are added in the asset's order and none is skipped, even one without a key,
            // because dropping one would shift the ids of all roles after it.
            settings.roles.push_back({.RoleName = role["RoleName"].AsString(),
                                      .RoleKey = role["RoleKey"].AsString(),
                                      .RoleColor = role["RoleColor"].AsString("#FFFFFFFF"),
                                      .InsertRoleInNickName = role["InsertRoleInNickName"].AsBool(),
                                      .HasModerationRights = role["HasModerationRights"].AsBool()});
        }
    }
    return settings;
}

// Ends the path with exactly one added slash where it has none: "x/php" becomes "x/php/". An empty
// path stays empty, so that GetUrl then gives the bare script name.
std::string zv_SeltraDataBase::GetPhpFolder() const {
    return PhpHostPath.ends_with('/') || PhpHostPath.empty() ? PhpHostPath : PhpHostPath + "/";
}

std::string zv_SeltraDataBase::GetUrl(URLType type) const {
    const auto index = static_cast<size_t>(type);
    // A type beyond the table gives the folder followed by "None" instead of reading past the
    // array; a negative one turns into a huge index and ends the same way.
    return GetPhpFolder() + (index < scripts.size() ? scripts[index] : "None");
}

bool zv_SeltraDataBase::IsHostAllowed() const {
    if (PhpHostPath.starts_with("https://")) return true;
    // Each prefix includes the character after the host, so a longer host name that merely begins
    // with localhost does not match. Plain http is accepted for these loopback forms alone, and
    // the comparison is case-sensitive.
    for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://[::1]:"}) {
        if (PhpHostPath.starts_with(loopback)) return true;
    }
    // The bare host, with neither port nor path, has no such following character and is compared
    // whole.
    return PhpHostPath == "http://127.0.0.1" || PhpHostPath == "http://localhost";
}

bool zv_SeltraDataBase::IsLoopbackPhpHost() const {
    const std::string host = ToLower(PhpHostPath);
    // Looser than IsHostAllowed: case is ignored, the text may stand anywhere in the path, and an
    // empty path counts as loopback.
    return host.empty() || host.find("127.0.0.1") != std::string::npos || host.find("localhost") != std::string::npos;
}

// Gives null for an id outside the list; with three roles only 0 to 2 are found. The pointer leads
// into the roles vector and is good only until that vector changes or the settings go.
const MireloAccountRole* zv_SeltraDataBase::GetRole(int roleId) const {
    return roleId >= 0 && roleId < static_cast<int>(roles.size()) ? &roles[static_cast<size_t>(roleId)] : nullptr;
}

// Keys are compared without regard to case and the first match wins, so a later role with the same
// key is never found this way. The number returned is the id that GetRole takes.
std::optional<int> zv_SeltraDataBase::GetRoleRef(std::string_view key) const {
    const std::string wanted = ToLower(key);
    for (size_t i = 0; i < roles.size(); ++i) {
        if (ToLower(roles[i].RoleKey) == wanted) return static_cast<int>(i);
    }
    return std::nullopt;
}

// True means that the name holds a forbidden word. The word may sit anywhere inside it, in any
// case: "adm" matches "BadMan". The FilterUserNames switch is not consulted here, so that is left
// to the caller.
bool zv_SeltraDataBase::FilterName(std::string_view userName) const {
    const std::string name = ToLower(userName);
    return std::ranges::any_of(UserNameFilters,
                               [&](const std::string& word) { return name.find(ToLower(word)) != std::string::npos; });
}

}  // namespace pelmix::shooter
