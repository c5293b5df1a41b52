#include <gtest/gtest.h>

#include "shooter/core/game_data.h"
#include "shooter/core/game_texts.h"
#include "shooter/player/tests/player_world.h"

namespace pelmix::shooter {
namespace {

using testing::PlayerWorld;

constexpr Vec3 Open{0, 0, -12};

PropertyTable HealthEvent(int32_t command, const char* key, int32_t value) {
    PropertyTable table;
    table.Set("cmd", command);
    table.Set(key, value);
    table.Set("cause", int32_t{0});
    return table;
}

TEST(PlayerHealth, ReceivedValuesAreBoundedAndNeverReviveOrHeal) {
    struct Case {
        const char* Name;
        PropertyTable Event;
        int Health;
    };
    const std::vector<Case> cases{
        {"a set above the maximum", HealthEvent(1, "health", 250), 100},
        {"a newcomer's value above the maximum", HealthEvent(2, "health", 100000), 100},
        {"a set of nothing", HealthEvent(1, "health", 0), 60},
        {"a set below nothing", HealthEvent(2, "health", -5), 60},
        {"negative damage", HealthEvent(0, "damage", -50), 60},
        {"damage beyond any weapon", HealthEvent(0, "damage", 1000000), 60},
        {"an unknown command", HealthEvent(9, "health", 90), 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerWorld arena(Open);
        arena.health->currentHealth = 60;
        arena.health->ApplyLiteNetHealthEvent(test.Event);
        EXPECT_EQ(arena.health->GetHealth(), test.Health);
    }
    // A dead copy takes no value.
    PlayerWorld arena(Open);
    arena.health->ApplyLiteNetHealthEvent(HealthEvent(0, "damage", 200));
    ASSERT_TRUE(arena.health->IsDeath());
    arena.health->ApplyLiteNetHealthEvent(HealthEvent(2, "health", 80));
    EXPECT_EQ(arena.health->GetHealth(), 0);
}

// The owner's health value that left him before a hit reaches this copy after the hit: it would give the hit back,
// and the copy that the killing hit fells, the server's that counts the kill, would stand.
TEST(PlayerHealth, AValueSentBeforeAHitThatItComesAfterLeavesTheHit) {
    PlayerWorld arena(Open);
    PropertyTable hit = HealthEvent(0, "damage", 40);
    hit.Set("killerActor", int32_t{3});
    const auto value = [](int32_t health, int32_t hits) {
        PropertyTable set = HealthEvent(1, "health", health);
        set.Set("hits", hits);
        return set;
    };
    arena.health->ApplyLiteNetHealthEvent(hit);
    ASSERT_EQ(arena.health->GetHealth(), 60);
    // His regeneration's step, sent before the hit came to him.
    arena.health->ApplyLiteNetHealthEvent(value(100, 0));
    EXPECT_EQ(arena.health->GetHealth(), 60);
    // Sent after it.
    arena.health->ApplyLiteNetHealthEvent(value(61, 1));
    EXPECT_EQ(arena.health->GetHealth(), 61);
    hit.Set("damage", int32_t{61});
    arena.health->ApplyLiteNetHealthEvent(hit);
    EXPECT_TRUE(arena.health->IsDeath());
}

TEST(PlayerHealth, ASuicideAnswersWhetherItWasTaken) {
    struct Case {
        const char* Name;
        MatchState State;
        bool Protected;
        bool Taken;
    };
    const std::vector<Case> cases{
        {"while playing", MatchState::Playing, false, true},
        {"while the match waits", MatchState::Waiting, false, false},
        {"under spawn protection", MatchState::Playing, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerWorld arena(Open, 0, test.Protected);
        arena.match->State = test.State;
        EXPECT_EQ(arena.health->Suicide(), test.Taken);
        EXPECT_EQ(arena.health->IsDeath(), test.Taken);
        EXPECT_EQ(arena.health->GetHealth(), test.Taken ? 0 : 100);
        if (test.Taken) {
            ASSERT_EQ(arena.feed.size(), 1u);
            EXPECT_EQ(arena.feed[0].Text, zv_GameTexts::CommittedSuicide);
            EXPECT_EQ(arena.match->LocalKills, 0);
        }
    }
}

TEST(PlayerHealth, RepeatingDamageHurtsAtItsRateUntilCancelled) {
    PlayerWorld arena(Open);
    arena.health->DoRepetingDamage({5, 0.5f, std::nullopt});
    arena.Seconds(1.1);
    EXPECT_EQ(arena.health->GetHealth(), 85);
    arena.health->CancelRepetingDamage();
    arena.Seconds(1);
    EXPECT_EQ(arena.health->GetHealth(), 85);
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/client_assembly/client_match.h"
#include "shooter/player/match_ui.h"

namespace pelmix::shooter {
namespace {

TEST(MatchInterface, TheMenuCountsOnlyTakenSuicidesAndTheBlackScreenLiftsWithinFifteenSeconds) {
    PlayerWorld arena(Open);
    auto& ui = MakeMatchInterface(arena.world);
    // Here the hub, not a room's menu, takes the pause key.
    ui.HandlesPauseKey = true;
    int left = 0;
    ui.LeaveRoomAction = [&] { ++left; };
    ui.HasLiveLocalPlayer = [&] { return !arena.health->IsDeath(); };
    ui.inTeam = true;
    arena.Seconds(0.1);
    EXPECT_EQ(ui.blackScreen, 1);
    // Escape opens the menu and frees the cursor.
    arena.Tap(KeyCode::Escape);
    arena.Seconds(0.04);
    EXPECT_TRUE(ui.menuOpen);
    EXPECT_FALSE(arena.world.Service<InputGate>().isCursorLocked);
    arena.match->State = MatchState::Waiting;
    for (int press = 0; press < 4; ++press) EXPECT_FALSE(ui.Suicide());
    EXPECT_EQ(ui.SuicideCount, 0);
    EXPECT_FALSE(arena.health->IsDeath());
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(ui.menuOpen);
    arena.match->State = MatchState::Playing;
    EXPECT_TRUE(ui.Suicide());
    EXPECT_EQ(ui.SuicideCount, 1);
    ui.LeftRoom(false);
    EXPECT_EQ(ui.LeaveQuestion(), "ARE YOU SURE TO LEAVE THE MATCH?");
    ui.ConfirmLeave(true);
    EXPECT_EQ(left, 1);
    // The room's reset at the match's start keeps the hold.
    arena.world.Service<zv_EventHandler>().DispatchRoomPropertiesReset();
    arena.Seconds(14);
    EXPECT_GT(ui.blackScreen, 0.9f);
    arena.Seconds(2);
    EXPECT_EQ(ui.blackScreen, 0);
    ui.SetRoomLabels("Arena", "Team Deathmatch", 8, false, 50);
    EXPECT_EQ(ui.RoomNameText, "ARENA");
    EXPECT_EQ(ui.MaxPlayerText, "4 VS 4");
    EXPECT_EQ(ui.MaxKillsText, "50 KILLS");
}

// The pause menu's change of team: in team modes, where the game data and the match allow it, and no more often than
// the game data says; a medical kit is told as a notice; a new match in the room lifts the black screen again.
TEST(MatchInterface, TheTeamChangesAsOftenAsTheGameDataAllowsAndANewMatchDarkensTheArenaAgain) {
    PlayerWorld arena(Open);
    auto& data = GameDataOf(arena.world);
    auto& ui = MakeMatchInterface(arena.world);
    ui.MatchReady = [] { return true; };
    bool allowed = true;
    int bodiesGone = 0;
    ui.TeamChangeAllowed = [&] { return allowed; };
    ui.ChangeTeamAction = [&] { ++bodiesGone; };
    arena.Seconds(1.1);
    EXPECT_EQ(ui.blackScreen, 0) << "a ready match fades it out in a second";

    data.CanChangeTeam = false;
    EXPECT_FALSE(ui.ChangeTeamOffered());
    data.CanChangeTeam = true;
    data.MaxChangeTeamTimes = 2;
    arena.match->OneTeam = true;
    EXPECT_FALSE(ui.ChangeTeamOffered()) << "nobody changes sides where there is one";
    arena.match->OneTeam = false;
    allowed = false;
    EXPECT_FALSE(ui.ChangeTeamOffered()) << "nor where the match keeps the sides";
    allowed = true;
    for (int change = 0; change < 2; ++change) {
        ui.ShowMenu(true);
        ASSERT_TRUE(ui.ChangeTeam());
        EXPECT_FALSE(ui.menuOpen);
        EXPECT_TRUE(ui.joinPanelVisible) << "the team buttons";
        EXPECT_FALSE(ui.HasJoinedTeam());
        ui.MarkTeamJoined();
        EXPECT_FALSE(ui.joinPanelVisible);
    }
    EXPECT_EQ(bodiesGone, 2);
    EXPECT_FALSE(ui.ChangeTeamOffered());
    EXPECT_FALSE(ui.ChangeTeam());
    EXPECT_EQ(bodiesGone, 2);

    // A medical kit's points are told as a notice.
    std::vector<std::string> notices;
    arena.world.Service<zv_EventHandler>().onLocalNotification.Add(
        [&](const ZORVLocalNotification& notice) { notices.push_back(notice.Message); });
    arena.world.Service<zv_EventHandler>().DispatchPickUpHealth(25);
    EXPECT_EQ(notices, std::vector<std::string>{"+25 Health"});

    // A new match: a change under way is over, the black screen lifts again in a second.
    ui.ShowMenu(true);
    ui.joinPanelVisible = true;
    arena.world.Service<zv_EventHandler>().DispatchRoomPropertiesReset();
    EXPECT_EQ(ui.blackScreen, 1);
    EXPECT_FALSE(ui.menuOpen);
    EXPECT_FALSE(ui.joinPanelVisible);
    EXPECT_FALSE(ui.HasJoinedTeam());
    arena.Seconds(1.1);
    EXPECT_EQ(ui.blackScreen, 0);
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/player/camera_effects.h"

namespace pelmix::shooter {
namespace {

class Door final : public Component, public IRayDetectable {
public:
    void OnRayDetectedByPlayer() override { Seen = true; }
    void OnUnDetectedByPlayer() override { Seen = false; }
    bool Seen = false;
};

TEST(CameraRay, DetectsWhileAnyRequesterRemains) {
    PlayerWorld arena(Open);
    GameObject& door = arena.world.CreateObject("Door");
    door.SetPosition(arena.player->playerCamera->Position() + Vec3{0, 0, 1.5f});
    Collider::Box(door, {1, 1, 0.2f});
    auto& seen = door.AddComponent<Door>();
    zv_CameraRay& ray = *arena.player->cameraRay;
    const uint8_t first = ray.SetActiver(true, 1);
    const uint8_t second = ray.SetActiver(true, 1);
    EXPECT_NE(first, second);
    arena.Seconds(0.1);
    EXPECT_TRUE(seen.Seen);
    ray.SetActiver(false, first);
    arena.Seconds(0.1);
    EXPECT_TRUE(ray.IsCurrentlyDetecting());
    EXPECT_TRUE(seen.Seen);
    ray.SetActiver(false, second);
    EXPECT_FALSE(ray.IsCurrentlyDetecting());
    EXPECT_FALSE(seen.Seen);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST(KillCam, WatchesTheKillerFromBehindAndOrbitsWithinItsPitchLimits) {
    PlayerWorld arena(Open);
    GameObject& killer = arena.world.CreateObject("Bijan");
    killer.SetPose({5, 0, 0}, Quat::Euler(0, 90, 0));
    auto& camera = zv_KillCam::Of(arena.world);
    arena.Seconds(0.05);
    camera.SetTarget({"Bijan", 0, 3, true}, nullptr);
    ASSERT_TRUE(camera.Showable);
    // Behind the killer, who faces +x, and above him.
    EXPECT_LT(camera.Object().Position().x, 5);
    EXPECT_GT(camera.Object().Position().y, 1.5f);
    const Vec3 look = (killer.Position() + Vec3{0, 1, 0} - camera.Object().Position()).Normalized();
    EXPECT_GT(Dot(camera.Object().Forward(), look), 0.99f);
    camera.cameraType = KillCameraType::OrbitTarget;
    for (int i = 0; i < 50; ++i) {
        arena.world.Service<Input>().MoveMouse(2, -20);
        arena.Seconds(0.02);
    }
    const float pitch = camera.Object().EulerAngles().x;
    EXPECT_NEAR(pitch > 180 ? pitch - 360 : pitch, camera.yMaxLimit, 0.5f);
    EXPECT_GT(
        Dot(camera.Object().Forward(), (killer.Position() + Vec3{0, 1, 0} - camera.Object().Position()).Normalized()),
        0.99f);
    // Once the killer is gone it keeps its place.
    const Vec3 there = camera.Object().Position();
    arena.world.Destroy(killer);
    arena.Seconds(0.1);
    EXPECT_EQ(camera.Object().Position(), there);

    // The arrows step through the others, round and back.
    GameObject& dara = arena.world.CreateObject("Dara");
    dara.SetPose({-5, 0, 0}, Quat::Euler(0, 0, 0));
    GameObject& sima = arena.world.CreateObject("Sima");
    sima.SetPose({0, 0, 8}, Quat::Euler(0, 180, 0));
    arena.match->Others = {&dara, &sima};
    std::vector<GameObject*> watched;
    for (const bool next : {true, true, true, false, false}) {
        camera.ChangeTarget(next);
        arena.Seconds(0.05);
        watched.push_back(camera.target);
    }
    EXPECT_EQ(watched, (std::vector<GameObject*>{&dara, &sima, &dara, &sima, &dara}));
    EXPECT_GT(
        Dot(camera.Object().Forward(), (dara.Position() + Vec3{0, 1, 0} - camera.Object().Position()).Normalized()),
        0.99f);

    // A spawn ends the watching; the camera goes with its scene, and the next match's spawn finds nothing of it.
    arena.world.Service<zv_EventHandler>().onLocalPlayerSpawn.Raise();
    EXPECT_FALSE(camera.Showable);
    arena.world.Destroy(camera.Object());
    arena.Seconds(0.05);
    EXPECT_FALSE(arena.world.Service<zv_EventHandler>().onLocalPlayerSpawn.HasListeners());
    arena.world.Service<zv_EventHandler>().onLocalPlayerSpawn.Raise();
}

}  // namespace
}  // namespace pelmix::shooter
