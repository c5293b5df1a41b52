/*
 * Reads the production settings and a game server's options, and works out which master address
 * applies. JSON text is laid over the default settings, options come from the argument list, and
 * EnsureRuntime writes non-empty values into the settings that the network object holds. The
 * address queries read that state at each call, so a change shows at the next one. The settings
 * may be absent, and the queries have an answer for that too.
 */
#include "shooter/net/production_network.h"

#include <algorithm>
#include <cctype>

#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

std::string WithoutTrailingSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::string DefaultMasterUrl() {
    return fmt::format("http://{}:{}", zv_ProductionNetwork::LoopbackAddress, zv_ProductionNetwork::DefaultMasterPort);
}

}  // namespace

std::optional<zv_ProductionNetworkConfig> zv_ProductionNetworkConfig::FromJson(std::string_view text) {
    JsonValue json;
    try {
        json = JsonValue::Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    // Valid JSON can still be a list or a number, which holds no named settings.
    if (!json.IsObject()) return std::nullopt;
    zv_ProductionNetworkConfig config;
    const auto readText = [&](std::string_view name, std::string& field) {
        // A value that is not a string leaves the default in place, so a number under "region"
        // still gives "default".
        if (json[name].IsString()) field = json[name].AsString();
    };
    // The field's present value is passed as the fallback, here and for the numbers below, so the
    // defaults stay in the struct alone.
    config.useProductionMaster = json["useProductionMaster"].AsBool(config.useProductionMaster);
    readText("masterServerUrl", config.masterServerUrl);
    readText("region", config.region);
    readText("apiKey", config.apiKey);
    config.roomListRefreshInterval =
        static_cast<float>(json["roomListRefreshInterval"].AsDouble(config.roomListRefreshInterval));
    config.allocateRetryCount = static_cast<int32_t>(json["allocateRetryCount"].AsInt(config.allocateRetryCount));
    config.allocateRetryDelaySeconds =
        static_cast<float>(json["allocateRetryDelaySeconds"].AsDouble(config.allocateRetryDelaySeconds));
    config.localOnlyMode = json["localOnlyMode"].AsBool(config.localOnlyMode);
    config.fallbackToLocalOnError = json["fallbackToLocalOnError"].AsBool(config.fallbackToLocalOnError);
    readText("localFallbackHost", config.localFallbackHost);
    config.localFallbackPort = static_cast<int32_t>(json["localFallbackPort"].AsInt(config.localFallbackPort));
    readText("defaultPublicHost", config.defaultPublicHost);
    config.heartbeatIntervalSeconds =
        static_cast<float>(json["heartbeatIntervalSeconds"].AsDouble(config.heartbeatIntervalSeconds));
    return config;
}

std::optional<std::string> zv_ProductionServerArgs::ReadArg(const std::vector<std::string>& arguments,
                                                            std::string_view key) {
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping
    // round.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == key) return arguments[i + 1];
    }
    return std::nullopt;
}

zv_ProductionServerArgs zv_ProductionServerArgs::Load(const std::vector<std::string>& arguments,
                                                      const char* keyFromEnvironment) {
    zv_ProductionServerArgs args;
    args.MasterUrl = ReadArg(arguments, "-masterUrl").value_or("");
    // Presence decides, not content: an empty value after "-masterKey" still wins over the
    // environment. A null pointer is turned into "" because a std::string must not be built from
    // null.
    args.MasterKey = ReadArg(arguments, "-masterKey").value_or(keyFromEnvironment ? keyFromEnvironment : "");
    args.PublicHost = ReadArg(arguments, "-publicHost").value_or("");
    args.Region = ReadArg(arguments, "-region").value_or("default");
    return args;
}

zv_ProductionNetworkConfig& zv_ProductionNetwork::EnsureRuntime(const std::string& masterUrl, const std::string& apiKey,
                                                                const std::string& region,
                                                                const std::string& publicHost) {
    // Settings made here start with production off, so IsActive stays false until
    // useProductionMaster is set through the returned reference.
    if (!_config) _config.emplace();
    if (!masterUrl.empty()) _config->masterServerUrl = masterUrl;
    if (!apiKey.empty()) _config->apiKey = apiKey;
    if (!region.empty()) _config->region = region;
    if (!publicHost.empty()) _config->defaultPublicHost = publicHost;
    return *_config;
}

std::string zv_ProductionNetwork::MasterUrl() const {
    // The override wins over the settings, and the loopback default answers when both are empty.
    if (!RuntimeMasterUrlOverride.empty()) return WithoutTrailingSlashes(RuntimeMasterUrlOverride);
    if (_config && !_config->masterServerUrl.empty()) return WithoutTrailingSlashes(_config->masterServerUrl);
    return DefaultMasterUrl();
}

std::optional<std::string> zv_ProductionNetwork::BuildMasterUrlFor(const std::string& host, int32_t port) const {
    if (port < 1 || host.empty()) return std::nullopt;
    const std::string base =
        _config && !_config->masterServerUrl.empty() ? _config->masterServerUrl : DefaultMasterUrl();
    const size_t scheme = base.find("://");
    const size_t authorityStart = scheme == std::string::npos ? std::string::npos : scheme + 3;
    // With scheme http, authority master:3100 and path /api/, the authority starts at 7 and the
    // path at 18. For host play and port 4000 the result keeps the scheme, takes play:4000 as
    // authority and ends in /api.
    const size_t pathStart = authorityStart == std::string::npos ? std::string::npos : base.find('/', authorityStart);
    // A base with no "://", or with nothing before or after it, cannot be taken apart, so a plain
    // http address is built without a path.
    if (authorityStart == std::string::npos || authorityStart == base.size() || scheme == 0) {
        return fmt::format("http://{}:{}", host, port);
    }
    const std::string path = pathStart == std::string::npos ? std::string() : base.substr(pathStart);
    return WithoutTrailingSlashes(fmt::format("{}{}:{}{}", base.substr(0, authorityStart), host, port, path));
}

bool zv_ProductionNetwork::IsLocalOnly(bool usesUdpBackend) const {
    if (!usesUdpBackend) return false;
    // localOnlyMode starts as true, so turning on useProductionMaster alone does not end local
    // play.
    if (!_config || _config->localOnlyMode || !_config->useProductionMaster) return true;
    return IsLoopbackMasterUrl(_config->masterServerUrl);
}

bool zv_ProductionNetwork::IsLoopbackMasterUrl(std::string_view url) {
    // An empty address counts as loopback because MasterUrl, without an override, then falls back
    // to the loopback default.
    return url.empty() || url.find(LoopbackAddress) != std::string_view::npos || ContainsIgnoreCase(url, "localhost");
}

}  // namespace pelmix::shooter
