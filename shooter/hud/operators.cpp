#include "shooter/hud/operators.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/levels.h"
#include "shooter/match/bot_manager.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_settings.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
namespace {

constexpr uint8_t SpawnEventCode = 201;

std::vector<int> Ids(const JsonValue& list) {
    std::vector<int> ids;
    if (!list.IsList()) return ids;
    for (const JsonValue& id : list.AsList()) ids.push_back(static_cast<int>(id.AsInt(-1)));
    return ids;
}

std::vector<std::string> Names(const JsonValue& list) {
    std::vector<std::string> names;
    if (!list.IsList()) return names;
    for (const JsonValue& name : list.AsList()) names.push_back(name.AsString());
    return names;
}

std::string OperatorKey(Team team) {
    return fmt::format("{}{}", zv_PlayerSelectorData::OperatorKeyPrefix, TeamName(team));
}

}  // namespace

OperatorColours OperatorColours::FromTemplate(const JsonValue* body) {
    OperatorColours colours;
    if (!body || !(*body)["children"].IsList()) return colours;
    for (const JsonValue& part : (*body)["children"].AsList()) {
        const std::string colour = part["mesh"]["color"].AsString();
        if (colour.empty()) continue;
        const std::string name = part["name"].AsString();
        if (name == "Head") colours.Skin = colour;
        if (name == "Torso") colours.Torso = colour;
        if (name == "UpperLegLeft") colours.Legs = colour;
    }
    return colours;
}

std::optional<OperatorStatistics> OperatorStatistics::FromTemplate(const JsonValue* body) {
    if (!body || !(*body)["components"].IsList()) return std::nullopt;
    // The player body that a template's parts assemble carries the health manager and the first-person controller
    // with their own settings.
    const bool player = std::ranges::any_of((*body)["components"].AsList(), [](const JsonValue& component) {
        return component["type"].AsString() == "zv_PlayerParts";
    });
    if (!player) return std::nullopt;
    const zv_PlayerHealthManager health;
    const zv_FirstPersonController controller;
    const auto bar = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    return OperatorStatistics{.Health = bar(static_cast<float>(health.health) / 125),
                              .Speed = bar(controller.WalkSpeed / 5),
                              .Regeneration = bar(health.RegenerationSpeed / 5),
                              .Stealth = bar(1 - controller.stealthSpeed / 5)};
}

// The catalogue.

zv_PlayerSelectorData zv_PlayerSelectorData::FromJson(const JsonValue& value) {
    zv_PlayerSelectorData data;
    if (value["AllPlayers"].IsList()) {
        int id = 0;
        for (const JsonValue& entry : value["AllPlayers"].AsList()) {
            data.AllPlayers.push_back(
                {.Name = entry["Name"].AsString(),
                 .Preview = entry["Preview"].AsString(),
                 .Prefab = entry["Prefab"].AsString(),
                 .FirstPersonArms = entry["FirstPersonArms"].AsString(),
                 .Unlockability = ZORVItemUnlockability::FromJson(entry["Unlockability"], ShopItemType::PlayerSkin),
                 .ID = id++});
        }
    }
    data.Team1Players = Ids(value["Team1Players"]);
    data.Team2Players = Ids(value["Team2Players"]);
    data.FFAPlayers = Ids(value["FFAPlayers"]);
    data.Team1Bots = Names(value["Team1Bots"]);
    data.Team2Bots = Names(value["Team2Bots"]);
    data.RandomizeBots = value["RandomizeBots"].AsBool(false);
    data.PlayerSelectorMode = value["PlayerSelectorMode"].AsInt(1) == 0 ? PSType::InMatch : PSType::InLobby;
    return data;
}

std::optional<zv_PlayerSelectorData> zv_PlayerSelectorData::Load(const std::string& folder) {
    std::ifstream file(folder + "/" + std::string(AssetName) + ".json");
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    try {
        zv_PlayerSelectorData data = FromJson(JsonValue::Parse(text.str()));
        if (data.AllPlayers.empty()) return std::nullopt;
        return data;
    } catch (const JsonError& error) {
        Log::Warning("[PlayerSelector] {}/{}.json is no catalogue: {}", folder, AssetName, error.what());
        return std::nullopt;
    }
}

int zv_PlayerSelectorData::GetTeamOperatorID(const Preferences& store, Team team) {
    return store.GetInt(OperatorKey(team), 0);
}

void zv_PlayerSelectorData::SetTeamOperator(Preferences& store, int id, Team team) {
    store.SetInt(OperatorKey(team), id);
    store.Save();
}

Team zv_PlayerSelectorData::GetFavoriteTeam(const Preferences& store) {
    const int team = store.GetInt(FavoriteTeamKey, static_cast<int>(Team::Team1));
    return team >= 0 && team <= 3 ? static_cast<Team>(team) : Team::Team1;
}

void zv_PlayerSelectorData::SetFavoriteTeam(Preferences& store, Team team) {
    store.SetInt(FavoriteTeamKey, static_cast<int>(team));
    store.Save();
}

const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetPlayerByIndex(int id) const {
    if (id >= 0 && static_cast<size_t>(id) < AllPlayers.size()) return AllPlayers[static_cast<size_t>(id)];
    Log::Warning("Player ID {} is not listed in the All Players List of PlayerSelector.", id);
    return AllPlayers.front();
}

const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetSelectedPlayerFromTeam(const Preferences& store,
                                                                              Team team) const {
    if (team == Team::All || team == Team::None) team = GetFavoriteTeam(store);
    return GetPlayerByIndex(GetTeamOperatorID(store, team));
}

const std::vector<int>& zv_PlayerSelectorData::TeamIds(Team team) const {
    switch (team) {
        case Team::Team1: return Team1Players;
        case Team::Team2: return Team2Players;
        default: return FFAPlayers;
    }
}

const zv_PlayerSelectorInfo& zv_PlayerSelectorData::GetPlayer(Team team, int index) const {
    const std::vector<int>& list = TeamIds(team);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        Log::Warning("Player ID {} in the player list for team {} is not listed.", index, TeamName(team));
        return AllPlayers.front();
    }
    return GetPlayerByIndex(list[static_cast<size_t>(index)]);
}

std::vector<zv_PlayerSelectorInfo> zv_PlayerSelectorData::GetPlayerList(Team team) const {
    std::vector<zv_PlayerSelectorInfo> list;
    for (const int id : team == Team::Team1 ? Team1Players : Team2Players) {
        zv_PlayerSelectorInfo info = GetPlayerByIndex(id);
        info.ID = id;
        info.team = team;
        list.push_back(std::move(info));
    }
    return list;
}

int zv_PlayerSelectorData::GetPlayerID(std::string_view name) const {
    const auto found = std::ranges::find(AllPlayers, name, &zv_PlayerSelectorInfo::Name);
    return found == AllPlayers.end() ? -1 : static_cast<int>(found - AllPlayers.begin());
}

std::vector<std::string> zv_PlayerSelectorData::AllPlayerStringList() const {
    std::vector<std::string> names;
    for (const auto& info : AllPlayers) names.push_back(info.Name);
    return names;
}

bool zv_PlayerSelectorData::IsUnlocked(int id, const OperatorAccess& access) const {
    if (id < 0 || static_cast<size_t>(id) >= AllPlayers.size()) return false;
    const ZORVItemUnlockability& rule = AllPlayers[static_cast<size_t>(id)].Unlockability;
    return rule.IsUnlocked(access.Level, IsItemPurchased(access.OwnedItems, ShopItemType::PlayerSkin, id));
}

int zv_PlayerSelectorData::FirstUnlockedOperator(Team team, const OperatorAccess& access) const {
    for (const int id : TeamIds(team)) {
        if (IsUnlocked(id, access)) return id;
    }
    return 0;
}

int zv_PlayerSelectorData::CheckedOperator(int id, Team team, const OperatorAccess& access) const {
    const std::vector<int>& offered = TeamIds(team);
    if (std::ranges::find(offered, id) != offered.end() && IsUnlocked(id, access)) return id;
    return FirstUnlockedOperator(team, access);
}

std::string zv_PlayerSelectorData::GetDefaultBotForTeam(Team team, const std::string& defaultTeam1,
                                                        const std::string& defaultTeam2) {
    return team == Team::Team2 ? defaultTeam2 : defaultTeam1;
}

std::string zv_PlayerSelectorData::GetRandomBotForTeam(Team team, const std::string& defaultTeam1,
                                                       const std::string& defaultTeam2,
                                                       const std::function<int(int count)>& draw) const {
    const std::vector<std::string>& list = team == Team::Team2 ? Team2Bots : Team1Bots;
    for (size_t tries = 0; tries < list.size(); ++tries) {
        const int index = draw(static_cast<int>(list.size()));
        if (index >= 0 && static_cast<size_t>(index) < list.size() && !list[static_cast<size_t>(index)].empty()) {
            return list[static_cast<size_t>(index)];
        }
    }
    return GetDefaultBotForTeam(team, defaultTeam1, defaultTeam2);
}

std::string zv_PlayerSelectorData::GetBotForTeam(Team team, const std::string& defaultTeam1,
                                                 const std::string& defaultTeam2,
                                                 const std::function<int(int count)>& draw) const {
    if (RandomizeBots) {
        std::string drawn = GetRandomBotForTeam(team, defaultTeam1, defaultTeam2, draw);
        if (!drawn.empty()) return drawn;
    }
    return GetDefaultBotForTeam(team, defaultTeam1, defaultTeam2);
}

// The card's flight.

float CardFlight::VerticalCurve(float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return 4 * clamped * (1 - clamped);
}

float CardFlight::Progress(double now) const {
    return std::clamp(static_cast<float>((now - StartedAt) / FlightSeconds), 0.0f, 1.0f);
}

std::pair<float, float> CardFlight::Place(std::pair<float, float> start, std::pair<float, float> centre, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {start.first + (centre.first - start.first) * k,
            start.second + (centre.second + VerticalCurve(k) * Rise - start.second) * k};
}

// The match's choice.

zv_PlayerSelector::zv_PlayerSelector(World& world) : _world(world) {
    if (const JsonValue* asset = world.Service<Resources>().Json(std::string(zv_PlayerSelectorData::AssetName))) {
        zv_PlayerSelectorData data = zv_PlayerSelectorData::FromJson(*asset);
        if (!data.AllPlayers.empty()) _data = std::move(data);
    }
}

bool zv_PlayerSelector::IsTrueOfflineSession() const {
    return !MatchContextOf(_world).HasNetwork();
}

bool zv_PlayerSelector::UsesInMatchSpawnFlow() const {
    if (InMatch()) return true;
    const auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || context.IsDedicatedServer()) return false;
    const MatchState state = _world.Service<zv_GameManager>().GameMatchState;
    return state == MatchState::Starting || state == MatchState::Playing;
}

bool zv_PlayerSelector::IsOnMatchMap() const {
    const auto& context = MatchContextOf(_world);
    return _world.Service<zv_RoomSettings>().RoomInfoFetched && context.Driver && !context.IsDedicatedServer();
}

bool zv_PlayerSelector::LiteNetCountdownBlocksSpawn() const {
    return _world.Service<zv_GameManager>().CountdownBlock().Blocked;
}

std::string zv_PlayerSelector::DescribeCountdownBlock() const {
    return _world.Service<zv_GameManager>().CountdownBlock().Reason;
}

bool zv_PlayerSelector::TryOpenInMatchSelection() {
    const bool localPlayer = _world.Service<zv_GameManager>().LocalPlayer != nullptr;
    Log::Info("[ZORV-Diag] TryOpenInMatchSelection | skipped needsSelection=false localPlayer={} onMap={} confirmed={}",
              localPlayer, IsOnMatchMap(), HasConfirmedOperatorSelection());
    return true;
}

bool zv_PlayerSelector::TryOpenPreJoinSelection(bool inWaitingRoom) {
    if (!inWaitingRoom) TryOpenInMatchSelection();
    return !inWaitingRoom;
}

void zv_PlayerSelector::ProceedAfterPreJoinSelection(Team team) {
    Log::Info("[ZORV-Diag] ProceedAfterPreJoinSelection | team={}", TeamName(team));
    _world.Service<zv_RoomSettings>().CheckAutoSpawn();
}

zv_PlayerSelector* zv_PlayerSelector::InitInMatchUI() {
    if (!_data) {
        Log::Error("[ZORV-Diag] MatchGate | InitInMatchUI FAILED: the operators' catalogue \"{}\" is missing",
                   zv_PlayerSelectorData::AssetName);
        return nullptr;
    }
    return this;
}

zv_PlayerSelector* zv_PlayerSelector::EnsureSelectorUI() {
    return InitInMatchUI();
}

bool zv_PlayerSelector::TryOpenPreMatchSelection(Team team) {
    const auto diag = [](const std::string& detail) { Log::Info("[ZORV-Diag] TryOpenPreMatchSelection | {}", detail); };
    if (!UsesInMatchSpawnFlow()) {
        diag(fmt::format("blocked inMatchFlow=false team={}", TeamName(team)));
        return false;
    }
    if (!EnsureSelectorUI()) {
        diag("blocked: selector instance missing");
        return false;
    }
    const auto& context = MatchContextOf(_world);
    if (team == Team::All && !(context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network()))) {
        diag(fmt::format("blocked Team.All without one-team mode team={}", TeamName(team)));
        return false;
    }
    if (isSelected && !isChangeOfTeam) {
        diag(fmt::format("already selected team={}", TeamName(team)));
        return false;
    }
    if (_open) return true;
    OpenSelection(team);
    diag(fmt::format("opened team={}", TeamName(team)));
    return _open;
}

std::optional<std::pair<int, std::string>> zv_PlayerSelector::SpawnOperator(Team team) {
    if (!_data) return std::nullopt;
    const Preferences& store = PreferencesOf(_world);
    const Team saved = team == Team::All || team == Team::None ? zv_PlayerSelectorData::GetFavoriteTeam(store) : team;
    const int wanted = std::exchange(_replaying, std::nullopt)
                           .value_or(_chosen.value_or(zv_PlayerSelectorData::GetTeamOperatorID(store, saved)));
    const int id = _data->CheckedOperator(wanted, team, Access());
    if (id != wanted) {
        Log::Info("[PlayerSelector] Operator {} is not open for {}: spawning as {}.", wanted, TeamName(team), id);
    }
    _spawned = id;
    return std::pair{id, _data->GetPlayerByIndex(id).Prefab};
}

bool zv_PlayerSelector::ShouldUseOperatorBodyTexture(const zv_PlayerSelectorInfo* info) {
    if (!info || !info->FirstPersonArms.empty() || info->Prefab.empty()) return false;
    return info->Prefab != "MPlayer" && info->Prefab != "MPlayer2";
}

void zv_PlayerSelector::ApplyLocalFirstPersonArms(GameObject& player) {
    if (!_data || !_spawned) return;
    const zv_PlayerSelectorInfo& info = _data->GetPlayerByIndex(*_spawned);
    // An arms set of its own is drawn in the operator's colours, as his body is.
    if (info.FirstPersonArms.empty() && !ShouldUseOperatorBodyTexture(&info)) return;
    const OperatorColours colours =
        OperatorColours::FromTemplate(_world.Service<Resources>().Json("templates/" + info.Prefab));
    if (auto* settings = player.GetComponent<zv_PlayerSettings>()) {
        settings->ApplyFirstPersonArmsAppearance(info.team, nullptr, &colours.Torso);
    }
}

std::optional<std::string> zv_PlayerSelector::TemplateOf(int operatorId) const {
    if (!_data || operatorId < 0 || static_cast<size_t>(operatorId) >= _data->AllPlayers.size()) return std::nullopt;
    return _data->AllPlayers[static_cast<size_t>(operatorId)].Prefab;
}

void zv_PlayerSelector::SetPendingLiteNetSpawnTeam(Team team) {
    if (!pendingLiteNetInfo && _data) {
        pendingLiteNetInfo = _data->GetSelectedPlayerFromTeam(PreferencesOf(_world), team).ID;
    }
    pendingLiteNetTeam = team;
    hasPendingLiteNetSpawn = true;
}

void zv_PlayerSelector::SetPendingLiteNetSpawn(const zv_PlayerSelectorInfo& info, Team team) {
    pendingLiteNetInfo = info.ID;
    pendingLiteNetTeam = team;
    hasPendingLiteNetSpawn = true;
}

bool zv_PlayerSelector::TrySpawnPendingLiteNetPlayer(const std::function<void(Team)>& spawn) {
    if (!hasPendingLiteNetSpawn || pendingLiteNetTeam == Team::None) {
        Log::Info("[ZORV-Diag] TrySpawnPendingLiteNetPlayer | no pending spawn");
        return false;
    }
    hasPendingLiteNetSpawn = false;
    const Team team = std::exchange(pendingLiteNetTeam, Team::None);
    const std::optional<int> info = std::exchange(pendingLiteNetInfo, std::nullopt);
    Log::Info("[ZORV-Diag] TrySpawnPendingLiteNetPlayer | team={} info={}", TeamName(team),
              info && _data ? _data->GetPlayerByIndex(*info).Name : std::string());
    _replaying = info;
    if (spawn) spawn(team);
    _replaying.reset();
    return true;
}

bool zv_PlayerSelector::HasLiveLocalPlayer() const {
    const GameObject* body = _world.Service<zv_GameManager>().LocalPlayer;
    return body && body->ActiveInHierarchy();
}

void zv_PlayerSelector::SpawnSelectedPlayer(const zv_PlayerSelectorInfo* /*info*/, Team team) {
    if (Spawn) Spawn(team);
}

void zv_PlayerSelector::SpawnPreSelectedPlayer(Team team) {
    if (Spawn) Spawn(team);
}

bool zv_PlayerSelector::TrySpawnSelectedPlayer(Team team) {
    const auto diag = [&](const char* what) {
        Log::Info("[ZORV-Diag] TrySpawnSelectedPlayer | {} team={}", what, TeamName(team));
    };
    if (UsesInMatchSpawnFlow()) {
        if (!isSelected || isChangeOfTeam) {
            diag("open selection");
            OpenSelection(team);
            return false;
        }
        if (HasLiveLocalPlayer() && !LiteNetCountdownBlocksSpawn()) {
            diag("already spawned");
            return true;
        }
        diag("spawn selected");
        SpawnSelected(team);
        return true;
    }
    if (IsTrueOfflineSession()) {
        diag("spawn default offline");
        if (Spawn) Spawn(team);
        return true;
    }
    diag("spawn lobby-saved");
    SpawnSelectedPlayer(_data ? &_data->GetSelectedPlayerFromTeam(PreferencesOf(_world), team) : nullptr, team);
    return true;
}

void zv_PlayerSelector::SpawnSelected(Team team) {
    Hide();
    const IGameMode* mode = _world.Service<zv_GameManager>().GameModeLogic;
    // A round mode that has him watch this round spawns him at the next.
    if (mode && mode->ShouldSpectateCurrentRound()) return;
    if (Spawn) Spawn(team);
}

int zv_PlayerSelector::DefaultOperator(Team team) const {
    const Preferences& store = PreferencesOf(_world);
    const Team saved = team == Team::All || team == Team::None ? zv_PlayerSelectorData::GetFavoriteTeam(store) : team;
    return _data->CheckedOperator(zv_PlayerSelectorData::GetTeamOperatorID(store, saved), team, Access());
}

void zv_PlayerSelector::AutoSelectDefaultAndSpawn(Team team) {
    if (isSelected && _chosen) {
        if (Spawn) Spawn(team);
        return;
    }
    if (!_data) {
        // Nothing to choose from: the default body, still ready.
        isSelected = true;
        autoSelectCoroutine.reset();
        Hide();
        MarkOperatorReady();
        if (Spawn) Spawn(team);
        return;
    }
    // Never a paid operator that the account has not opened: the saved one only when it is open to him.
    const int id = DefaultOperator(team);
    Log::Info("[PlayerSelector] The default for {}: {}.", TeamName(team), id);
    _selectTeam = team;
    Choose(id);
}

void zv_PlayerSelector::ApplyPendingOperatorToTeam(Team team) {
    if (team == Team::None || pendingPreJoinOperatorId < 0) return;
    zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(_world), pendingPreJoinOperatorId, team);
    if (isSelected && _chosen) zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(_world), *_chosen, team);
}

void zv_PlayerSelector::FinalizeLocalPlayerAfterMatchStart() {
    auto& manager = _world.Service<zv_GameManager>();
    if (!manager.LocalPlayer) return;
    // The runtime completed the body's network part when it made it; the manager's set-up marks him playing.
    manager.AfterSpawnSetup();
    Log::Info("[ZORV-Diag] SpawnFlow | FinalizeLocalPlayerAfterMatchStart | player={}", manager.LocalPlayer->Name());
}

void zv_PlayerSelector::GetPlayerModel() const {
    Log::Info("Any team selected yet");
}

void zv_PlayerSelector::AddOperatorOption(int index, Team team) {
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->AllPlayers.size()) return;
    zv_PlayerSelectorInfo info = _data->AllPlayers[static_cast<size_t>(index)];
    if (info.Unlockability.UnlockMethod == UnlockMethod::Hidden) return;
    info.ID = index;
    if (team != Team::None && team != Team::All) info.team = team;
    const Preferences& store = PreferencesOf(_world);
    const Team saved = team == Team::All || team == Team::None ? zv_PlayerSelectorData::GetFavoriteTeam(store) : team;
    cacheList.push_back({.Info = std::move(info),
                         .LockedUI = !_data->IsUnlocked(index, Access()),
                         .isEquipedOne = zv_PlayerSelectorData::GetTeamOperatorID(store, saved) == index});
}

void zv_PlayerSelector::DeleteAllBut(int id) {
    std::erase_if(cacheList, [id](const zv_PlayerSelectorUI& card) { return card.Info.ID != id; });
}

void zv_PlayerSelector::OpenSelection(Team team) {
    if (!_data || (isSelected && !isChangeOfTeam)) return;
    _selectTeam = team;
    cacheList.clear();
    _flight.reset();
    if (team == Team::All && !_data->FFAPlayers.empty()) {
        for (const int id : _data->FFAPlayers) AddOperatorOption(id, Team::All);
    } else {
        // The team's own list; a team without one lists the whole catalogue.
        const std::vector<int>& offered = _data->TeamIds(team);
        if (offered.empty()) {
            for (size_t id = 0; id < _data->AllPlayers.size(); ++id) AddOperatorOption(static_cast<int>(id), team);
        } else {
            for (const int id : offered) AddOperatorOption(id, team);
        }
    }
    isChangeOfTeam = false;
    isSelected = false;
    _chosen.reset();
    _open = true;
    // The cards are pressed with the pointer: it is let go while the list shows, and taken back with the choice.
    HoldCursor(false);
    autoSelectTeam = team;
    autoSelectCoroutine = _world.Time().RealTime + AutoSelectTimeoutSeconds;
}

void zv_PlayerSelector::HoldCursor(bool locked) {
    zv_UtilityHelper::LockCursor(_world, locked);
    _world.Service<InputGate>().isCursorLocked = locked;
}

void zv_PlayerSelector::Hide() {
    if (!std::exchange(_open, false)) return;
    HoldCursor(true);
}

bool zv_PlayerSelector::HoldsSpawnForChoice(Team team) {
    if (!InMatch() || (isSelected && !isChangeOfTeam)) return false;
    if (_open) return true;
    return !TrySpawnSelectedPlayer(team) && _open;
}

std::optional<double> zv_PlayerSelector::AutoSelectLeft() const {
    if (!autoSelectCoroutine) return std::nullopt;
    return std::max(0.0, *autoSelectCoroutine - _world.Time().RealTime);
}

bool zv_PlayerSelector::SelectCard(int id) {
    if (!_open || _flight) return false;
    const auto card = std::ranges::find_if(cacheList, [id](const zv_PlayerSelectorUI& c) { return c.Info.ID == id; });
    if (card == cacheList.end() || card->LockedUI) return false;
    DeleteAllBut(id);
    // The choice is made: the automatic one would take another operator while the card flies.
    autoSelectCoroutine.reset();
    _flight = CardFlight{.Id = id, .StartedAt = _world.Time().RealTime};
    return true;
}

bool zv_PlayerSelector::SelectPlayer(int id) {
    if (!_open) return false;
    const auto card = std::ranges::find_if(cacheList, [id](const zv_PlayerSelectorUI& c) { return c.Info.ID == id; });
    if (card == cacheList.end() || card->LockedUI) return false;
    Choose(id);
    return true;
}

void zv_PlayerSelector::Choose(int id) {
    autoSelectCoroutine.reset();
    _flight.reset();
    Hide();
    _chosen = id;
    auto& context = MatchContextOf(_world);
    Team team = _selectTeam;
    if (team == Team::None) {
        team = context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network())
                   ? Team::All
                   : zv_PlayerSelectorData::GetFavoriteTeam(PreferencesOf(_world));
    }
    if (id >= 0 && team != Team::None) zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(_world), id, team);
    isSelected = true;
    MarkOperatorReady();
    auto& manager = _world.Service<zv_GameManager>();
    // The round mode has him watch this round: it spawns him at the next.
    if (manager.GameModeLogic && manager.GameModeLogic->ShouldSpectateCurrentRound()) return;
    // Chosen before he is in the match: his join goes on, and the clock gives the choice to his team.
    if (context.HasNetwork() && !context.Network().LocalPlayer()) {
        pendingPreJoinOperatorId = id;
        ProceedAfterPreJoinSelection(team);
        return;
    }
    if (!HasLiveLocalPlayer() && Spawn) Spawn(_selectTeam);
}

void zv_PlayerSelector::Update() {
    const double now = _world.Time().RealTime;
    if (_flight && _flight->Landed(now)) Choose(_flight->Id);
    // Where the operator is chosen in the match, the countdown is the time to choose.
    if (InMatch() && !isSelected && !_open && MatchContextOf(_world).HasNetwork()) {
        const Team team = _world.Service<zv_GameManager>().LocalTeam();
        if (team != Team::None && LiteNetCountdownBlocksSpawn()) TryOpenPreMatchSelection(team);
    }
    if (!autoSelectCoroutine || now < *autoSelectCoroutine) return;
    autoSelectCoroutine.reset();
    if (isSelected) return;
    Log::Info("[PlayerSelector] Nothing chosen in {} s for {}.", AutoSelectTimeoutSeconds, TeamName(autoSelectTeam));
    AutoSelectDefaultAndSpawn(autoSelectTeam);
}

void zv_PlayerSelector::MarkOperatorReady() {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || !context.Network().LocalPlayer()) return;
    localOperatorConfirmedThisMatch = true;
    PropertyTable ready;
    ready.Set(std::string(PropertiesKeys::OperatorReadyKey), true);
    context.Network().SetPlayerProperties(context.Network().LocalPlayer(), ready);
    Log::Info("[ZORV-Diag] MarkOperatorReady | operator confirmed");
}

void zv_PlayerSelector::ClearOperatorReadyNetworkFlag() {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || !context.Network().LocalPlayer()) return;
    PropertyTable ready;
    ready.Set(std::string(PropertiesKeys::OperatorReadyKey), false);
    context.Network().SetPlayerProperties(context.Network().LocalPlayer(), ready);
}

void zv_PlayerSelector::ApplySavedOperatorForRespawn(int id, Team team) {
    _chosen = id;
    _selectTeam = team;
    isSelected = true;
    isChangeOfTeam = false;
    localOperatorConfirmedThisMatch = true;
    Hide();
}

void zv_PlayerSelector::ResetSelectionState() {
    autoSelectCoroutine.reset();
    _flight.reset();
    _chosen.reset();
    isSelected = false;
    isChangeOfTeam = false;
    _open = false;
    cacheList.clear();
    pendingLiteNetInfo.reset();
    hasPendingLiteNetSpawn = false;
    pendingLiteNetTeam = Team::None;
    pendingPreJoinOperatorId = -1;
}

void zv_PlayerSelector::ResetMatchSelection() {
    localOperatorConfirmedThisMatch = false;
    ClearOperatorReadyNetworkFlag();
    ResetSelectionState();
}

void InstallBotTemplates(World& world) {
    world.Service<zv_BotTemplatePort>().ForTeam = [&world](Team team) -> std::string {
        const zv_PlayerSelectorData* data = world.Service<zv_PlayerSelector>().Data();
        if (!data) return {};
        const zv_GameData& game = GameDataOf(world);
        return data->GetBotForTeam(team, game.BotTeam1, game.BotTeam2,
                                   [&world](int count) { return world.Chance().Next(count); });
    };
}

void InstallOperators(World& world) {
    auto& selector = world.Service<zv_PlayerSelector>();
    if (std::exchange(selector.Installed, true)) return;
    // A listen host's bots are his team's soldiers as the server's are.
    InstallBotTemplates(world);
    if (!selector.LocalAccess) {
        selector.LocalAccess = [&world, &selector] {
            const auto& levels = world.Service<zv_LevelManager>();
            return OperatorAccess{.Level = levels.GetLevelID() + 1, .OwnedItems = selector.OwnedItems};
        };
    }
    world.Service<zv_ParkedSpawnPort>() = {
        .Park = [&selector](Team team) { selector.SetPendingLiteNetSpawnTeam(team); },
        .Replay = [&selector](
                      const std::function<void(Team)>& spawn) { return selector.TrySpawnPendingLiteNetPlayer(spawn); },
        .HoldForChoice = [&selector](Team team) { return selector.HoldsSpawnForChoice(team); },
        .PreJoin = [&selector](bool inWaitingRoom) { return selector.TryOpenPreJoinSelection(inWaitingRoom); },
        .ApplyPending = [&selector](Team team) { selector.ApplyPendingOperatorToTeam(team); },
        .AfterMatchStart = [&selector] { selector.FinalizeLocalPlayerAfterMatchStart(); },
        .NewRound = [&selector] { selector.ResetMatchSelection(); },
        .Restore =
            [&world, &selector](Team team) {
                // A player back in his match: the in-match road spawns the operator he had chosen.
                if (selector.InMatch()) {
                    selector.SpawnPreSelectedPlayer(team);
                } else {
                    world.Service<zv_GameManager>().SpawnPlayer(team);
                }
                selector.FinalizeLocalPlayerAfterMatchStart();
            },
        .RoundRespawn =
            [&world, &selector](Team team) {
                const auto* data = selector.Data();
                if (!data) return;
                selector.ApplySavedOperatorForRespawn(data->GetSelectedPlayerFromTeam(PreferencesOf(world), team).ID,
                                                      team);
            }};
    // Each match has a manager of its own.
    if (!selector.Spawn) selector.Spawn = [&world](Team team) { world.Service<zv_GameManager>().SpawnPlayer(team); };
    auto& runtime = zv_LiteNetRuntime::Of(world);
    runtime.SpawnOperator = [&selector](Team team) { return selector.SpawnOperator(team); };
    runtime.OperatorTemplate = [&selector](int32_t id) { return selector.TemplateOf(id); };
    runtime.SceneLoaded.push_back([&selector](const std::string&) {
        selector.ResetMatchSelection();
        // Chosen in the lobby, the operator stands when the match's map loads: the server's clock need not wait.
        if (!selector.InMatch()) selector.MarkOperatorReady();
    });
    // Chosen in the lobby, the operator is confirmed by the first spawn of the match.
    selector.SpawnToken = world.Service<zv_EventHandler>().onLocalPlayerSpawn.Add([&world, &selector] {
        if (!selector.ConfirmedThisMatch()) selector.MarkOperatorReady();
        if (GameObject* body = world.Service<zv_GameManager>().LocalPlayer) selector.ApplyLocalFirstPersonArms(*body);
    });
}

// The server's check.

OperatorAccess OperatorAccessOf(const ServerAccountFacts* facts, const zv_EconomyCatalogue& levels) {
    if (!facts) return {};
    return {.Level = levels.LevelID(facts->Score), .OwnedItems = facts->Purchases};
}

void InstallOperatorChecks(zv_LiteNetRuntime& runtime, zv_PlayerSelectorData data, zv_EconomyCatalogue levels,
                           std::function<const ServerAccountFacts*(int32_t actor)> accountOf) {
    if (data.AllPlayers.empty()) return;
    struct Book {
        zv_PlayerSelectorData Data;
        zv_EconomyCatalogue Levels;
        std::function<const ServerAccountFacts*(int32_t)> AccountOf;
        std::set<std::pair<int32_t, int>> Logged;
    };
    auto book = std::make_shared<Book>(Book{std::move(data), std::move(levels), std::move(accountOf), {}});
    auto before = std::move(runtime.ClientEventCheck);
    runtime.ClientEventCheck = [book, before](uint8_t code, PropertyTable& table, int32_t sender) {
        if (code == SpawnEventCode && table.ReadInt32("bot", 0) == 0 && table.ReadInt32("prop", 0) == 0) {
            const auto team = static_cast<Team>(std::clamp(table.ReadInt32("team", 0), 0, 3));
            const int32_t wanted = table.ReadInt32("operatorId", -1);
            const ServerAccountFacts* facts = book->AccountOf ? book->AccountOf(sender) : nullptr;
            const int id = book->Data.CheckedOperator(wanted, team, OperatorAccessOf(facts, book->Levels));
            if (id != wanted) {
                // 0 an id of no operator, 1 one of another team's list, 2 one that his account has not opened.
                const auto& offered = book->Data.TeamIds(team);
                const int kind = wanted < 0 || static_cast<size_t>(wanted) >= book->Data.AllPlayers.size() ? 0
                                 : std::ranges::find(offered, wanted) == offered.end()                     ? 1
                                                                                                           : 2;
                if (book->Logged.insert({sender, kind}).second) {
                    static constexpr const char* Kinds[] = {"an operator that does not exist",
                                                            "an operator of another team",
                                                            "an operator that his account has not opened"};
                    Log::Warning("[PlayerSelector] Actor {} spawned with {} ({}): written as {}.", sender, Kinds[kind],
                                 wanted, id);
                }
            }
            table.Set("operatorId", int32_t{id});
            table.Set(std::string(Keys::SpawnTemplateKey), book->Data.GetPlayerByIndex(id).Prefab);
        }
        return !before || before(code, table, sender);
    };
}

}  // namespace pelmix::shooter
