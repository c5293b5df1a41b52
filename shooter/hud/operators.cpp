/*
 * Turns a player's choice of operator into the body he spawns with, and supplies the colours,
 * statistics and card flight that present the choice. OpenSelection builds the cards and sets a
 * deadline; a card pressed, a direct selection or the deadline that Update watches leads to
 * Choose, which saves the choice, reports the player ready and spawns him or lets his join go on.
 * The spawn itself carries only a team, so the runtime comes back to SpawnOperator for the
 * operator, taken from the parked, chosen or saved one in that order. InstallOperators must run
 * once per world, as it hangs these steps on the runtime, the parked-spawn port and the local
 * spawn event.
 */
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
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/room_settings.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
// A missing template, a missing list of children or a part without a mesh colour leaves the
// default colours standing. One upper leg speaks for both, and of two parts with the same name the
// later one wins.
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

// The numbers come from freshly made components with their default settings, not from the
// template, so each template that has the player parts gets the same bars. Nothing comes back for
// a body without them.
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
    // Each bar is a share of a full value, held to 0..1: a health of 100 gives 100 / 125 = 0.8.
    // Stealth is turned round, so a lower stealthSpeed fills more of its bar.
    return OperatorStatistics{.Health = bar(static_cast<float>(health.health) / 125),
                              .Speed = bar(controller.WalkSpeed / 5),
                              .Regeneration = bar(health.RegenerationSpeed / 5),
                              .Stealth = bar(1 - controller.stealthSpeed / 5)};
}

// The card's flight.

float CardFlight::VerticalCurve(float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // A parabola that is 0 at both ends and 1 halfway: t = 0.25 gives 4 * 0.25 * 0.75 = 0.75.
    return 4 * clamped * (1 - clamped);
}

// Time is the world's RealTime, the clock that SelectCard stamps StartedAt with; another clock
// here would land the card at the wrong moment.
float CardFlight::Progress(double now) const {
    return std::clamp(static_cast<float>((now - StartedAt) / FlightSeconds), 0.0f, 1.0f);
}

std::pair<float, float> CardFlight::Place(std::pair<float, float> start, std::pair<float, float> centre, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    // The rise is scaled by k along with the rest of the way, so halfway only half of Rise is
    // added: from 0 to 100 with a Rise of 40, k = 0.5 gives (100 + 40) * 0.5 = 70. At k = 1 the
    // curve is 0 and the card ends exactly at the centre.
    return {start.first + (centre.first - start.first) * k,
            start.second + (centre.second + VerticalCurve(k) * Rise - start.second) * k};
}

// The match's choice.

zv_PlayerSelector::zv_PlayerSelector(World& world) : _world(world) {
    // Without a catalogue `_data` stays empty; the body can still spawn, but no list opens and
    // SpawnOperator names no operator.
    if (const zv_PlayerSelectorData* data = OperatorCatalogueOf(world)) _data = *data;
}

bool zv_PlayerSelector::IsTrueOfflineSession() const {
    return !MatchContextOf(_world).HasNetwork();
}

// Besides a match that has the choice in it, a networked player whose match is starting or being
// played takes this road too; offline play and a dedicated server do not.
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

// Opens nothing: it logs the state and always answers true. The list itself is opened by
// OpenSelection.
bool zv_PlayerSelector::TryOpenInMatchSelection() {
    const bool localPlayer = _world.Service<zv_GameManager>().LocalPlayer != nullptr;
    SelectorLine("TryOpenInMatchSelection",
                 fmt::format("skipped needsSelection=false localPlayer={} onMap={} confirmed={}", localPlayer,
                             IsOnMatchMap(), HasConfirmedOperatorSelection()));
    return true;
}

// In the waiting room the answer is false and nothing is logged.
bool zv_PlayerSelector::TryOpenPreJoinSelection(bool inWaitingRoom) {
    if (!inWaitingRoom) TryOpenInMatchSelection();
    return !inWaitingRoom;
}

void zv_PlayerSelector::ProceedAfterPreJoinSelection(Team team) {
    SelectorLine("ProceedAfterPreJoinSelection", fmt::format("team={}", TeamName(team)));
    _world.Service<zv_RoomSettings>().CheckAutoSpawn();
}

// The selector is its own UI, so success is `this`, and null means only that the catalogue is
// missing.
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

// True means that the list is open on return, whether it was opened now or before; each refusal
// logs its reason.
bool zv_PlayerSelector::TryOpenPreMatchSelection(Team team) {
    const auto diag = [this](const std::string& detail) { SelectorLine("TryOpenPreMatchSelection", detail); };
    if (!UsesInMatchSpawnFlow()) {
        diag(fmt::format("blocked inMatchFlow=false team={}", TeamName(team)));
        return false;
    }
    if (!EnsureSelectorUI()) {
        diag("blocked: selector instance missing");
        return false;
    }
    const auto& context = MatchContextOf(_world);
    // Team::All is a real side only in a one-team mode; elsewhere it means that no side has been
    // given yet, and a list for it would be premature.
    if (team == Team::All && !(context.HasNetwork() && zv_Extensions::IsOneTeamModeForCurrentRoom(context.Network()))) {
        diag(fmt::format("blocked Team.All without one-team mode team={}", TeamName(team)));
        return false;
    }
    if (isSelected && !isChangeOfTeam) {
        diag(fmt::format("already selected team={}", TeamName(team)));
        return false;
    }
    // An open list is left as it is: opening it again would rebuild the cards and start the time
    // to choose afresh on every call from Update.
    if (_open) return true;
    OpenSelection(team);
    diag(fmt::format("opened team={}", TeamName(team)));
    return _open;
}

// The runtime calls this while it makes the body. Without a catalogue it gives nothing.
std::optional<std::pair<int, std::string>> zv_PlayerSelector::SpawnOperator(Team team) {
    if (!_data) return std::nullopt;
    const Preferences& store = PreferencesOf(_world);
    // Operators are saved per real team, so All and None read the favourite team's one.
    const Team saved = team == Team::All || team == Team::None ? zv_PlayerSelectorData::GetFavoriteTeam(store) : team;
    // A parked spawn's operator comes first, then this match's choice, then the saved one. The
    // exchange uses the parked one up, so that it can't decide a later spawn.
    const int wanted = std::exchange(_replaying, std::nullopt)
                           .value_or(_chosen.value_or(zv_PlayerSelectorData::GetTeamOperatorID(store, saved)));
    // The check is made for the team asked for, not for `saved`, and may put another operator in
    // place of one that isn't open to the player.
    const int id = _data->CheckedOperator(wanted, team, Access());
    if (id != wanted) {
        Log::Info("[PlayerSelector] Operator {} is not open for {}: spawning as {}.", wanted, TeamName(team), id);
    }
    // Kept for ApplyLocalFirstPersonArms, which runs after the spawn and must colour the arms of
    // the operator really used, not the one wished for.
    _spawned = id;
    return std::pair{id, _data->GetPlayerByIndex(id).Prefab};
}

// True only for an operator with a body of his own and no arms set; the two named prefabs keep
// their arms as they are.
bool zv_PlayerSelector::ShouldUseOperatorBodyTexture(const zv_PlayerSelectorInfo* info) {
    if (!info || !info->FirstPersonArms.empty() || info->Prefab.empty()) return false;
    return info->Prefab != "MPlayer" && info->Prefab != "MPlayer2";
}

void zv_PlayerSelector::ApplyLocalFirstPersonArms(GameObject& player) {
    // Needs SpawnOperator to have run before, as it sets `_spawned`.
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

// An id outside the catalogue, negative ones included, gives nothing instead of reading past the
// list; the sign is tested before the cast, which would turn -1 into a huge index.
std::optional<std::string> zv_PlayerSelector::TemplateOf(int operatorId) const {
    if (!_data || operatorId < 0 || static_cast<size_t>(operatorId) >= _data->AllPlayers.size()) return std::nullopt;
    return _data->AllPlayers[static_cast<size_t>(operatorId)].Prefab;
}

void zv_PlayerSelector::SetPendingLiteNetSpawnTeam(Team team) {
    // An operator already parked stays and only the team is replaced; SetPendingLiteNetSpawn is
    // the one that replaces both.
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
        GateLine("TrySpawnPendingLiteNetPlayer", "no pending spawn");
        return false;
    }
    // The parked spawn is taken out before `spawn` runs, so that a call made from within it finds
    // nothing and can't spawn him twice.
    hasPendingLiteNetSpawn = false;
    const Team team = std::exchange(pendingLiteNetTeam, Team::None);
    const std::optional<int> info = std::exchange(pendingLiteNetInfo, std::nullopt);
    GateLine("TrySpawnPendingLiteNetPlayer",
             fmt::format("team={} info={}", TeamName(team),
                         info && _data ? _data->GetPlayerByIndex(*info).Name : std::string()));
    // Hands the parked operator to SpawnOperator for the length of this call. The reset after it
    // matters when `spawn` never got as far as SpawnOperator: the operator would otherwise leak
    // into the next spawn.
    _replaying = info;
    if (spawn) spawn(team);
    _replaying.reset();
    return true;
}

// A body that exists but is inactive in the hierarchy doesn't count as live.
bool zv_PlayerSelector::HasLiveLocalPlayer() const {
    const GameObject* body = _world.Service<zv_GameManager>().LocalPlayer;
    return body && body->ActiveInHierarchy();
}

// The info isn't passed on: SpawnOperator works out the operator from the stored choice.
void zv_PlayerSelector::SpawnSelectedPlayer(const zv_PlayerSelectorInfo* /*info*/, Team team) {
    if (Spawn) Spawn(team);
}

void zv_PlayerSelector::SpawnPreSelectedPlayer(Team team) {
    if (Spawn) Spawn(team);
}

// False means that the spawn waits for a choice; true means that it was asked for, that he already
// stands, or that a round mode has him watch.
bool zv_PlayerSelector::TrySpawnSelectedPlayer(Team team) {
    const auto diag = [&](const char* what) {
        GateLine("TrySpawnSelectedPlayer", fmt::format("{} team={}", what, TeamName(team)));
    };
    if (UsesInMatchSpawnFlow()) {
        if (!isSelected || isChangeOfTeam) {
            diag("open selection");
            OpenSelection(team);
            return false;
        }
        // While the countdown blocks spawns, a live body doesn't end the matter: the request goes
        // on to SpawnSelected.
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
    // The list closes and the pointer is taken back even when the player is to watch this round.
    Hide();
    const IGameMode* mode = _world.Service<zv_GameManager>().GameModeLogic;
    // A round mode that has him watch this round spawns him at the next.
    if (mode && mode->ShouldSpectateCurrentRound()) return;
    if (Spawn) Spawn(team);
}

// The caller must have checked that there is a catalogue, as AutoSelectDefaultAndSpawn does.
int zv_PlayerSelector::DefaultOperator(Team team) const {
    const Preferences& store = PreferencesOf(_world);
    const Team saved = team == Team::All || team == Team::None ? zv_PlayerSelectorData::GetFavoriteTeam(store) : team;
    return _data->CheckedOperator(zv_PlayerSelectorData::GetTeamOperatorID(store, saved), team, Access());
}

void zv_PlayerSelector::AutoSelectDefaultAndSpawn(Team team) {
    // A choice already made stands and is only spawned again; it isn't saved or reported a second
    // time.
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
    // Choose reads the team from `_selectTeam`, so it must be set first.
    _selectTeam = team;
    Choose(id);
}

void zv_PlayerSelector::ApplyPendingOperatorToTeam(Team team) {
    // -1 means that nothing was chosen before the join.
    if (team == Team::None || pendingPreJoinOperatorId < 0) return;
    zv_PlayerSelectorData::SetTeamOperator(PreferencesOf(_world), pendingPreJoinOperatorId, team);
    // Written second on purpose: for the same team a choice made since then replaces the pre-join
    // one.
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

// Adds one card from a catalogue place. Places outside the catalogue and hidden operators are
// passed over, while a locked operator still gets a card, marked as locked.
void zv_PlayerSelector::AddOperatorOption(int index, Team team) {
    if (!_data || index < 0 || static_cast<size_t>(index) >= _data->AllPlayers.size()) return;
    // A copy, so that the team and ID set below change the card and not the catalogue.
    zv_PlayerSelectorInfo info = _data->AllPlayers[static_cast<size_t>(index)];
    if (info.Unlockability.UnlockMethod == UnlockMethod::Hidden) return;
    // The ID is the place in the catalogue, which the cards are later found by and SpawnOperator
    // looks up.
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
    // A choice already made blocks the list unless the player is changing teams, and nothing of
    // the old state is touched then.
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
    // Cleared only after the guard above has read them. From here the player counts as not having
    // chosen until Choose runs.
    isChangeOfTeam = false;
    isSelected = false;
    _chosen.reset();
    _open = true;
    // The cards are pressed with the pointer: it is let go while the list shows, and taken back with the choice.
    HoldCursor(false);
    autoSelectTeam = team;
    // A deadline, not a coroutine: Update compares it with the same RealTime clock each frame.
    autoSelectCoroutine = _world.Time().RealTime + AutoSelectTimeoutSeconds;
}

// Both are set together: the cursor itself and the input gate's own record of it.
void zv_PlayerSelector::HoldCursor(bool locked) {
    zv_UtilityHelper::LockCursor(_world, locked);
    _world.Service<InputGate>().isCursorLocked = locked;
}

void zv_PlayerSelector::Hide() {
    // Only a list that was open gives the pointer back, so calling this again, or with no list,
    // leaves the cursor alone.
    if (!std::exchange(_open, false)) return;
    HoldCursor(true);
}

bool zv_PlayerSelector::HoldsSpawnForChoice(Team team) {
    if (!InMatch() || (isSelected && !isChangeOfTeam)) return false;
    if (_open) return true;
    // With no valid choice in the match, TrySpawnSelectedPlayer goes to its list branch and spawns
    // nothing. If the list could not open, for want of a catalogue, `_open` is false and the spawn
    // isn't held, so the player isn't left waiting for good.
    return !TrySpawnSelectedPlayer(team) && _open;
}

std::optional<double> zv_PlayerSelector::AutoSelectLeft() const {
    if (!autoSelectCoroutine) return std::nullopt;
    // Held at 0 for the moment between the deadline and the Update that acts on it.
    return std::max(0.0, *autoSelectCoroutine - _world.Time().RealTime);
}

bool zv_PlayerSelector::SelectCard(int id) {
    // While one card flies no other can be pressed.
    if (!_open || _flight) return false;
    const auto card = std::ranges::find_if(cacheList, [id](const zv_PlayerSelectorUI& c) { return c.Info.ID == id; });
    if (card == cacheList.end() || card->LockedUI) return false;
    // This erases from `cacheList`, so `card` must not be used after it.
    DeleteAllBut(id);
    // The choice is made: the automatic one would take another operator while the card flies.
    autoSelectCoroutine.reset();
    _flight = CardFlight{.Id = id, .StartedAt = _world.Time().RealTime};
    return true;
}

// Chooses at once, without the flight; the same cards are refused as in SelectCard.
bool zv_PlayerSelector::SelectPlayer(int id) {
    if (!_open) return false;
    const auto card = std::ranges::find_if(cacheList, [id](const zv_PlayerSelectorUI& c) { return c.Info.ID == id; });
    if (card == cacheList.end() || card->LockedUI) return false;
    Choose(id);
    return true;
}

// The single end of every way of choosing. The choice is stored before anything spawns, because
// SpawnOperator reads `_chosen` from within Spawn.
void zv_PlayerSelector::Choose(int id) {
    autoSelectCoroutine.reset();
    // Update would otherwise choose the same card again on each frame after its landing.
    _flight.reset();
    Hide();
    _chosen = id;
    auto& context = MatchContextOf(_world);
    // The team worked out here is for saving the choice and for the join; the spawn at the end
    // gets `_selectTeam` unchanged.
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
        // Kept until his side is known: ApplyPendingOperatorToTeam then saves it for that team.
        pendingPreJoinOperatorId = id;
        ProceedAfterPreJoinSelection(team);
        return;
    }
    if (!HasLiveLocalPlayer() && Spawn) Spawn(_selectTeam);
}

void zv_PlayerSelector::Update() {
    const double now = _world.Time().RealTime;
    // Goes first, so that a card landing this frame already counts as chosen and the list below
    // isn't opened again.
    if (_flight && _flight->Landed(now)) Choose(_flight->Id);
    // Where the operator is chosen in the match, the countdown is the time to choose.
    if (InMatch() && !isSelected && !_open && MatchContextOf(_world).HasNetwork()) {
        const Team team = _world.Service<zv_GameManager>().LocalTeam();
        if (team != Team::None && LiteNetCountdownBlocksSpawn()) TryOpenPreMatchSelection(team);
    }
    if (!autoSelectCoroutine || now < *autoSelectCoroutine) return;
    // Cleared before the automatic choice, so it fires once.
    autoSelectCoroutine.reset();
    if (isSelected) return;
    Log::Info("[PlayerSelector] Nothing chosen in {} s for {}.", AutoSelectTimeoutSeconds, TeamName(autoSelectTeam));
    AutoSelectDefaultAndSpawn(autoSelectTeam);
}

void zv_PlayerSelector::MarkOperatorReady() {
    auto& context = MatchContextOf(_world);
    // Offline, or before the player is in the room, nothing is confirmed and the local flag stays
    // down, so a later call can still do it.
    if (!context.HasNetwork() || !context.Network().LocalPlayer()) return;
    localOperatorConfirmedThisMatch = true;
    PropertyTable ready;
    ready.Set(std::string(PropertiesKeys::OperatorReadyKey), true);
    context.Network().SetPlayerProperties(context.Network().LocalPlayer(), ready);
    SelectorLine("MarkOperatorReady", "operator confirmed");
}

void zv_PlayerSelector::SelectorLine(std::string_view step, std::string_view details) const {
    zv_LiteNetDiagnostics::LogPlayerSelector(step, InMatch(), isSelected, LiteNetCountdownBlocksSpawn(),
                                             MatchContextOf(_world).LocalActor(), details);
}

void zv_PlayerSelector::GateLine(std::string_view step, std::string_view details) const {
    const auto& context = MatchContextOf(_world);
    const bool fetched = _world.Service<zv_RoomSettings>().RoomInfoFetched;
    MatchDiagnostics states;
    // In a network match the states come from the session's world, otherwise from the local
    // manager and clock.
    if (context.HasNetwork()) {
        states = context.Session->World.Diagnostics();
    } else {
        states.MatchState = std::string(MatchStateName(_world.Service<zv_GameManager>().GameMatchState));
        states.TimeState = std::string(TimeStateName(_world.Service<zv_MatchTimeManager>().TimeState));
    }
    zv_LiteNetDiagnostics::LogMatchGate(context.Session, states, step, fetched, localOperatorConfirmedThisMatch,
                                        details);
}

// Lowers only the property in the room; the local flag is ResetMatchSelection's to clear.
void zv_PlayerSelector::ClearOperatorReadyNetworkFlag() {
    auto& context = MatchContextOf(_world);
    if (!context.HasNetwork() || !context.Network().LocalPlayer()) return;
    PropertyTable ready;
    ready.Set(std::string(PropertiesKeys::OperatorReadyKey), false);
    context.Network().SetPlayerProperties(context.Network().LocalPlayer(), ready);
}

// Restores a choice without saving it, reporting it or spawning anyone. A deadline still running
// does no harm, since Update drops it once `isSelected` is true.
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
    // Set directly and not through Hide, which would lock the cursor; this also runs when the menu
    // loads, where the pointer is needed.
    _open = false;
    cacheList.clear();
    pendingLiteNetInfo.reset();
    hasPendingLiteNetSpawn = false;
    pendingLiteNetTeam = Team::None;
    pendingPreJoinOperatorId = -1;
}

// `inRoom` must be false once the player has left his room, so that nothing is written to it.
void zv_PlayerSelector::ResetMatchSelection(bool inRoom) {
    localOperatorConfirmedThisMatch = false;
    if (inRoom) ClearOperatorReadyNetworkFlag();
    ResetSelectionState();
}

void InstallOperators(World& world) {
    auto& selector = world.Service<zv_PlayerSelector>();
    // A second call would add the scene and spawn listeners again, and each event would then be
    // handled twice.
    if (std::exchange(selector.Installed, true)) return;
    // A listen host's bots are his team's soldiers as the server's are.
    InstallBotTemplates(world);
    // An access rule or a spawn set beforehand is kept; only an empty one is filled in.
    if (!selector.LocalAccess) {
        selector.LocalAccess = [&world, &selector] {
            const auto& levels = world.Service<zv_LevelManager>();
            // Level IDs count from 0 and the access from 1, so ID 0 is level 1. Both values are
            // read at each call, so a level or an item gained later counts at once.
            return OperatorAccess{.Level = levels.GetLevelID() + 1, .OwnedItems = selector.OwnedItems};
        };
    }
    // These callbacks hold the world and the selector by reference, so neither may go while the
    // port can still be called.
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
                // Only puts the saved operator back as the choice; the spawn is the caller's step.
                selector.ApplySavedOperatorForRespawn(data->GetSelectedPlayerFromTeam(PreferencesOf(world), team).ID,
                                                      team);
            }};
    // Each match has a manager of its own.
    if (!selector.Spawn) selector.Spawn = [&world](Team team) { world.Service<zv_GameManager>().SpawnPlayer(team); };
    auto& runtime = zv_LiteNetRuntime::Of(world);
    runtime.SpawnOperator = [&selector](Team team) { return selector.SpawnOperator(team); };
    runtime.OperatorTemplate = [&selector](int32_t id) { return selector.TemplateOf(id); };
    runtime.SceneLoaded.push_back([&world, &selector](const std::string& scene) {
        // The menu that a player comes back to after the match is no match's map, and he has left its room: the
        // server would refuse any write of his to it.
        const bool menu = scene == GameDataOf(world).MainMenuScene;
        // Runs on every scene load, so nothing chosen or parked in one match reaches the next; the
        // ready mark that follows must come after it, or it would be wiped.
        selector.ResetMatchSelection(!menu);
        if (menu) return;
        // Chosen in the lobby, the operator stands when the match's map loads: the server's clock need not wait.
        if (!selector.InMatch()) selector.MarkOperatorReady();
    });
    // Chosen in the lobby, the operator is confirmed by the first spawn of the match.
    selector.SpawnToken = world.Service<zv_EventHandler>().onLocalPlayerSpawn.Add([&world, &selector] {
        if (!selector.ConfirmedThisMatch()) selector.MarkOperatorReady();
        // The arms are coloured at every local spawn, as each may bring a new body or another
        // operator.
        if (GameObject* body = world.Service<zv_GameManager>().LocalPlayer) selector.ApplyLocalFirstPersonArms(*body);
    });
}

}  // namespace pelmix::shooter
