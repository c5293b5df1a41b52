/*
 * Settles on one optional client id and derives suffixed names from it. Initialize must run first:
 * the other members read the id that it stores and hand their input back unchanged while that is
 * empty. The id is looked for in three places, and a blank one counts as missing, so the search
 * goes on to the next.
 */
#include "shooter/net/client_identity.h"

#include <algorithm>
#include <system_error>

#include "platform/log/log.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view CloneMarkerFile = ".clone";
constexpr std::string_view CloneFolderPart = "_clone";

std::string Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The number comes from the folder's name after its last "_clone": "game_clone2" gives "clone2",
// "game_clone" gives "clone0", and a marked folder of another name gives plain "clone".
std::string CloneId(std::filesystem::path folder) {
    if (folder.empty()) return {};
    if (folder.filename() == "Assets") folder = folder.parent_path();
    std::error_code error;
    // With the error code the check does not throw; a folder that cannot be read counts as
    // unmarked.
    if (!std::filesystem::exists(folder / CloneMarkerFile, error)) return {};
    const std::string name = folder.filename().string();
    const auto at = name.rfind(CloneFolderPart);
    if (at == std::string::npos) return "clone";
    const std::string rest = name.substr(at + CloneFolderPart.size());
    return "clone" + (rest.empty() ? std::string("0") : rest);
}

}  // namespace

void zv_ClientIdentity::Initialize(const std::string& configuredId, const std::vector<std::string>& arguments,
                                   const std::filesystem::path& dataFolder) {
    const auto option = ReadCommandLineArg(arguments, "-clientId");
    if (option && !Trimmed(*option).empty()) {
        _clientId = Trimmed(*option);
    } else if (!Trimmed(configuredId).empty()) {
        _clientId = Trimmed(configuredId);
    } else {
        _clientId = CloneId(dataFolder);
    }
    Log::Info("[ClientIdentity] Active client id '{}' (deviceId suffix={}).", _clientId, HasClientId() ? "on" : "off");
}

std::string zv_ClientIdentity::DeviceId(const std::string& deviceIdentifier) const {
    return HasClientId() ? deviceIdentifier + "_" + _clientId : deviceIdentifier;
}

std::string zv_ClientIdentity::GetPlayerPrefsKey(const std::string& uniqueKey) const {
    return HasClientId() ? uniqueKey + "." + _clientId : uniqueKey;
}

std::string zv_ClientIdentity::ResolveNetworkNickName(const std::string& nickName) const {
    if (!HasClientId() || nickName.empty()) return nickName;
    const std::string suffix = "_" + _clientId;
    // A nick that was resolved before keeps its single suffix: with the id "2", "Ann" becomes
    // "Ann_2" and stays so on a second call.
    if (nickName.ends_with(suffix)) return nickName;
    return nickName + suffix;
}

std::optional<std::string> zv_ClientIdentity::ReadCommandLineArg(const std::vector<std::string>& arguments,
                                                                 std::string_view key) {
    const auto found = std::ranges::find(arguments, key);
    if (found == arguments.end() || found + 1 == arguments.end()) return std::nullopt;
    return *(found + 1);
}

}  // namespace pelmix::shooter
