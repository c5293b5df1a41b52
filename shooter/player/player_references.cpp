/*
 * Ties a player object's parts together and answers questions about the player by asking them.
 * OnCreate fills the links that are still empty, SetView enters the object in the world's registry
 * and OnDestroy takes it out again. Identity comes from the object's network view when that has an
 * id, else from the hub's own fields. Calls from the guns pass on to the controller, the event
 * handler or the network, and a missing part gives a neutral answer or does nothing.
 */
#include "shooter/player/player_references.h"

#include "shooter/core/event_hub.h"
#include "shooter/engine/physics.h"
#include "shooter/net/frames.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_events.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {

void zv_PlayerReferences::OnCreate() {
    GameObject& root = Object();
    // A link that is already set is kept. A part added to the object later is not picked up here,
    // so whoever adds it must set the link, as AssemblePlayer does.
    if (!characterController) characterController = root.GetComponent<CharacterCapsule>();
    if (!firstPersonController) firstPersonController = root.GetComponent<zv_FirstPersonController>();
    if (!playerHealthManager) playerHealthManager = root.GetComponent<zv_PlayerHealthManager>();
    if (!playerNetwork) playerNetwork = root.GetComponent<zv_PlayerNetwork>();
    if (!playerSettings) playerSettings = root.GetComponent<zv_PlayerSettings>();
}

int zv_PlayerReferences::ViewId() const {
    const auto* view = Object().GetComponent<zv_LiteNetView>();
    // A view with id 0 does not count yet: after SetView(201000, 2, true) the answer is then
    // 201000. Owner and Mine use the same test, so the three agree.
    return view && view->ViewID > 0 ? view->ViewID : ViewID;
}

int zv_PlayerReferences::Owner() const {
    const auto* view = Object().GetComponent<zv_LiteNetView>();
    return view && view->ViewID > 0 ? view->OwnerActorNumber : ActorNumber;
}

bool zv_PlayerReferences::Mine() const {
    const auto* view = Object().GetComponent<zv_LiteNetView>();
    return view && view->ViewID > 0 ? view->IsMine() : IsMine;
}

void zv_PlayerReferences::OnDestroy() {
    auto& registry = GetWorld().Service<zv_PlayerRegistry>();
    // Another object may have taken this id since; without the check its entry would be erased.
    if (registry.Find(ViewID) == this) registry.ByView.erase(ViewID);
}

void zv_PlayerReferences::SetView(int viewId, int actorNumber, bool mine) {
    auto& registry = GetWorld().Service<zv_PlayerRegistry>();
    // The old id is given up first, so that one object is not listed under two. A negative new id
    // only takes it off the list.
    if (registry.Find(ViewID) == this) registry.ByView.erase(ViewID);
    ViewID = viewId;
    ActorNumber = actorNumber;
    IsMine = mine;
    if (viewId >= 0) registry.ByView[viewId] = this;
}

std::vector<Collider*> zv_PlayerReferences::AllColliders() {
    // Kept from the first search that finds something: colliders added afterwards are not in the
    // list, while an empty result is searched for again.
    if (m_allColliders.empty()) m_allColliders = Object().GetComponentsInChildren<Collider>();
    return m_allColliders;
}

shooter::Team zv_PlayerReferences::PlayerTeam() const {
    return playerSettings ? playerSettings->PlayerTeam : shooter::Team::None;
}

void zv_PlayerReferences::IgnoreColliders(const std::vector<Collider*>& colliders, bool ignore) {
    auto& physics = GetWorld().Physics();
    for (Collider* other : colliders) {
        if (!other) continue;
        for (Collider* own : AllColliders()) physics.IgnoreCollision(*own, *other, ignore);
    }
}

bool zv_PlayerReferences::IsDeath() const {
    return playerHealthManager && playerHealthManager->IsDeath();
}

float zv_PlayerReferences::DefaultCameraFOV() {
    // Negative means not read yet. A first call made while a zoom holds CameraFOV at 30 would keep
    // 30 as the default.
    if (m_defaultCameraFOV < 0) m_defaultCameraFOV = CameraFOV;
    return m_defaultCameraFOV;
}

void zv_PlayerReferences::SetDefaultCameraFOV(float fov) {
    m_defaultCameraFOV = fov;
    // The current view changes too, so a new setting replaces a zoom in progress.
    CameraFOV = fov;
}

ViewRay zv_PlayerReferences::CameraRay() const {
    const GameObject& camera = playerCamera ? *playerCamera : Object();
    return {camera.Position(), camera.Forward()};
}

void zv_PlayerReferences::SetAiming(bool aiming) {
    // Set before the calls below, so that whoever they reach already reads the new value from
    // IsAiming.
    _aiming = aiming;
    if (firstPersonController) firstPersonController->OnAimChange(aiming);
    GetWorld().Service<zv_EventHandler>().DispatchLocalAimEvent(aiming);
}

void zv_PlayerReferences::OnWeaponChanged() {
    if (firstPersonController) firstPersonController->OnChangeWeapon();
}

bool zv_PlayerReferences::WeaponsBlocked() const {
    return playerNetwork && playerNetwork->isWeaponBlocked;
}

PlayerState zv_PlayerReferences::BodyState() const {
    // The own player's state comes straight from his controller; a copy's is the one last set from
    // the network.
    if (Mine() && firstPersonController) return firstPersonController->State;
    return playerNetwork ? playerNetwork->NetworkBodyState : PlayerState::Idle;
}

void zv_PlayerReferences::SendPlayerCommand(int32_t command, PropertyTable entries) {
    IPlayerNetwork* network = PlayerNetworkOf(GetWorld());
    // Without a network the command is dropped without notice.
    if (!network) return;
    entries.Set("viewId", ViewId());
    entries.Set("cmd", command);
    network->SendEvent(EventCode::PlayerRpcEvent, entries, false);
}

zv_PlayerReferences* PlayerReferencesOf(GameObject& object) {
    for (GameObject* at = &object; at; at = at->Parent()) {
        if (auto* hub = at->GetComponent<zv_PlayerReferences>()) return hub;
    }
    return nullptr;
}

}  // namespace pelmix::shooter
