// The server's checks of what a signed-in player's account allows: his attachment lines, the guns he fires and the
// badges he shows.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/scene.h"
#include "shooter/player/player_settings.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/player_weapons.h"
#include "shooter/weapons/server_checks.h"

namespace pelmix::shooter {
namespace {

using Fault = zv_ServerWeaponChecks::Fault;
// The actor number and the view ids go together: a view is the actor times 100000 plus 1000, so
// the sender owns 301000 and the victim, actor 4, owns 401000.
constexpr int32_t Sender = 3;
constexpr int32_t SenderView = Sender * 100000 + 1000, VictimView = 4 * 100000 + 1000;
constexpr int Rifle = 0, Shotgun = 2;

// The checks run without a network: each helper builds one message table and hands it to them as
// if Sender had sent it, and the returned bool says whether it was let through. Tests change
// account and signedIn between calls, and the AccountOf lambda reads both anew whenever it is
// called.
class LoadoutChecks : public ::testing::Test {
protected:
    LoadoutChecks() : checks(loop, ReadGameData(PELMIX_SHOOTER_CONTENT)) {
        checks.UseLoadoutRules(PELMIX_SHOOTER_CONTENT);
        checks.AccountOf = [this](int32_t actor) { return actor == Sender && signedIn ? &account : nullptr; };
        checks.Broadcast = [](uint8_t, const PropertyTable&) {};
    }
    // The gun id is a PropertyValue rather than an int so that a test can also send it as text.
    bool Line(PropertyValue gunId, std::string line) {
        PropertyTable table;
        table.Set("cmd", int32_t{5});
        table.Set("viewId", SenderView);
        table.Set("gunId", gunId);
        table.Set("line", std::move(line));
        return checks.Accept(204, table, Sender);
    }
    // A gunId below zero leaves the key out of the message, as for the launcher's shot, which is
    // told by its cmd alone. The clock moves two seconds before every shot, so no two fall at the
    // same moment.
    bool Fire(int32_t cmd, int gunId = -1) {
        PropertyTable shot;
        shot.Set("cmd", cmd);
        shot.Set("viewId", SenderView);
        shot.Set("weaponType", int32_t{7});
        if (gunId >= 0) shot.Set("gunId", int32_t{gunId});
        loop.Advance(2s);
        return checks.Accept(204, shot, Sender);
    }
    bool Damage(int damage) {
        PropertyTable hit;
        hit.Set("cmd", int32_t{0});
        hit.Set("viewId", VictimView);
        hit.Set("actor", int32_t{4});
        hit.Set("damage", int32_t{damage});
        hit.Set("cause", int32_t{0});
        hit.Set("weapon", int32_t{Rifle});
        return checks.Accept(205, hit, Sender);
    }

    // Declared before checks, which is built with it and must be destroyed first.
    VirtualLoop loop;
    // The purchase 1,1- is what lets camo 1 pass, as 4,2- lets badge 2 pass in the card test. The
    // saved loadouts start out empty.
    ServerAccountFacts account{.Purchases = "1,1-", .Score = 0, .Meta = R"({"rawData":{"WeaponsLoadouts":""}})"};
    bool signedIn = true;
    zv_ServerWeaponChecks checks;
};

TEST_F(LoadoutChecks, AnAttachmentLineNamesEntriesOfItsGunAndAnOwnedCamo) {
    EXPECT_TRUE(Line(int32_t{Rifle}, "0,1,0,2,1"));
    // In turn: a camo he has not bought, a sight the rifle lacks, four numbers where five are due,
    // and a letter among the numbers.
    for (const char* bad : {"0,1,0,2,2", "0,9,0,0,0", "0,1,0,2", "0,a,0,0,0"}) EXPECT_FALSE(Line(int32_t{Rifle}, bad));
    EXPECT_FALSE(Line(std::string("0"), "0,0,0,0,0"));
    // Without an account no camo counts as owned, yet the same line with camo 0 still passes.
    signedIn = false;
    EXPECT_FALSE(Line(int32_t{Rifle}, "0,1,0,2,1"));
    EXPECT_TRUE(Line(int32_t{Rifle}, "0,1,0,2,0"));
    // Four bad lines, the gun id sent as text and the signed-out camo make six.
    EXPECT_EQ(checks.Dropped(Fault::Customizer), 6);
}

TEST_F(LoadoutChecks, TheForegripsDamageRaisesTheBoundOfItsLine) {
    ASSERT_TRUE(Fire(0, Rifle));
    // The rifle's 24 a hit, five times on the head.
    EXPECT_TRUE(Damage(120));
    EXPECT_FALSE(Damage(130));
    // 130 is five times 26, so the foregrip must lift the rifle's 24 by at least 2 a hit.
    ASSERT_TRUE(Line(int32_t{Rifle}, "0,0,1,0,0"));
    EXPECT_TRUE(Damage(130));
}

TEST_F(LoadoutChecks, ASignedInPlayerFiresOnlyHisLoadoutsGunsOrWhatHePickedUp) {
    EXPECT_TRUE(Fire(0, Rifle));
    EXPECT_FALSE(Fire(2));
    EXPECT_FALSE(Fire(0, Shotgun));
    EXPECT_EQ(checks.Dropped(Fault::Loadout), 2);

    // The launcher opens at level 5: his engineer carries it once he has reached it.
    account.Score = 1000;
    // Commas part the four loadouts and & parts the four guns of each. Only the second opens with
    // 6, the launcher, in place of the rifle.
    account.Meta = R"({"rawData":{"WeaponsLoadouts":"0&1&5&4,6&1&5&4,0&1&5&4,0&1&5&4"}})";
    EXPECT_TRUE(Fire(2));

    PropertyTable pickUp;
    pickUp.Set("type", int32_t{0});
    pickUp.Set("name", std::string("Shotgun (1)"));
    pickUp.Set("gunID", int32_t{Shotgun});
    // The shotgun is still in none of his loadouts, so the shot that follows passes only because
    // this pick-up was noted.
    checks.Accept(113, pickUp, Sender);
    EXPECT_TRUE(Fire(0, Shotgun));

    signedIn = false;
    account.Meta.clear();
    EXPECT_TRUE(Fire(2));
    signedIn = true;
    // Gun 3 was neither picked up nor is it in a loadout; the mode's word alone lets it through.
    checks.ModeGivesGuns = [] { return true; };
    EXPECT_TRUE(Fire(0, 3));
}

TEST_F(LoadoutChecks, ACardShowsOnlyBadgesThatTheAccountMayUse) {
    EXPECT_TRUE(checks.AcceptCard(Sender, std::string("0&0")));
    EXPECT_FALSE(checks.AcceptCard(Sender, std::string("2&0")));
    account.Purchases = "4,2-";
    EXPECT_TRUE(checks.AcceptCard(Sender, std::string("2&0")));
    EXPECT_FALSE(checks.AcceptCard(Sender, std::string("9&0")));
    EXPECT_FALSE(checks.AcceptCard(Sender, std::string("1&0")));
    // Badge 1 was refused just before with the same purchases, so here it is the score that opens
    // it.
    account.Score = 300;
    EXPECT_TRUE(checks.AcceptCard(Sender, std::string("1&1")));
    EXPECT_FALSE(checks.AcceptCard(Sender, int32_t{1}));
}

// The Recon's saved sniper, locked for the account, is checked out of his loadout: he spawns with the rifle.
TEST(SpawnLoadout, TheCheckedLoadoutIsWhatThePlayerSpawnsWith) {
    const zv_GameData data = ReadGameData(PELMIX_SHOOTER_CONTENT);
    const zv_ClassManager classes = zv_ClassManager::Load(PELMIX_SHOOTER_CONTENT, data);
    for (const auto& [owned, primary] :
         std::vector<std::pair<std::string, std::string>>{{"", "Rifle"}, {"0,3-", "Sniper"}}) {
        // A fresh copy for each account, so the loadout checked for one does not carry over to the
        // next.
        zv_ClassManager manager = classes;
        manager.Loadouts[static_cast<size_t>(PlayerClass::Recon)] =
            manager.Checked(PlayerClass::Recon, zv_PlayerClassLoadout{3, 1, 5, 4}, data, {.OwnedItems = owned});
        VirtualLoop loop;
        World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
        LoadLevel(world, "Sangar");
        // The order must be in the service before EquipPlayer runs, since that is where the guns
        // are handed out.
        world.Service<zv_SpawnLoadout>().Equip = manager.EquipOrder(PlayerClass::Recon);
        GameObject& root = world.CreateObject("Arash");
        zv_PlayerReferences& player = AssemblePlayer(root);
        player.SetView(200000 + 1000, 2, true);
        player.playerSettings->ApplyNetworkRole(false, true);
        zv_GunManager& guns = EquipPlayer(player);
        ASSERT_NE(guns.PlayerEquip[0], nullptr);
        EXPECT_EQ(guns.PlayerEquip[0]->Info().Name, primary);
        EXPECT_EQ(guns.PlayerEquip[1]->Info().Name, "Pistol");
        EXPECT_EQ(guns.PlayerEquip[2]->Info().Name, "Grenade");
        EXPECT_EQ(guns.PlayerEquip[3]->Info().Name, "Knife");
    }
}

// The rifle fitted with sight 1, magazine 2 and camo 1: the magazine's ten more rounds are its gun's.
TEST(SpawnLoadout, AFittedMagazineHoldsItsExtraRounds) {
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    LoadLevel(world, "Sangar");
    // Set before the player is equipped, and for the rifle only: it goes from 30 rounds to 40,
    // while the pistol, which has no line, keeps its plain bulletsPerClip.
    world.Service<zv_CustomizerSelection>().Lines[Rifle] = {0, 1, 0, 2, 1};
    zv_PlayerReferences& player = AssemblePlayer(world.CreateObject("Arash"));
    player.SetView(200000 + 1000, 2, true);
    player.playerSettings->ApplyNetworkRole(false, true);
    zv_GunManager& guns = EquipPlayer(player);
    EXPECT_EQ(guns.PlayerEquip[0]->BulletsPerMagazine(), 40);
    EXPECT_EQ(guns.PlayerEquip[1]->BulletsPerMagazine(), guns.PlayerEquip[1]->bulletsPerClip);
}

}  // namespace
}  // namespace pelmix::shooter
