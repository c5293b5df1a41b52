/*
 * Keeps the match servers and the lobby's pollers behind one mutex, and picks servers for players.
 * A server enters by registering, stays through its heartbeats, and leaves by unregistering or
 * falling silent; each public operation drops silent entries before it reads the table. Allocation
 * takes the first fitting entry in table order and returns a copy, which stays valid once the lock
 * is gone. Calls to the fleet are made without the registry's lock, because the fleet has its own
 * mutex and asks the registry for its free servers.
 */
#include "services/shooter-master/master_registry.h"

#include <algorithm>

#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

// An empty region and "local" both match every server; another code must equal the server's region
// exactly, so "eu" does not match "default".
bool RegionMatches(const std::string& wanted, const MasterServerState& server) {
    return wanted.empty() || wanted == MasterRegistry::LocalRegion || wanted == server.Region;
}

}  // namespace

MasterRegistration MasterRegistry::Register(const std::string& publicHost, int32_t port, const std::string& region,
                                            int32_t maxPlayers) {
    // Told before the lock is taken, so that the registry's mutex and the fleet's are never held
    // together here.
    if (_fleet) _fleet->NoteRegistration();
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    // The replaced entry takes its id and secret with it: a heartbeat that still uses the old id
    // is answered with UnknownServer.
    std::erase_if(_servers,
                  [&](const Entry& entry) { return entry.State.PublicHost == publicHost && entry.State.Port == port; });
    Entry entry;
    // The serial alone keeps ids distinct within one registry; the random part makes them differ
    // between runs, where the serial starts at 1 again.
    entry.State.ServerId = "srv-" + std::to_string(++_serial) + "-" + ToHex(SecureRandomBytes(4));
    entry.State.PublicHost = publicHost;
    entry.State.Port = port;
    entry.State.Region = region.empty() ? "default" : region;
    entry.State.MaxPlayers = maxPlayers;
    entry.Secret = ToHex(SecureRandomBytes(24));
    // Counts as the first sign of life. The heartbeat defaults make the new entry idle, so a
    // "create" can get it before its first heartbeat.
    entry.LastSeen = _clock.Now();
    _servers.push_back(entry);
    return {.ServerId = entry.State.ServerId, .ServerSecret = entry.Secret};
}

MasterVerdict MasterRegistry::Heartbeat(const std::string& serverId, const std::string& secret,
                                        const MasterHeartbeat& beat) {
    const std::lock_guard lock(_mutex);
    // Must come before Find, as erasing from the vector would invalidate the pointer. It also
    // means that a server silent for 15 s cannot revive its entry with a late heartbeat; it has to
    // register again.
    ForgetSilentLocked();
    Entry* entry = Find(serverId);
    if (const MasterVerdict verdict = Check(entry, secret); verdict != MasterVerdict::Ok) return verdict;
    MasterServerState& state = entry->State;
    // Assigns only the base part: id, host, port and region keep their registered values, while
    // the player limit given at registration gives way to the heartbeat's.
    static_cast<MasterHeartbeat&>(state) = beat;
    entry->LastSeen = _clock.Now();
    // A held server that took its room is no longer held; the hold only keeps two creates apart.
    if (!state.IsIdle()) entry->HeldUntil = {};
    return MasterVerdict::Ok;
}

MasterVerdict MasterRegistry::Unregister(const std::string& serverId, const std::string& secret) {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    const Entry* entry = Find(serverId);
    if (const MasterVerdict verdict = Check(entry, secret); verdict != MasterVerdict::Ok) return verdict;
    // Compares with the caller's id and not through `entry`, which points into the vector being
    // changed.
    std::erase_if(_servers, [&](const Entry& each) { return each.State.ServerId == serverId; });
    return MasterVerdict::Ok;
}

MasterStatistics MasterRegistry::Statistics(const std::string& clientId, const std::string& nick) {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    const Duration now = _clock.Now();
    std::erase_if(_lobbyClients, [&](const auto& client) { return now - client.second >= LobbyPresence; });
    std::erase_if(_lobbyNicks, [&](const auto& entry) { return now - entry.second.Seen >= LobbyPresence; });
    // At the limit a new client still gets the statistics but is not counted; one already known
    // goes on being refreshed.
    if (!clientId.empty() && (_lobbyClients.size() < MostLobbyClients || _lobbyClients.contains(clientId))) {
        _lobbyClients[clientId] = now;
        // A client is one nick at a time: its older one leaves the lobby.
        std::erase_if(_lobbyNicks, [&](const auto& entry) { return entry.second.Client == clientId; });
        // A nick belongs to the client that used it last. As each client holds at most one, the
        // nicks never outnumber the counted clients.
        if (!nick.empty()) _lobbyNicks[nick] = {clientId, now};
    }
    MasterStatistics statistics{.PlayersInLobby = static_cast<int32_t>(_lobbyClients.size())};
    for (const Entry& entry : _servers) {
        if (entry.State.RoomName.empty()) continue;
        ++statistics.Rooms;
        statistics.PlayersInRooms += entry.State.PlayerCount;
    }
    return statistics;
}

std::vector<MasterFriendStatus> MasterRegistry::FriendStatuses(const std::vector<std::string>& names) const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    const Duration now = _clock.Now();
    std::vector<MasterFriendStatus> statuses;
    for (const std::string& name : names) {
        MasterFriendStatus status{.Name = name};
        // The first server whose room lists exactly this nick decides; a room counts before the
        // lobby.
        for (const Entry& entry : _servers) {
            if (entry.State.RoomName.empty() ||
                std::ranges::find(entry.State.Players, name) == entry.State.Players.end()) {
                continue;
            }
            status.InRoom = true;
            status.RoomName = entry.State.RoomName;
            break;
        }
        // Lobby entries are erased only in Statistics, so an expired one may still be here and its
        // age has to be tested.
        const auto lobby = _lobbyNicks.find(name);
        status.Online = status.InRoom || (lobby != _lobbyNicks.end() && now - lobby->second.Seen < LobbyPresence);
        statuses.push_back(std::move(status));
    }
    return statuses;
}

std::vector<MasterServerState> MasterRegistry::Rooms(const std::string& region) const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    std::vector<MasterServerState> rooms;
    for (const Entry& entry : _servers) {
        if (!entry.State.RoomName.empty() && RegionMatches(region, entry.State)) rooms.push_back(entry.State);
    }
    return rooms;
}

MasterAllocation MasterRegistry::AllocateCreate(const std::string& region) {
    std::unique_lock lock(_mutex);
    ForgetSilentLocked();
    const Duration now = _clock.Now();
    for (Entry& entry : _servers) {
        if (!IsFree(entry, now) || !RegionMatches(region, entry.State)) continue;
        // Keeps the next "create" off this server until it reports its room. Held at 100 s, it is
        // skipped until 120 s; if it still reports idle then, it is free again.
        entry.HeldUntil = now + CreateHold;
        return {.Result = MasterAllocation::Outcome::Server, .Mode = "create", .Server = entry.State};
    }
    // While a child is starting, no further one is spawned: three callers that find no free server
    // during one start are all told to retry.
    lock.unlock();
    // The fleet is asked outside the lock, as a child that starts may register at once.
    if (_fleet && (_fleet->Starting() > 0 || _fleet->SpawnOne()))
        return {.Result = MasterAllocation::Outcome::Spawning};
    // Reached without a fleet, or when the fleet starts nothing: it is full, stopped, pausing
    // after a failed start, or the spawn failed.
    return {.Result = MasterAllocation::Outcome::NoCapacity};
}

MasterAllocation MasterRegistry::AllocateJoin(const std::string& region, const std::string& roomName) const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    for (const Entry& entry : _servers) {
        // The empty name is refused explicitly, since it would equal the name of every server
        // without a room.
        if (!roomName.empty() && entry.State.RoomName == roomName && RegionMatches(region, entry.State)) {
            return {.Result = MasterAllocation::Outcome::Server, .Mode = "join", .Server = entry.State};
        }
    }
    return {.Result = MasterAllocation::Outcome::NoRoom};
}

MasterAllocation MasterRegistry::AllocateQuickPlay(const std::string& region, const std::string& gameMode) const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    for (const Entry& entry : _servers) {
        const MasterServerState& state = entry.State;
        if (state.RoomName.empty() || !RegionMatches(region, state) || state.Status != "waiting") continue;
        // With a limit of 16, a room of 15 is taken and one of 16 is passed over. No place is
        // reserved, so the count changes only with the server's next heartbeat.
        if (state.PlayerCount >= state.MaxPlayers) continue;
        if (!gameMode.empty() && !EqualsIgnoreCase(state.GameMode, gameMode)) continue;
        return {.Result = MasterAllocation::Outcome::Server, .Mode = "join", .Server = state};
    }
    return {.Result = MasterAllocation::Outcome::NoRoom};
}

// The fleet tops up from this number before it takes its own lock. A held server does not count:
// with two idle servers wanted, one free, one held and none starting, the fleet tries to start one
// more.
int MasterRegistry::FreeIdleServers() const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    const Duration now = _clock.Now();
    return static_cast<int>(std::ranges::count_if(_servers, [&](const Entry& entry) { return IsFree(entry, now); }));
}

size_t MasterRegistry::ServerCount() const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
    return _servers.size();
}

void MasterRegistry::ForgetSilent() const {
    const std::lock_guard lock(_mutex);
    ForgetSilentLocked();
}

// The caller holds _mutex. The table is mutable so that const queries can expire entries too;
// pointers and iterators into it do not survive this call. An entry goes at exactly 15 s, three
// heartbeat intervals.
void MasterRegistry::ForgetSilentLocked() const {
    const Duration now = _clock.Now();
    std::erase_if(_servers, [&](const Entry& entry) { return now - entry.LastSeen >= Silence; });
}

// The pointer is into _servers: use it only under the same lock and before anything is added or
// erased. Null when the id is unknown.
MasterRegistry::Entry* MasterRegistry::Find(const std::string& serverId) {
    const auto found = std::ranges::find(_servers, serverId, [](const Entry& entry) { return entry.State.ServerId; });
    return found == _servers.end() ? nullptr : &*found;
}

// Accepts the null that Find returns, so callers may use the entry only after an Ok.
MasterVerdict MasterRegistry::Check(const Entry* entry, const std::string& secret) const {
    if (!entry) return MasterVerdict::UnknownServer;
    return SecretsEqual(entry->Secret, secret) ? MasterVerdict::Ok : MasterVerdict::WrongSecret;
}

}  // namespace pelmix::shooter
