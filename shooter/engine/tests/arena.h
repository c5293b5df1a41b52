// A world of each kind with the arena loaded, on a virtual clock.
#pragma once

#include "platform/async/virtual_loop.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter::testing {

class Arena {
public:
    explicit Arena(Role role = Role::Server, uint64_t seed = 7)
        : world({&loop, seed, role, PELMIX_SHOOTER_CONTENT}), level(LoadLevel(world, "Sangar")) {
        world.Frame();
    }

    // Frames of one physics step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    int Layer(std::string_view name) { return LayerByName(world, name); }

    VirtualLoop loop;
    World world;
    Level* level;
};

}  // namespace pelmix::shooter::testing
