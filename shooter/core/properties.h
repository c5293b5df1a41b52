// The keys of the room and player property tables, the codes of the match's events, and the enums that travel in
// them. Their values are fixed: peers read them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shooter/engine/input.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

enum class Team : uint8_t { None = 0, Team1 = 1, Team2 = 2, All = 3 };
enum class DamageCause : uint8_t {
    Player = 0,
    Bot = 1,
    Explosion = 3,
    FallDamage = 4,
    Self = 5,
    Map = 6,
    Fire = 7,
    Vehicle = 8
};
enum class MatchState : uint8_t { Starting = 0, Playing = 1, Waiting = 2, Finishing = 3 };
enum class RoomUILayers : uint32_t {
    TopScoreBoard = 1,
    WeaponData = 2,
    PlayerStats = 4,
    KillFeed = 8,
    Time = 16,
    Loadout = 32,
    Scoreboards = 64,
    Misc = 128,
};
enum class GunType : uint8_t {
    Shotgun = 0,
    Machinegun = 1,
    Sniper = 2,
    Pistol = 3,
    Burst = 4,
    Grenade = 5,
    Knife = 6,
    Launcher = 7,
    None = 99
};

// How the gun manager switches guns: the old one put away and the new one drawn, at once, or after the old one's
// hide animation.
enum class ChangeWeaponStyle : uint8_t { HideAndDraw = 0, Instant = 1, HideCompletelyAndThenDraw = 2 };

std::string_view TeamName(Team team);
// The game mode and round style are the room tables' own, from the network layer.

// "Team1" and "Team2"; anything else is All.
Team TeamFromName(std::string_view name);
std::optional<GameMode> GameModeFromName(std::string_view name);
// The free-for-all modes: FFA, GR and BR.
bool IsOneTeamGameMode(GameMode mode);

struct PropertiesKeys {
    // Match duration in seconds.
    static constexpr const char* TimeRoomKey = "rTr";
    // The game mode's name ("TDM", "CTF" ...).
    static constexpr const char* GameModeKey = "rGm";
    // Scene name of the map.
    static constexpr const char* SceneNameKey = "rLn";
    // Display name of the map.
    static constexpr const char* CustomSceneName = "rCsn";
    // Round style.
    static constexpr const char* RoomRoundKey = "rGpr";
    // Goal of the mode (kills, captures, rounds ...).
    static constexpr const char* RoomGoal = "rG";
    // Teams are assigned automatically.
    static constexpr const char* TeamSelectionKey = "rAt";
    // Friendly fire.
    static constexpr const char* RoomFriendlyFire = "rFf";
    // Team 1 score.
    static constexpr const char* Team1Score = "rTs1";
    // Team 2 score.
    static constexpr const char* Team2Score = "rTs2";
    // Ping limit in milliseconds.
    static constexpr const char* MaxPing = "rMp";
    // Room password, empty for none.
    static constexpr const char* RoomPassword = "rPsw";
    // The room fills empty slots with bots.
    static constexpr const char* WithBotsKey = "rWb";
    // State of the match clock.
    static constexpr const char* TimeState = "rTs";
    // Remaining seconds of the start countdown.
    static constexpr const char* CountdownRemainingKey = "rCd";
    // Public host of the dedicated server that runs the room.
    static constexpr const char* MasterServerHostKey = "rMsh";
    // Its port.
    static constexpr const char* MasterServerPortKey = "rMsp";
    // Its id at the master server.
    static constexpr const char* MasterServerIdKey = "rMsid";
    // Waiting-room state of the room; 1 = match started.
    static constexpr const char* WaitingState = "WaitingState";
    // The player's team name: "Team1", "Team2"; absent or any other text counts as All.
    static constexpr const char* TeamKey = "Team";
    // Kills in this match.
    static constexpr const char* KillsKey = "Kills";
    // Deaths in this match.
    static constexpr const char* DeathsKey = "Deaths";
    // Score in this match.
    static constexpr const char* ScoreKey = "Score";
    // Kick marker.
    static constexpr const char* KickKey = "Kick";
    // The account role.
    static constexpr const char* UserRole = "UserRole";
    // Accumulated score of the account.
    static constexpr const char* PlayerTotalScore = "TotalScore";
    // Account id.
    static constexpr const char* PlayerID = "playerID";
    // The player has chosen an operator (character).
    static constexpr const char* OperatorReadyKey = "OpReady";

    static constexpr uint8_t KickPlayerEvent = 101;
    static constexpr uint8_t WaitingPlayerReadyEvent = 102;
    static constexpr uint8_t WaitingInitialSyncEvent = 103;
    static constexpr uint8_t WaitingStartGame = 104;
    static constexpr uint8_t ChatEvent = 105;
    static constexpr uint8_t KillFeedEvent = 106;
    static constexpr uint8_t DemolitionEvent = 107;
    static constexpr uint8_t DMBombEvent = 108;
    static constexpr uint8_t KillStreakEvent = 109;
    static constexpr uint8_t BattleRoyalEvent = 110;
    static constexpr uint8_t NetworkItemInstance = 111;
    static constexpr uint8_t NetworkItemChange = 112;
    static constexpr uint8_t WeaponPickUpEvent = 113;
    static constexpr uint8_t VoteEvent = 114;
    static constexpr uint8_t EliminationGameMode = 115;
    static constexpr uint8_t KillConfirmedGameMode = 116;
    static constexpr uint8_t CaptureOfFlagMode = 117;
    static constexpr uint8_t DropManager = 118;
    static constexpr uint8_t DoorSystem = 119;
    static constexpr uint8_t CountdownEvent = 120;
    static constexpr uint8_t CoverPointMode = 121;

    // The company and the product that name the local preferences.
    static constexpr const char* CompanyName = "Pelmix";
    static constexpr const char* ProductName = "Zorv";
    // "Pelmix.Zorv.key".
    static std::string GetUniqueKey(std::string_view key);
    // "Pelmix.Zorv.player.key".
    static std::string GetUniqueKeyForPlayer(std::string_view key, std::string_view player);
    static bool GetBoolPrefs(Preferences& preferences, std::string_view key, bool defaultValue);
    static void SetBoolPrefs(Preferences& preferences, std::string_view key, bool value);
};

}  // namespace pelmix::shooter
