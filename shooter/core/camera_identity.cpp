/*
 * Enabling an identity starts a wait, and the camera found on its object when the wait ends
 * becomes the world's RenderedCamera, which CurrentCamera reads. Identify supplies the two
 * components and Show switches them as a pair.
 */
#include "shooter/core/camera_identity.h"

namespace pelmix::shooter {

namespace {

Routine RegisterAfter(zv_CameraIdentity& identity) {
    co_await WaitSeconds(zv_CameraIdentity::RegisterDelay);
    if (auto* camera = identity.Object().GetComponent<Camera>()) {
        identity.GetWorld().Service<RenderedCamera>().Set(camera);
    }
}

}  // namespace

Camera* zv_CameraIdentity::CurrentCamera(World& world) {
    return world.Service<RenderedCamera>().Get();
}

Camera& zv_CameraIdentity::Identify(GameObject& object, float depth) {
    Camera* camera = object.GetComponent<Camera>();
    if (!camera) {
        camera = &object.AddComponent<Camera>();
        // Only a new camera takes the depth; one already there keeps its own.
        camera->depth = depth;
    }
    if (!object.GetComponent<zv_CameraIdentity>()) object.AddComponent<zv_CameraIdentity>();
    return *camera;
}

void zv_CameraIdentity::Show(GameObject& object, bool shown) {
    if (auto* camera = object.GetComponent<Camera>()) camera->SetEnabled(shown);
    if (auto* identity = object.GetComponent<zv_CameraIdentity>()) identity->SetEnabled(shown);
}

void zv_CameraIdentity::ShowAs(GameObject& object, float depth, bool shown) {
    // Hiding a view that was never shown must not create its camera.
    if (!shown && !object.GetComponent<Camera>()) return;
    Identify(object, depth);
    Show(object, shown);
}

void zv_CameraIdentity::OnEnable() {
    (void)StartRoutine(RegisterAfter(*this));
}

}  // namespace pelmix::shooter
