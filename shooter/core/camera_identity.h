// On a camera that may render the match: half a second after it is enabled, it asks to become the match's rendering
// camera; a camera that is disabled first never asks.
#pragma once

#include "shooter/core/behaviour.h"
#include "shooter/engine/camera.h"

namespace pelmix::shooter {

// The depths of the match's cameras: the room's under the player's, the kill camera over his, a vehicle's over
// them, and the seat's own view inside it (the tank gunner's, the helicopter's cockpit) over the vehicle's.
namespace CameraDepth {
inline constexpr float Room = 0, Player = 1, KillCam = 2, Vehicle = 3, Interior = 4;
}

class zv_CameraIdentity : public zv_KilnBehaviour {
public:
    static constexpr double RegisterDelay = 0.5;

    // The camera rendering the match now, none when there is none.
    static Camera* CurrentCamera(World& world);
    // The camera with its identity on that object: a camera of that depth where it has none.
    static Camera& Identify(GameObject& object, float depth);

    // Turns the camera on that object and its identity on or off together.
    static void Show(GameObject& object, bool shown);
    // A seat's own view shown or hidden: its object becomes a camera of that depth on first use.
    static void ShowAs(GameObject& object, float depth, bool shown);

    // The wait ends with the component: disabled first, it never asks.
    void OnEnable() override;
};

}  // namespace pelmix::shooter
