// Who is who in a match that an app room hands over to the shooter: the game server, the app room and match, this
// device's role and user, the two sides and the room's match settings. It lives for one hand-off; the hand-off fills
// it before the shooter's menu opens, and the shooter's own flows read it there.
#pragma once

#include <string>
#include <vector>

#include "protocol/room_settings.h"

namespace pelmix {

namespace shooter {
class zv_ProductionNetwork;
}

enum class BridgeRole { None = 0, Admin = 1, Player = 2 };

struct ZORVBridgeKeys {
    // The player key under which the dedicated server publishes each player's app user.
    static constexpr char UserId[] = "bridgeUserId";
};

class ZORVBridgeSession {
public:
    static constexpr char DefaultRoomName[] = "BridgeRoom";

    // The shooter's production state, whose run-time master address the hand-off sets and Clear forgets.
    explicit ZORVBridgeSession(shooter::zv_ProductionNetwork* production = nullptr) : _production(production) {}

    void Configure(BridgeRole role, std::string host, int port, std::string roomId, std::string adminUserId,
                   std::vector<std::string> team1 = {}, std::vector<std::string> team2 = {},
                   std::vector<std::string> team3 = {}, std::vector<std::string> team4 = {});
    void BeginAdmin(std::string host, int port, std::string roomId, std::string adminUserId,
                    std::vector<std::string> team1 = {}, std::vector<std::string> team2 = {},
                    std::vector<std::string> team3 = {}, std::vector<std::string> team4 = {});
    void BeginPlayer(std::string host, int port, std::string roomId, std::string adminUserId, std::string localUserId,
                     std::vector<std::string> team1 = {}, std::vector<std::string> team2 = {},
                     std::vector<std::string> team3 = {}, std::vector<std::string> team4 = {});
    // A blank display name becomes the user id.
    void SetLocalUser(std::string userId, std::string displayName);
    void SetMatchId(std::string matchId) { MatchId = std::move(matchId); }
    void SetRoomConfig(const ZorvRoomConfig& config);
    // 1 for the first and third lists, 2 for the second and fourth, 0 for an empty id or a stranger.
    int GetTeamForUser(const std::string& userId) const;
    void Clear();

    bool IsAdmin() const { return Role == BridgeRole::Admin; }
    // The name of the match's room on the game server and the master: the match id, else the room id.
    std::string RoomName() const;
    int LocalTeam() const { return GetTeamForUser(LocalUserId); }
    // The room's settings as the session holds them.
    ZorvRoomConfig RoomConfig() const;

    bool IsActive = false;
    BridgeRole Role = BridgeRole::None;
    std::string GameHost;
    int GamePort = 0;
    std::string RoomId;
    std::string AdminUserId;
    std::string MatchId;
    std::string LocalUserId;
    std::string LocalDisplayName;
    std::vector<std::string> Team1, Team2, Team3, Team4;
    bool HasRoomConfig = false;
    std::string SceneName;
    std::string MapName;
    std::string GameModeName;
    int MaxPlayers = 0;
    int TimeSeconds = 0;
    int Goal = 0;
    int MaxPing = 0;
    bool FriendlyFire = false;
    bool WithBots = false;
    bool AutoTeamSelection = false;
    int RoundStyleIndex = 0;

private:
    shooter::zv_ProductionNetwork* _production;
};

}  // namespace pelmix
