// What a first-person gun asks of the player who holds it: where he looks from, how he moves, who he is in the match,
// and where his shots and throws are told to the other peers. The player's reference hub fills it; a headless
// player or a test fills it with a few fields.
#pragma once

#include <string>

#include "shooter/core/records.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class IWeaponOwner {
public:
    virtual ~IWeaponOwner() = default;

    // The player's object, whose colliders a shot never strikes.
    virtual GameObject& PlayerRoot() = 0;
    // The camera that aims; the root when there is none.
    virtual GameObject& PlayerCamera() { return PlayerRoot(); }
    virtual PlayerState State() const { return PlayerState::Idle; }
    // How the player moves: his velocity, and his running speed.
    virtual Vec3 Velocity() const { return {}; }
    virtual float RunSpeed() const { return 6; }
    // Whether running forbids aiming (the controller's run-to-aim rule).
    virtual bool BlocksAimWhileRunning() const { return false; }
    virtual float DefaultCameraFOV() const { return 70; }
    // How far past a gun's range the camera ray looks.
    virtual float ExtraRayDistance() const { return 0; }
    virtual bool IsThirdPerson() const { return false; }
    // The player's own network view and match actor.
    virtual int LocalViewID() const { return -1; }
    virtual ZORVPlayer LocalActor() const { return {}; }
    virtual std::string NickName() const { return {}; }
    // The match is over, so a drawn gun does not fire.
    virtual bool GameFinished() const { return false; }

    // The player's network component: each shot, throw, launcher shell and weapon block goes out as a player command.
    virtual void ReplicateFire(GunType /*type*/, int /*gunId*/, Vec3 /*hitPoint*/, Vec3 /*inaccuracy*/,
                               Vec3 /*origin*/) {}
    virtual void NotifyGrenadeThrowStart() {}
    virtual void IsFireGrenade(float /*spread*/, Vec3 /*origin*/, Quat /*rotation*/, Vec3 /*direction*/) {}
    virtual void SyncCustomProjectile(const PropertyTable& /*table*/) {}
    virtual void SetWeaponBlocked(int /*blockState*/) {}
    virtual void SetFPState(PlayerFPState /*state*/) {}
    // The camera ray's detection for a requester, on or off; answers the id under which the ray knows it, which the
    // requester keeps for switching it off.
    virtual int SetCameraRayActive(bool /*active*/, int requester) { return requester; }
    // A weapon of his was drawn, with the surfaces that show it.
    virtual void WeaponDrawn(GameObject& /*weapon*/) {}
    // The camera's recoil for one shot.
    virtual void SetRecoil(float /*amount*/, float /*speed*/) {}
};

}  // namespace pelmix::shooter
