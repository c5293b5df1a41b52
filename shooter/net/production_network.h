// Which network setting the shooter plays in: production (game servers come from the master), local (a game server on
// a configured or loopback address) or offline; the production settings, a game server's command-line options, and
// the production state that the lobby and the master's client read.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelmix::shooter {

// The settings of the resource "ProductionNetworkConfig"; a missing resource gives these values, with production off.
struct zv_ProductionNetworkConfig {
    bool useProductionMaster = false;
    std::string masterServerUrl = "http://127.0.0.1:3100";
    std::string region = "default";
    // No key ships: a game server takes it from its environment or its command line.
    std::string apiKey;
    float roomListRefreshInterval = 2;
    int32_t allocateRetryCount = 5;
    float allocateRetryDelaySeconds = 2;
    bool localOnlyMode = true;
    bool fallbackToLocalOnError = true;
    std::string localFallbackHost = "127.0.0.1";
    int32_t localFallbackPort = 9051;
    std::string defaultPublicHost = "127.0.0.1";
    float heartbeatIntervalSeconds = 5;

    // The settings of a JSON text; nothing when it does not parse. Any key that it holds is ignored.
    static std::optional<zv_ProductionNetworkConfig> FromJson(std::string_view text);
    // The resource of that name.
    static constexpr std::string_view AssetName = "ProductionNetworkConfig";
};

// The options of a production game server's command line.
struct zv_ProductionServerArgs {
    static constexpr std::string_view KeyVariable = "PELMIX_SHOOTER_MASTER_KEY";

    std::string MasterUrl;
    std::string MasterKey;
    std::string PublicHost;
    std::string Region = "default";

    bool HasMasterUrl() const { return !MasterUrl.empty(); }

    // The key comes only from "-masterKey" or, without it, from the environment's variable.
    static zv_ProductionServerArgs Load(const std::vector<std::string>& arguments, const char* keyFromEnvironment);
    // The argument after the first one equal to `key`; the last argument is never a key.
    static std::optional<std::string> ReadArg(const std::vector<std::string>& arguments, std::string_view key);
};

// The production state of one process.
class zv_ProductionNetwork {
public:
    static constexpr std::string_view LoopbackAddress = "127.0.0.1";
    static constexpr int32_t DefaultMasterPort = 3100;

    // Without settings production is off and local play is all there is.
    explicit zv_ProductionNetwork(std::optional<zv_ProductionNetworkConfig> config = std::nullopt)
        : _config(std::move(config)) {}

    const std::optional<zv_ProductionNetworkConfig>& Config() const { return _config; }
    bool IsActive() const { return _config && _config->useProductionMaster; }
    // Writes each value that is not empty into the settings, making them first when there are none.
    zv_ProductionNetworkConfig& EnsureRuntime(const std::string& masterUrl, const std::string& apiKey,
                                              const std::string& region, const std::string& publicHost);

    // The base of every request, without a trailing "/".
    std::string MasterUrl() const;
    std::string Region() const { return _config && !_config->region.empty() ? _config->region : "default"; }
    std::string ApiKey() const { return _config ? _config->apiKey : std::string(); }
    // The master beside another game host: the settings' address with that host and port; nothing when either is
    // missing.
    std::optional<std::string> BuildMasterUrlFor(const std::string& host, int32_t port) const;

    // Whether this lobby plays without the master: true unless production is on to a master elsewhere.
    bool IsLocalOnly(bool usesUdpBackend = true) const;
    static bool IsLoopbackMasterUrl(std::string_view url);

    std::string RuntimeMasterUrlOverride;
    bool LobbyReady = false;

private:
    std::optional<zv_ProductionNetworkConfig> _config;
};

}  // namespace pelmix::shooter
