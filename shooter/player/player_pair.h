// Two client worlds on one clock, each with its own player and a copy of the other's, their player events handed
// across in the process: a practice match without a server, for the view's preview and for tests of what one player
// sees of the other.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_PlayerReferences;

class zv_PlayerPair {
public:
    struct Side {
        std::unique_ptr<World> GameWorld;
        // What `Assemble` made of the world; it goes before the world.
        std::shared_ptr<void> Assembly;
        std::string NickName;
        int32_t Actor = 0;
        int32_t OtherActor = 0;
        // This side's player and the other's as this side shows it, while they are there.
        zv_PlayerReferences* Player() const;
        zv_PlayerReferences* Copy() const;
    };

    // Both on the level: the first at `first`, the second at `second`, each facing by its yaw. False when the level
    // cannot be read.
    bool Load(const std::string& contentFolder, const std::string& level, Vec3 first, float firstYaw, Vec3 second,
              float secondYaw);
    // Both worlds a frame of at most 1/50 s at a time.
    void Advance(double seconds);

    // Makes a side's world a match's, before its level loads; without it the world has only the players' parts and
    // the level's ladders.
    std::function<std::shared_ptr<void>(World&, const std::string& nickName)> Assemble;

    // The mixer that the device plays, which hears the first side's world; the second's is heard by nobody.
    Mixer* Speaker = nullptr;

    Side First, Second;
    VirtualLoop Loop;

private:
    bool Make(Side& side, const std::string& folder, const std::string& level, const std::string& nick, int32_t actor);
};

}  // namespace pelmix::shooter
