// The questions and writes that every match object makes of the room and its players: kills, deaths, scores and
// teams in the players' tables, the team scores and the game mode in the room's, and what a networked behaviour asks
// of the network. Writes go through the network facade, which publishes them; reads use this side's copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/properties.h"
#include "shooter/core/records.h"
#include "shooter/engine/sound.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

struct zv_Extensions {
    // Player tables; an absent counter reads as 0, any stored integer width counts.
    static int32_t GetKills(const zv_LiteNetPlayer& player);
    static int32_t GetDeaths(const zv_LiteNetPlayer& player);
    static int32_t GetPlayerScore(const zv_LiteNetPlayer& player);
    // Each writes the current value plus the amount.
    static void PostKill(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t kills);
    static void PostDeaths(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t deaths);
    static void PostScore(zv_RealtimeNetwork& network, const PlayerPtr& player, int32_t ScoreToAdd);
    // "Team1", "Team2" and "All"; anything else, or nothing, is None.
    static Team GetPlayerTeam(const zv_LiteNetPlayer& player);
    static void SetPlayerTeam(zv_RealtimeNetwork& network, zv_ZORV& facade, const PlayerPtr& player, Team team);
    static bool isTeamMate(const zv_ZORV& facade, const zv_LiteNetPlayer& player);
    static std::vector<PlayerPtr> GetPlayersInTeam(const std::vector<PlayerPtr>& players, Team team);
    // Earlier players win ties; none for an empty list.
    static PlayerPtr GetPlayerWithHighestScore(const std::vector<PlayerPtr>& playerList);
    static std::string NickNameAndRole(const zv_LiteNetPlayer& player);

    // Team scores of the room; teams other than Team1 and Team2 have none.
    static int32_t GetRoomScore(const zv_LiteNetRoom* room, Team team);
    static void SetTeamScore(zv_RealtimeNetwork& network, const zv_LiteNetRoom* room, Team team, int32_t ScoreToAdd);
    static std::string GetTeamName(const zv_GameData& data, Team team);
    // "#rrggbbaa"; an alpha above 0 takes the place of the colour's.
    static std::string GetTeamColor(const zv_GameData& data, Team team, float alpha = 0);
    static Team OppsositeTeam(Team team);
    // The smaller team; on equal counts Team2 for an odd actor and Team1 for an even one.
    static Team ResolveBalancedTeam(int32_t team1Count, int32_t team2Count, int32_t actorNumber);

    // The room's mode by name; TDM when absent, empty or no mode.
    static GameMode GetGameMode(const zv_LiteNetRoom* room);
    // TDM outside a room; a room whose mode reads as TDM is read again as a name or a number.
    static GameMode ResolveCurrentRoomGameMode(const zv_RealtimeNetwork& network);
    static bool IsOneTeamModeForCurrentRoom(const zv_RealtimeNetwork& network);
    static bool IsGunRaceRoom(const zv_RealtimeNetwork& network);
    static bool IsFreeForAllRoom(const zv_RealtimeNetwork& network);
    static bool IsBattleRoyaleRoom(const zv_RealtimeNetwork& network);
    static void EnsureOneTeamForLocalPlayer(zv_RealtimeNetwork& network, zv_ZORV& facade);
    static const GameModeSettings* GetModeInfo(const zv_GameData& data, GameMode mode);
    static const GameModeSettings* GetGameModeInfo(const zv_GameData& data, GameMode mode) {
        return GetModeInfo(data, mode);
    }
    static std::string GetName(const zv_GameData& data, GameMode mode);
    static ZORVRoomInfo GetRoomInfo(const zv_LiteNetRoom& room);

    // The local player's colliders carry the local player's tag; remote copies carry another.
    static bool isLocalPlayerCollider(const GameObject& collider) { return collider.CompareTag(zv_ZORV::PlayerTag); }
    static void SavePlayerClass(Preferences& preferences, int32_t playerClass);
    static int32_t GetSavePlayerClass(Preferences& preferences);
    // There is no localisation: the text is the text.
    static std::string Localized(std::string text) { return text; }
    static bool IsEnumFlagPresent(uint32_t value, uint32_t lookingForFlag) {
        return (value & lookingForFlag) == lookingForFlag;
    }
    static std::vector<std::string> AsStringArray(const std::vector<int32_t>& array, std::string_view endoint);
    // Calls `callback` after `time` seconds of game time, unless the behaviour stops first.
    static RoutineId InvokeAfter(Component& behaviour, double time, std::function<void()> callback);
    // A pitch between 0.92 and 1.1, so that repeats do not sound alike.
    static void RandomizeAudioOutput(SoundSource& source);
    // The settings asset's map of the room's scene, none when it has no such map.
    static const MapInfo* GetMapInfo(const zv_GameData& data, const ZORVRoomInfo& room);
};

// A match actor's network side: the owner of its view, else the room player of its name.
struct ZORVPlayerNetwork {
    // The owner of the actor's view, -1 without a view.
    static int32_t ActorNumber(const ZORVPlayer& actor);
    static PlayerPtr GetNetworkPlayer(const zv_RealtimeNetwork& network, const ZORVPlayer& actor);
    // "Kills", "Deaths" and "Score" from a real player's table; a bot's statistics belong to the bot manager, and a
    // bot without them counts 0. Any other key gives `defaultValue`.
    static int32_t GetPlayerPropertie(const zv_RealtimeNetwork& network, const ZORVPlayer& actor, std::string_view key,
                                      int32_t defaultValue);
};

// What every networked behaviour asks: connection, room, local player, teams and the room's mode, which it caches.
class zv_RealtimeHelper {
public:
    explicit zv_RealtimeHelper(const zv_RealtimeNetwork& network) : _network(network) {}

    bool isConnected() const { return _network.IsConnected(); }
    bool isRoomReady() const { return isConnected() && _network.InRoom(); }
    PlayerPtr LocalPlayer() const { return _network.LocalPlayer(); }
    // The local player's nick name, "None" when there is none or no connection.
    std::string LocalName() const;
    // The local player's team name, none when he has no team.
    std::optional<std::string> myTeam() const;
    // "Team1" and "Team2"; anything else, a missing player or no connection is All.
    Team GetTeamEnum(const PlayerPtr& player) const;
    Team GetTeam(const PlayerPtr& player) const { return GetTeamEnum(player); }
    std::vector<PlayerPtr> GetPlayersInTeam(std::string_view teamName) const;

    // FFA without a connection or a room, else the room's mode, read again each time since our own runtime is
    // always the one behind the facade.
    GameMode GetGameMode();
    GameMode GetGameModeUpdated();
    // Takes the room's mode when it names one; else keeps the cached one.
    void RefreshCachedGameMode();
    void InvalidateCachedGameMode() { GameModeDownloaded = false; }
    bool isOneTeamMode();
    bool isOneTeamModeUpdate();

    GameMode mGameMode = GameMode::TDM;
    bool GameModeDownloaded = false;

private:
    const zv_RealtimeNetwork& _network;
};

}  // namespace pelmix::shooter
