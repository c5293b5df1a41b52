// The fitted guns of a match: the local player's first-person guns take their lobby line's modifiers and tell the
// others of it once each time they are taken out; another player's copy shows his line on its box gun, and its own
// gun takes the line's shot, so a suppressor is heard by everybody.
#include "shooter/weapons/customizer_weapon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_settings.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/player_weapons.h"
#include "shooter/weapons/sniper_scope.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;
constexpr int Rifle = 0, Pistol = 1, Sniper = 3;

struct FittedGuns : ::testing::Test {
    FittedGuns() {
        LoadLevel(world, "Sangar");
        RegisterWeaponComponents(world);
    }
    void Seconds(double time) {
        for (int i = 0; i < static_cast<int>(time * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    // The local player, every line that his guns hand to his replication recorded.
    zv_GunManager& Local() {
        zv_PlayerReferences& player = AssemblePlayer(world.CreateObject("Arash"));
        player.SetView(200000 + 1000, 2, true);
        player.playerSettings->ApplyNetworkRole(false, true);
        zv_GunManager& guns = EquipPlayer(player);
        network = player.playerNetwork;
        for (zv_Gun* gun : guns.AllGuns) {
            gun->Object().GetComponent<zv_CustomizerWeapon>()->SendCustomizerSync =
                [this](int gunId, const std::string& line) { sent.emplace_back(gunId, line); };
        }
        return guns;
    }
    static zv_Gun& GunOf(zv_GunManager& guns, int gunId) {
        return **std::ranges::find(guns.AllGuns, gunId, &zv_Gun::GunID);
    }
    std::vector<std::pair<int, std::string>> SentOf(int gunId) const {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& line : sent) {
            if (line.first == gunId) lines.push_back(line);
        }
        return lines;
    }

    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_PlayerNetwork* network = nullptr;
    std::vector<std::pair<int, std::string>> sent;
};

// Suppressor, scope and the long magazine: the suppressor's shot and the scope's aim position stay, while the
// bonuses are the magazine's, the last one applied. A gun without a line is its stock self.
TEST_F(FittedGuns, AFirstPersonGunTakesItsLinesShotAimAndTheLastModifiersBonuses) {
    world.Service<zv_CustomizerSelection>().Lines[Rifle] = {1, 2, 0, 2, 0};
    zv_GunManager& guns = Local();
    zv_Gun& rifle = GunOf(guns, Rifle);
    EXPECT_EQ(rifle.FireSound, "suppressed-shot");
    EXPECT_NE(SynthesiseSound(rifle.FireSound), nullptr);
    EXPECT_NEAR(rifle.AimPosition.y, -0.19f, 1e-5f);
    EXPECT_EQ(rifle.BulletsPerMagazine(), rifle.bulletsPerClip + 10);
    EXPECT_EQ(rifle.extraRange, 0) << "the magazine's bonuses are set, not added to the suppressor's";
    EXPECT_EQ(rifle.extraZoom, 0);
    zv_Gun& pistol = GunOf(guns, Pistol);
    EXPECT_EQ(pistol.FireSound, "pistol-shot");
    EXPECT_EQ(pistol.BulletsPerMagazine(), pistol.bulletsPerClip);
    auto& custom = *rifle.Object().GetComponent<zv_CustomizerWeapon>();
    EXPECT_TRUE(custom.ISFPWeapon());
    EXPECT_EQ(custom.GetResolvedWeaponName(), "Rifle");

    // A new saved line with only the red dot: the rifle is its stock self again, but for the zoom.
    world.Service<zv_CustomizerSelection>().Lines[Rifle] = {0, 1, 0, 0, 0};
    custom.ForceApplySavedAttachments();
    EXPECT_EQ(rifle.FireSound, "rifle-shot");
    EXPECT_NEAR(rifle.AimPosition.y, -0.15f, 1e-5f);
    EXPECT_EQ(rifle.BulletsPerMagazine(), rifle.bulletsPerClip);
    EXPECT_EQ(rifle.extraZoom, 5);

    // A sight that puts the sniper's scope away gives it back once the gun is its stock self.
    zv_Gun& sniper = GunOf(guns, Sniper);
    auto& scope = *sniper.Object().GetComponent<zv_SniperScope>();
    const Vec3 aim = sniper.AimPosition;
    ApplyModifiers({.OverrideAimPosition = true, .disableScope = true, .AimPosition = {0, -0.3f, 0.2f}}, sniper);
    EXPECT_FALSE(scope.Enabled());
    EXPECT_NEAR(sniper.AimPosition.y, -0.3f, 1e-5f);
    SetDefaults(sniper);
    EXPECT_TRUE(scope.Enabled());
    EXPECT_NEAR(sniper.AimPosition.y, aim.y, 1e-5f);
}

// The line goes out once each time the gun is taken out, and again after a spawn's reload; a newcomer hears the
// current line, not what the store holds since.
TEST_F(FittedGuns, ALineIsSentOnceATakingOutAndANewcomerHearsTheCurrentOneWithoutAReload) {
    auto& lines = world.Service<zv_CustomizerSelection>().Lines;
    lines[Rifle] = {0, 1, 0, 2, 1};
    zv_GunManager& guns = Local();
    Seconds(0.5);
    zv_Gun& rifle = GunOf(guns, Rifle);
    ASSERT_TRUE(rifle.Object().ActiveInHierarchy());
    auto& custom = *rifle.Object().GetComponent<zv_CustomizerWeapon>();
    sent.clear();
    network->ApplySavedAttachments();
    // Every gun's line, the rifle's among them.
    EXPECT_EQ(sent.size(), guns.AllGuns.size());
    EXPECT_EQ(SentOf(Rifle), (std::vector<std::pair<int, std::string>>{{Rifle, "0,1,0,2,1"}}));
    EXPECT_TRUE(custom.isSync);

    sent.clear();
    Seconds(0.5);
    EXPECT_TRUE(sent.empty()) << "nothing more while the gun stays out";
    rifle.Object().SetActive(false);
    EXPECT_FALSE(custom.isSync);
    rifle.Object().SetActive(true);
    EXPECT_EQ(SentOf(Rifle), (std::vector<std::pair<int, std::string>>{{Rifle, "0,1,0,2,1"}}));

    sent.clear();
    lines[Rifle] = {1, 0, 0, 0, 0};
    network->OnNewPlayerEnter();
    EXPECT_EQ(SentOf(Rifle), (std::vector<std::pair<int, std::string>>{{Rifle, "0,1,0,2,1"}}));
    EXPECT_EQ(rifle.BulletsPerMagazine(), rifle.bulletsPerClip + 10) << "nothing applied again";
}

// In the third-person view the player sees his own box gun: it wears the fitting of the gun in his hands.
TEST_F(FittedGuns, ThePlayersOwnBoxGunShowsTheFittingOfTheGunInHisHands) {
    world.Service<zv_CustomizerSelection>().Lines[Rifle] = {1, 0, 0, 2, 2};
    GameObject* me = Instantiate(world, "MPlayer", {0, 0.1f, -4}, {});
    ASSERT_NE(me, nullptr);
    zv_PlayerReferences& player = AssemblePlayer(*me, {.MakeBody = false});
    player.SetView(200000 + 1000, 2, true);
    player.playerSettings->ApplyNetworkRole(false, true);
    zv_GunManager& guns = EquipPlayer(player);
    GameObject& gun = *me->Find("ThirdPersonRifle", true);
    // The third-person view shows the body, as the camera's switch does.
    for (GameObject* part = &gun; part; part = part->Parent()) part->SetActive(true);
    Seconds(0.5);
    const auto active = [&](const char* name) { return gun.Find(name, true)->ActiveSelf(); };
    ASSERT_EQ(guns.GetCurrentWeapon()->GunID, Rifle);
    EXPECT_TRUE(active("Suppressor"));
    EXPECT_TRUE(active("Magazine_Extended"));
    EXPECT_FALSE(active("Magazine"));
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#4f6b3a");
    EXPECT_EQ(gun.Find("Stock", true)->GetComponent<Visual>()->Color, "#4f6b3a");
    guns.ChangeToInstant(
        static_cast<int>(std::ranges::find(guns.AllGuns, Pistol, &zv_Gun::GunID) - guns.AllGuns.begin()));
    Seconds(0.5);
    ASSERT_EQ(guns.GetCurrentWeapon()->GunID, Pistol);
    EXPECT_FALSE(active("Suppressor"));
    EXPECT_TRUE(active("Magazine"));
    EXPECT_NE(gun.GetComponent<Visual>()->Color, "#4f6b3a");
}

// Another player's copy, an operator whose template carries no attachment nodes: his line shows its nodes, hides
// the stock magazine under the long one and gives the copy's rifle the suppressor's shot, which is what its shots
// sound like. A line that is not five ints changes nothing; a line for a gun he does not hold waits for it.
TEST_F(FittedGuns, ACopysBoxGunShowsTheLineAndItsOwnGunSoundsTheSuppressor) {
    GameObject* him = Instantiate(world, "MPlayerSorena", {0, 0.1f, 0}, {});
    ASSERT_NE(him, nullptr);
    zv_PlayerReferences& copy = AssemblePlayer(*him);
    copy.SetView(300000 + 1000, 3, false);
    copy.playerSettings->ApplyNetworkRole(false, true);
    zv_NetworkGun& shown = EquipCopy(copy);
    Seconds(0.2);
    GameObject& gun = *him->Find("ThirdPersonRifle", true);
    auto& custom = *gun.GetComponent<zv_CustomizerWeapon>();
    EXPECT_FALSE(custom.ISFPWeapon());
    const auto line = [&](int gunId, std::string text) {
        PropertyTable table;
        table.Set("viewId", int32_t{300000 + 1000});
        table.Set("cmd", int32_t{5});
        table.Set("gunId", int32_t{gunId});
        table.Set("line", std::move(text));
        copy.playerNetwork->ApplyLiteNetRpc(table);
    };
    const auto active = [&](const char* name) {
        GameObject* node = gun.Find(name, true);
        return node && node->ActiveSelf();
    };
    EXPECT_TRUE(active("Magazine")) << "the templates' stock magazine was copied with the attachments";
    line(Rifle, "1,1,0,2,2");
    EXPECT_TRUE(active("Suppressor"));
    EXPECT_TRUE(active("Sight_RedDot"));
    EXPECT_TRUE(active("Magazine_Extended"));
    EXPECT_FALSE(active("Magazine"));
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#4f6b3a");
    ASSERT_NE(shown.LocalGun, nullptr);
    EXPECT_EQ(shown.LocalGun->FireSound, "suppressed-shot");
    shown.PlayLocalFireAudio();
    EXPECT_EQ(shown.Object().GetComponent<SoundSource>()->Clip(), SynthesiseSound("suppressed-shot"));

    line(Rifle, "0,0,0,0");
    line(Rifle, "0,x,0,0,0");
    EXPECT_TRUE(active("Suppressor")) << "a broken line leaves the last one";
    line(Pistol, "0,0,0,0,1");
    EXPECT_TRUE(active("Suppressor")) << "the pistol's line waits until he holds it";
    line(Rifle, "0,0,0,0,0");
    EXPECT_FALSE(active("Suppressor"));
    EXPECT_TRUE(active("Magazine"));
    EXPECT_EQ(shown.LocalGun->FireSound, "rifle-shot");
    EXPECT_EQ(gun.GetComponent<Visual>()->Color, "#30343a");
}

}  // namespace
}  // namespace pelmix::shooter
