/*
 * Picks the camera the world is seen through: the one stored by Set while it draws, otherwise the
 * deepest.
 */
#include "shooter/engine/camera.h"

namespace pelmix::shooter {

Camera* Camera::Current(const World& world) {
    Camera* deepest = nullptr;
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (!camera->Enabled()) continue;
        // Strictly deeper, so the first found keeps its place among equals.
        if (!deepest || camera->depth > deepest->depth) deepest = camera;
    }
    return deepest;
}

void Camera::OnDestroy() {
    // A camera that goes is no longer the chosen one; nobody is left holding it.
    auto& rendered = GetWorld().Service<RenderedCamera>();
    // Without this, Get would follow a pointer to a destroyed camera.
    if (rendered._stored == this) rendered._stored = nullptr;
}

Camera* RenderedCamera::Get() const {
    if (_stored && _stored->IsActiveAndEnabled()) return _stored;
    return Camera::Current(_world);
}

void RenderedCamera::Set(Camera* camera) {
    // Null counts as depth 0, so Set(nullptr) does not clear a drawing camera of depth 0 or more.
    if (_stored && _stored != camera && _stored->IsActiveAndEnabled() &&
        _stored->depth >= (camera ? camera->depth : 0)) {
        return;
    }
    _stored = camera;
}

}  // namespace pelmix::shooter
