// What a round mode's client shows in place of his own view: the cruise missile's, to its executor while it flies,
// or a living team-mate's from behind him while the local player waits for the next round.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

struct zv_CameraPose {
    Vec3 Position;
    Quat Rotation;
};

struct zv_ModeCamera {
    std::optional<zv_CameraPose> Missile;
    std::optional<zv_CameraPose> Spectator;
    // The team-mate watched, by his name.
    std::string Following;
    // The enemies that the missile's view marks.
    std::vector<Vec3> Targets;

    // The view that wins: the missile's, else the team-mate's.
    const std::optional<zv_CameraPose>& Current() const { return Missile ? Missile : Spectator; }
};

// A dead player's view of his living team-mates: one at random, another when he falls.
class zv_TeamSpectator {
public:
    static constexpr float Behind = 3.5f, Above = 2.2f, LookHeight = 1.3f;

    // One frame: while watching, the camera follows a living team-mate of that team; none is left, nothing.
    void Update(World& world, bool watching, Team team);
    const std::string& Following() const { return _name; }

private:
    std::string _name;
};

}  // namespace pelmix::shooter
