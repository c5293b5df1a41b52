// The match's operator choice: the countdown's spawn gate with its parked spawn, the in-match list with its automatic
// choice after ten seconds, "OpReady", and the cards' looks. The catalogue and its lock rule, which the server's check
// of every spawn's "operatorId" shares, are the player's (`shooter/player/operator_rules.h`).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shooter/bots/bot_templates.h"
#include "shooter/core/properties.h"
#include "shooter/economy/economy.h"
#include "shooter/engine/input.h"
#include "shooter/engine/world.h"
#include "shooter/match/spawn_gate.h"
#include "shooter/net/account_door.h"
#include "shooter/net/property_table.h"
#include "shooter/player/operator_rules.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

// An operator's figure on his cards, in his template's colours: the skin, the torso and the legs.
struct OperatorColours {
    std::string Skin = "#d8b090", Torso = "#4a6a8a", Legs = "#3a3a44";
    // From a template's body parts; the defaults for what it lacks.
    static OperatorColours FromTemplate(const JsonValue* body);
};

// An operator's figures on his cards, each a bar filled from 0 to 1, from his template's components: health over
// 125, walking speed over 5, health regeneration over 5 and, for the first-person controller, one less stealth speed
// over 5 (a quieter creep fills more). A template without a player body has none.
struct OperatorStatistics {
    float Health = 0, Speed = 0, Regeneration = 0;
    std::optional<float> Stealth;
    static std::optional<OperatorStatistics> FromTemplate(const JsonValue* body);
};

// One card of the in-match list: the operator, and his lock mark while the player's account has not opened him.
struct zv_PlayerSelectorUI {
    zv_PlayerSelectorInfo Info;
    bool LockedUI = false;
    // The operator saved for the team the list shows.
    bool isEquipedOne = false;
};

// A pressed card on its way to the list's centre: a second of flight along a linear blend raised by
// `VerticalCurve(t)` x 275 units, half a second at the centre, then the choice.
struct CardFlight {
    static constexpr double FlightSeconds = 1, HoldSeconds = 0.5;
    static constexpr float Rise = 275;
    int Id = -1;
    double StartedAt = 0;

    // The rise's shape over the flight, 0 at both ends and 1 at its middle.
    static float VerticalCurve(float t);
    // The flight's progress at that time, clamped to [0, 1].
    float Progress(double now) const;
    // Where the card stands at that progress, from its start to the centre (x, y; y grows upward).
    static std::pair<float, float> Place(std::pair<float, float> start, std::pair<float, float> centre, float t);
    bool Landed(double now) const { return now - StartedAt >= FlightSeconds + HoldSeconds; }
};

// The match's operator choice, a world service: the parked spawn, the in-match list and readiness.
class zv_PlayerSelector {
public:
    static constexpr double AutoSelectTimeoutSeconds = 10;

    explicit zv_PlayerSelector(World& world);

    // The content's catalogue; without one every spawn is of the match's default template.
    void SetData(std::optional<zv_PlayerSelectorData> data) { _data = std::move(data); }
    const zv_PlayerSelectorData* Data() const { return _data ? &*_data : nullptr; }
    bool InMatch() const { return _data && _data->PlayerSelectorMode == PSType::InMatch; }
    // What opens operators to the local player: his account's level and items. The items are the account's, set
    // by whoever signed him in; his level follows the score that the server writes on him.
    std::function<OperatorAccess()> LocalAccess;
    std::string OwnedItems;
    // Joined to its match's manager and runtime, and to the news of the local spawns.
    bool Installed = false;
    std::shared_ptr<std::function<void()>> SpawnToken;

    // The flow's questions. A game alone, without the shooter's network.
    bool IsTrueOfflineSession() const;
    // Whether the match's own spawn road chooses the operator: always where the catalogue says so, else while a
    // networked match of a client is starting or playing.
    bool UsesInMatchSpawnFlow() const;
    // A client's match scene whose room has been read.
    bool IsOnMatchMap() const;
    bool LiteNetCountdownBlocksSpawn() const;
    std::string DescribeCountdownBlock() const;
    // What the clock and the late join ask: the choice never holds up a spawn or the countdown.
    static bool NeedsOperatorSelection() { return false; }
    static bool HasConfirmedOperatorSelection() { return true; }
    // Opens nothing; tells the diagnostic log why, and lets the join go on (true).
    bool TryOpenInMatchSelection();
    // Outside the waiting room, the same as `TryOpenInMatchSelection`; true there, false inside it.
    bool TryOpenPreJoinSelection(bool inWaitingRoom);
    // A choice made before the player was in the match lets the join go on: the room's automatic team, else the
    // team he has, else the team buttons.
    void ProceedAfterPreJoinSelection(Team team);
    // The list opened ahead of the match (the countdown), for a client on the in-match road whose choice is still
    // open; true when it opened.
    bool TryOpenPreMatchSelection(Team team);
    // The list of this match; none, with the match gate's error, without a catalogue.
    zv_PlayerSelector* EnsureSelectorUI();
    zv_PlayerSelector* InitInMatchUI();

    // The operator and its template that the local player spawns with for that team: the parked operator when a
    // parked spawn is replayed, else the saved one, passed through the lock rule. None without a catalogue.
    std::optional<std::pair<int, std::string>> SpawnOperator(Team team);
    // The template of an operator that a peer's spawn names; none for an id outside the catalogue.
    std::optional<std::string> TemplateOf(int operatorId) const;
    // The operator the local player spawned as last; none before a spawn.
    std::optional<int> SpawnedOperator() const { return _spawned; }

    // The first-person arms of the local player's body: the sleeves take his operator's own arms, or his body's
    // colour, but for the teams' plain soldiers, whose sleeves stay the game's.
    void ApplyLocalFirstPersonArms(GameObject& player);
    static bool ShouldUseOperatorBodyTexture(const zv_PlayerSelectorInfo* info);

    // The parked spawn.
    void SetPendingLiteNetSpawnTeam(Team team);
    void SetPendingLiteNetSpawn(const zv_PlayerSelectorInfo& info, Team team);
    bool HasPendingSpawn() const { return hasPendingLiteNetSpawn; }
    Team PendingTeam() const { return pendingLiteNetTeam; }
    // Takes the parked spawn and asks `spawn` for it; false, with "no pending spawn", when none is parked.
    bool TrySpawnPendingLiteNetPlayer(const std::function<void(Team)>& spawn);

    // Spawns of the local player for a team by the match's default road; the operator reaches it through the saved
    // choice.
    void SpawnSelectedPlayer(const zv_PlayerSelectorInfo* info, Team team);
    void SpawnPreSelectedPlayer(Team team);
    // The in-match list's spawn: on the in-match road the list opens until a choice is made (false); a live body
    // outside the countdown is not spawned again; offline the default spawn; else the lobby's saved operator.
    bool TrySpawnSelectedPlayer(Team team);
    // The spawn of the chosen operator, unless the round mode has the player watch this round.
    void SpawnSelected(Team team);
    // The spawn with no list: the operator chosen, else the team's saved one when it is open to the player, else the
    // team's first open one; without operators, the default spawn. Readiness is set either way.
    void AutoSelectDefaultAndSpawn(Team team);
    // The operator chosen before the player existed goes to the team he was given; a choice in this list wins.
    void ApplyPendingOperatorToTeam(Team team);
    // After the match's start, the local body's spawn completed: the manager's after-spawn set-up, logged.
    void FinalizeLocalPlayerAfterMatchStart();
    // Nothing: the body comes from the saved choice.
    void GetPlayerModel() const;

    // The in-match list: opened for a team, it lists that team's operators; a card chosen, or the saved operator
    // after ten seconds, is the choice, and `Spawn` is asked for the team.
    void OpenSelection(Team team);
    // A card of the catalogue's operator at that index, for the team (None and All leave the operator's own).
    void AddOperatorOption(int index, Team team);
    // Every card but that operator's goes.
    void DeleteAllBut(int id);
    // A spawn of the local player where the operator is chosen inside the match: until one is chosen, the list opens
    // for the team (or stays open) and the spawn waits for the choice (true); false lets the spawn go on.
    bool HoldsSpawnForChoice(Team team);
    bool IsOpen() const { return _open; }
    bool IsSelected() const { return isSelected; }
    Team SelectTeam() const { return _selectTeam; }
    const std::vector<zv_PlayerSelectorUI>& Cards() const { return cacheList; }
    // Seconds before the automatic choice; none while no choice runs.
    std::optional<double> AutoSelectLeft() const;
    // A card pressed: it flies to the centre and is then chosen; a locked card, or one pressed while another flies,
    // is ignored (false).
    bool SelectCard(int id);
    const std::optional<CardFlight>& Flight() const { return _flight; }
    // The choice of an operator of the list: a locked one is refused (false).
    bool SelectPlayer(int id);
    // Each frame: the landed card's choice and the automatic choice when its time has come.
    void Update();
    std::function<void(Team team)> Spawn;

    // Readiness: "OpReady" of the local player, through the network.
    void MarkOperatorReady();
    void ClearOperatorReadyNetworkFlag();
    bool ConfirmedThisMatch() const { return localOperatorConfirmedThisMatch; }
    // A respawn keeps the saved choice without the list.
    void ApplySavedOperatorForRespawn(int id, Team team);
    void ResetSelectionState();
    // A new round or a new map: readiness cleared and the choice forgotten. `inRoom` false for the menu that a
    // player comes back to after a match: he has left its room, which is told nothing.
    void ResetMatchSelection(bool inRoom = true);

    // The list may open again although an operator is chosen: the player asked to change his.
    bool isChangeOfTeam = false;
    // The operator chosen before the local player was in the match; -1 for none.
    int pendingPreJoinOperatorId = -1;

private:
    OperatorAccess Access() const { return LocalAccess ? LocalAccess() : OperatorAccess{}; }
    // The team's operator for a spawn without the list: the saved one when it is open, else the team's first open.
    int DefaultOperator(Team team) const;
    void Choose(int id);
    void Hide();
    // The pointer taken for aiming, or let go for the cards.
    void HoldCursor(bool locked);
    // A client in a match scene, his body alive.
    bool HasLiveLocalPlayer() const;

    World& _world;
    std::optional<zv_PlayerSelectorData> _data;
    std::optional<int> pendingLiteNetInfo;
    Team pendingLiteNetTeam = Team::None;
    bool hasPendingLiteNetSpawn = false;
    // The operator of the spawn being replayed, for `SpawnOperator`.
    std::optional<int> _replaying;
    std::optional<int> _spawned;
    std::vector<zv_PlayerSelectorUI> cacheList;
    Team _selectTeam = Team::None;
    bool _open = false;
    bool isSelected = false;
    std::optional<int> _chosen;
    // The running automatic choice: when it chooses, and for which team.
    std::optional<double> autoSelectCoroutine;
    Team autoSelectTeam = Team::None;
    std::optional<CardFlight> _flight;
    bool localOperatorConfirmedThisMatch = false;

    // The diagnostics lines of the selection and of the spawn's gate, with the selector's states.
    void SelectorLine(std::string_view step, std::string_view details) const;
    void GateLine(std::string_view step, std::string_view details) const;
};

// A client's match: its spawns show the saved operator by the lock rule, over the local account's level and the
// items that `zv_PlayerSelector::OwnedItems` names; a peer's spawn takes its operator's template; the countdown's
// parked spawn keeps its operator; a new map forgets the choice and readiness.
void InstallOperators(World& world);

}  // namespace pelmix::shooter
