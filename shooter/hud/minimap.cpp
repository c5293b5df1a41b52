/*
 * Keeps the minimap's picture of the level and its icons, and works out where they are drawn. The
 * level's box colliders become flat rectangles once per level, while players, bots and marks are
 * items under string keys that have to be reported again each frame through Track or TrackMark.
 * EndFrame then drops those not reported, so it must come after all of them. Teammates show and
 * enemies stay hidden until they fire; Update hides bots again once their time is up. Frame sets
 * the scale from metres to pixels, Place puts an item on it, and the bridge at the end passes on
 * the local player's spawn and death.
 */
#include "shooter/hud/minimap.h"

#include <algorithm>
#include <cmath>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/player/hud_state.h"

namespace pelmix::shooter {

zv_MiniMapData::zv_MiniMapData(World& world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    // Each setting falls back to the member's present value, so a key the asset leaves out keeps
    // its default.
    showEnemysWhenFire = (*asset)["showEnemysWhenFire"].AsBool(showEnemysWhenFire);
    TeamMateIcon = (*asset)["TeamMateIcon"].AsString(TeamMateIcon);
    EnemyIcon = (*asset)["EnemyIcon"].AsString(EnemyIcon);
    TeammateIconColor = (*asset)["TeammateIconColor"].AsString(TeammateIconColor);
    EnemyIconColor = (*asset)["EnemyIconColor"].AsString(EnemyIconColor);
    ReadMiniMapItem((*asset)["PlayerSetupTemplate"], PlayerSetupTemplate);
    // Any number but 0 reads as 1, so the cast cannot yield a value outside the two modes.
    renderType = static_cast<RenderType>((*asset)["RenderType"].AsInt(static_cast<int>(renderType)) == 0 ? 0 : 1);
    renderMode = static_cast<RenderMode>((*asset)["RenderMode"].AsInt(static_cast<int>(renderMode)) == 0 ? 0 : 1);
    mapType = static_cast<MapType>((*asset)["MapType"].AsInt(static_cast<int>(mapType)) == 0 ? 0 : 1);
    // Frame divides the map's width by this span, so the floor of 5 also keeps it from zero.
    Span = std::max(5.0f, static_cast<float>((*asset)["Span"].AsDouble(Span)));
    if (renderType == RenderType::RealTime || renderMode == RenderMode::Mode3D) {
        Log::Warning("[MiniMap] Only the flat picture of the level is drawn; its real-time and 3D modes draw as it.");
    }
}

// The item's present values are the fallbacks, so a partial object changes only the keys it has.
// Lower limits keep sizes at 1 or more and the radius, inset and delay from going negative.
void ReadMiniMapItem(const JsonValue& from, zv_MiniMapItem& item) {
    const auto number = [&](std::string_view key, float fallback) {
        return static_cast<float>(from[std::string(key)].AsDouble(fallback));
    };
    item.Size = std::max(1.0f, number("Size", item.Size));
    item.OffSet = {number("OffSetX", item.OffSet.x), 0, number("OffSetZ", item.OffSet.z)};
    item.ShowCircleArea = from["ShowCircleArea"].AsBool(item.ShowCircleArea);
    item.CircleAreaRadius = std::max(0.0f, number("CircleAreaRadius", item.CircleAreaRadius));
    item.CircleAreaColor = from["CircleAreaColor"].AsString(item.CircleAreaColor);
    item.isInteractable = from["isInteractable"].AsBool(item.isInteractable);
    item.InfoItem = from["InfoItem"].AsString(item.InfoItem);
    item.OffScreen = from["OffScreen"].AsBool(item.OffScreen);
    item.BorderOffScreen = std::max(0.0f, number("BorderOffScreen", item.BorderOffScreen));
    item.OffScreenSize = std::max(1.0f, number("OffScreenSize", item.OffScreenSize));
    item.DestroyWithObject = from["DestroyWithObject"].AsBool(item.DestroyWithObject);
    item.RenderDelay = std::max(0.0, from["RenderDelay"].AsDouble(item.RenderDelay));
    item.DeathIcon = from["DeathIcon"].AsString(item.DeathIcon);
}

// Degrees clockwise from +z, from 0 up to 360. Looking along +x gives 90, and along -x atan2 gives
// -90, which becomes 270. Looking straight down with the up vector along +z still gives 0, because
// the up part stands in for the lost forward part.
float zv_MiniMapCompass::Heading(Vec3 forward, Vec3 up) {
    // Pitched by an angle, the forward's level part is its cosine and the up's its sine, the other way: together
    // they make the level way whole at any pitch.
    const Vec3 level = forward * up.y - up * forward.y;
    const float degrees = std::atan2(level.x, level.z) * 57.2957795f;
    return degrees < 0 ? degrees + 360 : degrees;
}

std::vector<zv_MiniMapCompass::Mark> zv_MiniMapCompass::Marks(float heading) const {
    static constexpr std::string_view Points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    std::vector<Mark> marks;
    const float half = FieldDegrees / 2;
    for (int degrees = 0; degrees < 360; degrees += 15) {
        // The shortest turn from the heading to the mark, -180 to 180.
        float turn = std::fmod(static_cast<float>(degrees) - heading + 540.0f, 360.0f) - 180.0f;
        if (turn < -half || turn > half) continue;
        const bool quarter = degrees % 90 == 0;
        // Multiples of 45 take a name, so 135 is entry 3, "SE"; the rest show their number. The
        // turn over half the field puts the mark between -1 and 1 across the strip.
        marks.push_back({degrees % 45 == 0 ? std::string(Points[degrees / 45]) : std::to_string(degrees), degrees,
                         turn / half, quarter});
    }
    return marks;
}

bool zv_MiniMap::ReadLevel(World& world, uint32_t layers) {
    const Level* level = CurrentLevel(world);
    // Compares the level's pointer only, so a change of `layers` alone does not rebuild the plan.
    // True means that the level changed, also when there is none now.
    if (level == _level) return false;
    _level = level;
    Boxes.clear();
    _botHides.clear();
    _botShotCounts.clear();
    Items.clear();
    if (!level) return true;
    MiniMapPlan plan = PlanOf(*level, layers);
    Boxes = std::move(plan.Boxes);
    MinX = plan.MinX, MinZ = plan.MinZ, MaxX = plan.MaxX, MaxZ = plan.MaxZ;
    return true;
}

MiniMapPlan zv_MiniMap::PlanOf(const Level& level, uint32_t layers) {
    MiniMapPlan plan;
    plan.MinX = level.BoundsMin.x, plan.MinZ = level.BoundsMin.z;
    plan.MaxX = level.BoundsMax.x, plan.MaxZ = level.BoundsMax.z;
    for (const Collider* solid : level.Solids) {
        if (!solid || solid->Shape() != ShapeKind::Box || solid->IsTrigger()) continue;
        const GameObject& object = solid->Object();
        // The mask has one bit per layer: an object on layer 3 passes when the mask contains 8.
        if (((1u << object.Layer()) & layers) == 0) continue;
        // Collider sizes are local, so the object's scale is applied here; the rotation goes into
        // the plan separately, as yaw alone.
        const Vec3 scale = object.LossyScale();
        const Vec3 size{solid->Size().x * scale.x, solid->Size().y * scale.y, solid->Size().z * scale.z};
        const Vec3 centre = object.TransformPoint(solid->Center());
        const float top = centre.y + size.y / 2;
        if (top < FloorHeight) continue;
        plan.Boxes.push_back({centre.x, centre.z, size.x, size.z, object.Rotation().EulerAngles().y, top});
        // Bounds that the level leaves out grow to hold what it has.
        const float reach = std::max(size.x, size.z) / 2;
        plan.MinX = std::min(plan.MinX, centre.x - reach), plan.MaxX = std::max(plan.MaxX, centre.x + reach);
        plan.MinZ = std::min(plan.MinZ, centre.z - reach), plan.MaxZ = std::max(plan.MaxZ, centre.z + reach);
    }
    return plan;
}

// Turns a running shot count into news of a shot. The first count seen is only a baseline, and a
// lower one becomes the new baseline: counts 10, 12, 12, 0, 1 give false, true, false, false,
// true.
bool zv_MiniMap::BotFired(const std::string& name, int shotsFired) {
    const auto [seen, first] = _botShotCounts.try_emplace(name, shotsFired);
    if (first) return false;
    const bool fired = shotsFired > seen->second;
    seen->second = shotsFired;
    return fired;
}

void zv_MiniMapItem::DestroyItem(bool immediate, double now) {
    // A second call changes nothing, so the death icon's time is not extended.
    if (Destroyed) return;
    Destroyed = true;
    isVisible = false;
    // The end set to `now` means no death icon. The item itself stays in the map until EndFrame
    // drops it.
    DeathUntil = immediate || DeathIcon.empty() ? now : now + zv_MiniMap::DeathIconSeconds;
}

// General marks take the side but keep their own icon and visibility. For others this also resets
// visibility, so an enemy shown for firing is hidden again.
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

void zv_MiniMap::OnLocalSpawn(const zv_MiniMapData& settings, const GameObject* target) {
    Shown = true;
    m_Target = Compass.Target = target;
    // The loop below hides the enemies at once, so pending hide times have nothing left to do.
    _botHides.clear();
    for (auto& [key, item] : Items) ApplyTeamRule(settings, item, item.isTeamMate);
}

zv_MiniMapItem& zv_MiniMap::Track(const zv_MiniMapData& settings, const std::string& key, IconType type, bool mate,
                                  double now) {
    auto [found, made] = Items.try_emplace(key);
    zv_MiniMapItem& item = found->second;
    _seen.insert(key);
    // A body that comes back (a bot's respawn) is a new item.
    if (made || item.iconType != type || (item.Destroyed && type == IconType::Bot)) {
        item = settings.PlayerSetupTemplate;
        // Must precede ApplyTeamRule, which reads the type to decide whether the item gets a team
        // icon; the template has just overwritten it.
        item.iconType = type;
        item.Target = key;
        item.DrawsFrom = now + item.RenderDelay;
        ApplyTeamRule(settings, item, mate);
    } else if (item.isTeamMate != mate) {
        ApplyTeamRule(settings, item, mate);
    }
    return item;
}

zv_MiniMapItem& zv_MiniMap::TrackMark(const std::string& key, const zv_MiniMapItem& setup, double now) {
    // The setup counts only when the key is new; later changes to it do not reach an existing
    // mark.
    auto [found, made] = Items.try_emplace(key, setup);
    zv_MiniMapItem& item = found->second;
    _seen.insert(key);
    if (made) {
        item.iconType = IconType::General;
        item.Target = key;
        item.DrawsFrom = now + item.RenderDelay;
        item.ShowItem();
    }
    return item;
}

void zv_MiniMap::EndFrame() {
    for (auto each = Items.begin(); each != Items.end();) {
        // Items without DestroyWithObject outlive their object. A dropped bot loses its shot count
        // too, so on return its first count is a baseline again.
        if (!_seen.contains(each->first) && each->second.DestroyWithObject) {
            _botHides.erase(each->first);
            _botShotCounts.erase(each->first);
            each = Items.erase(each);
        } else {
            ++each;
        }
    }
    _seen.clear();
}

MiniMapFrame zv_MiniMap::Frame(const zv_MiniMapData& settings, Vec3 at, float width, float height) const {
    MiniMapFrame frame{.Width = width, .Height = height};
    // Bounds without area would divide by zero, so such a level falls back to the view around
    // `at`.
    if (settings.mapType == MapType::Global && MaxX > MinX && MaxZ > MinZ) {
        frame.CentreX = (MinX + MaxX) / 2, frame.CentreZ = (MinZ + MaxZ) / 2;
        // The smaller ratio keeps the whole level in view: 200 by 100 metres on 300 by 300 pixels
        // gives 1.5 pixels per metre, not 3.
        frame.PixelsPerMetre = std::min(width / (MaxX - MinX), height / (MaxZ - MinZ));
    } else {
        frame.CentreX = at.x, frame.CentreZ = at.z;
        frame.PixelsPerMetre = width / settings.Span;
    }
    return frame;
}

std::optional<MiniMapPlace> zv_MiniMap::Place(const MiniMapFrame& frame, const zv_MiniMapItem& item, Vec3 at) {
    MiniMapPlace place{frame.ToX(at.x + item.OffSet.x), frame.ToY(at.z + item.OffSet.z), item.Size};
    const float half = item.Size / 2;
    // The icon must fit whole; one that would be cut by the edge already counts as off the map.
    if (place.X >= half && place.X <= frame.Width - half && place.Y >= half && place.Y <= frame.Height - half) {
        return place;
    }
    if (!item.OffScreen) return std::nullopt;
    // Along the line from the map's centre towards the object, to the border less the inset and the icon's half.
    const float reachX = std::max(0.0f, frame.Width / 2 - item.BorderOffScreen - item.OffScreenSize / 2);
    const float reachY = std::max(0.0f, frame.Height / 2 - item.BorderOffScreen - item.OffScreenSize / 2);
    const float dx = place.X - frame.Width / 2, dy = place.Y - frame.Height / 2;
    // On a 200 by 200 map with inset 10 and off-screen size 20, each reach is 80. An object 160
    // right and 40 along y from the centre scales by min(0.5, 2) = 0.5 and lands at 180, 120. An
    // axis with no distance gives a huge factor, so the other one decides.
    const float scale = std::min(dx != 0 ? reachX / std::abs(dx) : 1e9f, dy != 0 ? reachY / std::abs(dy) : 1e9f);
    return MiniMapPlace{frame.Width / 2 + dx * scale, frame.Height / 2 + dy * scale, item.OffScreenSize, true};
}

// The pointer leads into the map's own item, so it must not be kept past an EndFrame that may drop
// it.
const zv_MiniMapItem* zv_MiniMap::Find(const std::string& key) const {
    const auto found = Items.find(key);
    return found == Items.end() ? nullptr : &found->second;
}

// Players report both the start and the end of firing, so no timer is needed as it is for bots.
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
    // Removed first, so that Update has no hide left to carry out on a dead bot's item.
    _botHides.erase(key);
    if (const auto found = Items.find(key); found != Items.end()) found->second.DestroyItem(false, now);
}

void zv_MiniMap::Update(double now) {
    for (auto each = _botHides.begin(); each != _botHides.end();) {
        if (now < each->second) {
            ++each;
            continue;
        }
        // The item may already be gone; the entry is erased either way.
        if (const auto found = Items.find(each->first); found != Items.end()) found->second.HideItem();
        each = _botHides.erase(each);
    }
}

// The bridge.

void zv_MiniMapZORV::OnEnable() {
    // Without this, enabling twice would subscribe twice and run each handler twice per event.
    if (Enabled()) return;
    auto& hub = _world.Service<zv_EventHandler>();
    Listen(_listeners, hub.onLocalPlayerSpawn, [this] { OnLocalSpawn(); });
    Listen(_listeners, hub.onLocalPlayerDeath, [this] { OnLocalDeath(); });
}

void zv_MiniMapZORV::OnDisable() {
    // The handlers capture the bridge itself, so they must be removed before it is destroyed.
    Unlisten(_listeners);
}

void zv_MiniMapZORV::OnLocalSpawn() {
    // The local player is read when the event fires, so the game manager must have set it by then.
    _world.Service<zv_MiniMap>().OnLocalSpawn(_world.Service<zv_MiniMapData>(),
                                              _world.Service<zv_GameManager>().LocalPlayer);
}

void zv_MiniMapZORV::OnLocalDeath() {
    _world.Service<zv_MiniMap>().OnLocalDeath();
}

}  // namespace pelmix::shooter
