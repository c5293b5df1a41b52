// The health of a kill streak's object, such as a placed turret: killing it tells its listeners first, then takes the
// object out of play on this peer.
#pragma once

#include "shooter/core/behaviour.h"
#include "shooter/core/event_hub.h"

namespace pelmix::shooter {

class World;

class zv_ObjectHealth : public zv_KilnBehaviour {
public:
    int Health = 100;
    HubEvent<> onDestroy;

    // Raises `onDestroy`, then deactivates the object.
    void Kill();
};

// The component's part of a template, made by name.
void RegisterObjectHealth(World& world);

}  // namespace pelmix::shooter
