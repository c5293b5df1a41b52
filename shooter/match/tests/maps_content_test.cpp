// The shipped maps against the modes the room form offers on each: a mode is offered only where its level has what
// it plays on, and every map has the cameras that its waiting players and spectators look through.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_data.h"
#include "shooter/core/properties.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {
namespace {

TEST(MapsContent, EveryModeOfferedOnAMapFindsItsBasesZonesAndSpawns) {
    VirtualLoop loop;
    World world({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT});
    const zv_GameData& data = GameDataOf(world);
    ASSERT_FALSE(data.AllScenes.empty());
    for (const MapInfo& map : data.AllScenes) {
        SCOPED_TRACE(map.RealSceneName);
        const Level* level = LoadLevel(world, map.RealSceneName);
        ASSERT_NE(level, nullptr);
        // The room's and the spectators' cameras look on from above the ground, not from its underside.
        const JsonValue* scene = world.Service<Resources>().Json("levels/" + map.RealSceneName);
        ASSERT_NE(scene, nullptr);
        for (const char* camera : {"roomCamera", "spectatorCamera"}) {
            const JsonValue& position = (*scene)[camera]["position"];
            ASSERT_TRUE(position.IsList() && position.AsList().size() == 3) << camera;
            EXPECT_GT(position.AsList()[1].AsDouble(0), 2) << camera;
        }
        for (const GameModeSettings* mode : map.GetAllowedGameModes(data.gameModes)) {
            SCOPED_TRACE(static_cast<int>(mode->gameMode));
            if (mode->gameMode == GameMode::CTF) EXPECT_EQ(level->FlagBases.size(), 2u);
            if (mode->gameMode == GameMode::DM) EXPECT_FALSE(level->BombZones.empty());
            // A free-for-all room of ten with bots starts spread out, not on two points that shoot each other.
            if (IsOneTeamGameMode(mode->gameMode)) EXPECT_GE(level->SpawnsOf("All").size(), 8u);
        }
    }
}

}  // namespace
}  // namespace pelmix::shooter
