/*
 * Holds the state of one hand-off and answers questions about it. Either role's entry goes through
 * Configure for the server, the room and the sides, then settles the local user by a rule of its
 * own. The match id and the room settings are set separately and Configure leaves them alone, so
 * they may come before or after it. Clear drops all of it, the local user included.
 */
#include "games/shooter/table/bridge_session.h"

#include <algorithm>

#include "shooter/net/production_network.h"

namespace pelmix {
namespace {

bool Holds(const std::vector<std::string>& team, const std::string& userId) {
    return std::ranges::find(team, userId) != team.end();
}

// An empty text counts as blank too. The unsigned char matters: isspace is undefined for the
// negative values a plain char can hold in non-ASCII text.
bool IsBlank(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void ZORVBridgeSession::Configure(BridgeRole role, std::string host, int port, std::string roomId,
                                  std::string adminUserId, std::vector<std::string> team1,
                                  std::vector<std::string> team2, std::vector<std::string> team3,
                                  std::vector<std::string> team4) {
    IsActive = true;
    Role = role;
    GameHost = std::move(host);
    GamePort = port;
    RoomId = std::move(roomId);
    AdminUserId = std::move(adminUserId);
    Team1 = std::move(team1);
    Team2 = std::move(team2);
    Team3 = std::move(team3);
    Team4 = std::move(team4);
}

void ZORVBridgeSession::BeginAdmin(std::string host, int port, std::string roomId, std::string adminUserId,
                                   std::vector<std::string> team1, std::vector<std::string> team2,
                                   std::vector<std::string> team3, std::vector<std::string> team4) {
    // Configure takes the id by move, and the fallback below still needs it.
    const std::string admin = adminUserId;
    Configure(BridgeRole::Admin, std::move(host), port, std::move(roomId), std::move(adminUserId), std::move(team1),
              std::move(team2), std::move(team3), std::move(team4));
    // A local user set earlier stays; only without one does the admin's id serve as both id and
    // name.
    if (LocalUserId.empty()) SetLocalUser(admin, admin);
}

void ZORVBridgeSession::BeginPlayer(std::string host, int port, std::string roomId, std::string adminUserId,
                                    std::string localUserId, std::vector<std::string> team1,
                                    std::vector<std::string> team2, std::vector<std::string> team3,
                                    std::vector<std::string> team4) {
    Configure(BridgeRole::Player, std::move(host), port, std::move(roomId), std::move(adminUserId), std::move(team1),
              std::move(team2), std::move(team3), std::move(team4));
    // Here a given id replaces the local user, but an earlier name is kept: after ("u7", "Sara"),
    // joining as "u7" keeps "Sara"; with no earlier name it becomes "u7".
    if (!localUserId.empty()) SetLocalUser(localUserId, LocalDisplayName.empty() ? localUserId : LocalDisplayName);
}

void ZORVBridgeSession::SetLocalUser(std::string userId, std::string displayName) {
    // The name is settled first, because the next line moves the id away.
    LocalDisplayName = IsBlank(displayName) ? userId : std::move(displayName);
    LocalUserId = std::move(userId);
}

void ZORVBridgeSession::SetRoomConfig(const ZorvRoomConfig& config) {
    SceneName = config.sceneName.Str();
    MapName = config.mapName.Str();
    GameModeName = config.gameMode.Str();
    MaxPlayers = config.maxPlayers;
    TimeSeconds = config.time;
    Goal = config.goal;
    MaxPing = config.maxPing;
    FriendlyFire = config.friendlyFire;
    WithBots = config.withBots;
    AutoTeamSelection = config.autoTeamSelection;
    RoundStyleIndex = config.roundStyle;
    HasRoomConfig = true;
}

// Before any SetRoomConfig this gives empty names, zeros and switches that are off; HasRoomConfig
// tells that apart from real settings.
ZorvRoomConfig ZORVBridgeSession::RoomConfig() const {
    ZorvRoomConfig config;
    config.sceneName = SceneName;
    config.mapName = MapName;
    config.gameMode = GameModeName;
    config.maxPlayers = MaxPlayers;
    config.time = TimeSeconds;
    config.goal = Goal;
    config.maxPing = MaxPing;
    config.friendlyFire = FriendlyFire;
    config.withBots = WithBots;
    config.autoTeamSelection = AutoTeamSelection;
    config.roundStyle = RoundStyleIndex;
    return config;
}

int ZORVBridgeSession::GetTeamForUser(const std::string& userId) const {
    // Without this check an empty entry in a list would put a user with no id on a side.
    if (userId.empty()) return 0;
    if (Holds(Team1, userId)) return 1;
    if (Holds(Team2, userId)) return 2;
    if (Holds(Team3, userId)) return 1;
    if (Holds(Team4, userId)) return 2;
    return 0;
}

// Devices meet only if their sessions give the same name: one holding match "m1" and one with just
// room "r1" would name different rooms.
std::string ZORVBridgeSession::RoomName() const {
    if (!MatchId.empty()) return MatchId;
    if (!RoomId.empty()) return RoomId;
    return DefaultRoomName;
}

void ZORVBridgeSession::Clear() {
    // The fresh session is built on the same production pointer, so that alone survives the
    // assignment. The master override lives outside the session and has to be emptied separately.
    shooter::zv_ProductionNetwork* production = _production;
    *this = ZORVBridgeSession(production);
    if (production) production->RuntimeMasterUrlOverride.clear();
}

}  // namespace pelmix
