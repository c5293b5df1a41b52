/*
 * Registers the health component by name for templates and, on a kill, notifies listeners while
 * the object is still active.
 */
#include "shooter/modes/object_health.h"

#include "platform/json/json_value.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

void zv_ObjectHealth::Kill() {
    onDestroy.Raise();
    Object().SetActive(false);
}

void RegisterObjectHealth(World& world) {
    world.Service<ComponentFactory>().Register("zv_ObjectHealth", [](GameObject& object, const JsonValue& settings) {
        auto& health = object.AddComponent<zv_ObjectHealth>();
        // The component's own 100 is passed as the fallback.
        health.Health = static_cast<int>(settings["Health"].AsInt(health.Health));
    });
}

}  // namespace pelmix::shooter
