/*
 * Puts bought cards on the field and advances the battle one step at a time. Units, potions, traps
 * and workers take their ids from one rising counter, and UpdateGame goes through their tables in
 * an order that the results depend on. Positions run from 0, team 0's castle, to 1, team 1's. A
 * walker's place is computed afresh from StartPosition1D and StartSeconds, so code that stops,
 * frees or shifts it must keep these two in step. Changes to be announced raise
 * informationUpdated.
 */
#include "games/action/divoruzi/units.h"

#include <algorithm>
#include <cmath>

namespace pelmix::divoruzi {
namespace {

using namespace server_values;

constexpr double FirstTargetReach = 0.02;
constexpr double CampReach = 0.01;
constexpr double CampTolerance = 0.01;
constexpr double CastleMargin = 0.01;
constexpr double CannonSplash = 0.05;
constexpr double NoTarget = 2.0;
constexpr double HidingRadius = 0.2;
// The Ms delays are milliseconds, while DelayAttack, StartSeconds and now are seconds; TakeDamage
// converts.
constexpr double ArcherDelayMs = 300;
constexpr double IceCatchShare = 0.05;
constexpr double TrapReach = 0.025;
constexpr double PointAttackLead = 0.45;
constexpr double ArrowsDelayMs = 500;
constexpr double FireBallDelayMs = 1000;
constexpr double WorkerTolerance = 0.01;

bool Has(const std::vector<PotionType>& potions, PotionType type) {
    return std::ranges::find(potions, type) != potions.end();
}

bool IsAir(const DivOruziCharacter& unit) {
    return unit.CharacterGeneralType == CharactergeneralType::AirForce;
}

// A delay under 1 ms takes effect at once and stops at 0 health; a longer one is queued, so 300 ms
// at time 10 falls due at 10.3. The piece stays in its table even at 0, which lets callers strike
// while they loop over that table.
template <class Piece>
void TakeDamage(Battle& battle, Piece& piece, double damage, double delayMs, double now) {
    if (delayMs < 1) {
        piece.Health = std::max(0.0, piece.Health - damage);
    } else {
        battle.PendingDamages.push_back({piece.ID, damage, now + delayMs / 1000});
    }
}

// The shared id counter keeps units and workers apart. An id that is gone, or the -1 of a unit at
// a castle, hits nothing.
void HitById(Battle& battle, int id, double damage, double now) {
    if (const auto unit = battle.Units.find(id); unit != battle.Units.end()) {
        TakeDamage(battle, unit->second, damage, 0, now);
    } else if (const auto worker = battle.Workers.find(id); worker != battle.Workers.end()) {
        TakeDamage(battle, worker->second, damage, 0, now);
    }
}

// A unit that can hide is seen only deep in enemy land, above 0.9 for team 0 and below 0.1 for
// team 1, or with an enemy of its band less than 0.2 away. A new unit has no earlier visibility to
// compare, so SpawnCharacter passes null for changed.
void SetVisableState(DivOruziCharacter& unit, const Battle& battle, bool* changed) {
    bool visible = true;
    if (unit.CanHide) {
        const bool deep = unit.Team == 0 ? unit.Position1D > 0.9 : unit.Position1D < 0.1;
        visible = deep || std::ranges::any_of(battle.Units, [&](const auto& entry) {
                      const DivOruziCharacter& other = entry.second;
                      return other.Team != unit.Team && other.Band == unit.Band &&
                             std::abs(other.Position1D - unit.Position1D) < HidingRadius;
                  });
    }
    if (changed && visible != unit.IsVisible) *changed = true;
    unit.IsVisible = visible;
}

// Keeps the place last shown to the other side. UpdateGame calls it for visible units only, so a
// hidden unit leaves this copy behind.
void RememberSeen(DivOruziCharacter& unit) {
    unit.SeenPosition1D = unit.Position1D;
    unit.SeenStartPosition1D = unit.StartPosition1D;
    unit.SeenStartSeconds = unit.StartSeconds;
}

// The searching unit's choice among what stands in reach.
struct TargetSearch {
    DivOruziCharacter& unit;
    double best = NoTarget;
    int main = -1;
    double mainPosition = 0;

    // The reach grows by 0.02 once a target is listed, so the order of ids matters: for a walking
    // unit with radius 0.1, an enemy 0.11 away counts only if an earlier one was listed.
    double Reach() const {
        return unit.RadiusForAttack + (unit.AllTargetCharacterIDs.empty() ? 0 : FirstTargetReach) +
               (unit.IsCamping ? CampReach : 0);
    }
    void Take(int id, double position, double distance) {
        main = id;
        mainPosition = position;
        best = distance;
    }
    // Lists what a radial strike will hit and picks the main target. Except for the cannon that is
    // the nearest, and on equal distance the one considered first.
    void Consider(int id, double position, bool air) {
        const double distance = std::abs(position - unit.Position1D);
        if (unit.CharacterGeneralType == CharactergeneralType::AirForce) {
            unit.AllTargetCharacterIDs.push_back(id);
            if (distance < best) Take(id, position, distance);
        } else if (unit.Type == CharacterType::Cannon) {
            if (air) return;
            // The cannon keeps its first ground target, near or not, and adds those less than 0.05
            // from it: with the main one at 0.50, 0.54 is listed and 0.56 is not.
            if (main < 0) {
                if (distance < NoTarget) {
                    main = id;
                    mainPosition = position;
                    unit.AllTargetCharacterIDs.push_back(id);
                }
            } else if (std::abs(position - mainPosition) < CannonSplash) {
                unit.AllTargetCharacterIDs.push_back(id);
            }
        } else {
            unit.AllTargetCharacterIDs.push_back(id);
            if (distance < best) Take(id, position, distance);
        }
    }
};

// Chooses what the unit does in this step: strike a piece in reach, else the castle, else walk.
// Pieces come first even beside the castle.
void CheckCanAttack(DivOruziCharacter& unit, Battle& battle, double now) {
    unit.AllTargetCharacterIDs.clear();
    TargetSearch search{unit};
    for (const auto& [id, other] : battle.Units) {
        if (id == unit.ID || other.Band != unit.Band || other.Team == unit.Team || !other.IsVisible) continue;
        if (!(std::abs(other.Position1D - unit.Position1D) < search.Reach())) continue;
        if (unit.CharacterGeneralType == CharactergeneralType::GroundForce && IsAir(other)) continue;
        search.Consider(id, other.Position1D, IsAir(other));
    }
    for (const auto& [id, worker] : battle.Workers) {
        // Workers can be struck only while their team's state is 1, not on the way home.
        if (worker.Band != unit.Band || worker.Team == unit.Team || battle.WorkerState[worker.Team] != 1) continue;
        if (!(std::abs(worker.Position1D - unit.Position1D) < search.Reach())) continue;
        search.Consider(id, worker.Position1D, false);
    }

    const bool attacking = unit.State == CharacterState::Attacking;
    if (search.main >= 0) {
        unit.canAttackToCastle = false;
        // Pinned while the unit fights, so that it later walks on from where it stood.
        unit.StartPosition1D = unit.Position1D;
        if (search.main != unit.TargetCharacterID) {
            // A new target restarts the wait, so more than a whole DelayAttack passes before the
            // first blow on it.
            unit.lastAttackTime = now;
            unit.TargetCharacterID = search.main;
            if (attacking) battle.informationUpdated = true;
        }
        if (!attacking) {
            unit.State = CharacterState::Attacking;
            battle.informationUpdated = true;
        }
        return;
    }
    const double reach = unit.RadiusForAttack;
    // With a radius of 0.05, team 0 strikes from beyond 0.94 and team 1 from below 0.06.
    const bool atCastle =
        unit.Team == 1 ? unit.Position1D < reach + CastleMargin : unit.Position1D > 1 - CastleMargin - reach;
    if (atCastle) {
        unit.TargetCharacterID = -1;
        unit.StartPosition1D = unit.Position1D;
        if (!unit.canAttackToCastle) {
            unit.lastAttackTime = now;
            unit.canAttackToCastle = true;
            unit.State = CharacterState::Attacking;
            battle.informationUpdated = true;
        } else if (!attacking) {
            unit.State = CharacterState::Attacking;
            battle.informationUpdated = true;
        }
        return;
    }
    if (unit.State != CharacterState::Moving) {
        unit.State = CharacterState::Moving;
        // Without this the unit would leap ahead by all the time it spent fighting.
        unit.StartSeconds = now;
        unit.TargetCharacterID = -1;
        unit.canAttackToCastle = false;
        battle.informationUpdated = true;
    }
}

// Elapsed time is multiplied out instead of adding small steps: from 0.1 at speed 0.025, team 0
// stands at 0.2 after 4 seconds. A camping unit approaches its camp from either side and halts
// within 0.01 of it.
void Move(DivOruziCharacter& unit, double now) {
    if (unit.State != CharacterState::Moving) return;
    const double walked = (now - unit.StartSeconds) * unit.Speed;
    if (!unit.IsCamping) {
        unit.Position1D = unit.StartPosition1D + (unit.Team == 0 ? walked : -walked);
    } else if (std::abs(unit.CampPosition1D - unit.Position1D) > CampTolerance) {
        unit.Position1D = unit.StartPosition1D + (unit.Position1D < unit.CampPosition1D ? walked : -walked);
    }
}

// Immediate damage only lowers health. A unit struck down earlier in the same step therefore still
// takes its turn, and leaves the table in the next update.
void Attack(DivOruziCharacter& unit, Battle& battle, double now) {
    if (unit.State != CharacterState::Attacking || !(now - unit.lastAttackTime > unit.DelayAttack)) return;
    unit.lastAttackTime = now;
    if (unit.Type == CharacterType::Archer) {
        // Its arrow flies; it looks its target up among the units only.
        if (const auto target = battle.Units.find(unit.TargetCharacterID); target != battle.Units.end()) {
            TakeDamage(battle, target->second, unit.DamagePower, ArcherDelayMs, now);
        }
    } else if (unit.RaduialAttack) {
        for (const int id : unit.AllTargetCharacterIDs) HitById(battle, id, unit.DamagePower, now);
    } else {
        HitById(battle, unit.TargetCharacterID, unit.DamagePower, now);
    }
    if (!unit.canAttackToCastle) return;
    double& castle = unit.Team == 0 ? battle.CastleTwoHealth : battle.CastleOneHealth;
    castle -= unit.DamagePower;
    // The castle may drop below 0. EndGmae guards the result: should the other castle fall later
    // in the same step, the first winner stands.
    if (castle <= 0 && !battle.EndGmae) {
        battle.WinnerTeam = unit.Team;
        battle.EndGmae = true;
        battle.informationUpdated = true;
    }
}

// Rebuilds the list of potions that touch the unit. The old answers are taken first, because ice
// depends on them and because a change is found by comparing. Health and rage serve their own
// team, ice the other.
void CollectPotions(DivOruziCharacter& unit, Battle& battle, double now) {
    const bool hadHealth = Has(unit.UsedPotions, PotionType::Health);
    const bool hadRage = Has(unit.UsedPotions, PotionType::Rage);
    const bool hadIce = Has(unit.UsedPotions, PotionType::Ice);
    unit.UsedPotions.clear();
    for (const auto& [id, potion] : battle.Potions) {
        const bool near = std::abs(unit.Position1D - potion.Position1D) < PotionRadius && potion.Band == unit.Band;
        switch (potion.PotionType) {
            case PotionType::Health:
            case PotionType::Rage:
                if (near && potion.Team == unit.Team) unit.UsedPotions.push_back(potion.PotionType);
                break;
            case PotionType::Ice: {
                // Ice catches only in the first 5% of its time, but a unit already held stays held
                // while it is near.
                const bool young = (now - potion.StartSeconds) / PotionsTime <= IceCatchShare;
                if (!(young || hadIce) || !near || potion.Team == unit.Team) break;
                // The place is fixed at the catch and StartSeconds follows the clock, so no
                // walking time builds up and the unit goes on from here when the ice ends.
                if (!hadIce) unit.StartPosition1D = unit.Position1D;
                unit.StartSeconds = now;
                unit.UsedPotions.push_back(PotionType::Ice);
                break;
            }
            case PotionType::none: break;
        }
    }
    if (hadHealth != Has(unit.UsedPotions, PotionType::Health) || hadRage != Has(unit.UsedPotions, PotionType::Rage) ||
        hadIce != Has(unit.UsedPotions, PotionType::Ice)) {
        battle.informationUpdated = true;
    }
}

// Starts from the Start values each time, so rage doubles without compounding and everything
// returns to normal once a potion is gone. Ice is applied after rage and wins: both together give
// 0 power.
void UsePotions(DivOruziCharacter& unit, double dt) {
    unit.DamagePower = unit.StartDamagePower * (Has(unit.UsedPotions, PotionType::Rage) ? 2 : 1);
    if (Has(unit.UsedPotions, PotionType::Ice)) {
        unit.DamagePower = 0;
        unit.Speed = 0;
    } else {
        unit.Speed = unit.StartSpeed;
    }
    if (Has(unit.UsedPotions, PotionType::Health)) {
        unit.Health = std::clamp(unit.Health + HealthPotionRate * dt, 0.0, unit.StartHealth);
    }
}

// Each armed trap takes one victim, the first in id order and not the nearest, and ignores air
// units. It then stays for one update at State 1, where it can be shown but not spring again.
void SpringTraps(Battle& battle, const Catalogue& catalogue, double now) {
    for (auto& [trapId, trap] : battle.Traps) {
        if (trap.State != 0) continue;
        for (auto& [id, unit] : battle.Units) {
            if (unit.Team == trap.Team || IsAir(unit) || unit.Band != trap.Band ||
                !(std::abs(unit.Position1D - trap.Position1D) < TrapReach)) {
                continue;
            }
            trap.DamagedCharacters.push_back(id);
            TakeDamage(battle, unit, catalogue.GetCharacterInformation(trap.Type).DamagePower, 0, now);
            trap.State = 1;
            battle.informationUpdated = true;
            break;
        }
    }
}

void ApplyPendingDamages(Battle& battle, double now) {
    // Runs from the back, as erasing shifts only later entries, which have been looked at. The
    // entry is copied first because the erase would spoil a reference to it.
    for (auto entry = battle.PendingDamages.size(); entry-- > 0;) {
        const PendingDamage pending = battle.PendingDamages[entry];
        if (now < pending.ApplyTime) continue;
        battle.PendingDamages.erase(battle.PendingDamages.begin() + long(entry));
        // The target may have died since; ids are not used twice, so the hit then falls on nobody.
        if (const auto unit = battle.Units.find(pending.TargetCharacterID); unit != battle.Units.end()) {
            unit->second.Health = std::max(0.0, unit->second.Health - pending.Damage);
        }
    }
}

// A worker walks at its pace to its work spot, or home; it arrives when it is close, or has passed the place.
void MoveWorker(Worker& worker, uint8_t state, Battle& battle, double now) {
    if (worker.isInPosition) return;
    const double walked = (now - worker.StartSeconds) * WorkerSpeed;
    const int towardsEnemy = worker.Team == 0 ? 1 : -1;
    const int direction = state == 1 ? towardsEnemy : -towardsEnemy;
    const double goal = state == 1 ? (worker.Team == 0 ? WorkerTarget : 1 - WorkerTarget) : (worker.Team == 0 ? 0 : 1);
    worker.Position1D = worker.StartPosition1D + direction * walked;
    // A long step can jump over the 0.01 window. Team 0 going home has goal 0 and direction -1: at
    // -0.02, (0 + 0.02) * -1 is below 0, so it has arrived. One that set out from beyond its goal
    // is past it from the start, which must not count.
    const bool passed = (goal - worker.Position1D) * direction < 0;
    const bool startedPast = (goal - worker.StartPosition1D) * direction < 0;
    if (std::abs(goal - worker.Position1D) < WorkerTolerance || (passed && !startedPast)) {
        worker.isInPosition = true;
        battle.informationUpdated = true;
    }
}

// Goes on from the iterator that erase returns, as the erased one is no longer valid. The flag is
// set but not cleared, so several calls can share it.
template <class Table, class Dead>
void RemoveWhere(Table& table, Dead dead, bool& changed) {
    for (auto entry = table.begin(); entry != table.end();) {
        if (dead(entry->second)) {
            entry = table.erase(entry);
            changed = true;
        } else {
            ++entry;
        }
    }
}

}  // namespace

// Team 1 starts at the mirror image of team 0's place. The Start twins of speed, power and health
// must be filled too, since UsePotions works from them. A campPosition of -1 means no camp.
void SpawnCharacter(Battle& battle, const DivOruziCharacterInformation& row, int band, int team, double campPosition,
                    double now) {
    const double start = team == 0 ? StartPositionOffset : 1 - StartPositionOffset;
    DivOruziCharacter unit{.ID = battle.ActiveIDForAttachToCharacters,
                           .Team = team,
                           .Type = row.CharacterType,
                           .CharacterGeneralType = row.CharactergeneralType,
                           .State = CharacterState::Moving,
                           .Health = double(row.StartHealth),
                           .Position1D = start,
                           .StartPosition1D = start,
                           .Band = band,
                           .RaduialAttack = row.RadialAttack,
                           .DelayAttack = row.DelayAttack,
                           .Speed = row.Speed,
                           .StartSpeed = row.Speed,
                           .DamagePower = double(row.DamagePower),
                           .StartDamagePower = double(row.DamagePower),
                           .RadiusForAttack = row.RadiusForAttack,
                           .StartHealth = double(row.StartHealth),
                           .StartSeconds = now,
                           .CanHide = row.CanHide};
    if (campPosition != -1) {
        unit.CampPosition1D = float(campPosition);
        unit.IsCamping = true;
    }
    // Both run before the unit enters the table: one that is hidden from the first moment still
    // needs a place to show the other side, its spawn point.
    SetVisableState(unit, battle, nullptr);
    RememberSeen(unit);
    battle.Units.emplace(unit.ID, std::move(unit));
    ++battle.ActiveIDForAttachToCharacters;
}

void SpawnPotion(Battle& battle, PotionType type, int band, int team, double position, double now) {
    battle.Potions.emplace(
        battle.ActiveIDForAttachToCharacters++,
        DivOruziPotion{.PotionType = type, .Team = team, .Position1D = position, .Band = band, .StartSeconds = now});
}

void SpawnTrap(Battle& battle, TrapType type, int team, int band, double position) {
    battle.Traps.emplace(battle.ActiveIDForAttachToCharacters++,
                         DivOruziTrap{.Team = team, .Position1D = position, .Band = band, .State = 0, .Type = type});
}

// Victims are chosen at the cast, and a delayed hit finds them by id wherever they have walked.
// Hidden and air units are not spared.
void SpawnPointAttack(Battle& battle, const DivOruziCharacterInformation& row, PointAttackData attack, double now) {
    const double reach = row.RadiusForAttack;
    const double delayMs = attack.PointAttackType == PointAttackType::FireBall ? FireBallDelayMs
                           : attack.PointAttackType == PointAttackType::Arrows ? ArrowsDelayMs
                                                                               : 0;
    for (auto& [id, unit] : battle.Units) {
        if (unit.Team == attack.Team || unit.Band != attack.Band) continue;
        // A walking unit is judged 0.45 of the reach ahead. With reach 0.2 and an attack at 0.50,
        // a team 0 unit walking at 0.35 counts as 0.44 and is hit; standing there it is 0.15 away,
        // over the limit of 0.1.
        double lead = 0;
        if (unit.State == CharacterState::Moving && !Has(unit.UsedPotions, PotionType::Ice)) {
            lead = reach * (unit.Team == 0 ? PointAttackLead : -PointAttackLead);
        }
        if (!(std::abs(unit.Position1D + lead - attack.Position1D) < reach * 0.5)) continue;
        attack.DamagedCharacters.push_back(id);
        TakeDamage(battle, unit, row.DamagePower, delayMs, now);
    }
    battle.PointAttacks.push_back(std::move(attack));
}

void HireWorker(Battle& battle, int team, double now) {
    std::array<int, LaneCount> onBand{};
    for (const auto& [id, worker] : battle.Workers) {
        if (worker.Team == team) ++onBand[worker.Band];
    }
    // Takes the band with the fewest workers of the team, the lowest on a tie: counts 1, 1, 0 give
    // band 2, and 1, 1, 1 give band 0.
    const int band = onBand[0] <= std::min(onBand[1], onBand[2]) ? 0 : onBand[1] <= onBand[2] ? 1 : 2;
    // The sum makes sides alternate: 0 gives side -1, then -1 gives side 1, which brings it back
    // to 0.
    int sides = 0;
    for (const auto& [id, worker] : battle.Workers) {
        if (worker.Team == team && worker.Band == band) sides += worker.WorkSide;
    }
    const double start = team == 0 ? client_values::StartPositionOffset : 1 - client_values::StartPositionOffset;
    const int id = battle.ActiveIDForAttachToCharacters++;
    battle.Workers.emplace(id, Worker{.ID = id,
                                      .Team = team,
                                      .Health = 100,
                                      .Position1D = start,
                                      .StartPosition1D = start,
                                      .Band = band,
                                      .isInPosition = false,
                                      .WorkSide = sides < 0 ? 1 : -1,
                                      .StartSeconds = now});
}

// Does nothing before the start or after the end, not even paying gold. Late hits must land before
// the dead are removed, and the dead must go before healing, or a health potion would bring back a
// unit at 0.
void UpdateGame(Battle& battle, const Catalogue& catalogue, double dt, double now) {
    if (battle.EndGmae || !battle.GameStarted) return;
    // 1. Income: each player earns his side's whole rate.
    for (DivOruziPlayer& player : battle.Players) {
        // In worker mode, twelve workers at state 1 give 12 * 0.1 + 0.6 = 1.8 before GoldBoost;
        // state 0 leaves 0.6.
        float rate = 1;
        if (battle.WorkerMode) {
            rate = float(WorkerCount(battle, player.Team)) * float(battle.WorkerState[player.Team]) * 0.1f + 0.6f;
        }
        player.Gold += rate * GoldBoost * float(dt);
    }
    bool removed = false;
    // 2, 3. Old potions and sprung traps go.
    RemoveWhere(battle.Potions, [now](const DivOruziPotion& p) { return now - p.StartSeconds > PotionsTime; }, removed);
    // Kept apart from removed, so a sprung trap that goes away announces nothing.
    bool unseen = false;
    RemoveWhere(battle.Traps, [](const DivOruziTrap& trap) { return trap.State == 1; }, unseen);
    // 4-7.
    for (auto& [id, unit] : battle.Units) SetVisableState(unit, battle, &battle.informationUpdated);
    SpringTraps(battle, catalogue, now);
    for (auto& [id, unit] : battle.Units) CollectPotions(unit, battle, now);
    ApplyPendingDamages(battle, now);
    // 8, 9. The dead go; the living feel their potions.
    RemoveWhere(battle.Units, [](const DivOruziCharacter& unit) { return unit.Health <= 0; }, removed);
    for (auto& [id, unit] : battle.Units) UsePotions(unit, dt);
    RemoveWhere(battle.Workers, [](const Worker& worker) { return worker.Health <= 0; }, removed);
    if (removed) battle.informationUpdated = true;
    // 10, 11. Each unit looks, walks and strikes before the next; then the workers walk.
    for (auto& [id, unit] : battle.Units) {
        // Looking comes first so that a unit stops at a target instead of walking past it, and the
        // blow goes to the target just chosen.
        CheckCanAttack(unit, battle, now);
        Move(unit, now);
        Attack(unit, battle, now);
    }
    for (auto& [id, worker] : battle.Workers) MoveWorker(worker, battle.WorkerState[worker.Team], battle, now);
    // Waits until all have walked, so the place remembered is the one this step ends with.
    for (auto& [id, unit] : battle.Units) {
        if (unit.IsVisible) RememberSeen(unit);
    }
}

}  // namespace pelmix::divoruzi
