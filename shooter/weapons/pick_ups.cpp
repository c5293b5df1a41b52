/*
 * Carries a gun from the ground to a player and back, and hands out supplies. A pick-up notes the
 * local player's entry, waits for the interact key and sends a request through the manager; the
 * decided answer returns to OnNetworkCall, which gives the gun to the taker and hides or destroys
 * the object. A throw goes out the same way, and each client builds the dropped gun from the
 * message. Both rest on object names, which must be the same on every client. Supply boxes and
 * thrown kits work locally, through the event hub or the gun in hand.
 */
#include "shooter/weapons/pick_ups.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_input.h"
#include "shooter/core/ui_pieces.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/net/realtime_network.h"
#include "shooter/net/room_state.h"
#include "shooter/player/health_manager.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/server_checks.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {

namespace {
constexpr uint8_t PickUpCode = 113;
// A view id divided by this, in whole numbers, gives the actor it belongs to: 300001 belongs to
// actor 3.
constexpr int32_t ViewIdsPerActor = 100000;
// How far the camera ray looks for a pick-up to take.
constexpr float PickUpReach = 3;
// A gun just dropped cannot be walked into for this long, so that its thrower does not take it back at once.
constexpr double TriggerGrace = 2;
constexpr const char* PickUpTemplate = "GunPickUp";

Vec3 ToVec3(const PropertyValue* value) {
    const auto* vector = value ? std::get_if<Vector3>(value) : nullptr;
    return vector ? Vec3{vector->x, vector->y, vector->z} : Vec3{};
}

// A body has many colliders, on its root and on its limbs, and any of them counts. Without an
// owner nothing is his, so callers may use the owner once this has returned true.
bool IsOwnCollider(IWeaponOwner* owner, Collider& collider) {
    if (!owner) return false;
    GameObject& root = owner->PlayerRoot();
    return &collider.Object() == &root || collider.Object().IsChildOf(root);
}

// Hands a dropped gun's trigger news to the pick-up on its body.
class zv_PickUpReach : public Component {
public:
    void OnTriggerEnter(Collider& collider) override {
        if (auto* pickUp = Object().GetComponentInParent<zv_GunPickUp>()) pickUp->OnTriggerEnter(collider);
    }
    void OnTriggerExit(Collider& collider) override {
        if (auto* pickUp = Object().GetComponentInParent<zv_GunPickUp>()) pickUp->OnTriggerExit(collider);
    }
};
}  // namespace

// Asked anew each time and not kept, because the manager may answer with another body after a
// death, or with none.
IWeaponOwner* zv_GunPickUp::LocalPlayer() const {
    auto* manager = zv_GunPickUpManager::Instance(GetWorld());
    return manager ? manager->LocalOwner() : nullptr;
}

void zv_GunPickUp::OnCreate() {
    zv_GunPickUpBase::OnCreate();
    // The cast keeps the low eight bits, so a draw of 300 is stored as 44. The number is only what
    // the pick-up asks the camera ray for; _rayId holds the one it was given.
    uniqueLocal = static_cast<uint8_t>(GetWorld().Chance().Next(0, 9998));
}

// AutoDestroy and m_DetectMode are read here once, so whoever makes the pick-up has to set them
// before it starts.
void zv_GunPickUp::OnStart() {
    if (AutoDestroy) DestroyAfter(DestroyIn);
    if (m_DetectMode == DetectMode::Trigger) StartRoutine(Arm());
}

// While PickupOnCollide is false, OnTriggerEnter ignores everyone and InReach refuses, so the gun
// can neither be walked into nor taken. A pick-up without a zv_PickUpReach below it ends the
// routine after the wait, with no look at who stands there.
Routine zv_GunPickUp::Arm() {
    PickupOnCollide = false;
    co_await WaitSeconds(TriggerGrace);
    PickupOnCollide = true;
    // Whoever walked in while it was settling hears no new entry: the one standing in its reach now is in.
    auto* reach = Object().GetComponentInChildren<zv_PickUpReach>();
    auto* area = reach ? reach->Object().GetComponent<Collider>() : nullptr;
    IWeaponOwner* owner = LocalPlayer();
    if (!area || !owner || localInsideTrigger) co_return;
    const GameObject& place = reach->Object();
    // The box query takes half sizes, so a reach 2 wide is passed as 1 to each side.
    for (Collider* inside : GetWorld().Physics().OverlapBox(place.Position(), area->Size() * 0.5f, place.Rotation())) {
        if (IsOwnCollider(owner, *inside)) {
            OnTriggerEnter(*inside);
            // One collider of the player is enough; the rest of his body would only repeat the
            // entry.
            break;
        }
    }
}

void zv_GunPickUp::DestroyAfter(float delay) {
    zv_Extensions::InvokeAfter(*this, delay, [this] { GetWorld().Destroy(Object()); });
}

void zv_GunPickUp::OnTriggerEnter(Collider& collider) {
    if (!PickupOnCollide) return;
    IWeaponOwner* owner = LocalPlayer();
    if (!IsOwnCollider(owner, collider)) return;
    localInsideTrigger = true;
    _inside = &owner->PlayerRoot();
    // The latest entry wins: with two trigger pick-ups overlapping, only the one walked into last
    // passes InReach, so one key press does not take both.
    if (auto* manager = zv_GunPickUpManager::Instance(GetWorld())) manager->LastTrigger = this;
    if (m_DetectMode == DetectMode::Raycast) _rayId = owner->SetCameraRayActive(true, uniqueLocal);
}

void zv_GunPickUp::OnTriggerExit(Collider& collider) {
    if (!localInsideTrigger) return;
    const GameObject& leaving = collider.Object();
    // The body noted at entry is compared as well as the present one, because the local player may
    // own another body by the time the old one leaves.
    const bool inside = _inside && (&leaving == _inside || leaving.IsChildOf(*_inside));
    if (inside || IsOwnCollider(LocalPlayer(), collider)) Release();
}

void zv_GunPickUp::OnDestroy() {
    if (localInsideTrigger) Release();
    // A taken gun is gone: the manager keeps no pointer to it.
    if (auto* manager = zv_GunPickUpManager::Instance(GetWorld()); manager && manager->LastTrigger == this) {
        manager->LastTrigger = nullptr;
    }
}

void zv_GunPickUp::OnDisable() {
    // A hidden pick-up hears no exit of its trigger.
    if (localInsideTrigger) Release();
}

// Undoes everything an entry set up, and is shared by the exit, the hiding, the destruction and
// the death of the body inside. A _rayId below zero means no ray is held, so the ray is handed
// back only once.
void zv_GunPickUp::Release() {
    localInsideTrigger = false;
    _inside = nullptr;
    isFocus = false;
    // The ray knows this pick-up by the id it gave back, which may not be the one asked for.
    if (IWeaponOwner* owner = LocalPlayer(); owner && _rayId >= 0) owner->SetCameraRayActive(false, _rayId);
    _rayId = -1;
}

void zv_GunPickUp::OnUpdate() {
    if (!localInsideTrigger) return;
    IWeaponOwner* owner = LocalPlayer();
    // The body that walked in died: the next one has to walk in again.
    if (_inside && (!owner || &owner->PlayerRoot() != _inside)) {
        Release();
        return;
    }
    if (!owner) return;
    // Refreshed before the key is looked at, since InReach reads isFocus and casts no ray of its
    // own.
    if (m_DetectMode == DetectMode::Raycast) isFocus = Focused();
    if (GetWorld().Service<zv_GameInput>().Interact(GameInputType::Down) && InReach()) PickUp();
}

// Casts from the camera along its view and leaves out the player's own body, which would otherwise
// stand in the way. A hit on a child of the pick-up counts as a hit on it; a hit on something
// else, such as a wall in front, means no focus.
bool zv_GunPickUp::Focused() const {
    IWeaponOwner* owner = LocalPlayer();
    if (!owner) return false;
    GameObject& camera = owner->PlayerCamera();
    RaycastHit hit;
    CastOptions options{AllLayers, false, &owner->PlayerRoot()};
    return GetWorld().Physics().Raycast(camera.Position(), camera.Forward(), PickUpReach, hit, options) &&
           (hit.Object == &Object() || hit.Object->IsChildOf(Object()));
}

bool zv_GunPickUp::InReach() const {
    if (!localInsideTrigger || !PickupOnCollide || !Object().ActiveInHierarchy()) return false;
    if (m_DetectMode == DetectMode::Raycast) return isFocus;
    const auto* manager = zv_GunPickUpManager::Instance(GetWorld());
    return manager && manager->LastTrigger == this;
}

// Only asks: the gun stays in the world and the player gets nothing until NetworkPickUp runs with
// the server's decision.
void zv_GunPickUp::PickUp() {
    if (auto* manager = zv_GunPickUpManager::Instance(GetWorld())) manager->SendPickUp(*this);
    if (onPickUp) onPickUp();
}

void zv_GunPickUpManager::OnEnable() {
    if (Network) {
        // The callback holds this manager, so OnDisable has to remove it. Network must be set
        // before the manager is enabled, or nothing is heard; an id of 0 means no callback is
        // registered.
        _callback = Network->AddCallback(PickUpCode, [this](const PropertyTable& data) { OnNetworkCall(data); });
    }
}

void zv_GunPickUpManager::OnDisable() {
    if (Network && _callback) Network->RemoveCallback(_callback);
    _callback = 0;
}

int32_t zv_GunPickUpManager::LocalActorNumber() const {
    auto player = Network ? Network->LocalPlayer() : nullptr;
    return player ? player->ActorNumber : -1;
}

void zv_GunPickUpManager::SendPickUp(const zv_GunPickUpBase& pickUp) {
    if (!Network) return;
    PropertyTable table;
    table.Set("type", int32_t{0});
    // The receivers look the object up by this name, so it has to be the one they know it by.
    table.Set("name", pickUp.Object().Name());
    table.Set("gunID", int32_t{pickUp.GunID});
    table.Set("bullets", int32_t{pickUp.Ammunition.Bullets});
    table.Set("clips", int32_t{pickUp.Ammunition.Clips});
    table.Set("actorID", LocalActorNumber());
    Network->SendDataOverNetwork(PickUpCode, table);
}

void zv_GunPickUpManager::ThrowGun(const ThrowData& throwData) {
    if (!Network) return;
    IWeaponOwner* owner = LocalOwner();
    std::string nick = owner ? owner->NickName() : std::string();
    PropertyTable table;
    table.Set("type", int32_t{1});
    // The number keeps apart the drops of one player. NetworkInstanceWeapon puts the template's
    // name in front: nick Rook and 4821 become GunPickUpRook4821 everywhere.
    table.Set("name", nick + std::to_string(GetWorld().Chance().Next(0, 9999)));
    table.Set("gunID", int32_t{throwData.GunID});
    // The order matters to NetworkInstanceWeapon, which reads clips, bullets and the thrower's
    // view: {2, 15, 300001} is 15 bullets and 2 clips thrown by view 300001.
    table.Set("info", std::vector<int32_t>{throwData.Data[0], throwData.Data[1], owner ? owner->LocalViewID() : -1});
    table.Set("destroy", throwData.AutoDestroy);
    table.Set("origin", Vector3{throwData.Origin.x, throwData.Origin.y, throwData.Origin.z});
    table.Set("dir", Vector3{throwData.Direction.x, throwData.Direction.y, throwData.Direction.z});
    Network->SendDataOverNetwork(PickUpCode, table);
}

void zv_GunPickUpManager::OnNetworkCall(const PropertyTable& data) {
    // A message without a type reads as -1 and is dropped, like one of an unknown type.
    switch (data.ReadInt32("type", -1)) {
        case 0:
            // Only the server decides who took a pick-up; a request that the sender's client handed itself waits.
            if (data.ReadTrue(DecidedPickUpKey)) NetworkPickUp(data);
            return;
        case 1: return NetworkInstanceWeapon(data);
        default: return;
    }
}

// Runs on every client for a decided taking. The one whose actor number matches gets the gun; all
// of them then remove the item, either for a while or for good.
void zv_GunPickUpManager::NetworkPickUp(const PropertyTable& data) {
    GameObject* item = GetWorld().Find(data.ReadString("name"));
    if (!item || !item->GetComponent<zv_GunPickUpBase>()) {
        Log::Warning("This Gun does not exist in this scene");
        return;
    }
    if (data.ReadInt32("actorID", -1) == LocalActorNumber()) {
        // Clips go before bullets here, the other way round from AmmoInformation. The event is
        // sent while the item still exists, because its data points to it.
        GunPickUpData taken{data.ReadInt32("gunID", 0), item, 0, data.ReadInt32("clips", 0),
                            data.ReadInt32("bullets", 0)};
        GetWorld().Service<zv_EventHandler>().PickUpGunEvent(taken);
    }
    // A level's item comes back after a while; a dropped gun is gone.
    auto* returning = item->GetComponent<zv_NetworkItem>();
    // Both the item's component and an item manager are needed for a return; if either is missing
    // the object is destroyed below.
    if (auto* items = zv_ItemManagerBase::Instance(GetWorld()); returning && items) {
        items->RespawnAfter(*returning, returning->RespawnTime);
        return;
    }
    GetWorld().Destroy(*item);
}

void zv_ItemManager::RespawnAfter(zv_NetworkItem& item, float delay) {
    // Hiding the object also reaches zv_GunPickUp::OnDisable, which lets go of a player still
    // standing in it. The wait runs on this manager and not on the hidden item.
    item.Object().SetActive(false);
    StartRoutine(Respawn(item, delay));
}

Routine zv_ItemManager::Respawn(zv_NetworkItem& item, float delay) {
    co_await WaitSeconds(delay);
    // The item may have gone with its level meanwhile: only a pooled one comes back.
    const bool pooled = std::ranges::any_of(Pool, [&item](const auto& entry) { return entry.second == &item; });
    if (!pooled) co_return;
    ++item.Returns;
    // Built from ItemName and not from the present name, so the suffixes do not pile up: Crate
    // returns as Crate#1, then as Crate#2. The new name is set before the item is shown, so it is
    // never offered under the old one.
    item.Object().SetName(item.ItemName + "#" + std::to_string(item.Returns));
    item.Object().SetActive(true);
}

// The pool does not own the item. A second item under the same name takes over the entry, and the
// first is then no longer found by Respawn, so names in a level should differ.
void zv_ItemManager::PoolItem(const std::string& itemName, zv_NetworkItem& item) {
    item.ItemName = itemName;
    Pool[itemName] = &item;
}

// Builds a dropped gun from a message, on the thrower's client as on the others. The description
// is checked in full before anything is made, so a bad one leaves no half-built object behind.
void zv_GunPickUpManager::NetworkInstanceWeapon(const PropertyTable& data) {
    const auto* info = data.Find("info");
    const auto* numbers = info ? std::get_if<std::vector<int32_t>>(info) : nullptr;
    const int32_t gunId = data.ReadInt32("gunID", -1);
    const auto& weapons = GameDataOf(GetWorld()).AllWeapons;
    // The drop must be whole and the sender's own: its thrower's view is the sender's.
    const int32_t sender = data.ReadInt32(SenderActorKey, LocalActorNumber());
    // The order of the tests matters: the list must exist and hold three numbers before its third
    // is read, and gunId must lie within the weapons before it is used as an index. View 300001
    // passes for sender 3 and fails for sender 4.
    if (!numbers || numbers->size() != 3 || gunId < 0 || gunId >= static_cast<int>(weapons.size()) ||
        !std::holds_alternative<Vector3>(data.Find("origin") ? *data.Find("origin") : PropertyValue{}) ||
        !std::holds_alternative<Vector3>(data.Find("dir") ? *data.Find("dir") : PropertyValue{}) ||
        (*numbers)[2] / ViewIdsPerActor != sender) {
        Log::Warning("[ZORV-Diag] A dropped gun badly described was left out.");
        return;
    }
    GameObject* thrower = FindPlayerRoot ? FindPlayerRoot((*numbers)[2]) : nullptr;
    if (!thrower) return;
    // The template names its components, so the factory has to know them before the copy is made.
    // A repeated call leaves the pick-up entries as they are.
    RegisterWeaponComponents(GetWorld());
    GameObject* copy = Instantiate(GetWorld(), PickUpTemplate, ToVec3(data.Find("origin")), {}, &Object());
    if (!copy) {
        Log::Error("The weapon: '{}' not have a pick up prefab in Gun info", weapons[gunId].Name);
        return;
    }
    PhysicsWorld& physics = GetWorld().Physics();
    // Every collider of the thrower is paired with every one of the gun, so that the two do not
    // push each other as it leaves his hands.
    for (Collider* theirs : thrower->GetComponentsInChildren<Collider>(true)) {
        for (Collider* own : copy->GetComponentsInChildren<Collider>(true)) physics.IgnoreCollision(*theirs, *own);
    }
    if (auto* body = copy->GetComponent<RigidBody>()) body->AddForce(ToVec3(data.Find("dir")) * ForceImpulse);
    if (auto* pickUp = copy->GetComponent<zv_GunPickUp>()) {
        pickUp->GunID = gunId;
        // Bullets come from the second number and clips from the first, as ThrowGun packed them.
        pickUp->Ammunition = {(*numbers)[1], (*numbers)[0]};
        pickUp->AutoDestroy = data.ReadTrue("destroy");
    }
    // Named alike on every client, so that a later taking finds it.
    copy->SetName(std::string(PickUpTemplate) + data.ReadString("name"));
}

void zv_SupplyBox::OnStart() {
    // The box's own trigger is only its body: one who walked up against it, or stood on it, was not inside.
    auto* area = Object().GetComponent<Collider>();
    if (!area || area->Shape() != ShapeKind::Box) return;
    const Vec3 size = area->Size();
    // The foot is kept and the box grows upward from it. A box of 1 by 0.5 by 1 centred at height
    // 0.25 has its foot at 0; it becomes 1.7 by 2.2 by 1.7, centred at 1.1.
    const float foot = area->Center().y - size.y / 2;
    area->SetBox({size.x + 2 * ReachBeyond, ReachHeight, size.z + 2 * ReachBeyond},
                 {area->Center().x, foot + ReachHeight / 2, area->Center().z});
}

// Supplies are given on entry only: a player who stays inside while the cooldown runs out has to
// step out and in again. The first touch passes the cooldown because _lastTaken starts far in the
// past.
void zv_SupplyBox::OnTriggerEnter(Collider& collider) {
    IWeaponOwner* owner = Owner;
    if (!owner) {
        auto* manager = zv_GunPickUpManager::Instance(GetWorld());
        owner = manager ? manager->LocalOwner() : nullptr;
    }
    if (!IsOwnCollider(owner, collider)) return;
    double now = GetWorld().Time().Time;
    if (now - _lastTaken < Cooldown) return;
    auto& hub = GetWorld().Service<zv_EventHandler>();
    if (Supplies == Kind::Ammo) {
        // The gun in his hand takes the rounds, as his gun manager has it; the hub's taker is only the gun last drawn.
        auto* guns = owner->PlayerRoot().GetComponentInChildren<zv_GunManager>();
        zv_Gun* gun = guns ? guns->GetCurrentWeapon() : nullptr;
        const bool taken = gun ? gun->OnPickUpAmmo(Amount, 1, -1) : hub.OnAmmo(Amount, 1, -1);
        Log::Info("[Supplies] {} touched {}: {}", owner->NickName(), Object().Name(),
                  taken ? "took its rounds" : "took nothing, his reserve is full or his gun takes none");
        if (!taken) return;
    } else {
        // A kit heals only the hurt, and tells the points it gave back; a whole player leaves it for the next.
        const auto* health = owner->PlayerRoot().GetComponentInChildren<zv_PlayerHealthManager>();
        // Never more than what is missing: an amount of 60 at 70 of 100 health gives 30, and at
        // 100 it gives 0. A body without a health manager is given the full amount.
        const int given = health ? std::min(Amount, health->GetMaxHealth() - health->GetHealth()) : Amount;
        Log::Info("[Supplies] {} touched {}: {}", owner->NickName(), Object().Name(),
                  given > 0 ? "took its health" : "took nothing, his health is whole");
        if (given <= 0) return;
        hub.DispatchPickUpHealth(given);
    }
    // Reached only when something was taken; a touch that gave nothing does not start the
    // cooldown.
    _lastTaken = now;
}

void zv_ThrowKits::OnUpdate() {
    World& world = GetWorld();
    // Keys typed into the chat must not throw a kit.
    if (world.Service<InputGate>().isChating) return;
    if (world.Service<zv_GameInput>().ThrowKit(GameInputType::Down)) DispatchThrow();
}

void zv_ThrowKits::DispatchThrow() {
    // The one check of the supply: ThrowCaller takes a kit off without looking, so a direct call
    // can bring the count below zero.
    if (remaingKits >= 1 && !DropCallerPrefab.empty()) ThrowCaller(ClassKit);
}

void zv_ThrowKits::ThrowCaller(int id) {
    --remaingKits;
    GameObject& camera = Owner ? Owner->PlayerCamera() : Object();
    GameObject& root = Owner ? Owner->PlayerRoot() : Object();
    // Ahead of the player and one unit above his root: from the origin, looking level along z with
    // a distance of 1, the kit starts at (0, 1, 1).
    Vec3 at = root.Position() + camera.Forward() * dropInstanceDistance + root.Up();
    GameObject* caller = Instantiate(GetWorld(), DropCallerPrefab, at, {});
    if (!caller) {
        // Without the template a bare object still makes the call, so the kit is not lost; it has
        // no body to push and stays where it was put.
        caller = &GetWorld().CreateObject("DropCaller");
        caller->SetPosition(at);
    }
    auto* drop = caller->GetComponent<zv_DropCaller>();
    if (!drop) drop = &caller->AddComponent<zv_DropCaller>();
    drop->SetUp(id, CallDelay);
    if (auto* body = caller->GetComponent<RigidBody>()) body->AddForce(camera.Forward() * ForceImpulse);
    if (SpawnSound) zv_UtilityHelper::PlayClipAtPoint(GetWorld(), SpawnSound, root.Position(), 1);
}

void zv_DropCaller::SetUp(int kitId, float delay) {
    KitID = kitId;
    StartRoutine(Call(delay));
}

Routine zv_DropCaller::Call(float delay) {
    co_await WaitSeconds(delay);
    // Read after the wait, so the drop is called to where the caller has come to lie and not to
    // where it was thrown.
    const Vec3 at = Object().Position();
    GetWorld().Service<zv_EventHandler>().DispatchDropEvent(at, KitID);
    if (!DestroyEffect.empty()) Instantiate(GetWorld(), DestroyEffect, at, {});
    GetWorld().Destroy(Object());
}

void RegisterWeaponComponents(World& world) {
    RegisterGunComponents(world);
    auto& factory = world.Service<ComponentFactory>();
    // The first name stands for all those below, which are registered together; a second call
    // stops here.
    if (factory.Knows("zv_GunPickUp")) return;
    factory.Register("zv_GunPickUp", [](GameObject& object, const JsonValue& settings) {
        auto& pickUp = object.AddComponent<zv_GunPickUp>();
        pickUp.m_DetectMode = settings["trigger"].AsBool() ? DetectMode::Trigger : DetectMode::Raycast;
    });
    factory.Register("zv_DropCaller", [](GameObject& object, const JsonValue& settings) {
        object.AddComponent<zv_DropCaller>().DestroyEffect = settings["DestroyEffect"].AsString();
    });
    factory.Register("zv_ParticleFader", [](GameObject& object, const JsonValue& settings) {
        auto& fader = object.AddComponent<zv_ParticleFader>();
        fader.DestroyAfterTime = settings["DestroyAfterTime"].AsBool();
        fader.DestroyTime = static_cast<float>(settings["DestroyTime"].AsDouble(fader.DestroyTime));
    });
    factory.Register("zv_PickUpReach",
                     [](GameObject& object, const JsonValue&) { object.AddComponent<zv_PickUpReach>(); });
}

void AttachLevelPickUps(World& world, IWeaponOwner* owner) {
    Level* level = CurrentLevel(world);
    if (!level) return;
    for (PickUpInfo& info : level->PickUps) {
        if (!info.Object) continue;
        if (info.Kind == "Weapon") {
            auto& pickUp = info.Object->AddComponent<zv_GunPickUp>();
            // A marker with a negative gun id gives gun 0.
            pickUp.GunID = std::max(0, info.GunId);
            const zv_GunInfo& gun = GameDataOf(world).GetWeapon(pickUp.GunID);
            // The reserve is counted in whole magazines: 100 rounds at 30 a magazine make 3 clips.
            // A gun without a magazine gets none, which also avoids a division by zero.
            pickUp.Ammunition = {gun.Magazine, gun.Magazine > 0 ? gun.Reserve / gun.Magazine : 0};
            pickUp.AutoDestroy = false;
            // A box the player steps onto; its gun comes back a while after it is taken.
            pickUp.m_DetectMode = DetectMode::Trigger;
            auto& item = info.Object->AddComponent<zv_NetworkItem>();
            // Pooled under its level name, which Respawn needs to let it return. Without an item
            // manager the gun can be taken once only.
            if (auto* items = zv_ItemManagerBase::Instance(world)) items->PoolItem(info.Object->Name(), item);
        } else {
            auto& box = info.Object->AddComponent<zv_SupplyBox>();
            // A kind other than Weapon or Medical becomes an ammunition box.
            box.Supplies = info.Kind == "Medical" ? zv_SupplyBox::Kind::Medical : zv_SupplyBox::Kind::Ammo;
            box.Amount = info.Amount;
            box.Owner = owner;
        }
    }
}

}  // namespace pelmix::shooter
