#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/loadout/customizer.h"
#include "shooter/view/shooter_stage.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"

namespace pelmix::shooter {
namespace {

// The first-person gun wears the lobby's fitting of the gun in hand, as the others' copies of it do.
TEST(StageFitting, TheGunInHandShowsTheLobbysCamoAndAttachments) {
    ShooterStage stage;
    ASSERT_TRUE(stage.load("Sangar", PELMIX_SHOOTER_CONTENT));
    zv_Gun* gun = stage.weapons() ? stage.weapons()->Current() : nullptr;
    ASSERT_NE(gun, nullptr);
    auto& lines = stage.world()->Service<zv_CustomizerSelection>().Lines;
    struct Case {
        AttachmentIds Line;
        const char* Camo;
        QStringList Parts;
    };
    for (const Case& step :
         {Case{{0, 1, 0, 2, 1}, "#b8956a", {"Sight_RedDot", "Magazine_Extended"}},
          Case{{1, 2, 1, 0, 2}, "#4f6b3a", {"Suppressor", "Sight_Scope", "Foregrip"}}, Case{{0, 0, 0, 0, 0}, "", {}}}) {
        lines[gun->GunID] = step.Line;
        stage.advance(0.02);
        EXPECT_EQ(stage.property("weaponCamo").toString(), step.Camo) << step.Camo;
        EXPECT_EQ(stage.property("weaponParts").toStringList(), step.Parts) << step.Camo;
    }
    // Without a line the gun is the stock one.
    lines.clear();
    stage.advance(0.02);
    EXPECT_TRUE(stage.property("weaponCamo").toString().isEmpty());
}

}  // namespace
}  // namespace pelmix::shooter
