// The minimap's rules, drawn as a picture: the level's solid boxes seen from above, read once, and the icons of the
// match's players and bots by their team: team-mates always, an enemy player only while he fires and an enemy bot
// until 0.25 s after its last shot, when the settings let firing enemies show at all. The map shows from the local
// player's spawn to his death.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// The settings ("MiniMapData").
struct zv_MiniMapData {
    static constexpr std::string_view AssetName = "MiniMapData";
    explicit zv_MiniMapData(World& world);
    bool showEnemysWhenFire = true;
    // The icons' flat shapes and colours: a team-mate's and an enemy's.
    std::string TeamMateIcon = "mate", EnemyIcon = "enemy";
    std::string TeammateIconColor = "#6aa8ff";
    std::string EnemyIconColor = "#ff5a4a";
};

// A solid box of the level from above: its centre, its size along its own axes and its turn about the vertical.
struct MiniMapBox {
    float X = 0, Z = 0, Width = 0, Depth = 0, Yaw = 0;
    // How high it stands, for its shade.
    float Top = 0;
};

// What a tracked object is to the map: a plain mark, a room player or a bot, whose icons follow the team rules.
enum class IconType { General = 0, Player = 1, Bot = 2 };

// One tracked object's icon: shown or hidden by the rules, and at a death turned into its death mark before it goes.
struct zv_MiniMapItem {
    IconType iconType = IconType::General;
    std::string Icon, IconColor;
    std::string DeathIcon = "death";
    bool isVisible = false;
    bool isTeamMate = false;
    // Gone from the map; a dying one shows its death mark until `DeathUntil`.
    bool Destroyed = false;
    double DeathUntil = 0;

    void ShowItem() {
        if (!Destroyed) isVisible = true;
    }
    void HideItem() { isVisible = false; }
    // Not immediate and with a death mark, the icon turns into it for a while first.
    void DestroyItem(bool immediate, double now);
    bool Dying(double now) const { return Destroyed && now < DeathUntil; }
    bool isTeamMateBot() const { return iconType == IconType::Bot && isTeamMate; }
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
    std::vector<MiniMapBox> Boxes;
    // The level's extent on the ground, from the boxes and the floor.
    float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;

    // The level's static boxes on the given layers, once a level: true when read now.
    bool ReadLevel(World& world, uint32_t layers);
    // From a spawn every player's and bot's icon starts by the team rule: a team-mate's shown, an enemy's hidden.
    void OnLocalSpawn(const zv_MiniMapData& settings);
    void OnLocalDeath() { Shown = false; }

    // The tracked players and bots by name.
    std::map<std::string, zv_MiniMapItem> Items;
    // A player's or bot's item; the first time it is seen, and when its side changes, the team rule sets it.
    zv_MiniMapItem& Track(const zv_MiniMapData& settings, const std::string& key, IconType type, bool mate);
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

private:
    const void* _level = nullptr;
    std::map<std::string, int> _botShotCounts;
    // When an enemy bot's icon hides after its last shot, by name.
    std::map<std::string, double> _botHides;

    void ApplyTeamRule(const zv_MiniMapData& settings, zv_MiniMapItem& item, bool mate);
};

}  // namespace pelmix::shooter
