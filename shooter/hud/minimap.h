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
    std::string TeammateIconColor = "#6aa8ff";
    std::string EnemyIconColor = "#ff5a4a";
};

// A solid box of the level from above: its centre, its size along its own axes and its turn about the vertical.
struct MiniMapBox {
    float X = 0, Z = 0, Width = 0, Depth = 0, Yaw = 0;
    // How high it stands, for its shade.
    float Top = 0;
};

class zv_MiniMap {
public:
    // An enemy bot stays on the map this long after a shot.
    static constexpr double BotShotSeconds = 0.25;
    // A box lower than this is floor, drawn as the ground.
    static constexpr float FloorHeight = 0.3f;

    bool Shown = false;
    std::vector<MiniMapBox> Boxes;
    // The level's extent on the ground, from the boxes and the floor.
    float MinX = 0, MinZ = 0, MaxX = 0, MaxZ = 0;

    // The level's static boxes on the given layers, once a level: true when read now.
    bool ReadLevel(World& world, uint32_t layers);
    void OnLocalSpawn() { Shown = true; }
    void OnLocalDeath() { Shown = false; }

    // An icon's rule: a team-mate always; an enemy only by the firing rule, never while jammed.
    bool IconShown(const zv_MiniMapData& settings, bool mate, bool bot, bool firing, const std::string& key, double now,
                   bool jammed);

    // Whether a bot's count of shots grew since the last look: a new shot.
    bool BotFired(const std::string& name, int shotsFired);

private:
    const void* _level = nullptr;
    std::map<std::string, int> _botShotCounts;
    // The enemy bots' last shots, by name.
    std::map<std::string, double> _botShots;
};

}  // namespace pelmix::shooter
