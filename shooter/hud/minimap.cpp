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
    TeamMateIcon = (*asset)["TeamMateIcon"].AsString(TeamMateIcon);
    EnemyIcon = (*asset)["EnemyIcon"].AsString(EnemyIcon);
    TeammateIconColor = (*asset)["TeammateIconColor"].AsString(TeammateIconColor);
    EnemyIconColor = (*asset)["EnemyIconColor"].AsString(EnemyIconColor);
}

bool zv_MiniMap::ReadLevel(World& world, uint32_t layers) {
    const Level* level = CurrentLevel(world);
    if (level == _level) return false;
    _level = level;
    Boxes.clear();
    _botHides.clear();
    _botShotCounts.clear();
    Items.clear();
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

void zv_MiniMapItem::DestroyItem(bool immediate, double now) {
    if (Destroyed) return;
    Destroyed = true;
    isVisible = false;
    DeathUntil = immediate || DeathIcon.empty() ? now : now + zv_MiniMap::DeathIconSeconds;
}

void zv_MiniMap::ApplyTeamRule(const zv_MiniMapData& settings, zv_MiniMapItem& item, bool mate) {
    item.isTeamMate = mate;
    if (item.iconType == IconType::General) return;
    item.Icon = mate ? settings.TeamMateIcon : settings.EnemyIcon;
    item.IconColor = mate ? settings.TeammateIconColor : settings.EnemyIconColor;
    if (mate) {
        item.ShowItem();
    } else {
        item.HideItem();
    }
}

void zv_MiniMap::OnLocalSpawn(const zv_MiniMapData& settings) {
    Shown = true;
    _botHides.clear();
    for (auto& [key, item] : Items) ApplyTeamRule(settings, item, item.isTeamMate);
}

zv_MiniMapItem& zv_MiniMap::Track(const zv_MiniMapData& settings, const std::string& key, IconType type, bool mate) {
    auto [found, made] = Items.try_emplace(key);
    zv_MiniMapItem& item = found->second;
    // A body that comes back (a bot's respawn) is a new item.
    if (made || item.iconType != type || (item.Destroyed && type == IconType::Bot)) {
        item = {.iconType = type};
        ApplyTeamRule(settings, item, mate);
    } else if (item.isTeamMate != mate) {
        ApplyTeamRule(settings, item, mate);
    }
    return item;
}

const zv_MiniMapItem* zv_MiniMap::Find(const std::string& key) const {
    const auto found = Items.find(key);
    return found == Items.end() ? nullptr : &found->second;
}

void zv_MiniMap::OnPlayerFiring(const zv_MiniMapData& settings, const std::string& key, bool firing, bool jammed) {
    const auto found = Items.find(key);
    if (found == Items.end() || found->second.isTeamMate || !settings.showEnemysWhenFire || jammed) return;
    if (firing) {
        found->second.ShowItem();
    } else {
        found->second.HideItem();
    }
}

void zv_MiniMap::OnBotFire(const zv_MiniMapData& settings, const std::string& key, double now, bool jammed) {
    const auto found = Items.find(key);
    if (found == Items.end() || found->second.isTeamMateBot() || !settings.showEnemysWhenFire || jammed) return;
    found->second.ShowItem();
    // A new shot starts the time again.
    _botHides[key] = now + BotShotSeconds;
}

void zv_MiniMap::OnBotDeath(const std::string& key, double now) {
    _botHides.erase(key);
    if (const auto found = Items.find(key); found != Items.end()) found->second.DestroyItem(false, now);
}

void zv_MiniMap::Update(double now) {
    for (auto each = _botHides.begin(); each != _botHides.end();) {
        if (now < each->second) {
            ++each;
            continue;
        }
        if (const auto found = Items.find(each->first); found != Items.end()) found->second.HideItem();
        each = _botHides.erase(each);
    }
}

}  // namespace pelmix::shooter
