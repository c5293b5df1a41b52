// Scene-level operations of the match: changing the level, the cursor, one-shot sounds and finding objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"

namespace pelmix::shooter {

class zv_SceneLoaderBase;
struct zv_LiteNetRoom;

// A bullet hole. One on something that moves rides on it until it is let go, and then goes back home among the
// level's holes where it stands.
class zv_ChildDecal : public Component {
public:
    GameObject* Home = nullptr;
    // Tells the holes' keeper that this one went with what carried it.
    std::function<void(zv_ChildDecal&)> OnGone;
    void OnDestroy() override {
        if (OnGone) OnGone(*this);
    }
};

struct zv_UtilityHelper {
    // Through the loader the settings name when there is one, else the level by that name; the level loaded, null
    // for none.
    static Level* LoadLevel(World& world, const std::string& scene);
    // Unless the player blocked cursor changes.
    static void LockCursor(World& world, bool mLock);
    static bool isMobile() { return true; }
    static bool GetCursorState() { return true; }
    static float Distance(Vec3 from, Vec3 to) { return shooter::Distance(from, to); }
    // The middle of the box that holds the objects' colliders, or of their positions without colliders.
    static Vec3 CalculateCenter(const std::vector<GameObject*>& objects);
    static GameObject* FindInChildren(GameObject& object, std::string_view name, bool includeInactive);
    // A temporary "One shot audio" object that plays the clip and goes when it ends.
    static GameObject* PlayClipAtPoint(World& world, ClipPtr clip, Vec3 position, float volume,
                                       const SoundSource* like = nullptr);
    // None while both teams' room scores are below the limit; else the leader, All on equal scores.
    static Team CheckIfATeamWon(const zv_LiteNetRoom* room, int32_t scoreLimit);
    // The bullet holes that ride on the object or its children stay where they are in the world, at home again.
    static void DetachChildDecals(GameObject& object);
};

// Whether the player blocked the match from taking the cursor.
struct CursorPolicy {
    bool BlockChanges = false;
};

}  // namespace pelmix::shooter
