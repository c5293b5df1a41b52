/*
 * Merges server states into views keyed by id, and moves those views on between states. `Apply`
 * overwrites what the server knows and stores the position and time from which `Frame`
 * extrapolates, while drawn values such as `Z` and `Alpha` mostly carry over so that corrections
 * appear as motion. Units and workers missing from a state are marked dead and kept for a while,
 * so their end can be drawn; `Frame` removes them later. Both calls must get `now` from the same
 * clock, since ages and walked distances are differences between the two.
 */
#include "games/action/divoruzi/table/battle_mirror.h"

#include <algorithm>
#include <cmath>

namespace pelmix::divoruzi {
namespace {

constexpr double Length = client_values::ScaleFactor;
// In lane fractions, like `CampTolerance`: units no further apart than this count as standing at
// one place.
constexpr double Formation = 0.015;
constexpr double CampTolerance = 0.01;
constexpr double StrikeFirstDelay[] = {0, 0.5, 1.2};  // None, arrows, fireball.
// Counted from the end of the first delay, so a fireball stays in the list for 1.2 + 6.2 = 7.4 s.
// Both tables are indexed by `StrikeKind`.
constexpr double StrikeSeconds[] = {0.6, 2.5, 6.2};

bool Has(const std::vector<PotionType>& potions, PotionType type) {
    return std::ranges::find(potions, type) != potions.end();
}

int StrikeKind(PointAttackType type) {
    return type == PointAttackType::Arrows ? 1 : type == PointAttackType::FireBall ? 2 : 0;
}

}  // namespace

LanePoint BattleMirror::PointOf(int band, double fraction) const {
    const LaneTable& lane = _catalogue.Lane(band);
    // Despite its name, the conversion yields the z coordinate along the lane, from which the lane
    // gives x.
    const double z = lane.ConvertLengthToTime(fraction);
    return {z, lane.X(z)};
}

LanePoint BattleMirror::PlaceOf(const UnitView& unit) const {
    const LaneTable& lane = _catalogue.Lane(unit.Band);
    // The slope is x per z; dividing by the norm makes (fx, fz) a unit vector along the lane, so
    // the formation turns with the bends and keeps its size. On a straight stretch the slope is 0,
    // f is (0, 1) and r is (1, 0): the offset's z then moves the unit along the lane and its x
    // across it.
    const double slope = lane.GetTangentFromTime(unit.Z);
    const double norm = std::sqrt(slope * slope + 1);
    const double fx = slope / norm, fz = 1 / norm;
    // Across the lane: f turned a quarter about the vertical.
    const double rx = fz, rz = -fx;
    const double spread = _catalogue.OffsetValue();
    return {unit.Z + spread * (unit.Offset.z * fz + unit.Offset.x * rz),
            lane.X(unit.Z) + spread * (unit.Offset.z * fx + unit.Offset.x * rx)};
}

void BattleMirror::Apply(const DivOruziGame& game, int myTeam, double now) {
    ApplyUnits(game, now);
    ApplyPotions(game, now);
    ApplyStrikes(game, now);
    ApplyTraps(game, myTeam, now);
    if (game.WorkerMode) ApplyWorkers(game, now);
    SetCastles(game.CastleOneHealth, game.CastleTwoHealth);
}

void BattleMirror::ApplyUnits(const DivOruziGame& game, double now) {
    for (auto& [id, view] : _units) {
        if (view.Dead) continue;
        const auto found = game.SpawnedCharacter.find(id);
        // A null record counts as missing, here as well as in the loop below.
        if (found == game.SpawnedCharacter.end() || !found->second) {
            view.Dead = true;
            view.DiedAt = now;
        }
    }
    for (const auto& [id, record] : game.SpawnedCharacter) {
        const DivOruziCharacter* unit = record.operator->();
        if (!unit) continue;
        const bool known = _units.contains(id);
        UnitView& view = _units[id];
        // A view that has died is not revived by a later state with the same id; it first has to
        // run out its `DeathSeconds` and be erased.
        if (view.Dead) continue;
        const CharacterState before = view.State;
        view.Id = id;
        view.Row = _catalogue.GetCharacterInformation(unit->Type);
        view.Team = unit->Team;
        view.Band = unit->Band;
        view.State = unit->State;
        // Starting the delay at the change of state puts the first blow a full `DelayAttack`
        // later. While the unit goes on attacking, states leave the rhythm alone.
        if (unit->State == CharacterState::Attacking && (!known || before != CharacterState::Attacking)) {
            view.LastAttack = now;
        }
        view.Target = unit->TargetCharacterID;
        view.Targets = unit->AllTargetCharacterIDs;
        view.Camping = unit->IsCamping;
        view.Camped = false;
        view.CampPos = unit->CampPosition1D;
        view.Health = unit->Health;
        view.Visible = unit->IsVisible;
        view.Rage = Has(unit->UsedPotions, PotionType::Rage);
        view.Heal = Has(unit->UsedPotions, PotionType::Health);
        view.Ice = Has(unit->UsedPotions, PotionType::Ice);
        view.Facing = unit->Team == 0 ? 1 : -1;
        // `StartPos` and `LastTime` belong together: `StepUnit` computes the place from the
        // fraction plus the speed times the time since then. Setting one without the other would
        // make the unit leap.
        view.StartPos = unit->Position1D;
        view.LastTime = now;
        const double z = _catalogue.Lane(view.Band).ConvertLengthToTime(view.StartPos);
        // A walking unit keeps its drawn place if the error is small, and glides to the right one.
        // Drawn at 40, it glides if the state says 45, but is put at 52 at once, since 12 exceeds
        // `JumpDistance`. A unit that is not walking is always put in place.
        if (!known || view.State != CharacterState::Moving || std::abs(view.Z - z) > JumpDistance) view.Z = z;
        // A unit first seen while hidden fades in from nothing rather than flashing up at full
        // strength. A known one keeps its `Alpha` and fades from there.
        if (!known) view.Alpha = view.Row.CanHide && !view.Visible ? 0 : 1;
    }
    // Runs after the loop, as it compares the positions and states just copied.
    SetOffsets(game);
}

// Units of a team and band at one place stand three abreast, each further row nearer their own castle.
void BattleMirror::SetOffsets(const DivOruziGame& game) {
    const std::vector<Offset3>& samples = _catalogue.FormationOffsets();
    // Pointers into the map stay valid because nothing is inserted or erased while they are held.
    std::vector<const UnitView*> earlier;
    for (const auto& [id, record] : game.SpawnedCharacter) {
        const auto found = _units.find(id);
        if (found == _units.end() || found->second.Dead) continue;
        UnitView& unit = found->second;
        // Counts the units already placed at the same spot, which gives this one its number in the
        // formation. Attackers line up only with attackers of their own general type, campers
        // compare the camps they are bound for, and the rest compare where they stand.
        int k = 0;
        for (const UnitView* other : earlier) {
            if (other->Team != unit.Team || other->Band != unit.Band) continue;
            if (unit.State == CharacterState::Attacking) {
                k += other->State == CharacterState::Attacking &&
                     other->Row.CharactergeneralType == unit.Row.CharactergeneralType &&
                     std::abs(other->StartPos - unit.StartPos) <= Formation;
            } else if (unit.Camping) {
                k += other->State == CharacterState::Moving && std::abs(other->CampPos - unit.CampPos) <= Formation;
            } else {
                k += other->State == CharacterState::Moving && std::abs(other->StartPos - unit.StartPos) <= Formation;
            }
        }
        // k % 3 picks the place in the row and the integer k / 3 the row. The fifth unit has k =
        // 4: sample 1 in the second row, 1.5 further back, which is towards lower z for team 0 and
        // higher z for team 1.
        const Offset3& sample = samples[k % 3];
        const double d = unit.Team == 0 ? 1 : -1;
        unit.Offset = {sample.x, sample.y, sample.z - 1.5 * (k / 3) * d};
        earlier.push_back(&unit);
    }
}

void BattleMirror::ApplyWorkers(const DivOruziGame& game, double now) {
    for (auto& [id, view] : _workers) {
        if (!view.Dead && !game.SpawnedWorker.contains(id)) {
            view.Dead = true;
            view.DiedAt = now;
        }
    }
    for (const auto& [id, worker] : game.SpawnedWorker) {
        const bool known = _workers.contains(id);
        WorkerView& view = _workers[id];
        if (view.Dead) continue;
        view.Id = id;
        view.Team = worker.Team;
        view.Band = worker.Band;
        // The record numbers the teams from one, so `Team1WorkerState` is that of team 0.
        view.Working = (worker.Team == 0 ? game.Team1WorkerState : game.Team2WorkerState) != 0;
        view.StartPos = worker.Position1D;
        view.LastTime = now;
        view.InPosition = worker.isInPosition;
        view.WorkSide = worker.WorkSide;
        view.Health = worker.Health;
        // Drawn once for each new worker, from 0 to 1, so that its depth at the workplace does not
        // change with each state. The low 16 bits of the sequence are divided by 65535.
        if (!known) view.ZOffset = double((_workerSeed = _workerSeed * 1103515245 + 12345) & 0xffff) / 0xffff;
        const LanePoint at = PointOf(view.Band, view.StartPos);
        // Smaller errors are left to `StepWorker`, which eases them away.
        if (!known || std::abs(view.Z - at.z) > 10) {
            view.Z = at.z;
            view.X = at.x + WorkerSide * view.WorkSide;
        }
        // A worker called home disappears once it has arrived there.
        view.Hidden = view.InPosition && !view.Working;
    }
}

void BattleMirror::ApplyPotions(const DivOruziGame& game, double now) {
    for (auto& [id, potion] : _potions) {
        // A negative `LeftAt` means the potion still lies there. The time is set only once, or
        // each further state would restart the shrinking.
        if (potion.LeftAt < 0 && !game.SpawnedPotion.contains(id)) potion.LeftAt = now;
    }
    for (const auto& [id, potion] : game.SpawnedPotion) {
        // A potion's place and birth are taken from the first state that names it and not updated
        // after that.
        if (_potions.contains(id)) continue;
        _potions[id] = {.Id = id,
                        .Type = potion.PotionType,
                        .Band = potion.Band,
                        .Z = _catalogue.Lane(potion.Band).ConvertLengthToTime(potion.Position1D),
                        .Born = now};
    }
}

void BattleMirror::ApplyTraps(const DivOruziGame& game, int myTeam, double now) {
    for (auto entry = _traps.begin(); entry != _traps.end();) {
        // A trap that vanishes without having sprung goes at once. A sprung one stays for its
        // animation even if the server no longer lists it, and `Frame` removes it.
        if (entry->second.SprungAt < 0 && !game.SpawnedTraps.contains(entry->first)) {
            entry = _traps.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const auto& [id, trap] : game.SpawnedTraps) {
        TrapView& view = _traps[id];
        // Once sprung, a trap is no longer updated, so further states that still report it do not
        // restart `SprungAt`.
        if (view.SprungAt >= 0) continue;
        view.Id = id;
        view.Team = trap.Team;
        view.Band = trap.Band;
        view.Z = _catalogue.Lane(trap.Band).ConvertLengthToTime(trap.Position1D);
        // An armed trap shows only to its own side; springing reveals it to both.
        view.Shown = trap.Team == myTeam;
        if (trap.State == 1) {
            view.Shown = true;
            view.SprungAt = now;
        }
    }
}

void BattleMirror::ApplyStrikes(const DivOruziGame& game, double now) {
    for (const PointAttackData& attack : game.pointAttackDatas) {
        // Entries are not compared with earlier ones, so this relies on each attack arriving in
        // one state only. The serial tells apart attacks that are otherwise alike. Victims are
        // kept until the strike lands in `Frame`.
        _strikes.push_back({.Serial = ++_strikeSerial,
                            .Type = attack.PointAttackType,
                            .Band = attack.Band,
                            .Z = _catalogue.Lane(attack.Band).ConvertLengthToTime(attack.Position1D),
                            .Born = now,
                            .Victims = attack.DamagedCharacters});
    }
}

void BattleMirror::SetCastles(double one, double two) {
    // The full value is the highest health seen for either castle, as the state carries no
    // maximum: after 500 and 480 it is 500 for both.
    if (_castleFull == 0 || one > _castleFull || two > _castleFull) _castleFull = std::max(one, two);
    _castle1 = std::clamp(std::trunc(one), 0.0, _castleFull);
    _castle2 = std::clamp(std::trunc(two), 0.0, _castleFull);
}

void BattleMirror::SetDamage(int targetId, double damage, bool atCastle, int team) {
    if (const auto unit = _units.find(targetId); unit != _units.end() && !unit->second.Dead) {
        // Health stops at 0 without killing the unit. Death comes only from a state that omits it,
        // or from `EndGame`.
        unit->second.Health = std::max(0.0, unit->second.Health - damage);
    }
    if (const auto worker = _workers.find(targetId); worker != _workers.end() && !worker->second.Dead) {
        worker->second.Health = std::max(0.0, worker->second.Health - damage);
    }
    if (!atCastle) return;
    // `team` is the attacker's, so a blow by team 1 falls on the first castle, which belongs to
    // team 0.
    double& castle = team == 1 ? _castle1 : _castle2;
    castle = std::clamp(castle - damage, 0.0, _castleFull);
}

double BattleMirror::GlideStep(const UnitView& unit, double dt) const {
    // The factors make 500 units of z per second for each unit of speed: at speed 0.02, a frame of
    // 16 ms allows 0.16.
    return dt * Smoothness * 20 * unit.Row.Speed;
}

void BattleMirror::Strike(UnitView& unit) {
    ++unit.Strikes;
    // Rage doubles the blow: a power of 30 takes 60.
    const double damage = unit.Row.DamagePower * (unit.Rage ? 2 : 1);
    if (unit.Row.RadialAttack) {
        for (const int id : unit.Targets) SetDamage(id, damage, id == -1, unit.Team);
        if (unit.Target == -1) SetDamage(-1, damage, true, unit.Team);
    } else {
        SetDamage(unit.Target, damage, unit.Target == -1, unit.Team);
    }
}

void BattleMirror::StepUnit(UnitView& unit, double now, double dt) {
    const double target = [&] {
        const LaneTable& lane = _catalogue.Lane(unit.Band);
        // A unit that fights or is frozen is held at the server's position, so the time since the
        // last state does not carry it on.
        if (unit.State != CharacterState::Moving || unit.Ice) return lane.ConvertLengthToTime(unit.StartPos);
        const double walked = unit.Row.Speed * (now - unit.LastTime);
        double fraction = unit.StartPos + (unit.Team == 0 ? walked : -walked);
        if (unit.Camping) {
            // Already close enough to its camp, it stays where the server has it instead of
            // shuffling the last bit.
            if (std::abs(unit.StartPos - unit.CampPos) <= CampTolerance) {
                unit.Camped = true;
                fraction = unit.StartPos;
            } else {
                // The camp may lie behind the unit, so the direction comes from the camp and not
                // from the team. From 0.30 to a camp at 0.32 with speed 0.01, it is at 0.31 after
                // one second; after three it would be at 0.33 and is held at 0.32, facing the
                // enemy's side again.
                const bool up = unit.StartPos < unit.CampPos;
                fraction = unit.StartPos + (up ? walked : -walked);
                unit.Facing = up ? 1 : -1;
                if ((up && fraction >= unit.CampPos) || (!up && fraction <= unit.CampPos)) {
                    fraction = unit.CampPos;
                    unit.Camped = true;
                    unit.Facing = unit.Team == 0 ? 1 : -1;
                }
            }
        }
        // Keeps the unit 1% of the length short of either end, however long the next state takes
        // to come.
        return std::clamp(lane.ConvertLengthToTime(fraction), 0.01 * Length, 0.99 * Length);
    }();
    const double step = GlideStep(unit, dt);
    // The last step lands exactly on the target; a full step would overshoot and make the unit
    // tremble around it.
    unit.Z = std::abs(target - unit.Z) <= step ? target : unit.Z + (target > unit.Z ? step : -step);
    if (unit.Heal)
        unit.Health = std::min(unit.Health + dt * client_values::HealthPotionRate, double(unit.Row.StartHealth));
    const double shown = unit.Row.CanHide && !unit.Visible ? 0.25 : 1;
    // Fades by at most 1.5 a second in either direction, so going from 1 to the hidden 0.25 takes
    // half a second.
    unit.Alpha += std::clamp(shown - unit.Alpha, -dt * 1.5, dt * 1.5);
    if (unit.State == CharacterState::Attacking && !unit.Ice && now - unit.LastAttack > unit.Row.DelayAttack) {
        // Counting anew from `now` gives at most one blow a frame; after a long frame, missed
        // blows are not made up for.
        unit.LastAttack = now;
        Strike(unit);
    }
}

void BattleMirror::StepWorker(WorkerView& worker, double now, double dt) {
    const LaneTable& lane = _catalogue.Lane(worker.Band);
    double z = lane.ConvertLengthToTime(worker.StartPos);
    if (!worker.InPosition) {
        // Team 0 works towards higher z and team 1 towards lower z, and being called home reverses
        // either. For team 1 at work the comparison is false, which gives -1.
        const int direction = (worker.Team == 0) == worker.Working ? 1 : -1;
        const double fraction = worker.StartPos + (now - worker.LastTime) * server_values::WorkerSpeed * direction;
        z = lane.ConvertLengthToTime(fraction);
        const double spot = server_values::WorkerTarget * Length;
        // Holds the walk between the worker's own end of the lane and its workplace, in case the
        // state announcing its arrival is late.
        z = worker.Team == 0 ? std::clamp(z, 0.0, spot) : std::clamp(z, Length - spot, Length);
    } else if (worker.Working) {
        // Spreads workers at the same place up to 5 units deeper into the lane, by their own
        // `ZOffset`.
        z += 5 * worker.ZOffset * (worker.Team == 0 ? 1 : -1);
    }
    const double x = lane.X(z) + WorkerSide * worker.WorkSide;
    // Covers a share of the remaining distance, 0.192 in a frame of 16 ms. The cap at 1 makes a
    // frame of 1/12 s or more arrive exactly instead of overshooting.
    const double k = std::min(1.0, 12 * dt);
    worker.Z += (z - worker.Z) * k;
    worker.X += (x - worker.X) * k;
}

void BattleMirror::Frame(double now, double dt) {
    std::erase_if(_units,
                  [now](const auto& entry) { return entry.second.Dead && now - entry.second.DiedAt > DeathSeconds; });
    std::erase_if(_workers,
                  [now](const auto& entry) { return entry.second.Dead && now - entry.second.DiedAt > DeathSeconds; });
    std::erase_if(_potions, [now](const auto& entry) {
        return entry.second.LeftAt >= 0 && now - entry.second.LeftAt > PotionShrinkSeconds;
    });
    std::erase_if(_traps, [now](const auto& entry) {
        return entry.second.SprungAt >= 0 && now - entry.second.SprungAt > SprungTrapSeconds;
    });
    for (StrikeView& strike : _strikes) {
        const int kind = StrikeKind(strike.Type);
        // `Landed` makes the damage fall once, although the strike stays in the list for its
        // animation.
        if (strike.Landed || now - strike.Born < StrikeFirstDelay[kind]) continue;
        strike.Landed = true;
        const double damage = _catalogue.GetCharacterInformation(strike.Type).DamagePower;
        // Point attacks do not touch the castles here, so the team passed has no effect.
        for (const int victim : strike.Victims) SetDamage(victim, damage, false, 0);
    }
    // Comes after the landing loop, so that a strike whose whole time passes within one slow frame
    // still does its damage.
    std::erase_if(_strikes, [now](const StrikeView& strike) {
        return now - strike.Born > StrikeFirstDelay[StrikeKind(strike.Type)] + StrikeSeconds[StrikeKind(strike.Type)];
    });
    // After the end units and workers stand still, while the removals and strikes above run on.
    if (_ended) return;
    for (auto& [id, unit] : _units) {
        if (!unit.Dead) StepUnit(unit, now, dt);
    }
    for (auto& [id, worker] : _workers) {
        if (!worker.Dead) StepWorker(worker, now, dt);
    }
}

void BattleMirror::EndGame(int winner, double now) {
    // A repeated call changes nothing, so the cheering and falling times are not set anew.
    if (std::exchange(_ended, true)) return;
    int order = 0;
    for (auto& [id, unit] : _units) {
        if (unit.Dead) continue;
        if (unit.Team == winner) {
            unit.Cheering = true;
            // One after another, each within a second.
            unit.CheerAt = now + double((id * 7919 + order++ * 104729) % 1000) / 1000;
        } else {
            unit.Dead = true;
            unit.DiedAt = now;
        }
    }
}

void BattleMirror::Clear() {
    _units.clear();
    _workers.clear();
    _potions.clear();
    _traps.clear();
    _strikes.clear();
    // The full value must go back to 0, or a higher maximum from the last battle would remain in
    // `SetCastles`. The strike serial runs on, so new strikes do not reuse earlier numbers.
    _castle1 = _castle2 = _castleFull = 0;
    _ended = false;
}

}  // namespace pelmix::divoruzi
