// A production game server makes itself known to the master: it registers its public address, reports its room in a
// heartbeat at the master's interval and whenever its room list changes, and leaves when the program quits. It runs on
// the server's frame thread; the requests go through the master's client.
#pragma once

#include <string>

#include "platform/async/scope.h"
#include "shooter/net/master_client.h"

namespace pelmix::shooter {

class zv_ShooterSession;

class zv_MasterServerReporter {
public:
    static constexpr Duration FirstRetryDelay = 2s;
    static constexpr Duration LongestRetryDelay = 30s;
    static constexpr Duration ShortestHeartbeatInterval = 2s;
    // Room-list changes ask for a heartbeat at once, but no more often than this.
    static constexpr Duration ImmediateHeartbeatSpacing = 1s;
    static constexpr int32_t DefaultMaxPlayers = 16;

    // `executor` runs the session's frames; `maxPlayers` is the dedicated server's setting.
    zv_MasterServerReporter(zv_ShooterSession& session, zv_MasterServerClient& client, zv_ProductionNetwork& production,
                            zv_ProductionServerArgs args, Clock& clock, Executor& executor, int32_t maxPlayers);
    ~zv_MasterServerReporter();

    // Starts registration for a server that is bound to `port`.
    void Begin(int32_t port, const std::string& hostOverride = {});
    void RequestImmediateHeartbeat();
    // The program is closing: the server leaves the master, waiting at most a few seconds.
    void Quit();

    bool IsRegistered() const { return _registered; }
    const std::string& ServerId() const { return _serverId; }
    const std::string& PublicHost() const { return _publicHost; }
    Duration HeartbeatInterval() const { return _heartbeatInterval; }
    std::string ResolveStatus() const;
    MasterHeartbeatBody BuildHeartbeat() const;

private:
    Task<> RegisterRoutine();
    Task<> HeartbeatLoop();
    // False when the master no longer knows this server, which then registers again.
    Task<bool> SendHeartbeatOnce();
    Task<> ImmediateHeartbeat();
    void RegisterAgain();

    zv_ShooterSession& _session;
    zv_MasterServerClient& _client;
    zv_ProductionNetwork& _production;
    const zv_ProductionServerArgs _args;
    Clock& _clock;
    const int32_t _maxPlayers;
    std::string _serverId;
    std::string _serverSecret;
    std::string _publicHost;
    int32_t _listenPort = 0;
    Duration _heartbeatInterval = 5s;
    bool _registered = false;
    bool _closed = false;
    Duration _lastHeartbeat{-1h};
    bool _immediatePending = false;
    Scope _scope;
};

}  // namespace pelmix::shooter
