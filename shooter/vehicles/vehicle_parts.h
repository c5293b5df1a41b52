// A vehicle template's one component: it gives the described object the parts of its kind (the body, the wheels,
// seats, triggers, camera rig, health, hit boxes, the wreck, the replay and the drive model) from the children it
// names and the figures it carries.
#pragma once

#include <vector>
#include "platform/json/json_value.h"

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_Vehicle;
class zv_VehicleHealth;
class zv_VehicleManager;

class zv_VehicleParts : public zv_KilnBehaviour {
public:
    JsonValue Settings;
    void OnCreate() override;

private:
    // The body and its health; then, after the drive model, the manager with the seats, triggers, camera rig and hit
    // boxes that the template names.
    zv_VehicleHealth& AssembleBody(float mass);
    zv_VehicleManager& AssembleManager(zv_Vehicle& drive, zv_KilnBehaviour& input,
                                       const std::vector<const char*>& hitBoxes);
    void AssembleCar();
    void AssembleHelicopter();
    void AssembleArmouredCar();
    void AssembleTank();
};

// Lets templates name "zv_VehicleParts"; once a world.
void RegisterVehicleComponents(World& world);

}  // namespace pelmix::shooter
