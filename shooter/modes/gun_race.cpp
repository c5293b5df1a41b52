/*
 * Runs the ladder with two separate counts of progress. The local player's step, CurrentLocalGun,
 * follows his own kill events and picks the gun in his hand, while the authority tallies deaths by
 * actor in _kills and alone decides when the ladder is finished. Initialize hooks the hub's events
 * and End unhooks them. A counted kill refreshes the leader line first and then runs the finish
 * check, both through GetGunRaceLeader. OnFinishTime closes the race and stores the winner that
 * RoundWinnerName and HumanWinner report.
 */
#include "shooter/modes/gun_race.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_texts.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/modes/room_leavers.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

void GunRaceLine(World& world, std::string_view step, std::string_view details) {
    const auto& context = MatchContextOf(world);
    // Without a network there is no room, so the room stays null and the session is not touched;
    // the next line relies on the same short circuit.
    const zv_LiteNetRoom* room = context.HasNetwork() ? context.Session->RoomState.CurrentRoom().get() : nullptr;
    const bool raceRoom = context.HasNetwork() && zv_Extensions::IsGunRaceRoom(context.Network());
    zv_LiteNetDiagnostics::LogGunRace(step, raceRoom, zv_Extensions::GetGameMode(room), context.LocalActor(), details);
}

}  // namespace

bool zv_GunRace::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

void zv_GunRace::Initialize() {
    auto& manager = _world.Service<zv_GameManager>();
    // In another mode nothing is hooked and isActive stays false, which also makes End return at
    // once.
    if (!manager.IsGameMode(GameMode::GR, this)) return;
    isActive = true;
    auto& hub = _world.Service<zv_EventHandler>();
    // The callbacks capture this, so their tokens are kept for End to remove them.
    _localKill = hub.onLocalKill.Add([this](const KillInfo&) {
        if (IsGunRaceActive() && MatchContextOf(_world).HasLocalPlayer()) GetNextGun();
    });
    _localSpawn = hub.onLocalPlayerSpawn.Add([this] { ApplyLadderGun(); });
    _matchStart = hub.onMatchStart.Add([this] {
        isMatchOn = true;
        UpdateLeaderUI();
    });
    // A player who comes into a running race starts on the step of his kills.
    auto& context = MatchContextOf(_world);
    // Offline there is no player to read kills from, and the step falls back to 0.
    const PlayerPtr local = context.HasNetwork() ? context.Network().LocalPlayer() : nullptr;
    CurrentLocalGun = local && context.HasLocalPlayer()
                          ? GetGunIndexForKillCount(local->CustomProperties->ReadInt32(Keys::KillsKey, 0))
                          : 0;
    UpdateLeaderUI();
    GunRaceLine(_world, "Initialize",
                fmt::format("step={} of {} authority={}", CurrentLocalGun, GunOrderList.size(), IsAuthority()));
    const auto* mode = zv_Extensions::GetModeInfo(GameDataOf(_world), GameMode::GR);
    // Without mode info a single player is enough to start.
    manager.WaitForPlayers(mode ? mode->RequiredPlayersToStart : 1);
}

void zv_GunRace::End() {
    if (!isActive) return;
    isActive = false;
    auto& hub = _world.Service<zv_EventHandler>();
    hub.onLocalKill.Remove(_localKill);
    hub.onLocalPlayerSpawn.Remove(_localSpawn);
    hub.onMatchStart.Remove(_matchStart);
}

// Kills map one to one to steps, held inside the ladder: with five guns, 2 kills give step 2, 7
// give step 4 and a negative count gives 0.
int zv_GunRace::GetGunIndexForKillCount(int kills) const {
    if (GunOrderList.empty()) return 0;
    return std::clamp(kills, 0, static_cast<int>(GunOrderList.size()) - 1);
}

// An empty ladder yields 0, which is also a real id in the default ladder, so callers test for an
// empty list themselves where the difference matters.
int zv_GunRace::GetGunIdAtIndex(int index) const {
    if (GunOrderList.empty()) return 0;
    return GunOrderList[std::clamp(index, 0, static_cast<int>(GunOrderList.size()) - 1)];
}

zv_Gun* zv_GunRace::GetGunInfo(const std::vector<zv_Gun*>& guns) const {
    if (guns.empty() || GunOrderList.empty()) return nullptr;
    const int id = GetCurrentGun();
    const auto found = std::ranges::find_if(guns, [&](const zv_Gun* gun) { return gun && gun->GunID == id; });
    return found == guns.end() ? nullptr : *found;
}

// A manager set from outside wins. Otherwise the local player's is looked up on each call and not
// stored, so a new player object is picked up by the next call.
zv_GunManager* zv_GunRace::FindGunManager() {
    if (GunManager) return GunManager;
    auto* player = _world.Service<zv_GameManager>().LocalPlayer;
    return player ? player->GetComponentInChildren<zv_GunManager>(true) : nullptr;
}

int zv_GunRace::GetNextGun() {
    if (GunOrderList.empty()) return 0;
    // Step 3 goes to 4, and from 4 the next kill gives (4 + 1) % 5 = 0, the wrap tested below.
    CurrentLocalGun = (CurrentLocalGun + 1) % static_cast<int>(GunOrderList.size());
    // The ladder's last kill wraps it: the race is over and no gun changes.
    if (CurrentLocalGun == 0) return 0;
    // The step up is heard where the player stands.
    PlayModeSound(_world, "gun race step");
    ApplyLadderGun();
    return CurrentLocalGun;
}

void zv_GunRace::ApplyLadderGun() {
    zv_GunManager* guns = FindGunManager();
    // The spawn callback calls this without a check of its own, so an ended race or an absent
    // player is turned away here.
    if (!guns || !IsGunRaceActive()) return;
    guns->isGunRace = true;
    zv_Gun* gun = GetGunInfo(guns->AllGuns);
    // Happens when the loadout holds no gun with the step's id; the player then keeps the gun he
    // has.
    if (!gun) {
        Log::Warning("[ZORV-GunRace] GunID {} missing from loadout ({} guns).", GetCurrentGun(), guns->AllGuns.size());
        return;
    }
    // ChangeToInstant is given a position in AllGuns, not a GunID, hence the search for the
    // pointer. It is found, since GetGunInfo took it from this same list.
    const auto place = std::ranges::find(guns->AllGuns, gun);
    if (!guns->PlayerEquip.empty()) guns->PlayerEquip[0] = gun;
    guns->ChangeToInstant(static_cast<int>(place - guns->AllGuns.begin()));
    GunRaceLine(_world, "ApplyLadderGun", fmt::format("step={} gun={}", CurrentLocalGun, GetCurrentGun()));
}

void zv_GunRace::OnBotStatKill(const std::string& bot, int32_t kills) {
    if (!IsGunRaceActive()) return;
    if (IsAuthority()) {
        // The bot's step is capped at BotMaxGunRaceIndex: 4 kills give step 4, capped to 2, which
        // is GunID 0 in the default ladder. The hook may be unset, and then only the leader line
        // and the finish check follow.
        if (const auto& give = _world.Service<zv_GunRaceBots>().SetBotWeapon)
            give(bot, GetGunIdAtIndex(BotGunIndex(kills)));
    }
    UpdateLeaderUI();
    TryFinishOnLeaderKills();
}

// The server's count.

void zv_GunRace::OnServerDeath(const zv_ActorDeath& death) {
    if (!IsAuthority() || !IsGunRaceActive()) return;
    const auto& context = MatchContextOf(_world);
    // Suicides and killers who are not match players, bots among them, do not count here.
    if (!context.IsMatchPlayer(death.KillerActor) || death.KillerActor == death.VictimActor) return;
    ++_kills[death.KillerActor];
    UpdateLeaderUI();
    TryFinishOnLeaderKills();
}

// An actor who has not killed yet has no entry and counts as 0.
int32_t zv_GunRace::KillsOf(int32_t actor) const {
    const auto found = _kills.find(actor);
    return found == _kills.end() ? 0 : found->second;
}

std::pair<std::string, int32_t> zv_GunRace::GetGunRaceLeader() const {
    auto& context = MatchContextOf(_world);
    std::pair<std::string, int32_t> leader;
    for (const PlayerPtr& player : context.MatchPlayers()) {
        if (!context.IsMatchPlayer(player->ActorNumber)) continue;
        // The server counts from what it saw; a client shows the counters that the server wrote.
        const int32_t kills =
            IsAuthority() ? KillsOf(player->ActorNumber) : player->CustomProperties->ReadInt32(Keys::KillsKey, 0);
        // The empty-name test lets the first player lead with 0 kills, so the HUD has a name from
        // the start. After that only a strictly higher count takes over, so among equal players
        // the earlier one in the list stays.
        if (leader.first.empty() || kills > leader.second) leader = {player->NickName, kills};
    }
    if (const auto& best = _world.Service<zv_GunRaceBots>().BestBot) {
        const auto bot = best();
        // A tie goes to the human.
        if (bot.first != "None" && !bot.first.empty() && bot.second > leader.second) leader = bot;
    }
    return leader;
}

void zv_GunRace::UpdateLeaderUI() {
    if (GunOrderList.empty()) return;
    const auto [name, kills] = GetGunRaceLeader();
    // The step he is on, which the last kill leaves at the ladder's end rather than past it.
    const auto steps = static_cast<int32_t>(GunOrderList.size());
    // With five steps, 2 kills show as 3 of 5, and 5 kills show as min(6, 5) = 5 of 5.
    LeaderText = FormatText(zv_GameTexts::GRPlayerWinning,
                            {name, std::to_string(std::min(kills + 1, steps)), std::to_string(steps)});
}

void zv_GunRace::TryFinishOnLeaderKills() {
    if (!IsAuthority() || !IsGunRaceActive()) return;
    const auto [name, kills] = GetGunRaceLeader();
    // The finish needs as many kills as there are guns, so five guns take five kills; the fourth
    // only brings the last gun.
    if (kills < static_cast<int32_t>(GunOrderList.size())) return;
    Log::Info("[GR] {} reached the ladder's end with {} kills.", name, kills);
    OnPlayerWon();
}

void zv_GunRace::OnPlayerWon() {
    if (isMatchOn) _world.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::GameModeLogic);
}

void zv_GunRace::OnFinishTime(bool /*gameOver*/) {
    // Clearing isMatchOn makes a second call return here, so the stored winner is not worked out
    // again. It also stops further steps and finish checks until a match start or a score update
    // sets it.
    if (!isMatchOn) return;
    isMatchOn = false;
    CurrentLocalGun = 0;
    const auto [name, kills] = GetGunRaceLeader();
    // The leader may have 0 kills, since the first player leads by default; such a race has no
    // winner.
    WinnerName = kills > 0 ? name : std::string();
    auto& context = MatchContextOf(_world);
    // The leader carries only a name, so a winner whose name no match player bears is taken for a
    // bot.
    WinnerIsBot = !WinnerName.empty() && std::ranges::none_of(context.MatchPlayers(), [&](const PlayerPtr& player) {
        return context.IsMatchPlayer(player->ActorNumber) && player->NickName == WinnerName;
    });
    Log::Info("[GR] The race is over: {}", *RoundWinnerName());
}

// Both branches give a string, so the result holds a value even when nobody won; OnFinishTime
// dereferences it on that ground.
std::optional<std::string> zv_GunRace::RoundWinnerName() const {
    return WinnerName.empty() ? std::string(zv_GameTexts::NoOneWonName) : WinnerName;
}

std::optional<std::string> zv_GunRace::HumanWinner() const {
    if (WinnerName.empty() || WinnerIsBot) return std::nullopt;
    return WinnerName;
}

bool zv_GunRace::isLocalPlayerWinner() const {
    // Asks for the current leader rather than WinnerName, so it also answers before OnFinishTime
    // has run.
    const auto [name, kills] = GetGunRaceLeader();
    auto& context = MatchContextOf(_world);
    return kills >= 1 && context.HasNetwork() && name == context.Network().NickName();
}

void zv_GunRace::OnRealtimePlayerPropertiesChanged(const PlayerPtr& /*player*/, const PropertyTable& changed) {
    if (!isActive || !isMatchOn || !changed.Has(Keys::KillsKey)) return;
    if (_world.Service<zv_GameManager>().GameMatchState == MatchState::Finishing) return;
    UpdateLeaderUI();
    // On a client this returns at its authority check. On the authority the leader's count comes
    // from _kills, so a changed property cannot raise a player's total.
    TryFinishOnLeaderKills();
}

void zv_GunRace::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    // A change to this score also marks the match as running, besides the hub's match start.
    if (changed.Has(Keys::Team1Score)) isMatchOn = true;
}

}  // namespace pelmix::shooter
