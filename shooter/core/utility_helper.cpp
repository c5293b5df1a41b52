/*
 * Serves the match with scene-level helpers: it changes levels and the cursor, judges room scores,
 * finds middles and children, plays loose sounds and sends bullet holes home. The functions keep
 * no state of their own. What steers them, such as the scene loader or the cursor policy, is
 * looked up from the world or passed in on each call.
 */
#include "shooter/core/utility_helper.h"

#include <algorithm>

#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/structures.h"
#include "shooter/core/utility.h"
#include "shooter/engine/input.h"

namespace pelmix::shooter {

Level* zv_UtilityHelper::LoadLevel(World& world, const std::string& scene) {
    if (const auto& loader = GameDataOf(world).sceneLoader)
        return loader->LoadScene(world, scene, LoadSceneMode::Single);
    return shooter::LoadLevel(world, scene);
}

// A blocked call is dropped, for locking and unlocking alike, and is not remembered: once the
// block ends, the cursor stays as it was until the next call.
void zv_UtilityHelper::LockCursor(World& world, bool mLock) {
    if (world.Service<CursorPolicy>().BlockChanges) return;
    world.Service<Input>().SetCursorLocked(mLock);
}

// With a limit of 50, 49:48 gives None, 50:48 gives Team1 and 50:50 gives All. The higher score
// decides, not who reached the limit first, so 50:52 gives Team2.
Team zv_UtilityHelper::CheckIfATeamWon(const zv_LiteNetRoom* room, int32_t scoreLimit) {
    const int32_t team1 = zv_Extensions::GetRoomScore(room, Team::Team1);
    const int32_t team2 = zv_Extensions::GetRoomScore(room, Team::Team2);
    if (team1 < scoreLimit && team2 < scoreLimit) return Team::None;
    return team1 > team2 ? Team::Team1 : team2 > team1 ? Team::Team2 : Team::All;
}

Vec3 zv_UtilityHelper::CalculateCenter(const std::vector<GameObject*>& objects) {
    if (objects.empty()) return {};
    // The box starts inside out, so the first bounds taken replace both corners. The result is its
    // middle, not an average: points at x 0, 1 and 10 give 5.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    auto take = [&](Vec3 a, Vec3 b) {
        low = {std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z)};
        high = {std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z)};
    };
    for (GameObject* object : objects) {
        auto colliders = object->GetComponentsInChildren<Collider>();
        if (colliders.empty()) take(object->Position(), object->Position());
        for (Collider* collider : colliders) {
            Vec3 a, b;
            collider->WorldBounds(a, b);
            take(a, b);
        }
    }
    return (low + high) * 0.5f;
}

GameObject* zv_UtilityHelper::FindInChildren(GameObject& object, std::string_view name, bool includeInactive) {
    return object.Find(name, includeInactive);
}

// Has to run before the object is destroyed, or the holes riding on it go with it.
void zv_UtilityHelper::DetachChildDecals(GameObject& object) {
    for (zv_ChildDecal* decal : object.GetComponentsInChildren<zv_ChildDecal>(true)) {
        if (decal->Home && decal->Object().Parent() != decal->Home) decal->Object().SetParent(decal->Home, true);
    }
}

GameObject* zv_UtilityHelper::PlayClipAtPoint(World& world, ClipPtr clip, Vec3 position, float volume,
                                              const SoundSource* like) {
    if (!clip) return nullptr;
    GameObject& shot = world.CreateObject("One shot audio");
    shot.SetPosition(position);
    auto& source = shot.AddComponent<SoundSource>();
    if (like) {
        source.MinDistance = like->MinDistance;
        source.MaxDistance = like->MaxDistance;
        source.SpatialBlend = like->SpatialBlend;
        source.Rolloff = like->Rolloff;
    }
    source.Volume = volume;
    // Read before the clip is moved into the source, since the timer below still needs the length.
    double length = clip->Length();
    source.SetClip(std::move(clip));
    source.Play();
    // Game time already follows the time scale.
    auto& timer = shot.AddComponent<zv_DestroyAfter>();
    timer.destroyAfter = static_cast<float>(length);
    return &shot;
}

}  // namespace pelmix::shooter
