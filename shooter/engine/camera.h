// Cameras: what a view of the world is drawn through. Each has a depth; of the enabled cameras on active objects the
// deepest draws over the others, so it is the one the player sees. A world may also keep one camera as the one it is
// rendered through.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class Camera : public Component {
public:
    // Drawn over every camera of a smaller depth.
    float depth = 0;

    // The camera that the world is drawn through now, as an engine draws it: the deepest enabled one on an active
    // object (the first made of equal depths), none when there is none.
    static Camera* Current(const World& world);

    void OnDestroy() override;
};

// The camera chosen to render the world, kept for whoever asks where the view stands.
class RenderedCamera {
public:
    explicit RenderedCamera(World& world) : _world(world) {}

    // The chosen camera while it draws (enabled, on an active object); the engine's current one otherwise.
    Camera* Get() const;
    // Replaces the chosen camera, unless that one draws and is at least as deep as the new one.
    void Set(Camera* camera);
    // The chosen one, drawing or not.
    Camera* Stored() const { return _stored; }

private:
    friend class Camera;
    World& _world;
    Camera* _stored = nullptr;
};

}  // namespace pelmix::shooter
