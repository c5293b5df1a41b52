// Demolition, two against two, against a dedicated server in the test's process on the virtual clock: the bomb's
// pick-up, plant and defuse as the server checks them, the blast, the time-up, forged requests, and a joiner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log_capture.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/modes/bomb_effects.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/round_modes.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/gun_manager.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

using BombStatus = zv_DemolitionBomb::BombStatus;

const Vec3 ZoneA(-20, 0, 0);
const Vec3 ZoneB(20, 0, -2);
const Vec3 BombStart(2, 0.2f, 21);

class DemolitionTest : public MatchTest {
protected:
    explicit DemolitionTest(bool wholePlayers = false) : MatchTest(true, wholePlayers) {}

    MatchPlayer& Join(const std::string& nick) {
        MatchPlayer& player = AddPlayer(nick);
        InstallRoundModes(player.world);
        return player;
    }
    static zv_Demolition* ModeOf(World& world) {
        return dynamic_cast<zv_Demolition*>(world.Service<zv_GameManager>().GameModeLogic);
    }
    zv_Demolition& Server() { return *ModeOf(serverWorld); }

    // The player stands there, on his own client and as his poses tell the server.
    static void Place(MatchPlayer& player, Vec3 at) {
        if (auto* body = player.Manager().LocalPlayer) body->SetPosition(at);
        PropertyTable pose;
        pose.Set("viewId", player.Actor() * Keys::ViewIdsPerActor + 1000);
        pose.Set("px", at.x);
        pose.Set("py", at.y);
        pose.Set("pz", at.z);
        player.session->Transport.SendEvent(EventCode::PlayerSnapshotEvent, pose);
    }
    // The player walks there at a runner's pace, a frame's step at a time, wherever he spawned.
    void WalkTo(MatchPlayer& player, Vec3 at) {
        constexpr float Step = 0.2f;
        for (GameObject* body = player.Manager().LocalPlayer; body && Distance(body->Position(), at) > Step;) {
            Place(player, body->Position() + (at - body->Position()).Normalized() * Step);
            Frame();
        }
        Place(player, at);
    }
    // The player's view turns to that point, from his eyes.
    static void LookAt(MatchPlayer& player, Vec3 point) {
        if (auto* body = player.Manager().LocalPlayer) {
            body->SetRotation(Quat::LookRotation(point - body->Position() - Vec3(0, 1.6f, 0), Vec3::Up()));
        }
    }
    static void Send(MatchPlayer& player, uint8_t code, PropertyTable table) {
        player.session->Network.SendDataOverNetwork(code, table);
    }
    static PropertyTable Typed(int32_t type) {
        PropertyTable table;
        table.Set("type", type);
        return table;
    }

    void Open(int goal) {
        for (const char* nick : {"Sara", "Dara", "Kian", "Nima"}) Join(nick);
        ZORVRoomInfo room = SangarRoom(goal);
        room.gameMode = GameMode::DM;
        room.time = 120;
        OpenRoom(room);
        StartMatch();
        ASSERT_TRUE(Until(
            [&] {
                return ModeOf(serverWorld) && Server().Team1AlivePlayers.size() == 2 &&
                       Server().Team2AlivePlayers.size() == 2;
            },
            20));
        for (auto& player : players)
            (player->Manager().LocalTeam() == Team::Team2 ? attackers : defenders).push_back(player.get());
        ASSERT_EQ(attackers.size(), 2u);
        ASSERT_EQ(defenders.size(), 2u);
        RunFor(0.5);
    }
    // The first attacker walks to the bomb, takes it and plants it in a zone by holding the interact key.
    void TakeAndPlant(Vec3 zone) {
        MatchPlayer& carrier = *attackers[0];
        Place(carrier, BombStart);
        ASSERT_TRUE(Until([&] { return Server().Bomb.bombStatus == BombStatus::Carried; }, 3));
        WalkTo(carrier, zone);
        RunFor(0.3);
        carrier.world.Service<Input>().Press(KeyCode::E);
        ASSERT_TRUE(Until([&] { return Server().Bomb.bombStatus == BombStatus::Actived; }, 7));
        carrier.world.Service<Input>().Release(KeyCode::E);
    }

    std::vector<MatchPlayer*> attackers, defenders;
};

TEST_F(DemolitionTest, ThePlantedBombWinsTheAttackersAndADefuseTheDefenders) {
    LogCapture log;
    Open(5);
    MatchPlayer& carrier = *attackers[0];

    // What a forger sends changes nothing: a bomb round's end, a round result, a pick-up from 20 m, a plant outside
    // a zone. (The forger's own client takes its own word; nobody else does.)
    MatchPlayer& forger = *attackers[1];
    PropertyTable forged = Typed(6);
    forged.Set("winner", static_cast<int32_t>(Team::Team2));
    forged.Set("finalType", 1);
    Send(forger, EventCode::DemolitionMode, forged);
    PropertyTable result = Typed(1);
    result.Set("winner", static_cast<int32_t>(Team::Team2));
    result.Set("team2Score", 5);
    Send(forger, EventCode::DemolitionMode, result);
    Place(forger, BombStart + Vec3(0, 0, 20));
    RunFor(0.2);
    Send(forger, EventCode::DemolitionBombEvent, Typed(1));
    RunFor(0.5);
    EXPECT_EQ(Server().Bomb.bombStatus, BombStatus::Initial);
    EXPECT_EQ(ModeOf(carrier.world)->Bomb.bombStatus, BombStatus::Initial);
    EXPECT_FALSE(Server().roundFinishPublishSent);
    EXPECT_FALSE(ModeOf(defenders[0]->world)->roundFinishInProgress);
    Place(carrier, BombStart);
    ASSERT_TRUE(Until([&] { return Server().Bomb.bombStatus == BombStatus::Carried; }, 3));
    EXPECT_EQ(Server().Bomb.carrierActorNumber, carrier.Actor());
    // The others see the bomb on its carrier; he does not see his own.
    RunFor(0.2);
    auto shown = [](MatchPlayer& player) {
        GameObject* model = player.world.Find("Demolition Bomb");
        return model && model->Find("Case", true)->ActiveSelf() ? model : nullptr;
    };
    ASSERT_NE(shown(*defenders[0]), nullptr);
    EXPECT_LT(Distance(shown(*defenders[0])->Position(), BombStart + Vec3(0, 1.1f, 0)), 0.5f);
    EXPECT_EQ(shown(carrier), nullptr);
    ModeOf(carrier.world)->OnLocalPlant();
    RunFor(0.5);
    EXPECT_EQ(Server().Bomb.bombStatus, BombStatus::Carried) << "a plant outside a zone";

    // A hold of 5 s in zone A plants it; every peer shows it and the feed tells of it.
    Place(carrier, ZoneA);
    RunFor(0.3);
    carrier.world.Service<Input>().Press(KeyCode::E);
    RunFor(4.5);
    EXPECT_EQ(Server().Bomb.bombStatus, BombStatus::Carried) << "not before the hold's end";
    ASSERT_TRUE(Until([&] { return Server().Bomb.bombStatus == BombStatus::Actived; }, 2));
    carrier.world.Service<Input>().Release(KeyCode::E);
    EXPECT_EQ(Server().Bomb.PlantedZone, "A");
    MatchPlayer& watcher = *defenders[0];
    ASSERT_TRUE(Until([&] { return !ModeOf(watcher.world)->PlantedText.empty(); }, 2));
    EXPECT_EQ(ModeOf(watcher.world)->PlantedText,
              "BOMB HAS BEEN PLANTED IN <b>A</b>\n<size=8>30 SECONDS BEFORE DETONATION</size>");
    ASSERT_TRUE(Until(
        [&] {
            for (const auto& line : watcher.world.Service<zv_KillFeed>().Lines) {
                // The feed shows a player's line as text, without its tags.
                if (line.Left == carrier.session->Network.NickName() &&
                    line.Message.starts_with("has planted the bomb in ") && line.Message.ends_with("A")) {
                    return true;
                }
            }
            return false;
        },
        2));

    // 30 s later it goes off: the attackers' round. Till then the match clock stands still on every peer, through
    // the server's word on the time left that comes each 5 s.
    const float stood = watcher.world.Service<zv_MatchTimeManager>().CurrentTime;
    RunFor(28);
    EXPECT_NEAR(watcher.world.Service<zv_MatchTimeManager>().CurrentTime, stood, 0.5f);
    EXPECT_NEAR(*serverWorld.Service<zv_MatchTimeManager>().Remaining(), stood, 0.5f);
    EXPECT_FALSE(Server().roundFinishPublishSent);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 4));
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team2 T1=0 T2=1 cause=1"));

    // The next round: planted in B, and a defender who holds by it for 5 s defuses it.
    ASSERT_TRUE(Until(
        [&] {
            return !Server().roundFinishInProgress && ModeOf(watcher.world)->InitializatedRound &&
                   !ModeOf(watcher.world)->roundFinishInProgress;
        },
        10));
    TakeAndPlant(ZoneB);
    EXPECT_EQ(Server().Bomb.PlantedZone, "B");
    MatchPlayer& defuser = *defenders[1];
    Place(defuser, Server().Bomb.Position + Vec3(1, 0, 0));
    // Beside it but looking away, he may not defuse it and is told to look; looking at it, the guide shows and a press
    // defuses it.
    LookAt(defuser, Server().Bomb.Position + Vec3(2, 0, 0));
    defuser.world.Service<Input>().Press(KeyCode::E);
    RunFor(1);
    EXPECT_FALSE(ModeOf(defuser.world)->IsPlayerLookingAtBomb);
    EXPECT_FALSE(ModeOf(defuser.world)->DefuseProgress);
    EXPECT_EQ(ModeOf(defuser.world)->GuideText, "LOOK AT THE BOMB TO DEFUSE IT.");
    defuser.world.Service<Input>().Release(KeyCode::E);
    LookAt(defuser, Server().Bomb.Position);
    RunFor(0.2);
    EXPECT_EQ(ModeOf(defuser.world)->GuideText, "PRESS <b>[E]</b> TO DEFUSE THE BOMB.");
    defuser.world.Service<Input>().Press(KeyCode::E);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 7));
    EXPECT_TRUE(ModeOf(defuser.world)->IsPlayerLookingAtBomb);
    defuser.world.Service<Input>().Release(KeyCode::E);
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team1 T1=1 T2=1 cause=1"));
}

// While he plants, the planter stands still with his weapons put away; letting go a moment early cancels the plant,
// gives both back and shows the guide again, and the next press starts the bar from nothing.
// Whole clients: each player's body with its controller and weapons.
class DemolitionPlayersTest : public DemolitionTest {
protected:
    DemolitionPlayersTest() : DemolitionTest(true) {}

    // He turns to the point by the mouse in strokes of 20 px until it is roughly ahead of him, as one does watching
    // the screen.
    void TurnToward(MatchPlayer& player, Vec3 point) {
        ASSERT_LE(std::abs(shooter::testing::TurnToward(player, point, 20, 12, [this] { RunFor(0.06); })), 12);
    }
    // How far along the floor the player stands from the point.
    static float Flat(MatchPlayer& player, Vec3 point) {
        const Vec3 at = player.Manager().LocalPlayer->Position();
        return Distance(Vec3(at.x, 0, at.z), Vec3(point.x, 0, point.z));
    }
};

TEST_F(DemolitionPlayersTest, APlantHoldsThePlanterStillUnarmedAndLettingGoEarlyGivesBothBack) {
    Open(5);
    MatchPlayer& carrier = *attackers[0];
    zv_Demolition& mode = *ModeOf(carrier.world);
    Place(carrier, BombStart);
    ASSERT_TRUE(Until([&] { return mode.Bomb.bombStatus == BombStatus::Carried; }, 3));
    Place(carrier, ZoneA);
    RunFor(0.3);
    EXPECT_EQ(mode.GuideText, "PRESS <b>[E]</b> TO PLANT THE BOMB.");
    auto* references = carrier.Manager().LocalPlayer->GetComponentInChildren<zv_PlayerReferences>();
    ASSERT_TRUE(references && references->firstPersonController);
    auto* guns = dynamic_cast<zv_GunManager*>(references->gunManager);
    ASSERT_TRUE(guns && guns->HasAWeaponActive());
    auto& keys = carrier.world.Service<Input>();

    keys.Press(KeyCode::E);
    RunFor(4.8);
    ASSERT_TRUE(mode.PlantProgress);
    EXPECT_GT(*mode.PlantProgress, 0.9f);
    EXPECT_EQ(mode.GuideText, "");
    EXPECT_FALSE(references->firstPersonController->isControlable);
    EXPECT_FALSE(guns->HasAWeaponActive());
    keys.Release(KeyCode::E);
    RunFor(0.1);
    EXPECT_FALSE(mode.PlantProgress);
    EXPECT_TRUE(references->firstPersonController->isControlable);
    EXPECT_TRUE(guns->HasAWeaponActive());
    EXPECT_EQ(mode.GuideText, "PRESS <b>[E]</b> TO PLANT THE BOMB.");
    RunFor(0.5);
    EXPECT_EQ(Server().Bomb.bombStatus, BombStatus::Carried);

    keys.Press(KeyCode::E);
    RunFor(0.2);
    ASSERT_TRUE(mode.PlantProgress);
    EXPECT_LT(*mode.PlantProgress, 0.1f);
    // Full, he asks the server and is free again.
    ASSERT_TRUE(Until([&] { return mode.PlantProgress && *mode.PlantProgress >= 1; }, 7));
    RunFor(0.1);
    EXPECT_TRUE(references->firstPersonController->isControlable);
    EXPECT_TRUE(guns->HasAWeaponActive());
    keys.Release(KeyCode::E);
}

// A fallen player stands up only with the next round: no respawn comes after his kill camera, and he watches his
// team-mate meanwhile.
TEST_F(DemolitionPlayersTest, TheFallenStandUpOnlyWithTheNextRound) {
    Open(5);
    MatchPlayer& fallen = *defenders[0];
    auto* health = fallen.Manager().LocalPlayer->GetComponentInChildren<zv_PlayerHealthManager>();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(Until([&] { return !health->HasSpawnProtection() && health->Suicide(); }, 30));
    RunFor(GameDataOf(fallen.world).PlayerRespawnTime + 2);
    EXPECT_FALSE(fallen.Manager().HasLiveLocalPlayerInstance()) << "he stood up again in the round";
    EXPECT_TRUE(fallen.world.Service<zv_ModeCamera>().Spectator) << "he watches nobody";
}

// A carrier beside a site is told to step into it, also after he stood in it; the planted bomb's message counts down
// to its blast; and a defender walks up to the bomb, turns to it roughly as a person does and looks down a little,
// and holding the interact key defuses it.
TEST_F(DemolitionPlayersTest, ASiteIsNamedBesideItAndADefenderWhoWalksUpAndLooksRoughlyAtTheBombDefusesIt) {
    LogCapture log;
    Open(5);
    MatchPlayer& carrier = *attackers[0];
    zv_Demolition& carried = *ModeOf(carrier.world);
    Place(carrier, BombStart);
    ASSERT_TRUE(Until([&] { return carried.Bomb.bombStatus == BombStatus::Carried; }, 3));
    // In the site his key plants; a step out of it, the guide no longer says so.
    Place(carrier, ZoneA);
    RunFor(0.3);
    EXPECT_EQ(carried.GuideText, "PRESS <b>[E]</b> TO PLANT THE BOMB.");
    Place(carrier, ZoneA + Vec3(5, 0, 0));
    RunFor(0.3);
    EXPECT_EQ(carried.GuideText, "STEP INTO BOMB SITE <b>A</b> TO PLANT THE BOMB.");
    Place(carrier, BombStart + Vec3(0, 0, 20));
    RunFor(0.3);
    EXPECT_EQ(carried.GuideText, "") << "far from every site";
    TakeAndPlant(ZoneB);

    MatchPlayer& defuser = *defenders[1];
    zv_Demolition& mode = *ModeOf(defuser.world);
    ASSERT_TRUE(Until([&] { return mode.Bomb.bombStatus == BombStatus::Actived; }, 2));
    RunFor(10);
    EXPECT_EQ(mode.PlantedText, "BOMB HAS BEEN PLANTED IN <b>B</b>\n<size=8>20 SECONDS BEFORE DETONATION</size>");

    // Six metres off, facing where he spawned, he turns to it and walks up.
    const Vec3 bomb = mode.Bomb.Position;
    Place(defuser, bomb + Vec3(0, 0, -6));
    RunFor(0.3);
    GameObject& body = *defuser.Manager().LocalPlayer;
    auto& keys = defuser.world.Service<Input>();
    TurnToward(defuser, bomb);
    auto flat = [&] { return Flat(defuser, bomb); };
    keys.Press(KeyCode::W);
    const Vec3 from = body.Position();
    ASSERT_TRUE(Until([&] { return flat() < 2.6f; }, 5))
        << flat() << " from " << from.x << "," << from.z << " now " << body.Position().x << "," << body.Position().z
        << " bomb " << bomb.x << "," << bomb.z;
    keys.Release(KeyCode::W);
    // He looks down a little, by small strokes, until the floor ahead fills the lower half of his view.
    auto down = [&] { return -body.GetComponentInChildren<zv_PlayerReferences>()->CameraRay().Direction.y; };
    for (int stroke = 0; stroke < 30 && down() < 0.2f; ++stroke) {
        keys.MoveMouse(0, -1);
        RunFor(0.06);
    }
    RunFor(0.3);
    const auto* references = body.GetComponentInChildren<zv_PlayerReferences>();
    ASSERT_NE(references, nullptr);
    const ViewRay view = references->CameraRay();
    const Vec3 to = (bomb - view.Origin).Normalized();
    const float offDegrees = std::acos(std::clamp(Dot(to, view.Direction.Normalized()), -1.f, 1.f)) * 57.2958f;
    // Not on the crosshair: a ray along his view passes the bomb by.
    EXPECT_LT(view.Direction.y, 0) << "he looks down";
    EXPECT_GT(offDegrees, 8) << "he looks straight at it";
    EXPECT_EQ(mode.GuideText, "PRESS <b>[E]</b> TO DEFUSE THE BOMB.") << offDegrees << " degrees off";
    keys.Press(KeyCode::E);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 7)) << offDegrees << " degrees off";
    keys.Release(KeyCode::E);
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team1 T1=1 T2=0 cause=1"));
    // Between the rounds every peer is told who won the round and why, and which is next.
    ASSERT_TRUE(Until([&] { return !ModeOf(carrier.world)->RoundResult.empty(); }, 2));
    EXPECT_EQ(ModeOf(carrier.world)->RoundResult, "SHIR WON ROUND 1: THE BOMB WAS DEFUSED\nROUND 2 IS NEXT");
}

// One who walks onto the bomb and stops over it, his eyes kept ahead, has it below the edge of his screen: he defuses
// it by facing it, without looking down.
TEST_F(DemolitionPlayersTest, ADefenderWhoWalksOntoTheBombAndKeepsALevelLookDefusesIt) {
    LogCapture log;
    Open(5);
    TakeAndPlant(ZoneB);
    MatchPlayer& defuser = *defenders[0];
    zv_Demolition& mode = *ModeOf(defuser.world);
    ASSERT_TRUE(Until([&] { return mode.Bomb.bombStatus == BombStatus::Actived; }, 2));
    const Vec3 bomb = mode.Bomb.Position;
    Place(defuser, bomb + Vec3(0, 0, -6));
    RunFor(0.3);
    TurnToward(defuser, bomb);
    auto& keys = defuser.world.Service<Input>();
    keys.Press(KeyCode::W);
    ASSERT_TRUE(Until([&] { return Flat(defuser, bomb) < 0.8f; }, 5)) << Flat(defuser, bomb);
    keys.Release(KeyCode::W);
    RunFor(0.3);
    const ViewRay view = defuser.Manager().LocalPlayer->GetComponentInChildren<zv_PlayerReferences>()->CameraRay();
    EXPECT_NEAR(view.Direction.y, 0, 0.05f) << "he looks ahead, not down";
    ASSERT_LT(Flat(defuser, bomb), 1.5f);
    EXPECT_EQ(mode.GuideText, "PRESS <b>[E]</b> TO DEFUSE THE BOMB.") << Flat(defuser, bomb) << " m off";
    keys.Press(KeyCode::E);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 7));
    keys.Release(KeyCode::E);
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team1 T1=1 T2=0 cause=1"));
}

// How a defender stands to the bomb from where he stands and looks: he reaches it within a few steps looking roughly
// at it, up to the edges of his view, and facing it at his feet; not turned away from it, nor from afar, nor behind a
// wall; and a step short of it he is told to step up, but not where a step would not bring it.
TEST_F(DemolitionTest, ADefenderReachesTheBombWithinAFewStepsAndHisView) {
    World arena({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT});
    ASSERT_TRUE(LoadLevel(arena, "Sangar"));
    arena.Frame();
    using Reach = zv_Demolition::BombReach;
    // Standing that far south of it, looking that many degrees right of it and up (or down, below zero) from it; the
    // bomb on the floor, or planted on a wall that many metres above it, where its planter looked.
    auto look = [&](float metres, float right, float up, float raised = 0) {
        const Vec3 bomb = ZoneB + Vec3(0, raised, 0);
        const Vec3 feet = ZoneB + Vec3(0, 0, -metres);
        const Vec3 eye = feet + Vec3(0, 1.6f, 0);
        const Vec3 to = bomb + Vec3(0, 0.15f, 0) - eye;
        const float yaw = std::atan2(to.x, to.z) + right / 57.2958f;
        const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) + up / 57.2958f;
        const Vec3 view(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
        return zv_Demolition::ReachOfBomb(arena, feet, eye, view, bomb);
    };
    struct Case {
        const char* What;
        float Metres, Right, Up;
        Reach Is;
        float Raised = 0;
    };
    const Case cases[] = {
        {"on the crosshair", 2, 0, 0, Reach::Defusable},
        {"just right of and below it", 2, -8, 12, Reach::Defusable},
        {"at the edge of the view, aside", 2.4f, 45, 0, Reach::Defusable},
        {"at the bottom of the view", 2.4f, 0, 28, Reach::Defusable},
        {"looking ahead, level, from the reach's end", 2.4f, 0, 30, Reach::Defusable},
        {"over it, looking ahead", 0.6f, 0, 65, Reach::Defusable},
        {"turned aside", 2, 70, 0, Reach::OutOfView},
        {"turned away", 2, 180, 0, Reach::OutOfView},
        {"looking at the sky", 2.4f, 0, 80, Reach::OutOfView},
        {"over it, facing away", 0.6f, 180, 0, Reach::OutOfView},
        {"from the side, the bomb low in his view", 2.7f, 25, 20, Reach::Defusable},
        {"straight on, looking level, the bomb low in his view", 2.75f, 0, 25, Reach::Defusable},
        {"a step too far", 3.2f, 0, 0, Reach::Near},
        {"two steps too far, where one step does not bring it", 3.9f, 0, 0, Reach::Far},
        {"a few steps too far", 5, 0, 0, Reach::Far},
        {"from across the yard", 12, 0, 0, Reach::Far},
        {"on a wall at his eyes' height, from the wall", 0.6f, 0, 0, Reach::Defusable, 1.6f},
        {"on a wall at his eyes' height, a step off, just left of and below his crosshair", 1.5f, 10, 10,
         Reach::Defusable, 1.6f},
        {"on a crate's top by his waist", 1, 0, 25, Reach::Defusable, 0.9f},
        {"on a wall at his eyes' height, a short way off", 2.4f, 0, 0, Reach::Defusable, 1.6f},
        {"on a wall at his eyes' height, a step too far", 2.7f, 0, 0, Reach::Near, 1.6f},
        {"high on a wall over his head, where no step brings it", 0.6f, 0, 0, Reach::Far, 2.6f},
    };
    for (const Case& c : cases) EXPECT_EQ(look(c.Metres, c.Right, c.Up, c.Raised), c.Is) << c.What;
    // Behind the concrete crate by site A, looking right at it from the crate's other side.
    const Vec3 behind(-13.05f, 0, 4), beyond(-10.6f, 0, 4);
    EXPECT_EQ(
        zv_Demolition::ReachOfBomb(arena, beyond, beyond + Vec3(0, 1.6f, 0), (behind - beyond).Normalized(), behind),
        Reach::OutOfView)
        << "behind a crate";
}

TEST(DemolitionBombEffects, ThePlantedBombBlinksFasterInItsCountdownsSecondHalf) {
    zv_DemolitionBombEffects effects;
    effects.SetActive(true);
    int firstHalf = 0, secondHalf = 0;
    float brightest = 0;
    for (double left = 30; left > 0; left -= 0.02) {
        const bool beep = effects.Step(0.02f, static_cast<float>(left), 30);
        (left > 15 ? firstHalf : secondHalf) += beep ? 1 : 0;
        brightest = std::max(brightest, effects.Intensity);
    }
    EXPECT_EQ(firstHalf, 7) << "a blink each 2 s";
    EXPECT_GT(secondHalf, 3 * firstHalf);
    EXPECT_NEAR(brightest, effects.maxLightIntensity, 0.2f);
    effects.SetActive(false);
    EXPECT_FALSE(effects.Step(0.02f, 1, 30));
    EXPECT_EQ(effects.Intensity, 0);
}

TEST_F(DemolitionTest, AtRandomTheServerHandsTheBombToAnAttackerTwoSecondsIntoTheRound) {
    LogCapture log;
    Open(5);
    Server().bombAssignMethod = zv_Demolition::BombAssignMethod::AutomaticallyRandom;
    TakeAndPlant(ZoneA);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 35));
    ASSERT_TRUE(Until([&] { return !Server().roundFinishInProgress; }, 10)) << "no next round";
    RunFor(1.5);
    EXPECT_EQ(Server().Bomb.bombStatus, BombStatus::Initial);
    RunFor(0.7);
    ASSERT_EQ(Server().Bomb.bombStatus, BombStatus::Carried);
    const int32_t carrier = Server().Bomb.carrierActorNumber;
    EXPECT_TRUE(carrier == attackers[0]->Actor() || carrier == attackers[1]->Actor()) << carrier;
    EXPECT_TRUE(log.Contains(fmt::format("[DM] The bomb goes to actor {}.", carrier)));
    for (MatchPlayer* each : defenders) {
        EXPECT_EQ(ModeOf(each->world)->Bomb.bombStatus, BombStatus::Carried);
        EXPECT_EQ(ModeOf(each->world)->Bomb.carrierActorNumber, carrier);
    }
}

TEST_F(DemolitionTest, TimeUpWithTheBombPlantedIsTheDefendersRoundAndAJoinerWatchesIt) {
    LogCapture log;
    Open(5);
    TakeAndPlant(ZoneA);
    // A newcomer in the running round watches it.
    MatchPlayer& late = Join("Reza");
    late.session->Lobby.SetPendingClientJoin(true);
    late.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return ModeOf(late.world) && ModeOf(late.world)->gameSyncReceived; }, 10));
    RunFor(0.5);
    EXPECT_TRUE(ModeOf(late.world)->localWaitingForNextRound);
    EXPECT_FALSE(late.Manager().HasLiveLocalPlayerInstance());
    EXPECT_EQ(ModeOf(late.world)->Bomb.bombStatus, BombStatus::Actived);

    // The round's time runs out on the server while the bomb ticks.
    serverWorld.Service<zv_MatchTimeManager>().FinishRound(RoundFinishCause::TimeUp);
    ASSERT_TRUE(Until([&] { return Server().roundFinishPublishSent; }, 2));
    EXPECT_TRUE(log.Contains("[DM] PublishRoundFinish winner=Team1 T1=1 T2=0 cause=3"));

    // He plays the next round.
    ASSERT_TRUE(Until([&] { return !ModeOf(late.world)->localWaitingForNextRound; }, 10));
    RunFor(1.5);
    EXPECT_TRUE(late.Manager().HasLiveLocalPlayerInstance());
    EXPECT_TRUE(Server().Team1AlivePlayers.contains(late.Actor()) || Server().Team2AlivePlayers.contains(late.Actor()));
}

TEST_F(DemolitionTest, APlantLiesWhereThePlanterLooksOrAtHisFeet) {
    World arena({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT});
    ASSERT_TRUE(LoadLevel(arena, "Sangar"));
    arena.Frame();
    // Looking down at the floor: the floor below his eyes.
    const Vec3 at = zv_Demolition::PlantPoint(arena, Vec3(-20, 1.6f, 0), Vec3(0, -1, 0.2f).Normalized(), {-20, 0, 0});
    EXPECT_NEAR(at.y, 0, 0.01);
    EXPECT_GT(at.z, 0.1f);
    // No ray meets anything: at his feet, never at the world's origin.
    const Vec3 feet(5, 40, 5);
    const Vec3 above = zv_Demolition::PlantPoint(arena, feet + Vec3(0, 1.6f, 0), Vec3(0, 0, 1), feet);
    EXPECT_EQ(above.x, feet.x);
    EXPECT_EQ(above.y, feet.y);
    EXPECT_EQ(above.z, feet.z);
}

}  // namespace
}  // namespace pelmix::shooter::testing
