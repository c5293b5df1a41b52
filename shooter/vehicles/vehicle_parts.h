// A vehicle template's one component: it gives the described object the parts of its kind (the body, the wheels,
// seats, triggers, camera rig, health, hit boxes, the wreck, the replay and the drive model) from the children it
// names and the figures it carries.
#pragma once

#include "platform/json/json_value.h"
#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_VehicleParts : public zv_KilnBehaviour {
public:
    JsonValue Settings;
    void OnCreate() override;

private:
    void AssembleCar();
};

// Lets templates name "zv_VehicleParts"; once a world.
void RegisterVehicleComponents(World& world);

}  // namespace pelmix::shooter
