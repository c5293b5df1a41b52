// Guns that lie in the world to be taken, the pick-up manager that makes a taking or a drop match-wide over event
// 113, the level's ammunition box and medical kit, and the thrower of supply kits. A pick-up goes to whoever the
// server says took it first; everybody, the taker too, acts on that word alone.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/audio/audio_clip.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {

class zv_RealtimeNetwork;

struct AmmoInformation {
    int Bullets = 0;
    int Clips = 0;
};

class zv_GunPickUpBase : public zv_KilnBehaviour {
public:
    int GunID = 0;
    AmmoInformation Ammunition;
    bool AutoDestroy = true;
    virtual void PickUp() = 0;
    virtual void DestroyAfter(float delay) = 0;
};

enum class DetectMode { Raycast = 0, Trigger = 1 };

class zv_GunPickUp : public zv_GunPickUpBase {
public:
    DetectMode m_DetectMode = DetectMode::Raycast;
    bool PickupOnCollide = true;
    float DestroyIn = 15;
    bool isFocus = false;
    bool localInsideTrigger = false;
    int uniqueLocal = 0;
    // Raised here after the request went to the server.
    std::function<void()> onPickUp;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& collider) override;
    void OnTriggerExit(Collider& collider) override;
    void PickUp() override;
    void DestroyAfter(float delay) override;
    // The local player may take it now: he stands in its reach, it is not settling, and it is his to take there (his
    // view rests on it, or its reach is the last he walked into). The prompt and the interact key both ask this.
    bool InReach() const;

private:
    // Where his view rests: on this pick-up or another thing.
    bool Focused() const;
    Routine Arm();
    void Release();
    IWeaponOwner* LocalPlayer() const;
    // The id that the camera ray knows this pick-up by, while it looks for it.
    int _rayId = -1;
    // The body that is inside, compared and never read: the local player's next body is another.
    const GameObject* _inside = nullptr;
};

class zv_GunPickUpManager : public zv_GunPickUpManagerBase {
public:
    float ForceImpulse = 350;
    zv_RealtimeNetwork* Network = nullptr;
    // The local player's guns: a fixed owner, or in a match the one of the body he has now (none while dead).
    IWeaponOwner* Owner = nullptr;
    std::function<IWeaponOwner*()> FindOwner;
    IWeaponOwner* LocalOwner() const { return FindOwner ? FindOwner() : Owner; }
    // The player object of a view, for the thrower of a dropped gun; none when he is not here.
    std::function<GameObject*(int viewId)> FindPlayerRoot;
    zv_GunPickUpBase* LastTrigger = nullptr;

    static zv_GunPickUpManager* Instance(World& world) { return world.FindComponent<zv_GunPickUpManager>(); }

    void OnEnable() override;
    void OnDisable() override;
    void ThrowGun(const ThrowData& throwData) override;
    void SendPickUp(const zv_GunPickUpBase& pickUp);
    void OnNetworkCall(const PropertyTable& data);
    void NetworkPickUp(const PropertyTable& data);
    void NetworkInstanceWeapon(const PropertyTable& data);
    int32_t LocalActorNumber() const;

private:
    uint64_t _callback = 0;
};

// The level's ammunition box or medical kit: the local player who touches it takes its amount, once in ten
// seconds, and is told what he took.
class zv_SupplyBox : public zv_KilnBehaviour {
public:
    // Beyond its sides, and how high over its foot, the box's reach goes: who stands against it, or lands on it or
    // jumps over it, touches it.
    static constexpr float ReachBeyond = 0.35f;
    static constexpr float ReachHeight = 2.2f;
    enum class Kind { Ammo, Medical };
    Kind Supplies = Kind::Ammo;
    int Amount = 60;
    float Cooldown = 10;
    // The local player; without one, the pick-up manager's.
    IWeaponOwner* Owner = nullptr;
    void OnStart() override;
    void OnTriggerEnter(Collider& collider) override;

private:
    double _lastTaken = -1e9;
};

// The supply kits a player throws: after a delay each calls an air drop where it lies.
class zv_ThrowKits : public zv_KilnBehaviour {
public:
    int AmountOfKits = 3;
    float ForceImpulse = 500;
    float CallDelay = 1.4f;
    float dropInstanceDistance = 1;
    std::string DropCallerPrefab = "DropCaller";
    // Played where the player stands as a kit leaves his hand; none for silence.
    ClipPtr SpawnSound;
    int remaingKits = 0;
    int ClassKit = 0;
    IWeaponOwner* Owner = nullptr;

    void OnStart() override { remaingKits = AmountOfKits; }
    void OnUpdate() override;
    void DispatchThrow();
    void ThrowCaller(int id);
    void AddKits(int amount) { remaingKits += amount; }
};

class zv_DropCaller : public zv_KilnBehaviour {
public:
    int KitID = 0;
    // The template left where the caller lay once it has called; empty for none.
    std::string DestroyEffect;
    void SetUp(int kitId, float delay);

private:
    Routine Call(float delay);
};

// A level's item that comes back after it is taken, such as the gun on a level's box.
class zv_NetworkItem : public zv_KilnBehaviour {
public:
    // Its name in the level; each return takes this with the count of returns, alike on every machine, so that a
    // pick-up of the returned item is a new one to the server.
    std::string ItemName;
    float RespawnTime = 20;
    int Returns = 0;
};

// The service through which taken items come back.
class zv_ItemManagerBase : public zv_KilnBehaviour {
public:
    static zv_ItemManagerBase* Instance(World& world) { return world.FindComponent<zv_ItemManagerBase>(); }
    // Hides the taken item and shows it again after `delay` seconds.
    virtual void RespawnAfter(zv_NetworkItem& item, float delay) = 0;
    // Keeps the item under that name, for whoever asks for it by name.
    virtual void PoolItem(const std::string& itemName, zv_NetworkItem& item) = 0;
};

class zv_ItemManager final : public zv_ItemManagerBase {
public:
    std::map<std::string, zv_NetworkItem*, std::less<>> Pool;
    void RespawnAfter(zv_NetworkItem& item, float delay) override;
    void PoolItem(const std::string& itemName, zv_NetworkItem& item) override;

private:
    Routine Respawn(zv_NetworkItem& item, float delay);
};

// Every component of the weapons made by name from templates: the guns' and their shots', and the pick-ups'.
void RegisterWeaponComponents(World& world);

// Makes the level's pick-up markers work: the gun ones as gun pick-ups, the boxes and kits as supplies.
void AttachLevelPickUps(World& world, IWeaponOwner* owner);

}  // namespace pelmix::shooter
