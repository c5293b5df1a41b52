/*
 * Turns the "GameData" resource into one settings object for each world and answers small
 * questions about it: goals, gun slots, weapon ids and staff names. Data flows one way: GameDataOf
 * or AsyncLoadData reaches the world's slot, Load fetches the JSON, and FromJson lays its values
 * over the defaults declared in the class. The parsed object then stays in the slot, and callers
 * share it by reference, so a change made through one is seen by the others. The match's own
 * changeable settings are a separate copy, made from the parsed defaults the first time they are
 * asked for.
 */
#include "shooter/core/game_data.h"

#include <algorithm>

#include "platform/crypto/crypto.h"
#include "platform/json/json_fields.h"
#include "platform/log/log.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

int GameModeSettings::GetGoalValue(int goalID) const {
    // The empty check has to come before the clamp, whose upper bound would otherwise be -1, below
    // its lower bound, which std::clamp does not permit.
    if (GameGoalsOptions.empty()) return 0;
    // Clamps at both ends: with options 50, 100, 150 and 200, a goalID of 1 gives 100, 7 gives 200
    // and -2 gives 50.
    return GameGoalsOptions[std::clamp(goalID, 0, static_cast<int>(GameGoalsOptions.size()) - 1)];
}

std::string GameModeSettings::GetGoalName(int goalID) const {
    // A mode without options shows its bare goal name, such as "Kills"; GetGoalFullName would make
    // it "0 Kills". With the default options, goalID 1 gives "100 Kills".
    if (GameGoalsOptions.empty()) return GoalName;
    return GetGoalFullName(goalID);
}

std::string GameModeSettings::GetGoalFullName(int goalID) const {
    return std::to_string(GetGoalValue(goalID)) + " " + GoalName;
}

bool zv_WeaponSlotRuler::TypeInList(GunType gunType, const std::vector<GunType>& list) {
    return std::ranges::find(list, gunType) != list.end();
}

// The slot numbers are fixed here and do not follow the order in which the lists are declared,
// where perks come before lethal. A gun type may stand in several lists and then fits several
// slots.
bool zv_WeaponSlotRuler::CanBeOnSlot(GunType gunType, int slotID) const {
    switch (slotID) {
        case 0: return TypeInList(gunType, primarySlots);
        case 1: return TypeInList(gunType, secondarySlots);
        case 2: return TypeInList(gunType, letalSlots);
        case 3: return TypeInList(gunType, perksSlots);
        default: return false;
    }
}

const zv_GunInfo& zv_GameData::GetWeapon(int id) const {
    // A static blank gun, so that the returned reference stays valid even when there are no
    // weapons at all.
    static const zv_GunInfo none;
    if (AllWeapons.empty()) return none;
    // The -1 that GetWeaponID gives for an unknown name also ends here and yields the first
    // weapon, so a caller who must tell "not found" apart has to test the id before calling.
    if (id < 0 || id >= static_cast<int>(AllWeapons.size())) return AllWeapons.front();
    return AllWeapons[id];
}

// Compares names exactly, case included; when two guns share a name, the earlier one is found.
int zv_GameData::GetWeaponID(std::string_view gunName) const {
    for (size_t i = 0; i < AllWeapons.size(); ++i) {
        if (AllWeapons[i].Name == gunName) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::string> zv_GameData::AllWeaponStringList() const {
    std::vector<std::string> names;
    for (const zv_GunInfo& gun : AllWeapons) names.push_back(gun.Name);
    return names;
}

// Staff names are tested first, so a staff name that contains a bracket still gives 1. Only the
// result 0 clears CurrentTeamUser; the results 1 and 2 leave it as it was.
int zv_GameData::CheckPlayerName(std::string_view name) {
    for (const GameTeamInfo& staff : GameTeam) {
        if (staff.UserName == name) return 1;
    }
    if (name.find('[') != std::string_view::npos || name.find('{') != std::string_view::npos) return 2;
    CurrentTeamUser.reset();
    return 0;
}

// The salt is used twice: in clear before the colon, so that a later check can read it back, and
// in front of the password inside the hash.
std::string HashStaffPassword(std::string_view salt, std::string_view password) {
    return std::string(salt) + ":" + Sha256Hex(std::string(salt) + std::string(password));
}

// The first entry with this name decides, and later entries of the same name are not tried.
// CurrentTeamUser is set only on a match; a failed attempt leaves the previous value in place.
bool zv_GameData::CheckPasswordUse(std::string_view name, std::string_view password) {
    for (const GameTeamInfo& staff : GameTeam) {
        if (staff.UserName != name) continue;
        // The salt ends at the first colon, so a salt must not contain one: for "a:b:hash" only
        // "a" would be taken as the salt, and the recomputed text could not match. An entry
        // without a colon is refused.
        size_t colon = staff.Password.find(':');
        if (colon == std::string::npos) return false;
        // Rebuilds the whole "salt:hash" text from the entry's own salt and compares it with the
        // stored one, so both sides must come from HashStaffPassword.
        if (!SecretsEqual(HashStaffPassword(staff.Password.substr(0, colon), password), staff.Password)) return false;
        CurrentTeamUser = staff;
        return true;
    }
    return false;
}

zv_RuntimeSettingsProfile& zv_GameData::RuntimeSettings() {
    // The copy is taken once, so later changes to defaultSettings show only after
    // ResetRuntimeSettingsCache. That reset also ends the life of the object behind references
    // handed out earlier.
    if (!_runtime) _runtime = defaultSettings;
    return *_runtime;
}

namespace {

// Keeps the order of the list, which matters because GetGoalValue picks an option by its place.
std::vector<int> Integers(const JsonValue& list) {
    std::vector<int> values;
    for (const JsonValue& value : list.AsList()) values.push_back(static_cast<int>(value.AsInt()));
    return values;
}

}  // namespace

zv_GameData zv_GameData::FromJson(const JsonValue& value) {
    zv_GameData data;
    ReadField(value, "offlineMode", data.offlineMode);
    ReadField(value, "verifySingleSession", data.verifySingleSession);
    ReadField(value, "UseLobbyChat", data.UseLobbyChat);
    ReadField(value, "UseVoiceChat", data.UseVoiceChat);
    ReadField(value, "BulletTracer", data.BulletTracer);
    ReadField(value, "DropGunOnDeath", data.DropGunOnDeath);
    ReadField(value, "SelfGrenadeDamage", data.SelfGrenadeDamage);
    ReadField(value, "CanFireWhileRunning", data.CanFireWhileRunning);
    ReadField(value, "HealthRegeneration", data.HealthRegeneration);
    ReadField(value, "ShowTeamMateHealthBar", data.ShowTeamMateHealthBar);
    ReadField(value, "CanChangeTeam", data.CanChangeTeam);
    ReadField(value, "ShowBlood", data.ShowBlood);
    ReadField(value, "DetectAFK", data.DetectAFK);
    ReadField(value, "MasterCanKickPlayers", data.MasterCanKickPlayers);
    ReadField(value, "ArriveKitsCauseDamage", data.ArriveKitsCauseDamage);
    ReadField(value, "CalculateNetworkFootSteps", data.CalculateNetworkFootSteps);
    ReadField(value, "ShowNetworkStats", data.ShowNetworkStats);
    ReadField(value, "RememberPlayerName", data.RememberPlayerName);
    ReadField(value, "ShowWeaponLoadout", data.ShowWeaponLoadout);
    ReadField(value, "useCountDownOnStart", data.useCountDownOnStart);
    ReadField(value, "showCrosshair", data.showCrosshair);
    ReadField(value, "showDamageIndicator", data.showDamageIndicator);
    ReadField(value, "doSpawnHandMeshEffect", data.doSpawnHandMeshEffect);
    ReadField(value, "playerCameraWiggle", data.playerCameraWiggle);
    ReadField(value, "showDeathIcons", data.showDeathIcons);
    ReadField(value, "allowFallDamage", data.allowFallDamage);
    ReadField(value, "realisticBullets", data.realisticBullets);
    ReadField(value, "bulletDecals", data.bulletDecals);
    ReadField(value, "showProjectilesTrails", data.showProjectilesTrails);
    ReadField(value, "AutoWeaponFire", data.AutoWeaponFire);
    // Enumerations are stored as their numbers, so renumbering an enumerator changes the meaning
    // of existing data. The present value is passed as the fallback, which keeps each default
    // written in one place, the class.
    data.AmmoType = static_cast<AmmunitionType>(value["AmmoType"].AsInt(static_cast<int>(data.AmmoType)));
    data.killFeedWeaponShowMode = static_cast<KillFeedWeaponShowMode>(
        value["killFeedWeaponShowMode"].AsInt(static_cast<int>(data.killFeedWeaponShowMode)));
    data.lobbyJoinMethod =
        static_cast<LobbyJoinMethod>(value["lobbyJoinMethod"].AsInt(static_cast<int>(data.lobbyJoinMethod)));
    data.killCameraType =
        static_cast<KillCameraType>(value["killCameraType"].AsInt(static_cast<int>(data.killCameraType)));
    data.localKillsShowMode =
        static_cast<LocalKillDisplay>(value["localKillsShowMode"].AsInt(static_cast<int>(data.localKillsShowMode)));
    data.switchToPickupWeapon = static_cast<AutoChangeOnPickup>(
        value["switchToPickupWeapon"].AsInt(static_cast<int>(data.switchToPickupWeapon)));
    data.onLeaveSpectatorMode = static_cast<LeaveSpectatorModeAction>(
        value["onLeaveSpectatorMode"].AsInt(static_cast<int>(data.onLeaveSpectatorMode)));
    data.howConsiderBotsEliminations = static_cast<BotKillConsideration>(
        value["howConsiderBotsEliminations"].AsInt(static_cast<int>(data.howConsiderBotsEliminations)));
    ReadField(value, "GameVersion", data.GameVersion);
    ReadField(value, "guestNameFormat", data.guestNameFormat);
    ReadField(value, "botsNameFormat", data.botsNameFormat);
    ReadField(value, "SpawnProtectedTime", data.SpawnProtectedTime);
    ReadField(value, "CountDownTime", data.CountDownTime);
    ReadField(value, "PlayerRespawnTime", data.PlayerRespawnTime);
    ReadField(value, "MaxFriendsAdded", data.MaxFriendsAdded);
    ReadField(value, "BulletHitDetectionStep", data.BulletHitDetectionStep);
    ReadField(value, "afterMatchCountdown", data.afterMatchCountdown);
    if (const auto& interest = value["SnapshotInterest"]; interest.IsObject()) {
        InterestSettings& to = data.SnapshotInterest;
        // A negative distance becomes 0.
        const auto distance = [&](const char* key, float& into) {
            into = std::max(0.f, static_cast<float>(interest[key].AsDouble(into)));
        };
        // Rates have a floor of 0.1 rather than 0, so a configured 0 or -5 becomes 0.1 and a rate
        // read here is never zero or negative.
        const auto rate = [&](const char* key, double& into) { into = std::max(0.1, interest[key].AsDouble(into)); };
        distance("NearDistance", to.NearDistance);
        distance("MiddleDistance", to.MiddleDistance);
        distance("SightCell", to.SightCell);
        rate("FullRate", to.FullRate);
        rate("NearRate", to.NearRate);
        rate("MiddleRate", to.MiddleRate);
        rate("FarRate", to.FarRate);
        rate("HiddenRate", to.HiddenRate);
        to.CombatSeconds = std::max(0.0, interest["CombatSeconds"].AsDouble(to.CombatSeconds));
    }
    ReadField(value, "matchEndReturnDelay", data.matchEndReturnDelay);
    ReadField(value, "AFKTimeLimit", data.AFKTimeLimit);
    ReadField(value, "MaxChangeTeamTimes", data.MaxChangeTeamTimes);
    ReadField(value, "maxSuicideAttempts", data.maxSuicideAttempts);
    ReadField(value, "MainMenuScene", data.MainMenuScene);
    ReadField(value, "OnDisconnectScene", data.OnDisconnectScene);
    ReadField(value, "Player1", data.Player1);
    ReadField(value, "Player2", data.Player2);
    ReadField(value, "BotTeam1", data.BotTeam1);
    ReadField(value, "BotTeam2", data.BotTeam2);
    // Any other value leaves the pointer null.
    if (value["sceneLoader"].AsString() == "Simple") data.sceneLoader = std::make_shared<zv_SimpleSceneLoader>();
    ReadField(value, "Team1Name", data.Team1Name);
    ReadField(value, "Team2Name", data.Team2Name);
    ReadField(value, "Team1Color", data.Team1Color);
    ReadField(value, "Team2Color", data.Team2Color);
    const JsonValue& score = value["ScoreReward"];
    // Filled by position, so these four must stay in the order in which ScoreRewards declares its
    // members.
    data.ScoreReward = {
        static_cast<int>(score["ScorePerKill"].AsInt()), static_cast<int>(score["ScorePerHeadShot"].AsInt()),
        static_cast<int>(score["ScoreForWinMatch"].AsInt()), static_cast<int>(score["ScorePerTimePlayed"].AsInt())};
    data.VirtualCoins = {static_cast<int>(value["VirtualCoins"]["XPCoin"].AsInt()),
                         static_cast<int>(value["VirtualCoins"]["CoinScoreValue"].AsInt())};
    // Coins and prices are the economy's, read as the account server reads them.
    const zv_EconomyCatalogue economy = zv_EconomyCatalogue::FromJson(value, {}, {});
    data.gameCoins = economy.Coins;
    for (const JsonValue& map : value["AllScenes"].AsList()) {
        MapInfo info{map["ShowName"].AsString(), map["RealSceneName"].AsString(), map["Preview"].AsString(), {}};
        for (const JsonValue& mode : map["NoAllowedGameModes"].AsList()) {
            // A name that is no known mode is skipped, and the rest of the list still counts.
            if (auto parsed = GameModeFromName(mode.AsString())) info.NoAllowedGameModes.push_back(*parsed);
        }
        data.AllScenes.push_back(std::move(info));
    }
    // Each entry is kept, inactive ones too, because a gun's place is its id: leaving out the
    // entry at place 2 would turn gun 3 into gun 2. Active only marks the gun, and counts as true
    // when absent.
    for (const JsonValue& gun : value["AllWeapons"].AsList()) {
        zv_GunInfo info;
        info.Name = gun["Name"].AsString();
        info.Type = static_cast<GunType>(gun["Type"].AsInt(static_cast<int>(info.Type)));
        info.Active = gun["Active"].AsBool(true);
        info.Damage = static_cast<int>(gun["Damage"].AsInt());
        ReadField(gun, "FireRate", info.FireRate);
        ReadField(gun, "ReloadTime", info.ReloadTime);
        info.Range = static_cast<int>(gun["Range"].AsInt());
        info.Accuracy = static_cast<int>(gun["Accuracy"].AsInt());
        info.Weight = static_cast<float>(gun["Weight"].AsDouble());
        info.Unlockability = ZORVItemUnlockability::FromJson(gun["Unlockability"], ShopItemType::Weapon);
        info.Magazine = static_cast<int>(gun["Magazine"].AsInt());
        info.Reserve = static_cast<int>(gun["Reserve"].AsInt());
        info.BulletSpeed = static_cast<float>(gun["BulletSpeed"].AsDouble());
        info.Sound = gun["Sound"].AsString();
        data.AllWeapons.push_back(std::move(info));
    }
    if (const JsonValue& ruler = value["weaponSlotRuler"]; ruler.IsObject()) {
        auto readSlots = [&](const char* name, std::vector<GunType>& slots) {
            // A missing list keeps the built-in gun types, while a present one replaces them
            // entirely. An empty "secondarySlots" therefore makes CanBeOnSlot refuse every gun for
            // slot 1.
            if (!ruler[name].IsList()) return;
            slots.clear();
            for (const JsonValue& type : ruler[name].AsList()) slots.push_back(static_cast<GunType>(type.AsInt()));
        };
        readSlots("primarySlots", data.weaponSlotRuler.primarySlots);
        readSlots("secondarySlots", data.weaponSlotRuler.secondarySlots);
        readSlots("letalSlots", data.weaponSlotRuler.letalSlots);
        readSlots("perksSlots", data.weaponSlotRuler.perksSlots);
    }
    for (const JsonValue& mode : value["gameModes"].AsList()) {
        GameModeSettings settings;
        settings.ModeName = mode["ModeName"].AsString();
        // An unknown mode name falls back to TDM and the entry is still added, unlike in a map's
        // list of disallowed modes, where it is dropped.
        settings.gameMode = GameModeFromName(mode["gameMode"].AsString()).value_or(GameMode::TDM);
        settings.isEnabled = mode["isEnabled"].AsBool(true);
        settings.supportBots = mode["supportBots"].AsBool();
        settings.AutoTeamSelection = mode["AutoTeamSelection"].AsBool();
        settings.RequiredPlayersToStart = static_cast<int>(mode["RequiredPlayersToStart"].AsInt(1));
        settings.onRoundStartedSpawn = static_cast<RoundStartSpawn>(mode["onRoundStartedSpawn"].AsInt());
        settings.onPlayerDie = static_cast<PlayerDeathSpawn>(mode["onPlayerDie"].AsInt());
        settings.RoundModeAllowed = static_cast<RoundModeAllowed>(mode["RoundModeAllowed"].AsInt());
        ReadField(mode, "GoalName", settings.GoalName);
        settings.allowedPickupWeapons = mode["allowedPickupWeapons"].AsBool(true);
        // These three lists are replaced whole, never merged with the defaults. An empty
        // "GameGoalsOptions" is accepted and leaves the mode without options, so its goal value is
        // 0.
        if (mode["maxPlayers"].IsList()) settings.maxPlayers = Integers(mode["maxPlayers"]);
        if (mode["GameGoalsOptions"].IsList()) settings.GameGoalsOptions = Integers(mode["GameGoalsOptions"]);
        if (mode["timeLimits"].IsList()) settings.timeLimits = Integers(mode["timeLimits"]);
        data.gameModes.push_back(std::move(settings));
    }
    data.defaultSettings = zv_RuntimeSettingsProfile::FromJson(value["defaultSettings"]);
    const JsonValue& layers = value["tagsAndLayersSettings"];
    // Also positional: the four masks must follow the order of the members they fill.
    data.tagsAndLayersSettings = {static_cast<LayerMask>(layers["LocalPlayerHitableLayers"].AsInt()),
                                  static_cast<LayerMask>(layers["RemotePlayerRootLayer"].AsInt()),
                                  static_cast<LayerMask>(layers["LocalPlayerRootLayer"].AsInt()),
                                  static_cast<LayerMask>(layers["EnvironmentOnly"].AsInt())};
    return data;
}

namespace {

// The per-world holder of the parsed settings, kept as a world service. Data is empty until the
// first load.
struct GameDataSlot {
    std::optional<zv_GameData> Data;
    bool Cached = false;
};

// A missing resource also fills the slot, with plain defaults, so the lookup is not repeated and a
// resource that appears later goes unnoticed. The returned reference points into the slot.
zv_GameData& Load(World& world, GameDataSlot& slot) {
    const JsonValue* value = world.Service<Resources>().Json("GameData");
    slot.Data = value ? zv_GameData::FromJson(*value) : zv_GameData{};
    slot.Cached = true;
    return *slot.Data;
}

}  // namespace

zv_GameData& GameDataOf(World& world) {
    auto& slot = world.Service<GameDataSlot>();
    // The usual path after the first load, with neither parsing nor a warning.
    if (slot.Data) return *slot.Data;
    if (!slot.Cached) {
        Log::Warning(
            "GameData was cached synchronous, that could cause bottleneck on load, try caching it "
            "asynchronous with AsyncLoadData()");
    }
    return Load(world, slot);
}

// The load is finished when this returns, so a following GameDataOf finds the data and logs
// nothing. On a filled slot it does nothing, which preserves changes already made to the shared
// object.
void AsyncLoadData(World& world) {
    auto& slot = world.Service<GameDataSlot>();
    if (!slot.Data) Load(world, slot);
}

}  // namespace pelmix::shooter
