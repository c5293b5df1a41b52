// The settings every shooter part reads, from the resource "GameData": switches, rewards, timings, name formats,
// maps, weapons, modes, teams and staff names. A gun's id is its place in the weapon list.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/core/properties.h"
#include "shooter/core/runtime_settings.h"
#include "shooter/core/structures.h"
#include "shooter/economy/economy.h"
#include "shooter/net/interest.h"

namespace pelmix::shooter {

enum class AmmunitionType { Clips = 0, Bullets = 1 };
enum class KillFeedWeaponShowMode { WeaponName = 0, WeaponIcon = 1 };
enum class LobbyJoinMethod { DirectToMap = 1, WaitingRoom = 2 };
enum class KillCameraType { OrbitTarget = 0, ObserveDeath = 1 };
enum class LocalKillDisplay { Queqe = 0, List = 1, Custom = 2 };
enum class AutoChangeOnPickup { Always = 0, OnlyOnEmptySlots = 1, OnlyOnReplacements = 2, Never = 3 };
enum class LeaveSpectatorModeAction { AllowSelectTeam = 0, ReturnToLobby = 1 };
enum class BotKillConsideration { SameAsRealPlayers = 0, OnlyAffectMatchScoreboard = 1, DoNotCountAtAll = 2 };

struct zv_GunInfo {
    std::string Name;
    GunType Type = GunType::Machinegun;
    bool Active = true;
    int Damage = 0;
    // Seconds between shots.
    float FireRate = 0.1f;
    float ReloadTime = 2.5f;
    int Range = 0;
    int Accuracy = 0;
    // The walking speed that carrying it takes away, in metres a second.
    float Weight = 0;
    // What it costs and what unlocks it.
    ZORVItemUnlockability Unlockability;
    // Rounds in a magazine and carried at the start.
    int Magazine = 0;
    int Reserve = 0;
    // Metres a second of the bullet; every shot flies, none arrives at once.
    float BulletSpeed = 0;
    std::string Sound;

    bool CanShowWeapon() const { return Active && Unlockability.UnlockMethod != UnlockMethod::Hidden; }
};

// Which kinds of gun each of the four equipped slots takes: primary, secondary, lethal and perks.
struct zv_WeaponSlotRuler {
    std::vector<GunType> primarySlots{GunType::Machinegun, GunType::Burst, GunType::Shotgun, GunType::Sniper,
                                      GunType::Launcher};
    std::vector<GunType> secondarySlots{GunType::Pistol};
    std::vector<GunType> perksSlots{GunType::Knife};
    std::vector<GunType> letalSlots{GunType::Grenade};

    static bool TypeInList(GunType gunType, const std::vector<GunType>& list);
    // Slot 0 primary, 1 secondary, 2 lethal, 3 perks; no other slot takes anything.
    bool CanBeOnSlot(GunType gunType, int slotID) const;
};

enum class RoundStartSpawn { SpawnAfterSelectTeam = 0, WaitUntilRoundFinish = 1 };
enum class PlayerDeathSpawn { SpawnAfterDelay = 0, SpawnAfterRoundFinish = 1 };
enum class RoundModeAllowed { AllowBoth = 0, RoundModeOnly = 1, SingleRoundOnly = 2, OneRoundOfMultipleRoundsOnly = 3 };

struct GameModeSettings {
    std::string ModeName;
    GameMode gameMode = GameMode::TDM;
    bool isEnabled = true;
    bool supportBots = false;
    bool AutoTeamSelection = false;
    int RequiredPlayersToStart = 1;
    RoundStartSpawn onRoundStartedSpawn = RoundStartSpawn::SpawnAfterSelectTeam;
    PlayerDeathSpawn onPlayerDie = PlayerDeathSpawn::SpawnAfterDelay;
    shooter::RoundModeAllowed RoundModeAllowed = shooter::RoundModeAllowed::AllowBoth;
    std::string GoalName = "Kills";
    bool allowedPickupWeapons = true;
    std::vector<int> maxPlayers{6, 2, 4, 8};
    std::vector<int> GameGoalsOptions{50, 100, 150, 200};
    // Seconds.
    std::vector<int> timeLimits{900, 600, 1200, 300};

    // The option at that place, the last one past the end; 0 without options.
    int GetGoalValue(int goalID) const;
    std::string GetGoalName(int goalID) const;
    std::string GetGoalFullName(int goalID) const;
    bool HasForcedRoundMode() const { return RoundModeAllowed != shooter::RoundModeAllowed::AllowBoth; }
    RoundStyle GetAllowedRoundMode() const {
        return RoundModeAllowed == shooter::RoundModeAllowed::RoundModeOnly ? RoundStyle::Rounds : RoundStyle::OneMacht;
    }
};

struct ScoreRewards {
    int ScorePerKill = 0, ScorePerHeadShot = 0, ScoreForWinMatch = 0, ScorePerTimePlayed = 0;
    int GetScorePerTimePlayed(int time) const { return ScorePerTimePlayed < 1 ? 0 : time * ScorePerTimePlayed; }
};

enum class StaffRole { Admin = 0, Moderator = 1 };

// A staff name that others may not take. The password is kept only as "salt:sha-256 of salt and password".
struct GameTeamInfo {
    std::string UserName;
    StaffRole m_Role = StaffRole::Moderator;
    std::string Password;
    std::string m_Color;
};

class zv_GameData {
public:
    // Play without a network room.
    bool offlineMode = false;
    // One login per account at a time.
    bool verifySingleSession = true;
    // Lobby chat on.
    bool UseLobbyChat = true;
    // Voice chat on.
    bool UseVoiceChat = true;
    // Draw bullet tracers.
    bool BulletTracer = false;
    // A dead player's gun drops (off: the body keeps showing it).
    bool DropGunOnDeath = true;
    // Own grenades hurt the thrower.
    bool SelfGrenadeDamage = true;
    // Firing allowed while running.
    bool CanFireWhileRunning = true;
    // Health regenerates.
    bool HealthRegeneration = true;
    // Teammates' health bars shown.
    bool ShowTeamMateHealthBar = true;
    // Team change allowed during a match.
    bool CanChangeTeam = false;
    // Blood effects.
    bool ShowBlood = true;
    // Idle-player detection on.
    bool DetectAFK = false;
    // The room master may kick.
    bool MasterCanKickPlayers = true;
    // Dropped kits hurt on arrival.
    bool ArriveKitsCauseDamage = true;
    // Footsteps of remote players computed.
    bool CalculateNetworkFootSteps = false;
    // Network statistics overlay.
    bool ShowNetworkStats = false;
    // The nick name is remembered.
    bool RememberPlayerName = true;
    // Loadout shown.
    bool ShowWeaponLoadout = true;
    // Start countdown before a match.
    bool useCountDownOnStart = true;
    // Crosshair shown.
    bool showCrosshair = true;
    // Damage direction indicator.
    bool showDamageIndicator = true;
    // Spawn effect on the first-person arms.
    bool doSpawnHandMeshEffect = true;
    // Camera wiggle.
    bool playerCameraWiggle = true;
    // Death icons.
    bool showDeathIcons = true;
    // Fall damage.
    bool allowFallDamage = true;
    // Bullets travel (not instant).
    bool realisticBullets = true;
    // Bullet-hole decals.
    bool bulletDecals = true;
    // Projectile trails.
    bool showProjectilesTrails = true;
    // Automatic fire when aiming at an enemy.
    bool AutoWeaponFire = false;
    // How ammunition is counted.
    AmmunitionType AmmoType = AmmunitionType::Bullets;
    // Kill feed shows the weapon's name or icon.
    KillFeedWeaponShowMode killFeedWeaponShowMode = KillFeedWeaponShowMode::WeaponIcon;
    // Joining a room enters the map directly or a waiting room.
    LobbyJoinMethod lobbyJoinMethod = LobbyJoinMethod::WaitingRoom;
    // Kill camera style.
    KillCameraType killCameraType = KillCameraType::ObserveDeath;
    // How the local player's kills are announced.
    LocalKillDisplay localKillsShowMode = LocalKillDisplay::Queqe;
    // Switch to a picked-up weapon.
    AutoChangeOnPickup switchToPickupWeapon = AutoChangeOnPickup::OnlyOnEmptySlots;
    // What leaving spectator mode does.
    LeaveSpectatorModeAction onLeaveSpectatorMode = LeaveSpectatorModeAction::AllowSelectTeam;
    // How kills of bots count.
    BotKillConsideration howConsiderBotsEliminations = BotKillConsideration::SameAsRealPlayers;
    // Game version text.
    std::string GameVersion = "1.0";
    // Nick name of a guest.
    std::string guestNameFormat = "Guest {0}";
    // Bot names.
    std::string botsNameFormat = "BOT {0}";
    // Spawn protection.
    int SpawnProtectedTime = 5;
    // Start countdown.
    int CountDownTime = 7;
    // Respawn delay.
    float PlayerRespawnTime = 5;
    // Friend list size.
    int MaxFriendsAdded = 25;
    // Bullet hit detection step.
    int BulletHitDetectionStep = 2;
    // Countdown after a match.
    int afterMatchCountdown = 10;
    // The rates and distances at which the server forwards the others' poses to each player ("SnapshotInterest").
    InterestSettings SnapshotInterest;
    // Delay before returning after the end of a match.
    float matchEndReturnDelay = 20;
    // Idle time limit.
    float AFKTimeLimit = 60;
    // Team changes allowed.
    int MaxChangeTeamTimes = 3;
    // Suicides allowed before the player is removed (below).
    int maxSuicideAttempts = 3;
    // Scene of the main menu.
    std::string MainMenuScene = "MainMenu";
    // Scene loaded on disconnect.
    std::string OnDisconnectScene = "MainMenu";
    // Whether the local player types in a chat is the input gate's `isChating`, which the input reads.
    std::string Team1Name = "Team1", Team2Name = "Team2";
    std::string Team1Color = "#0000ffff", Team2Color = "#00ff00ff";
    std::string highLightColor = "#00ff00ff";
    ScoreRewards ScoreReward;
    VirtualCoin VirtualCoins;
    std::vector<ZORVCoin> gameCoins;
    std::vector<MapInfo> AllScenes;
    std::vector<zv_GunInfo> AllWeapons;
    std::vector<GameModeSettings> gameModes;
    // Filled later by the app's account types, never shipped.
    std::vector<GameTeamInfo> GameTeam;
    std::optional<GameTeamInfo> CurrentTeamUser;
    zv_RuntimeSettingsProfile defaultSettings;
    zv_WeaponSlotRuler weaponSlotRuler;
    TagsAndLayersSettings tagsAndLayersSettings;
    // The templates of each team's player and bot.
    std::string Player1 = "Player", Player2 = "Player", BotTeam1 = "Bot", BotTeam2 = "Bot";
    // How scene changes are made; the level by name when none is set.
    std::shared_ptr<zv_SceneLoaderBase> sceneLoader;

    // The first weapon for an id out of range.
    const zv_GunInfo& GetWeapon(int id) const;
    int GetWeaponID(std::string_view gunName) const;
    std::vector<std::string> AllWeaponStringList() const;
    // 1 for a staff name, 2 for a name with "[" or "{", else 0.
    int CheckPlayerName(std::string_view name);
    bool CheckPasswordUse(std::string_view name, std::string_view password);
    // The copy of the default settings that the match reads and changes.
    zv_RuntimeSettingsProfile& RuntimeSettings();
    // The logged account's status prefix. Accounts reach the shooter through the app's hand-off, which gives none
    // yet, so nobody is logged in and the prefix is empty.
    std::string RolePrefix() const { return {}; }
    void ResetRuntimeSettingsCache() { _runtime.reset(); }
    const TagsAndLayersSettings& TagsAndLayerSettings() const { return tagsAndLayersSettings; }

    static zv_GameData FromJson(const JsonValue& value);

private:
    std::optional<zv_RuntimeSettingsProfile> _runtime;
};

// The world's game data, read from the resource "GameData" on first use; the defaults when it is missing. Read so
// before `AsyncLoadData`, it says once in the log that loading it ahead is better.
zv_GameData& GameDataOf(World& world);
// Loads the game data ahead, as start-up does, a frame's work at most.
void AsyncLoadData(World& world);
// "salt:hash" for a staff entry.
std::string HashStaffPassword(std::string_view salt, std::string_view password);

}  // namespace pelmix::shooter
