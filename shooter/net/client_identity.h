// An optional id for each running client, so that several clients on one machine keep apart their device id, their
// stored preferences and their nick name. Without one everything stays unsuffixed, as on a phone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelmix::shooter {

class zv_ClientIdentity {
public:
    // The first match wins: "-clientId VALUE" among the arguments, the configured id, the marker file of a
    // development copy in the data folder; otherwise none.
    void Initialize(const std::string& configuredId, const std::vector<std::string>& arguments,
                    const std::filesystem::path& dataFolder = {});

    const std::string& ClientId() const { return _clientId; }
    bool HasClientId() const { return !_clientId.empty(); }
    std::string DeviceId(const std::string& deviceIdentifier) const;
    std::string GetPlayerPrefsKey(const std::string& uniqueKey) const;
    std::string ResolveNetworkNickName(const std::string& nickName) const;

    // The argument after the first one equal to `key`.
    static std::optional<std::string> ReadCommandLineArg(const std::vector<std::string>& arguments,
                                                         std::string_view key);

private:
    std::string _clientId;
};

}  // namespace pelmix::shooter
