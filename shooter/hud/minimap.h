// The minimap's rules, drawn as a picture: the level's solid boxes seen from above, read once, and the icons of the
// match's players and bots by their team: team-mates always, an enemy player only while he fires and an enemy bot
// until 0.25 s after its last shot, when the settings let firing enemies show at all. The map shows from the local
// player's spawn to his death. Where an icon lands on the map is decided here too: the map follows the player or shows
// the whole level, an icon outside it waits at the border, and the compass bar reads the player's heading.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix {
class JsonValue;
}

namespace pelmix::shooter {

struct Level;

// What a tracked object is to the map: a plain mark, a room player or a bot, whose icons follow the team rules.
enum class IconType { General = 0, Player = 1, Bot = 2 };

// One tracked object's icon: shown or hidden by the rules, and at a death turned into its death mark before it goes.
struct zv_MiniMapItem {
    IconType iconType = IconType::General;
    // The tracked object's name, and how far from it (in metres, on the ground) the icon stands.
    std::string Target;
    Vec3 OffSet;
    std::string Icon, IconColor;
    std::string DeathIcon = "death";
    // The icon's size on the map, in pixels.
    float Size = 9;
    // A ring on the ground around it, its radius in metres.
    bool ShowCircleArea = false;
    float CircleAreaRadius = 0;
    std::string CircleAreaColor = "#40ffffff";
    // A tap on the icon shows `InfoItem`.
    bool isInteractable = false;
    std::string InfoItem;
    // Outside the map the icon waits at its border, `BorderOffScreen` pixels in, at `OffScreenSize`; without
    // `OffScreen` it is not drawn there.
    bool OffScreen = false;
    float BorderOffScreen = 4;
    float OffScreenSize = 7;
    // The item goes when its object leaves the match; without it the icon stays where the object was last seen.
    bool DestroyWithObject = true;
    // Seconds from the item's start before its icon first draws.
    double RenderDelay = 0;
    double DrawsFrom = 0;
    bool isVisible = false;
    bool isTeamMate = false;
    // Gone from the map; a dying one shows its death mark until `DeathUntil`.
    bool Destroyed = false;
    double DeathUntil = 0;
    // Where the object was last seen.
    Vec3 LastSeen;

    void ShowItem() {
        if (!Destroyed) isVisible = true;
    }
    void HideItem() { isVisible = false; }
    // Not immediate and with a death mark, the icon turns into it for a while first.
    void DestroyItem(bool immediate, double now);
    bool Dying(double now) const { return Destroyed && now < DeathUntil; }
    bool isTeamMateBot() const { return iconType == IconType::Bot && isTeamMate; }
    // Whether the icon draws at all this frame: shown by the rules and past its delay, or dying.
    bool Draws(double now) const { return Dying(now) || (isVisible && now >= DrawsFrom); }
};

// Whether the map is drawn by an overhead camera every frame or from a picture of the level; flat or tilted; and
// whether it follows the player or shows the whole level.
enum class RenderType { RealTime = 0, Picture = 1 };
enum class RenderMode { Mode2D = 0, Mode3D = 1 };
enum class MapType { Local = 0, Global = 1 };

// The settings ("MiniMapData").
struct zv_MiniMapData {
    static constexpr std::string_view AssetName = "MiniMapData";
    explicit zv_MiniMapData(World& world);
    bool showEnemysWhenFire = true;
    // The icons' flat shapes and colours: a team-mate's and an enemy's.
    std::string TeamMateIcon = "mate", EnemyIcon = "enemy";
    std::string TeammateIconColor = "#6aa8ff";
    std::string EnemyIconColor = "#ff5a4a";
    // The set-up each player's and bot's item starts from.
    zv_MiniMapItem PlayerSetupTemplate{.OffScreen = true};
    // The map's drawing: only a flat picture is drawn here, so `RealTime` and `Mode3D` draw as `Picture` and `Mode2D`.
    RenderType renderType = RenderType::Picture;
    RenderMode renderMode = RenderMode::Mode2D;
    MapType mapType = MapType::Local;
    // How many metres a local map shows across.
    float Span = 50;
};

// Reads an item's set-up from a settings object over `item`'s own values.
void ReadMiniMapItem(const JsonValue& from, zv_MiniMapItem& item);

// The compass bar: the marks of the quarters, the points between them and the degrees between those that lie within
// `FieldDegrees` of where `Target` faces, each at its place along the bar from -1 (left end) to 1 (right end).
class zv_MiniMapCompass {
public:
    struct Mark {
        std::string Label;
        int Degrees = 0;
        float Place = 0;
        bool Quarter = false;
    };
    const GameObject* Target = nullptr;
    float FieldDegrees = 120;
    // Degrees clockwise from north (+z) that a view of that forward and up vector faces. The view's level way is
    // taken from both, so that a look straight up or down, whose forward has no level part left, still faces where
    // the body turned it.
    static float Heading(Vec3 forward, Vec3 up = Vec3::Up());
    std::vector<Mark> Marks(float heading) const;
};

// A solid box of the level from above: its centre, its size along its own axes and its turn about the vertical.
struct MiniMapBox {
    float X = 0, Z = 0, Width = 0, Depth = 0, Yaw = 0;
    // How high it stands, for its shade.
    float Top = 0;
};

// A level's solid boxes seen from above and its extent on the ground, grown to hold them.
struct MiniMapPlan {
    std::vector<MiniMapBox> Boxes;
    float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;
};

// Where an icon lands on a map `Width` × `Height` pixels: its centre and size, and whether it waits at the border.
struct MiniMapPlace {
    float X = 0, Y = 0, Size = 0;
    bool AtBorder = false;
};

// How the map lies on the ground this frame: the point at the map's centre and the pixels a metre.
struct MiniMapFrame {
    float CentreX = 0, CentreZ = 0, PixelsPerMetre = 1;
    float Width = 0, Height = 0;
    // A point on the ground on the map, north up, before any clamping.
    float ToX(float x) const { return Width / 2 + (x - CentreX) * PixelsPerMetre; }
    float ToY(float z) const { return Height / 2 - (z - CentreZ) * PixelsPerMetre; }
};

class zv_MiniMap {
public:
    // An enemy bot stays on the map this long after a shot.
    static constexpr double BotShotSeconds = 0.25;
    // A box lower than this is floor, drawn as the ground.
    static constexpr float FloorHeight = 0.3f;
    // How long a dead bot's death mark stays.
    static constexpr double DeathIconSeconds = 2;

    bool Shown = false;
    // The followed object, set at each local spawn.
    const GameObject* m_Target = nullptr;
    zv_MiniMapCompass Compass;
    std::vector<MiniMapBox> Boxes;
    // The level's extent on the ground, from the boxes and the floor.
    float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;

    // The level's static boxes on the given layers, once a level: true when read now.
    bool ReadLevel(World& world, uint32_t layers);
    // The solid, non-trigger boxes of the level on the given layers that stand above the floor.
    static MiniMapPlan PlanOf(const Level& level, uint32_t layers);
    // From a spawn every player's and bot's icon starts by the team rule: a team-mate's shown, an enemy's hidden.
    // The map and its compass follow `target`, the local player's body.
    void OnLocalSpawn(const zv_MiniMapData& settings, const GameObject* target = nullptr);
    void OnLocalDeath() {
        Shown = false;
        m_Target = Compass.Target = nullptr;
    }

    // The tracked players and bots by name.
    std::map<std::string, zv_MiniMapItem> Items;
    // A player's or bot's item; the first time it is seen, and when its side changes, the team rule sets it.
    zv_MiniMapItem& Track(const zv_MiniMapData& settings, const std::string& key, IconType type, bool mate,
                          double now = 0);
    const zv_MiniMapItem* Find(const std::string& key) const;
    // The firing rules, which leave the icons alone while a scan or a jam holds the map: an enemy player shows while
    // he fires; an enemy bot shows at each shot and hides 0.25 s after its last; a team-mate is never hidden by them.
    void OnPlayerFiring(const zv_MiniMapData& settings, const std::string& key, bool firing, bool jammed);
    void OnBotFire(const zv_MiniMapData& settings, const std::string& key, double now, bool jammed);
    // A dying bot's icon goes, by way of its death mark.
    void OnBotDeath(const std::string& key, double now);
    // Each frame: the bots' icons whose time after a shot is up hide.
    void Update(double now);

    // Whether a bot's count of shots grew since the last look: a new shot.
    bool BotFired(const std::string& name, int shotsFired);

    // A plain mark (an objective) by name, with its set-up; kept as it is when already tracked.
    zv_MiniMapItem& TrackMark(const std::string& key, const zv_MiniMapItem& setup, double now);
    // An object still in the match whose item is left as it is.
    void Keep(const std::string& key) { _seen.insert(key); }
    // The frame's objects have been tracked: those not seen since the last call and made to go with their object
    // leave; the others stay at their last place.
    void EndFrame();

    // How the map lies this frame: following `at` across `Span` metres, or the whole level fitted in.
    MiniMapFrame Frame(const zv_MiniMapData& settings, Vec3 at, float width, float height) const;
    // Where an item's icon at `at` lands; nothing when it is outside and not kept at the border.
    static std::optional<MiniMapPlace> Place(const MiniMapFrame& frame, const zv_MiniMapItem& item, Vec3 at);

private:
    const void* _level = nullptr;
    std::map<std::string, int> _botShotCounts;
    // When an enemy bot's icon hides after its last shot, by name.
    std::map<std::string, double> _botHides;
    // The items seen since the last frame's end.
    std::set<std::string> _seen;

    void ApplyTeamRule(const zv_MiniMapData& settings, zv_MiniMapItem& item, bool mate);
};

// The minimap's bridge to the match: while enabled, each local spawn makes the map follow the local player's body (and
// its compass his heading) and shows it, and each local death hides it until the next spawn.
class zv_MiniMapZORV {
public:
    explicit zv_MiniMapZORV(World& world) : _world(world) {}

    void OnEnable();
    void OnDisable();
    bool Enabled() const { return !_listeners.empty(); }

private:
    void OnLocalSpawn();
    void OnLocalDeath();

    World& _world;
    std::vector<std::function<void()>> _listeners;
};

}  // namespace pelmix::shooter
