/*
 * Checks the session's relay against the client's, and moves a client that differs over to it.
 */
#include "voice-music/voice/ip_manager.h"

#include "platform/log/log.h"

namespace pelmix {

bool IpManager::EnsureVoiceServerAddress(const std::string& sessionIP, uint16_t sessionPort) {
    if (sessionIP.empty() || sessionPort == 0) {
        Log::Warning("[IpManager] Invalid session IP/Port!");
        return false;
    }
    // Both must match: the same host on port 7001 instead of 7000 is a change.
    if (_client.Address == sessionIP && _client.Port == sessionPort) return false;
    Log::Info("[IpManager] ⚡ Voice IP mismatch! Client={}:{} → Session={}:{}", _client.Address, _client.Port,
              sessionIP, sessionPort);
    _client.Stop();
    _client.Address = sessionIP;
    _client.Port = sessionPort;
    return true;
}

}  // namespace pelmix
