#include "shooter/hud/minimap.h"

#include <algorithm>

#include "platform/json/json_value.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

zv_MiniMapData::zv_MiniMapData(World& world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    showEnemysWhenFire = (*asset)["showEnemysWhenFire"].AsBool(showEnemysWhenFire);
    TeammateIconColor = (*asset)["TeammateIconColor"].AsString(TeammateIconColor);
    EnemyIconColor = (*asset)["EnemyIconColor"].AsString(EnemyIconColor);
}

bool zv_MiniMap::ReadLevel(World& world, uint32_t layers) {
    const Level* level = CurrentLevel(world);
    if (level == _level) return false;
    _level = level;
    Boxes.clear();
    _botShots.clear();
    _botShotCounts.clear();
    if (!level) return true;
    MinX = level->BoundsMin.x, MinZ = level->BoundsMin.z;
    MaxX = level->BoundsMax.x, MaxZ = level->BoundsMax.z;
    for (const Collider* solid : level->Solids) {
        if (!solid || solid->Shape() != ShapeKind::Box || solid->IsTrigger()) continue;
        const GameObject& object = solid->Object();
        if (((1u << object.Layer()) & layers) == 0) continue;
        const Vec3 scale = object.LossyScale();
        const Vec3 size{solid->Size().x * scale.x, solid->Size().y * scale.y, solid->Size().z * scale.z};
        const Vec3 centre = object.TransformPoint(solid->Center());
        const float top = centre.y + size.y / 2;
        if (top < FloorHeight) continue;
        Boxes.push_back({centre.x, centre.z, size.x, size.z, object.Rotation().EulerAngles().y, top});
        // Bounds that the level leaves out grow to hold what it has.
        const float reach = std::max(size.x, size.z) / 2;
        MinX = std::min(MinX, centre.x - reach), MaxX = std::max(MaxX, centre.x + reach);
        MinZ = std::min(MinZ, centre.z - reach), MaxZ = std::max(MaxZ, centre.z + reach);
    }
    return true;
}

bool zv_MiniMap::BotFired(const std::string& name, int shotsFired) {
    const auto [seen, first] = _botShotCounts.try_emplace(name, shotsFired);
    if (first) return false;
    const bool fired = shotsFired > seen->second;
    seen->second = shotsFired;
    return fired;
}

bool zv_MiniMap::IconShown(const zv_MiniMapData& settings, bool mate, bool bot, bool firing, const std::string& key,
                           double now, bool jammed) {
    if (mate) return true;
    if (bot && firing) _botShots[key] = now;
    if (!settings.showEnemysWhenFire || jammed) return false;
    if (!bot) return firing;
    const auto shot = _botShots.find(key);
    return shot != _botShots.end() && now - shot->second < BotShotSeconds;
}

}  // namespace pelmix::shooter
