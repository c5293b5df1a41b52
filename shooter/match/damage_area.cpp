#include "shooter/match/damage_area.h"

#include <algorithm>

#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/physics.h"

namespace pelmix::shooter {
namespace {

// The health manager of what the collider belongs to, and whether it is the local player's or a bot's.
IZoneDamageable* HealthOf(Collider& other, bool& isLocalPlayer, bool& isBot) {
    GameObject& object = other.Object();
    isLocalPlayer = object.CompareTag(zv_ZORV::PlayerTag) || object.Root().CompareTag(zv_ZORV::PlayerTag);
    isBot = object.CompareTag(zv_ZORV::BotTag) || object.Root().CompareTag(zv_ZORV::BotTag);
    if (isLocalPlayer) return object.GetComponentInParent<IZoneDamageable>();
    if (isBot) return object.Root().GetComponentInChildren<IZoneDamageable>(true);
    return nullptr;
}

}  // namespace

void zv_DamageArea::SetInfo(const ZORVPlayer& from, bool network) {
    isPlayerCaused = true;
    isNetwork = network;
    cacheInformation = DamageData{.From = from.Name, .ZORVActor = from, .ActorViewID = from.ActorViewID};
}

DamageData zv_DamageArea::Hit() const {
    DamageData hit = cacheInformation.value_or(DamageData{});
    hit.Damage = Damage;
    hit.Direction = Object().Position();
    hit.Cause = DamageCause::Fire;
    return hit;
}

void zv_DamageArea::OnTriggerEnter(Collider& other) {
    bool isLocalPlayer = false, isBot = false;
    IZoneDamageable* health = HealthOf(other, isLocalPlayer, isBot);
    if (!health) return;
    // A bot burns only where its damage is decided, the match's authority (the server's copy of the zone, whoever
    // threw it), and only in a zone that a player caused.
    if (isBot && (GetWorld().Kind() == Role::Client || !isPlayerCaused ||
                  std::ranges::find(AllHitted, health) != AllHitted.end())) {
        return;
    }
    if (m_Type == AreaType::OneTime) {
        health->DoDamage(Hit());
    } else {
        std::optional<DamageData> information;
        if (isPlayerCaused && cacheInformation) {
            information = Hit();
            const int molotov = GameDataOf(GetWorld()).GetWeaponID("Molotov");
            if (molotov >= 1) information->GunID = molotov;
        }
        health->DoRepetingDamage(Damage, RepeatSeconds, information);
    }
    if (std::ranges::find(AllHitted, health) == AllHitted.end()) AllHitted.push_back(health);
}

void zv_DamageArea::OnTriggerExit(Collider& other) {
    bool isLocalPlayer = false, isBot = false;
    IZoneDamageable* health = HealthOf(other, isLocalPlayer, isBot);
    if (!health || (isBot && GetWorld().Kind() == Role::Client)) return;
    health->CancelRepetingDamage();
    std::erase(AllHitted, health);
}

void zv_DamageArea::OnDisable() {
    cacheInformation.reset();
}

}  // namespace pelmix::shooter
