// The table's copy of the battle between two states: one view for each unit, worker, potion, trap and point attack,
// which walk, strike and heal on the client's clock from what the last state said, and the two castles' health. The
// next state puts them right. Plain C++: the presenter turns it into rows for the board.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "games/action/divoruzi/catalogue.h"
#include "games/action/divoruzi/table/board_camera.h"

namespace pelmix::divoruzi {

struct UnitView {
    int Id = 0;
    DivOruziCharacterInformation Row;
    int Team = 0;
    int Band = 0;
    CharacterState State = CharacterState::Moving;
    double StartPos = 0;  // The server's lane fraction at `LastTime`.
    double LastTime = 0;
    double Health = 0;
    bool Camping = false;
    bool Camped = false;
    double CampPos = 0;
    bool Visible = true;
    bool Rage = false, Heal = false, Ice = false;
    int Target = -1;
    std::vector<int> Targets;
    double Z = 0;  // Where it is drawn along the lane.
    Offset3 Offset;
    double Alpha = 1;
    double LastAttack = 0;
    int Strikes = 0;  // Counts its blows, for the strike motion.
    bool Dead = false;
    double DiedAt = 0;
    bool Cheering = false;
    double CheerAt = 0;
    int Facing = 1;  // +1 towards z 150.
};

struct WorkerView {
    int Id = 0;
    int Team = 0;
    int Band = 0;
    bool Working = true;
    double StartPos = 0;
    double LastTime = 0;
    bool InPosition = false;
    int WorkSide = -1;
    double ZOffset = 0;
    double Z = 0, X = 0;
    double Health = 100;
    bool Dead = false;
    double DiedAt = 0;
    bool Hidden = false;
};

struct PotionView {
    int Id = 0;
    PotionType Type = PotionType::none;
    int Band = 0;
    double Z = 0;
    double Born = 0;
    double LeftAt = -1;  // Shrinking away since then.
};

struct TrapView {
    int Id = 0;
    int Team = 0;
    int Band = 0;
    double Z = 0;
    bool Shown = false;
    double SprungAt = -1;
};

struct StrikeView {
    int Serial = 0;
    PointAttackType Type = PointAttackType::none;
    int Band = 0;
    double Z = 0;
    double Born = 0;
    std::vector<int> Victims;
    bool Landed = false;
};

class BattleMirror {
public:
    static constexpr double Smoothness = 25;
    static constexpr double DeathSeconds = 4.2;  // 2.5 s down, then it sinks.
    static constexpr double SprungTrapSeconds = 4;
    static constexpr double PotionShrinkSeconds = 0.8;
    static constexpr double JumpDistance = 9;
    static constexpr double WorkerSide = 6;

    explicit BattleMirror(const Catalogue& catalogue) : _catalogue(catalogue) {}

    // A state from the server; `myTeam` tells whose traps show.
    void Apply(const DivOruziGame& game, int myTeam, double now);
    // One frame of `dt` seconds at `now`.
    void Frame(double now, double dt);
    // Winners cheer one after another, losers fall.
    void EndGame(int winner, double now);
    void Clear();

    // A blow lands on screen before the server says so.
    void SetDamage(int targetId, double damage, bool atCastle, int team);

    // The place of a lane fraction on a band, and a unit's drawn place.
    LanePoint PointOf(int band, double fraction) const;
    LanePoint PlaceOf(const UnitView& unit) const;

    const std::map<int, UnitView>& Units() const { return _units; }
    const std::map<int, WorkerView>& Workers() const { return _workers; }
    const std::map<int, PotionView>& Potions() const { return _potions; }
    const std::map<int, TrapView>& Traps() const { return _traps; }
    const std::vector<StrikeView>& Strikes() const { return _strikes; }
    double Castle(int team) const { return team == 0 ? _castle1 : _castle2; }
    double CastleFull() const { return _castleFull; }
    bool Ended() const { return _ended; }

private:
    void ApplyUnits(const DivOruziGame& game, double now);
    void SetOffsets(const DivOruziGame& game);
    void ApplyWorkers(const DivOruziGame& game, double now);
    void ApplyPotions(const DivOruziGame& game, double now);
    void ApplyTraps(const DivOruziGame& game, int myTeam, double now);
    void ApplyStrikes(const DivOruziGame& game, double now);
    void SetCastles(double one, double two);
    void StepUnit(UnitView& unit, double now, double dt);
    void StepWorker(WorkerView& worker, double now, double dt);
    void Strike(UnitView& unit);
    double GlideStep(const UnitView& unit, double dt) const;

    const Catalogue& _catalogue;
    std::map<int, UnitView> _units;
    std::map<int, WorkerView> _workers;
    std::map<int, PotionView> _potions;
    std::map<int, TrapView> _traps;
    std::vector<StrikeView> _strikes;
    int _strikeSerial = 0;
    double _castle1 = 0, _castle2 = 0, _castleFull = 0;
    bool _ended = false;
    // A sequence of its own for the workers' depths on the lane, which wraps around as unsigned numbers do.
    uint32_t _workerSeed = 1;
};

}  // namespace pelmix::divoruzi
