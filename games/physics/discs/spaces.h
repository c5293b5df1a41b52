// The two worlds of the engine: the carrom board's and the AirSoccer field's. Each holds its bodies in the order they
// were added and advances them one step at a time; with the decimal arithmetic, the same bodies and the same order
// give the same positions on every machine. The two steps differ and the classes share nothing.
#pragma once

#include <vector>

#include "games/physics/discs/entities.h"

namespace pelmix::simphys {

// A circle in doubles, for a test that can only say that two circles cannot touch.
struct CoarseBody {
    bool Circle = false;
    double X = 0, Y = 0, VX = 0, VY = 0, R = 0;
};

struct SpaceSettings {
    // The factor of every velocity over one whole step, spread over the substeps.
    float Friction = 0;
    // Substeps per step, rounded up, at least 1; also the divisor of each substep's free motion.
    float SubSteppingSpeed = 0;
    // Half extents of the walls, which stand at -SpaceSize and +SpaceSize on each axis.
    Vector2 SpaceSize;
};

// Each substep moves every body by Velocity / n and bounces it off the walls, then tests every pair and resolves each
// contact over the whole Velocity.
class SimulationSpaceCarrom {
public:
    explicit SimulationSpaceCarrom(SpaceSettings settings) : Settings(settings) {}

    // A change takes effect at the next step.
    SpaceSettings Settings;

    const std::vector<Entity*>& Entities() const { return _entities; }
    // Appends the body unless it is there already. The space does not own it.
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity& entity);

    // Bodies added or removed during the step, by an event, take part from the next step on.
    void SimulateStep();

    // Friction raised to (1 / n in floats), through doubles, at 15 digits.
    static Decimal SubstepFriction(float friction, float n);

private:
    std::vector<Entity*> _entities;
    std::vector<Entity*> _snapshot;
    std::vector<CoarseBody> _coarse;
    float _frictionOf = -1, _frictionN = -1;
    Decimal _friction;
};

struct SpaceSettingsAirSoccer {
    float Friction = 0;
    // At least 1 is used.
    int SubSteppingSpeed = 0;
    Vector2 SpaceSize;
};

// Each substep brings slow bodies to rest, divides velocities by n for the contacts and the free moves, and moves a
// body freely only when no solid contact moved it.
class SimulationSpaceAirSoccer {
public:
    explicit SimulationSpaceAirSoccer(SpaceSettingsAirSoccer settings) : Settings(settings) {}

    SpaceSettingsAirSoccer Settings;

    const std::vector<Entity*>& Entities() const { return _entities; }
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity& entity);

    void SimulateStep();
    // Forgets every body's contacts, so that none fires an event later.
    void ResetAllCollisionStates();

    // Friction raised to 1.0 / n, through doubles, at 15 digits.
    static Decimal SubstepFriction(float friction, int n);

private:
    std::vector<Entity*> _entities;
    std::vector<Entity*> _snapshot;
    std::vector<CoarseBody> _coarse;
    std::vector<char> _touched;
    float _frictionOf = -1;
    int _frictionN = -1;
    Decimal _friction;
};

}  // namespace pelmix::simphys
