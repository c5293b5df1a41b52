// The base of the shooter's scene objects and the central ticks. The world itself keeps the four tick lists and
// lists a behaviour only for the ticks its class overrides; these names are how the match's code reaches them.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_KilnBehaviour : public Component {
public:
    GameObject& CachedTransform() const { return Object(); }
    GameObject& Root() const { return Object().Root(); }
    GameObject* Parent() const { return Object().Parent(); }
};

// The world's ticks under the names the Parts use. A behaviour joins them when enabled and leaves when disabled.
struct zv_UpdateManager {
    explicit zv_UpdateManager(World& world) : _world(world) {}

    float SlowUpdateTime() const { return static_cast<float>(_world.SlowTickInterval); }
    void SetSlowUpdateTime(float seconds) { _world.SlowTickInterval = seconds; }
    static void AddItem(Component& behaviour) { behaviour.SetEnabled(true); }
    static void RemoveSpecificItem(Component& behaviour) { behaviour.SetEnabled(false); }
    static void RemoveSpecificItemAndDestroyIt(Component& behaviour) {
        behaviour.SetEnabled(false);
        behaviour.GetWorld().Destroy(behaviour.Object());
    }
    size_t regularUpdateArrayCount() const { return _world.TickMembers(TickFrame); }
    size_t fixedUpdateArrayCount() const { return _world.TickMembers(TickFixed); }
    size_t lateUpdateArrayCount() const { return _world.TickMembers(TickLate); }
    size_t slowUpdateArrayCount() const { return _world.TickMembers(TickSlow); }

private:
    World& _world;
};

}  // namespace pelmix::shooter
