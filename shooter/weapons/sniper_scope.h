// The sniper's scope: once the gun has come most of the way to its aim while aiming and not reloading, the scope
// overlay fades in, the gun's own parts hide and it snaps to its aim; when aiming ends all comes back.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"

namespace pelmix::shooter {

class zv_Gun;

// A scoped gun's part: the picture its scope shows over the screen.
class zv_SniperScopeBase : public zv_KilnBehaviour {
public:
    std::string ScopeTexture = "scope";
};

class zv_SniperScope : public zv_SniperScopeBase {
public:
    float transitionDuration = 0.2f, fadeInDelay = 0;
    // Hidden while the scope is up.
    std::vector<GameObject*> OnScopeDisable;
    // How far what the camera looks at is, while scoped (a ray of up to 1000 m); -1 when it looks at nothing.
    float Distance = -1;
    // Whether the scope tells that distance, as `DistanceText`: whole metres in two digits or more, then a small
    // "m"; empty when the scope is down or looks at nothing.
    bool ShowDistance = true;
    std::string DistanceText;
    bool Scoped() const { return _scoped; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Show(bool scoped);
    zv_Gun* _gun = nullptr;
    bool _scoped = false;
};

}  // namespace pelmix::shooter
