// The fall of a hit archer: a hinged figure of six bodies that tumbles over the map's ground. It is only drawn; who
// was hit, and where he stands afterwards, the server has decided.
#pragma once

#include <memory>
#include <vector>

#include "games/action/arrowfell/maps.h"

class b2World;
class b2Body;

namespace pelmix::arrowfell {

struct RagdollPart {
    int Kind = 0;  // Head, body, left arm, right arm, left leg, right leg.
    float X = 0;   // Centre, in map units.
    float Y = 0;
    float Angle = 0;  // Radians, counter-clockwise.
    float Width = 0;
    float Height = 0;
};

class Ragdoll {
public:
    // The figure stands with its feet at `feet`, `height` tall, facing `faceDir`, and takes the arrow's `push`.
    Ragdoll(const Map& map, ArrowfellVector2 feet, float height, int faceDir, ArrowfellVector2 push);
    ~Ragdoll();
    Ragdoll(const Ragdoll&) = delete;
    Ragdoll& operator=(const Ragdoll&) = delete;

    void Step(double seconds);
    std::vector<RagdollPart> Parts() const;

private:
    struct Limb {
        b2Body* Body;
        RagdollPart Shape;
    };

    std::unique_ptr<b2World> _world;
    std::vector<Limb> _limbs;
    double _unstepped = 0;
};

}  // namespace pelmix::arrowfell
