/*
 * Runs a blast once, on its first update: it settles its data, hurts players, then other
 * damageable things, and starts a timer that removes the object. InitExplosion has to come before
 * that update, or only a Level blast has data to do damage with. Both damage passes share one
 * sight test and one fall-off. The second half keeps bullet holes in a vector used as a ring,
 * where _current is the next slot to write and a callback on a hole takes it out of the ring.
 */
#include "shooter/weapons/explosion.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/scene.h"
#include "shooter/player/player_settings.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/player_weapons.h"

namespace pelmix::shooter {

namespace {
// Sight lines start this far above the blast and aim this far above a player's feet.
constexpr Vec3 HighSight{0, 0.6f, 0}, LowSight{0, 0.15f, 0}, PropSight{0, 0.1f, 0};
constexpr Vec3 PlayerCentre{0, 1, 0};
constexpr float DecalLift = 0.01f, DecalSize = 0.07f;

// The middle of a player's body, lower by what his pose drops his trunk: a crouching one's, or a seated one's, whose
// trunk sits down on his seat, well under where a standing one's stands.
Vec3 BodyCentre(GameObject& body) {
    // Without a pose the drop is 0 and the point lies 1 above the object's position; a TrunkDrop
    // of 0.4 brings it down to 0.6.
    const auto* pose = body.GetComponentInChildren<zv_BodyPose>(true);
    return body.Position() + PlayerCentre - Vec3{0, pose ? pose->TrunkDrop : 0, 0};
}
}  // namespace

void zv_ExplosionDamage::InitExplosion(BulletData data, ZORVPlayer creator) {
    _cachedData = std::move(data);
    _creator = std::move(creator);
    _hasData = true;
    // A damage of 0 leaves explosionDamage at its own value, so it does not make a blast harmless;
    // the isNetwork test in OnUpdate does that.
    if (_cachedData.Damage > 0) explosionDamage = _cachedData.Damage;
}

void zv_ExplosionDamage::OnUpdate() {
    if (_done) return;
    _done = true;
    // Set for copies too, since FireballShare counts from it whether or not the blast does damage.
    _burstAt = GetWorld().Time().Time;
    // A Level blast may get no InitExplosion call, so it fills in its own damage and place here,
    // and its creator stays a default one.
    if (!_hasData && explosionType == ExplosionType::Level) {
        _cachedData.Damage = explosionDamage;
        _cachedData.Position = Object().Position();
        _hasData = true;
    }
    if (_hasData && !_cachedData.isNetwork) {
        DoDamage();
        GetWorld().Service<zv_EventHandler>().DoPlayerCameraShake(shakerPresent, shakerKey, 1);
    }
    GameObject& self = Object();
    World& world = GetWorld();
    // World and object go in as parameters because a coroutine's frame keeps its parameters, while
    // a lambda's captures would be gone after the first wait. With DisappearIn at 3 the object
    // goes after 1.5 seconds; below 1.8 it would go before the 0.9 seconds of fireball are over.
    StartRoutine([](World& owner, GameObject& blast, double seconds) -> Routine {
        co_await WaitSeconds(seconds);
        owner.Destroy(blast);
    }(world, self, DisappearIn * 0.5));
}

float zv_ExplosionDamage::FireballShare(double now) const {
    // A burst at 10 gives 0.5 at 10.45 and -1 at 11. The starting _burstAt of -1 stands for "not
    // burst yet".
    if (_burstAt < 0 || now < _burstAt || now - _burstAt >= FireballSeconds) return -1;
    return static_cast<float>((now - _burstAt) / FireballSeconds);
}

void zv_ExplosionDamage::DoDamage() {
    if (explosionType == ExplosionType::Shake && !GameDataOf(GetWorld()).ArriveKitsCauseDamage) return;
    DoPlayersDamage();
    DoCollisionDamage();
}

// With a damage of 50, a radius of 10 and a distance of 4 this gives 50 * 6 / 10 = 30. Past the
// radius the product turns negative and is clamped to 0. A null player skips the team rule.
int zv_ExplosionDamage::CalculatePlayerDamage(Vec3 target, const IPlayerHealth* player) const {
    const auto& rules = GetWorld().Service<zv_WeaponRules>();
    if (player && !rules.OneTeamMode && !rules.FriendlyFire && !player->IsLocalPlayer() &&
        player->PlayerTeam() == _creator.Team && _creator.Team != Team::None) {
        return 0;
    }
    if (explosionRadius <= 0) return 0;
    float distance = Distance(Object().Position(), target);
    int full = static_cast<int>(explosionDamage);
    int damage = static_cast<int>(explosionDamage * (explosionRadius - distance) / explosionRadius);
    return std::clamp(damage, 0, full);
}

// Moves both ends of the sight line by the offset, so the line keeps its direction. The first
// thing struck must be the target or belong to it; striking nothing counts as not seen.
bool zv_ExplosionDamage::ExplosionCanHitTarget(GameObject& target, Vec3 offset, Vec3 targetPosition, bool rootOnly) {
    Vec3 from = Object().Position() + offset, to = targetPosition + offset;
    Vec3 way = to - from;
    float length = way.Length();
    // So short a way has no usable direction to divide out, and nothing can stand in between.
    if (length <= 0.0001f) return true;
    RaycastHit hit;
    // The ray runs 0.5 past the aimed point, to reach a surface lying just behind it, but no more
    // than 2 past the radius.
    if (!GetWorld().Physics().Raycast(from, way / length, std::min(length + 0.5f, explosionRadius + 2), hit)) {
        return false;
    }
    GameObject* struck = rootOnly ? hit.Root : hit.Object;
    // The last test accepts a hit elsewhere under the target's root, whatever rootOnly says.
    return struck == &target || (struck && struck->IsChildOf(target)) || hit.Root == &target.Root();
}

void zv_ExplosionDamage::DoPlayersDamage() {
    const auto& rules = GetWorld().Service<zv_WeaponRules>();
    bool selfDamage = GameDataOf(GetWorld()).SelfGrenadeDamage;
    Vec3 centre = Object().Position();
    for (GameObject* root : GetWorld().Roots()) {
        // Another's copy by his hit boxes; the local player, who has none, by his own health.
        auto* body = root->GetComponentInChildren<zv_HitBoxManager>();
        IPlayerHealth* health = body ? body->healthManager : root->GetComponent<zv_PlayerHitHealth>();
        // A hit box manager without a healthManager ends here, and that body is left to
        // DoCollisionDamage.
        if (!health || !health->IsAlive()) continue;
        IPlayerHealth& player = *health;
        GameObject& object = body ? body->Object() : *root;
        // Measured to the object's position, while the damage below is measured to the body's
        // centre. At the edge a player can pass this test and still come out at 0.
        if (Distance(object.Position(), centre) > explosionRadius) continue;
        bool thrower = player.IsLocalPlayer() || (_creator.Actor && &object.Root() == &_creator.Actor->Root());
        if (thrower && !selfDamage) continue;
        // The thrower is exempt because he shares the creator's team and would otherwise be spared
        // as a mate. Team::None never counts as a shared team.
        if (!rules.OneTeamMode && !rules.FriendlyFire && !thrower && player.PlayerTeam() == _creator.Team &&
            _creator.Team != Team::None) {
            continue;
        }
        Vec3 aim = BodyCentre(object);
        // One clear line out of two is enough, so cover has to block both the high and the low
        // one.
        if (!ExplosionCanHitTarget(object, HighSight, aim, true) && !ExplosionCanHitTarget(object, LowSight, aim, true))
            continue;
        DamageData damage;
        damage.Damage = CalculatePlayerDamage(aim, thrower ? nullptr : &player);
        // This holds the blast's centre, a point and not a unit direction.
        damage.Direction = centre;
        damage.From = _creator.Name;
        damage.isHeadShot = false;
        damage.Cause = _creator.isRealPlayer ? DamageCause::Explosion : DamageCause::Bot;
        damage.GunID = _cachedData.WeaponID;
        damage.ZORVActor = _creator;
        damage.ActorViewID = _creator.ActorViewID;
        if (damage.Damage > 0) player.DoDamage(damage);
    }
}

// Works through colliders, not roots, so one body can turn up many times. No team rule applies in
// this pass, as the damage is worked out with a null player.
void zv_ExplosionDamage::DoCollisionDamage() {
    Vec3 centre = Object().Position();
    std::set<std::string> bodies;
    for (Collider* collider : GetWorld().Physics().OverlapSphere(centre, explosionRadius, {detectLayers, true})) {
        GameObject& object = collider->Object();
        if (object.CompareTag("Untagged")) continue;
        IZORVDamageable* target = FindDamageable(object);
        if (!target) continue;
        GameObject& root = object.Root();
        // A real player's body took his blast above through his health; his hit boxes must not take it twice. The
        // vehicle he sits in is another body, whose own hit boxes take theirs.
        if (auto* body = object.GetComponentInParent<zv_HitBoxManager>(); body && body->healthManager) continue;
        bool isBody = object.CompareTag(zv_ZORV::BodyPartTag) || object.CompareTag(zv_ZORV::BotTag);
        if (isBody) {
            // Bodies are told apart by their root's name, and one is entered before its sight
            // test, so a hidden body is tested once and not again for its other colliders.
            if (!bodies.insert(root.Name()).second) continue;
            if (!ExplosionCanHitTarget(root, HighSight, root.Position() + PlayerCentre, true)) continue;
        } else if (!ExplosionCanHitTarget(object, PropSight, object.Position(), CheckRootsOnly)) {
            continue;
        }
        DamageData damage;
        // Distance is taken to this collider's object, so the first collider found of a body sets
        // that body's damage.
        damage.Damage = CalculatePlayerDamage(object.Position(), nullptr);
        damage.Direction = centre;
        damage.ZORVActor = _creator;
        damage.ActorViewID = _creator.ActorViewID;
        damage.From = _creator.Name;
        damage.GunID = _cachedData.WeaponID;
        damage.Cause = _creator.isRealPlayer ? DamageCause::Explosion : DamageCause::Bot;
        target->ReceiveDamage(damage);
    }
}

zv_BulletDecalManager* zv_BulletDecalManager::Instance(World& world) {
    // Callers must be ready for null here; elsewhere a manager is made when the scene has none.
    if (world.IsServer()) return nullptr;
    if (auto* found = world.FindComponent<zv_BulletDecalManager>()) return found;
    return &world.CreateObject("BulletDecals").AddComponent<zv_BulletDecalManager>();
}

const char* zv_BulletDecalManager::DecalColor(const std::string& tag) {
    if (tag == "Wood") return "#3b2616";
    if (tag == "Metal") return "#5c6066";
    if (tag == "Dirt") return "#2e2618";
    if (tag == "Water") return "#9fc8e0";
    return "#1d1d1f";
}

GameObject& zv_BulletDecalManager::MakeDecal() {
    GameObject& decal = GetWorld().CreateObject("Decal", &Object());
    auto& visual = decal.AddComponent<Visual>();
    visual.Kind = Visual::Primitive::Box;
    visual.CastsShadows = false;
    auto& child = decal.AddComponent<zv_ChildDecal>();
    child.Home = &Object();
    child.OnGone = [this](zv_ChildDecal& gone) {
        auto at = std::find(_pool.begin(), _pool.end(), &gone.Object());
        if (at == _pool.end()) return;
        const auto index = static_cast<size_t>(at - _pool.begin());
        _pool.erase(at);
        // Keeps _current on the same hole when an earlier one leaves: with _current 3, removing
        // index 1 makes it 2.
        if (_current > index) --_current;
    };
    return decal;
}

void zv_BulletDecalManager::InstantiateDecal(const RaycastHit& hit) {
    // A limit of 0 or less must stop here, because the limit is a divisor below.
    if (!hit.Object || !showDecals || maxDecalInstances <= 0) return;
    GameObject* decal = nullptr;
    if (_pool.size() < static_cast<size_t>(maxDecalInstances)) {
        decal = &MakeDecal();
        // Inserting at _current keeps the holes in order of age. If C leaves A B C D while B is
        // the oldest and _current is 1, the new E gives A E B D and _current moves to 2, again at
        // B.
        _pool.insert(_pool.begin() + static_cast<std::ptrdiff_t>(std::min(_current, _pool.size())), decal);
    } else {
        // A limit lowered during play can leave _current at the pool's size: 40 holes, _current 40
        // and a new limit of 10 give slot 0.
        _current %= _pool.size();
        decal = _pool[_current];
        if (decal->IsBeingDestroyed()) {
            // Its carrier goes at the end of this frame, and takes it along.
            if (auto* child = decal->GetComponent<zv_ChildDecal>()) child->OnGone = nullptr;
            decal = &MakeDecal();
            _pool[_current] = decal;
        }
    }
    _current = (_current + 1) % static_cast<size_t>(maxDecalInstances);
    decal->SetActive(true);
    float size = DecalSize * static_cast<float>(GetWorld().Chance().NextDouble(0.8, 1.2));
    if (auto* visual = decal->GetComponent<Visual>()) {
        visual->Color = DecalColor(hit.Tag());
        visual->Size = {size, size, 0.004f};
    }
    // A reused hole may still hang on the body it last marked, so it comes back to the manager
    // before it gets its new pose.
    decal->SetParent(&Object(), false);
    decal->SetPose(hit.Point + hit.Normal * DecalLift, Quat::LookRotation(hit.Normal));
    // A hole on a body that moves goes with it.
    if (hit.Body && !hit.Object->IsBeingDestroyed()) decal->SetParent(hit.Object, true);
}

void zv_BulletDecalManager::OnDestroy() {
    // The callbacks hold a pointer to this manager, and holes riding on other bodies may outlive
    // it, so they are cut before the pool goes.
    for (GameObject* decal : _pool) {
        if (auto* child = decal->GetComponent<zv_ChildDecal>()) child->OnGone = nullptr;
    }
    _pool.clear();
}

}  // namespace pelmix::shooter
