// Kill streaks: the equipped set as the preferences keep it, unlocking, and event 109 against a dedicated server in
// the test's process: the counter-UAV's noise, the one missile in the game, forged executions and a leaver's
// missile; and the sentry's preview against a wall.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log_capture.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/modes/cruise_missile.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/modes/killstreak_ui.h"
#include "shooter/modes/mode_camera.h"
#include "shooter/modes/object_health.h"
#include "shooter/modes/round_modes.h"
#include "shooter/modes/sentry_gun.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

// Abilities are earned by kills, called by key and ended by time or a burst, and the tests follow
// that path at two levels. On a lone client world the set, turret, missile, placement and HUD are
// called directly, with the time passed in by hand. In a match, kill events raised on a client
// earn the ability, a key press sends its execution to the server, and the server records it in
// ServerEntries, ServerTurrets or MissileBlasts while the other clients list it as active. Forged
// tables sent straight over the network show what the server itself refuses.
class KillStreakSet : public ::testing::Test {
protected:
    KillStreakSet() : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}) {}
    // The preference has to be written before ResetAll, which rebuilds the set from it. The result
    // is the world's one shared service, so a second call also changes what an earlier reference
    // sees.
    zv_KillStreakData& Data(std::string_view stored) {
        PreferencesOf(world).SetString(zv_KillStreakData::PreferenceKey, stored);
        auto& data = world.Service<zv_KillStreakData>();
        data.ResetAll();
        return data;
    }
    // An empty slot becomes None instead of being left out, so the expected lists check positions
    // as well as contents.
    static std::vector<AbilityType> Set(zv_KillStreakData& data) {
        std::vector<AbilityType> ids;
        for (size_t slot = 0; slot < data.equippedAbilities.size(); ++slot) {
            const auto* ability = data.Equipped(slot);
            ids.push_back(ability ? ability->abilityID : AbilityType::None);
        }
        return ids;
    }
    VirtualLoop loop;
    World world;
};

TEST_F(KillStreakSet, TheStoredSetIsReadPaddedAndSortedByKills) {
    using enum AbilityType;
    // Entries that name no ability, such as "-1" or "x", become empty slots, a short list is
    // padded to three, and sorting puts the empty slots first. So "6,x,9" turns into None,
    // CounterUAV (9, three kills), SentryGun (6, seven kills).
    const std::vector<std::pair<std::string_view, std::vector<AbilityType>>> cases = {
        {"", {CounterUAV, CruiseMissile, SentryGun}},
        {"-1,5,6", {None, CruiseMissile, SentryGun}},
        {"6,x,9", {None, CounterUAV, SentryGun}},
        {"5", {None, None, CruiseMissile}},
    };
    for (const auto& [stored, expected] : cases) {
        zv_KillStreakData& data = Data(stored);
        EXPECT_EQ(Set(data), expected) << stored;
    }
    // Index is the slot after sorting: with the empty slot first, the missile stands at 1 and the
    // sentry at 2.
    zv_KillStreakData& data = Data("-1,5,6");
    EXPECT_EQ(data.GetAbility(CruiseMissile)->Index, 1);
    EXPECT_EQ(data.GetAbility(SentryGun)->Index, 2);
    // An equip goes into the padded set's first empty slot and is kept.
    zv_KillStreakData& single = Data("5");
    // "5" was padded to None, None, CruiseMissile. The equip fills slot 0 and the set is stored as
    // it stands, giving "9,-1,5": the gap stays in the middle until the next read sorts it.
    single.SetEquippedAbility(CounterUAV);
    EXPECT_TRUE(single.IsEquipped(CounterUAV));
    EXPECT_EQ(PreferencesOf(world).GetString(zv_KillStreakData::PreferenceKey), "9,-1,5");
}

TEST_F(KillStreakSet, TheStreakUnlocksEachAbilityOnceALife) {
    zv_KillStreakData& data = Data("");
    EXPECT_EQ(data.CheckKill(2), nullptr);
    EXPECT_EQ(data.CheckKill(3)->AbilityName, "Counter UAV");
    EXPECT_EQ(data.CheckKill(3), nullptr) << "still available";
    // The streak of 7 has passed both the missile's 5 kills and the sentry's 7, and one call
    // unlocks one ability, the cheaper first. The second call with the same count gives the
    // sentry.
    EXPECT_EQ(data.CheckKill(7)->AbilityName, "Cruise Missile");
    EXPECT_EQ(data.CheckKill(7)->AbilityName, "Sentry Gun");
    // These two flags are what a called ability leaves behind. Clearing Available alone would let
    // the streak unlock it again, so Used has to block it until ResetUsage.
    data.GetAbility(AbilityType::CounterUAV)->Available = false;
    data.GetAbility(AbilityType::CounterUAV)->Used = true;
    EXPECT_EQ(data.CheckKill(3), nullptr) << "used in this life";
    data.ResetUsage();
    EXPECT_EQ(data.CheckKill(3)->AbilityName, "Counter UAV");
}

TEST_F(KillStreakSet, TheTurretSpinsUpAndFiresAtTheBotItSeesAtItsRate) {
    ASSERT_TRUE(LoadLevel(world, "Sangar"));
    world.Frame();
    auto body = [&](const char* name, Vec3 at) {
        GameObject& object = world.CreateObject(name);
        object.SetPosition(at);
        return &object;
    };
    // The turret at the open floor looking down +z; a bot ahead, one behind it, and one behind the concrete crate.
    std::vector<ZORVPlayer> actors = {
        {"BOT 1", body("ahead", {0, 0, 0}), false, true, Team::Team2, nullptr, 5001},
        {"BOT 2", body("behind", {0, 0, -22}), false, true, Team::Team2, nullptr, 5002},
        {"Ally", body("ally", {1, 0, -2}), true, true, Team::Team1, nullptr, 201000},
    };
    zv_SentryGun turret;
    // From here BOT 1 is 10 m ahead and BOT 2 is 12 m behind. The ally is nearer than either,
    // about 8 m off and in view, so picking BOT 1 shows that both the team and the view count.
    turret.Position = Vec3(0, 0, -10);
    turret.SentryTeam = Team::Team1;
    turret.ownerActorNumber = 2;
    turret.ownerViewId = 201000;
    turret.obstructionMask = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    std::vector<std::pair<double, PropertyTable>> damage;
    int aims = 0;
    double now = 0;
    // The lambda holds the loop's clock by reference, so each damage table is stamped with the
    // time of the frame that sent it.
    turret.Send = [&](uint8_t code, const PropertyTable& table) {
        if (code == EventCode::SentryDamageEvent) damage.emplace_back(now, table);
        if (code == EventCode::SentryAimEvent) ++aims;
    };
    // A hundred frames of 0.02 s make 2 s: about one to spin up, then a shot every 0.1 s, which
    // leaves room for at least nine. The aim goes out during the spin-up too, so about 20 are
    // expected.
    for (int frame = 0; frame < 100; ++frame, now += 0.02) turret.Update(world, actors, now, 0.02f, frame);
    EXPECT_EQ(turret.targetBotViewId, 5001);
    ASSERT_GE(damage.size(), 9u);
    EXPECT_GE(damage.front().first, 0.98) << "the barrels spin up first";
    // The bound is a little under 0.1 s because the times are sums of 0.02 and carry rounding
    // errors.
    for (size_t i = 1; i < damage.size(); ++i) EXPECT_GE(damage[i].first - damage[i - 1].first, 0.099);
    EXPECT_EQ(damage.front().second.ReadInt32("bot", 0), 5001);
    EXPECT_EQ(damage.front().second.ReadInt32("dmg", 0), 20);
    EXPECT_NEAR(aims, 20, 1) << "the aim ten times a second";
    // Exactly at the cone's edge is out of view; beside the cone's middle is in it.
    EXPECT_FALSE(turret.InView(world, turret.Position + Vec3(std::sin(0.5236f) * 10, 0, std::cos(0.5236f) * 10)));
    // 0.4 rad is about 23 degrees off the turret's forward line, inside the half-angle of 30
    // degrees (0.5236 rad) at which the point above is already out.
    EXPECT_TRUE(turret.InView(world, turret.Position + Vec3(std::sin(0.4f) * 10, 0, std::cos(0.4f) * 10)));
    // Behind the concrete crate, out of sight; beside it, in sight.
    turret.Position = Vec3(-12, 0, -2);
    EXPECT_FALSE(turret.InView(world, Vec3(-12, 0, 8)));
    // This point is 3 m aside and 10 m ahead, about 17 degrees, and the one before is straight
    // ahead. Both are inside the cone, so only the crate makes the difference.
    EXPECT_TRUE(turret.InView(world, Vec3(-9, 0, 8)));
}

TEST_F(KillStreakSet, TheMissileFallsFasterOnceLaunchedAndBurstsAtItsLifeTime) {
    zv_CruiseMissile missile;
    // No level is loaded, and even ten seconds at the full 50 m/s cover only 500 m, so from this
    // height nothing but the life time can end the flight.
    missile.Position = Vec3(0, 2000, 0);
    std::optional<Vec3> burst;
    int frames = 0;
    // Step returns the burst's position in the frame it bursts and nothing before. The limit of
    // 1000 frames, twice the expected 500, keeps a missile that never bursts from hanging the
    // test.
    while (!burst && frames < 1000) {
        burst = missile.Step(world, 0.02f, 0, 0, false);
        ++frames;
        // Frame 25 is half a second into the flight, where the speed should still be near 10, a
        // fifth of 50.
        if (frames == 25) EXPECT_LT(missile.currentSpeed, 11) << "a fifth of its speed while it launches";
    }
    ASSERT_TRUE(burst);
    EXPECT_EQ(frames, 500) << "ten seconds of flight, touching nothing";
    EXPECT_FLOAT_EQ(missile.currentSpeed, 50);
    EXPECT_FALSE(missile.Step(world, 0.02f, 0, 0, false)) << "it bursts once";
}

TEST_F(KillStreakSet, TheMissilesSteeringWeakensNearTheGroundAndItBurstsOnIt) {
    ASSERT_TRUE(LoadLevel(world, "Sangar"));
    world.Frame();
    zv_CruiseMissile missile;
    missile.collisionLayers = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    missile.Position = Vec3(0, 200, -10);
    EXPECT_FLOAT_EQ(missile.Responsiveness(world), 2);
    missile.Position = Vec3(0, 25, -10);
    // At 25 m the steering has dropped to about half of what it was at 200 m.
    EXPECT_NEAR(missile.Responsiveness(world), 1.05f, 0.01f);
    // Steered right and boosted, it lands to the right of where it fell from, on the floor.
    missile.lifetime = missile.launchSeconds;
    std::optional<Vec3> burst;
    // 200 frames are 4 s. Even at the launch speed of about 10 m/s the 25 m down would take only
    // 2.5 s, so running out of frames means that the missile missed the floor.
    for (int frame = 0; frame < 200 && !burst; ++frame) burst = missile.Step(world, 0.02f, 1, 0, true);
    ASSERT_TRUE(burst);
    EXPECT_NEAR(burst->y, 0, 0.01f);
    EXPECT_GT(burst->x, 0);
}

class KillStreakMatch : public MatchTest {
protected:
    explicit KillStreakMatch(bool wholePlayers = false) : MatchTest(true, wholePlayers) {}
    // Messages from every client that joins land in the one notices list, so comparing it with a
    // single message also shows that the other players got none.
    MatchPlayer& Join(const std::string& nick) {
        MatchPlayer& player = AddPlayer(nick);
        InstallRoundModes(player.world);
        player.world.Service<zv_EventHandler>().onLocalNotification.Add(
            [this](const ZORVLocalNotification& notice) { notices.push_back(notice.Message); });
        return player;
    }
    static zv_KillStreakHandler& Handler(World& world) { return *world.Service<zv_KillStreakPort>().Handler; }
    // The kills are events raised on the client alone: nobody is shot, and the streak grows from
    // the client's own count.
    static void Kills(MatchPlayer& player, int count) {
        for (int i = 0; i < count; ++i) player.world.Service<zv_EventHandler>().DispatchLocalKillEvent({});
    }
    // The frame between press and release is needed, as the handler reads the input while a frame
    // runs.
    void Trigger(MatchPlayer& player, KeyCode key) {
        player.world.Service<Input>().Press(key);
        Frame();
        player.world.Service<Input>().Release(key);
    }
    void Open() {
        OpenRoom(SangarRoom(50));
        StartMatch();
        ASSERT_TRUE(Until(
            [&] {
                for (auto& player : players) {
                    if (!player->Manager().HasLiveLocalPlayerInstance()) return false;
                }
                return true;
            },
            20));
        // The players' views as the runtime would number them; a whole client's runtime numbers its own.
        if (WholePlayers) return;
        // The forged tables build their view ids by the same formula, so a sender's table matches
        // the view that his client holds.
        for (auto& player : players)
            player->Manager().LocalPlayerViewID = player->Actor() * Keys::ViewIdsPerActor + 1000;
    }
    std::vector<std::string> notices;
};

TEST_F(KillStreakMatch, TheCounterUAVBlindsTheEnemiesForItsWorkingTime) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    Kills(sara, 3);
    ASSERT_TRUE(Handler(sara.world).IsAbilityAvailable(AbilityType::CounterUAV));
    Trigger(sara, KeyCode::Alpha5);
    ASSERT_TRUE(Until([&] { return Handler(dara.world).MinimapJammed(); }, 2));
    // The server's entry carries the caller's actor number and a key of seven characters. The
    // forged tables use "abcdefg" for that reason, so that the key isn't what gets them refused.
    const auto& entry = Handler(serverWorld).ServerEntries.at(0);
    EXPECT_EQ(entry.Type, AbilityType::CounterUAV);
    EXPECT_EQ(entry.Owner, sara.Actor());
    EXPECT_EQ(entry.UniqueId.size(), 7u);
    EXPECT_FALSE(Handler(sara.world).MinimapJammed()) << "not the executor's own";
    EXPECT_FALSE(Handler(sara.world).IsAbilityAvailable(AbilityType::CounterUAV));
    // The two waits stand on either side of the working time: after 19 s the map is still jammed,
    // after 20.5 s it is clear.
    RunFor(19);
    EXPECT_TRUE(Handler(dara.world).MinimapJammed());
    RunFor(1.5);
    EXPECT_FALSE(Handler(dara.world).MinimapJammed());
}

// A click on the HUD's slot calls its ability as the key does, and only once it is earned.
TEST_F(KillStreakMatch, AClickOnTheSlotCallsTheEarnedAbility) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    zv_KillStreakHandler& handler = Handler(sara.world);
    // The set is sorted by kills, so the slot is looked up from the ability instead of being
    // written as a number.
    const int slot = sara.world.Service<zv_KillStreakData>().GetAbility(AbilityType::CounterUAV)->Index;
    Kills(sara, 2);
    EXPECT_FALSE(handler.CallSlot(slot)) << "one kill short";
    Kills(sara, 1);
    ASSERT_TRUE(handler.IsAbilityAvailable(AbilityType::CounterUAV));
    EXPECT_FALSE(handler.CallSlot(slot + 1)) << "the next slot's ability is not earned";
    EXPECT_TRUE(handler.CallSlot(slot));
    // No frame runs between the two calls, so the client itself marks the ability as spent at
    // once, without waiting for the server.
    EXPECT_FALSE(handler.CallSlot(slot)) << "called once";
    ASSERT_TRUE(Until([&] { return Handler(dara.world).MinimapJammed(); }, 2));
    EXPECT_FALSE(handler.IsAbilityAvailable(AbilityType::CounterUAV));
}

TEST_F(KillStreakMatch, OneMissileFliesAtATimeAndALeaverFreesIt) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    Kills(sara, 5);
    Kills(dara, 5);
    Trigger(sara, KeyCode::Alpha6);
    // Dara's client refuses from its own list of active abilities, so it has to hear of Sara's
    // missile before her key is pressed.
    ASSERT_TRUE(Until([&] { return !Handler(dara.world).gameActiveAbilities.empty(); }, 2));
    Trigger(dara, KeyCode::Alpha6);
    EXPECT_EQ(notices, std::vector<std::string>{"Airspace is busy, wait to execute command."});
    // A second missile asked past the client's own check: the server refuses it.
    PropertyTable forged;
    forged.Set("request", true);
    forged.Set("cmd", int32_t{0});
    // Ability, actor, view and key all fit the sender, who has earned the missile, so what stands
    // against this request is the missile already in the air.
    forged.Set("abilityID", static_cast<int32_t>(AbilityType::CruiseMissile));
    forged.Set("actor", dara.Actor());
    forged.Set("viewID", dara.Actor() * Keys::ViewIdsPerActor + 1000);
    forged.Set("uId", std::string("abcdefg"));
    dara.session->Network.SendDataOverNetwork(EventCode::KillStreakEvent, forged);
    RunFor(0.5);
    EXPECT_EQ(Handler(serverWorld).ServerEntries.size(), 1u);

    // The missile's owner leaves mid-flight: the missile is free again.
    sara.session->Network.LeaveRoom();
    ASSERT_TRUE(Until([&] { return Handler(dara.world).gameActiveAbilities.empty(); }, 3));
    RunFor(2.5);
    Trigger(dara, KeyCode::Alpha6);
    // The earlier refusal did not use up Dara's ability, so the same five kills still pay for this
    // call.
    ASSERT_TRUE(Until([&] { return Handler(serverWorld).ServerEntries.size() == 1; }, 2));
    EXPECT_EQ(Handler(serverWorld).ServerEntries[0].Owner, dara.Actor());
}

TEST_F(KillStreakMatch, TheMissileBurstsWhereItsExecutorSaysOnceAVictim) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    // Two bots of the server's, one 5 m from where the missile bursts and one 30 m off; the blast's kill is Sara's.
    std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>> struck;
    auto& bots = serverWorld.Service<zv_KillStreakBots>();
    bots.Views = [] { return std::vector<int32_t>{5001, 5002}; };
    // Where the missile will land isn't known beforehand, so the bots are placed relative to the
    // blast once the server has recorded it. Until then they have no position.
    bots.Position = [&](int32_t view) {
        const auto& blasts = Handler(serverWorld).MissileBlasts;
        if (!blasts.contains(sara.Actor())) return std::optional<Vec3>();
        return std::optional<Vec3>(blasts.at(sara.Actor()).Position + Vec3(view == 5001 ? 30 : 5, 0, 0));
    };
    bots.Damage = [&](int32_t view, int32_t damage, int32_t owner, const std::string& weapon) {
        struck.emplace_back(view, damage, owner, weapon);
    };
    Kills(sara, 5);
    Trigger(sara, KeyCode::Alpha6);
    // Its executor sees from its nose, high above, looking down; the others keep their own view.
    ASSERT_TRUE(Until([&] { return sara.world.Service<zv_ModeCamera>().Missile.has_value(); }, 2));
    RunFor(0.5);
    const zv_CameraPose nose = *sara.world.Service<zv_ModeCamera>().Missile;
    EXPECT_GT(nose.Position.y, 300);
    // The forward vector's y below -0.9 means that the view is within about 26 degrees of straight
    // down.
    EXPECT_LT((nose.Rotation * Vec3(0, 0, 1)).y, -0.9f);
    EXPECT_FALSE(dara.world.Service<zv_ModeCamera>().Missile);
    // It falls 400 m at 50 m/s and bursts on the ground.
    ASSERT_TRUE(Until([&] { return Handler(serverWorld).MissileBlasts.contains(sara.Actor()); }, 12));
    EXPECT_FALSE(sara.world.Service<zv_ModeCamera>().Missile) << "his own view again";
    EXPECT_TRUE(Until([&] { return Handler(dara.world).gameActiveAbilities.empty(); }, 2)) << "finished on every peer";
    const Vec3 blast = Handler(serverWorld).MissileBlasts.at(sara.Actor()).Position;
    ASSERT_EQ(struck.size(), 1u) << "only the bot within 20 m";
    EXPECT_EQ(std::get<0>(struck[0]), 5002);
    // The damage falls evenly from 1000 at the centre to nothing at 20 m: 1000 * (1 - 5/20) = 750.
    EXPECT_EQ(std::get<1>(struck[0]), 750) << "a quarter of the way to the blast's edge";
    EXPECT_EQ(std::get<2>(struck[0]), sara.Actor());
    EXPECT_EQ(std::get<3>(struck[0]), "Cruise Missile");
    auto& server = Handler(serverWorld);
    // The call takes the sender, the victim's view, where the victim stands and the damage. The
    // accepted view is remembered for this blast, so the same call fails next. The 25 m case names
    // another view so that distance, not repetition, refuses it.
    EXPECT_TRUE(server.AcceptMissileDamage(sara.Actor(), 301000, blast + Vec3(5, 0, 0), 1000));
    EXPECT_FALSE(server.AcceptMissileDamage(sara.Actor(), 301000, blast + Vec3(5, 0, 0), 1000)) << "once a victim";
    EXPECT_FALSE(server.AcceptMissileDamage(sara.Actor(), 401000, blast + Vec3(25, 0, 0), 1000)) << "out of reach";
    EXPECT_FALSE(server.AcceptMissileDamage(dara.Actor(), 201000, blast, 1000)) << "not his missile";
}

TEST_F(KillStreakMatch, ForgedExecutionsAndTurretDamageChangeNothing) {
    LogCapture log;
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    int damaged = 0;
    // The bot is given a position so that the forged damage isn't turned away merely because the
    // bot can't be found.
    serverWorld.Service<zv_KillStreakBots>().Position = [](int32_t) { return std::optional<Vec3>(Vec3(0, 0, 0)); };
    serverWorld.Service<zv_KillStreakBots>().Damage = [&](int32_t, int32_t, int32_t, const std::string&) { ++damaged; };
    auto execution = [&](int32_t ability, int32_t actor) {
        PropertyTable table;
        table.Set("cmd", int32_t{0});
        table.Set("abilityID", ability);
        table.Set("actor", actor);
        table.Set("viewID", actor * Keys::ViewIdsPerActor + 1000);
        table.Set("uId", std::string("abcdefg"));
        return table;
    };
    // Each of the three executions breaks one rule: 99 is no ability, the second names Dara as its
    // actor, and the third has a key of three characters instead of seven.
    sara.session->Network.SendDataOverNetwork(EventCode::KillStreakEvent, execution(99, sara.Actor()));
    sara.session->Network.SendDataOverNetwork(EventCode::KillStreakEvent, execution(9, dara.Actor()));
    PropertyTable shortKey = execution(9, sara.Actor());
    shortKey.Set("uId", std::string("abc"));
    sara.session->Network.SendDataOverNetwork(EventCode::KillStreakEvent, shortKey);
    PropertyTable damage;
    damage.Set("bot", int32_t{5000});
    damage.Set("owner", sara.Actor() * Keys::ViewIdsPerActor + 1000);
    damage.Set("dmg", int32_t{100000});
    sara.session->Network.SendDataOverNetwork(EventCode::SentryDamageEvent, damage);
    RunFor(0.5);
    EXPECT_TRUE(Handler(serverWorld).ServerEntries.empty());
    EXPECT_FALSE(Handler(dara.world).MinimapJammed());
    EXPECT_EQ(damaged, 0);
    // Three refused executions leave one line in the log for this code and actor, so a client that
    // floods the server can't flood the log.
    EXPECT_EQ(log.Count(fmt::format("Dropped code 109 from actor {}", sara.Actor())), 1);
    EXPECT_EQ(log.Count(fmt::format("Dropped code 237 from actor {}", sara.Actor())), 1);

    // With a live turret of his own, only its own damage at its rate passes.
    Handler(serverWorld).ServerTurrets[sara.Actor()] = {sara.Actor() * Keys::ViewIdsPerActor + 1001, Vec3(0, 0, 10),
                                                        1e9};
    // 20 is what a turret's body hit does. The table still names the same bot and owner, so the
    // turret now registered for Sara and the lower damage are what let the first shot through.
    damage.Set("dmg", int32_t{20});
    for (int shot = 0; shot < 3; ++shot)
        sara.session->Network.SendDataOverNetwork(EventCode::SentryDamageEvent, damage);
    RunFor(0.2);
    EXPECT_EQ(damaged, 1) << "three in one frame are faster than it fires";
}

TEST_F(KillStreakMatch, ASentryThatCannotBePlacedGivesThePlayerBackHisWeaponsAndTheAbility) {
    MatchPlayer& sara = Join("Sara");
    Join("Dara");
    Open();
    // Placed at a free spot of the open floor, facing down the arena; this client has no networked objects.
    sara.Manager().LocalPlayer->SetPose({0, 0, -12}, Quat::Euler(0, 0, 0));
    Kills(sara, 7);
    auto& handler = Handler(sara.world);
    ASSERT_TRUE(handler.IsAbilityAvailable(AbilityType::SentryGun));
    Trigger(sara, KeyCode::Alpha7);
    ASSERT_EQ(handler.Executions.size(), 1u) << "the preview stands";
    RunFor(0.2);
    // The turret's stand-in two metres ahead on the floor, green there, red against the east wall.
    GameObject* preview = sara.world.Find("SentryPlacement");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetComponent<Visual>()->Color, "#00ff0090");
    // The player stands at z = -12 facing +z, so two metres ahead is z = -10.
    EXPECT_NEAR((preview->Position() - Vec3(0, 0, -10)).Length(), 0, 0.3f);
    sara.Manager().LocalPlayer->SetPose({27.6f, 0, 0}, Quat::Euler(0, 90, 0));
    RunFor(0.2);
    EXPECT_EQ(preview->GetComponent<Visual>()->Color, "#ff000090");
    // Back at the free spot before the click, so that the placement fails for want of a networked
    // object and not because of the wall.
    sara.Manager().LocalPlayer->SetPose({0, 0, -12}, Quat::Euler(0, 0, 0));
    RunFor(0.2);
    EXPECT_EQ(preview->GetComponent<Visual>()->Color, "#00ff0090");
    Trigger(sara, KeyCode::Mouse0);
    RunFor(0.2);
    EXPECT_EQ(sara.world.Find("SentryPlacement"), nullptr) << "the stand-in goes with the placement";
    EXPECT_TRUE(handler.Executions.empty());
    EXPECT_TRUE(handler.IsAbilityAvailable(AbilityType::SentryGun)) << "kept for another try";
    // While this flag stayed set the player would still count as busy with the ability, so a
    // failed placement has to clear it along with the execution.
    EXPECT_FALSE(handler.IsExecutingAbility);
    EXPECT_TRUE(Handler(serverWorld).ServerTurrets.empty());
}

// Whole clients from the match's assembly, on whose runtime a placed turret is a networked object.
class KillStreakWholeMatch : public KillStreakMatch {
protected:
    KillStreakWholeMatch() : KillStreakMatch(true) {}
};

// Earned by kills and placed by its key and a click, the turret stands on the other peer and on the server with the
// health of its template, and its working time alone ends it: the match gives a placed turret no way to die.
TEST_F(KillStreakWholeMatch, APlacedTurretStandsOnEveryPeerUntilItsWorkingTimeIsOver) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    sara.Manager().LocalPlayer->SetPose({0, 0, -12}, Quat::Euler(0, 0, 0));
    Kills(sara, 7);
    auto& handler = Handler(sara.world);
    Trigger(sara, KeyCode::Alpha7);
    ASSERT_EQ(handler.Executions.size(), 1u) << "the preview stands";
    RunFor(0.2);
    Trigger(sara, KeyCode::Mouse0);
    // The turret is looked for in Dara's world, where it can only have arrived through the
    // network.
    ASSERT_TRUE(Until([&] { return dara.world.FindComponent<zv_SentryGun>() != nullptr; }, 3)) << "placed";
    auto* health = sara.world.FindComponent<zv_ObjectHealth>();
    ASSERT_NE(health, nullptr) << "the template carries its health";
    EXPECT_EQ(health->Health, 100);
    ASSERT_TRUE(Handler(serverWorld).ServerTurrets.contains(sara.Actor()));
    RunFor(1);
    // Without this check a turret that vanished right after being placed would also satisfy the
    // wait below.
    ASSERT_EQ(handler.Executions.size(), 1u) << "well within its working time";
    ASSERT_TRUE(Until(
        [&] {
            return handler.Executions.empty() && !dara.world.FindComponent<zv_SentryGun>() &&
                   Handler(serverWorld).ServerTurrets.empty();
        },
        50))
        << "its 45 seconds over, the turret gone from the other peer and the server";
    // Both lists have to be emptied, the caller's own and the other peer's. Unlike a failed
    // placement, a finished one leaves the ability spent.
    EXPECT_TRUE(handler.localActiveAbilities.empty());
    EXPECT_TRUE(Handler(dara.world).gameActiveAbilities.empty());
    EXPECT_FALSE(handler.IsAbilityAvailable(AbilityType::SentryGun)) << "used, not given back";
}

TEST_F(KillStreakMatch, APlayersDamageByATurretOrTheMissilePassesOnlyAsItsOwnersAndWithinItsBounds) {
    MatchPlayer& sara = Join("Sara");
    MatchPlayer& dara = Join("Dara");
    Open();
    auto& server = Handler(serverWorld);
    auto& positions = serverWorld.Service<zv_GameManager>().ReplicatedPositions;
    // The server judges reach from this position. It is 10 m from the turret at z = 10; the last
    // check moves the victim to z = 60, 50 m away.
    positions[dara.Actor()] = Vec3(0, 0, 20);
    server.ServerTurrets[sara.Actor()] = {sara.Actor() * Keys::ViewIdsPerActor + 1001, Vec3(0, 0, 10), 1e9};
    // The table names only the victim and the hit. The sender is passed separately, as the network
    // would give it, and decides whose turret or blast is looked up.
    auto hit = [&](int32_t weapon, int32_t damage, int32_t cause) {
        PropertyTable table;
        table.Set("cmd", int32_t{0});
        table.Set("viewId", dara.Actor() * Keys::ViewIdsPerActor + 1000);
        table.Set("weapon", weapon);
        table.Set("damage", damage);
        table.Set("cause", cause);
        return table;
    };
    struct Case {
        const char* what;
        int32_t sender, weapon, damage, cause;
        // Seconds to run before the case. The 0.1 s lets the turret's next shot fall due, so that
        // a refusal after it comes from the rule under test and not from the rate of fire.
        double after;
        bool passes;
    };
    const std::vector<Case> cases = {
        {"a turret's bullet", sara.Actor(), SentryGunWeaponId, 20, 0, 0, true},
        {"a second one in the same frame", sara.Actor(), SentryGunWeaponId, 20, 0, 0, false},
        {"one in the head, a shot later", sara.Actor(), SentryGunWeaponId, 100, 0, 0.1, true},
        {"more than a head shot", sara.Actor(), SentryGunWeaponId, 101, 0, 0.1, false},
        {"a blast's cause", sara.Actor(), SentryGunWeaponId, 20, 3, 0.1, false},
        {"from one without a turret", dara.Actor() + 1, SentryGunWeaponId, 20, 0, 0.1, false},
        {"the missile's without a blast", sara.Actor(), CruiseMissileWeaponId, 1000, 3, 0.1, false},
    };
    // The order of the cases matters, because an accepted shot starts the wait for the next. The
    // second case fails only because the first has just passed, and the third passes because 0.1 s
    // went by.
    for (const Case& each : cases) {
        if (each.after > 0) RunFor(each.after);
        EXPECT_EQ(server.AcceptPlayerDamage(hit(each.weapon, each.damage, each.cause), each.sender), each.passes)
            << each.what;
    }
    // Out of the turret's reach.
    positions[dara.Actor()] = Vec3(0, 0, 60);
    RunFor(0.1);
    EXPECT_FALSE(server.AcceptPlayerDamage(hit(SentryGunWeaponId, 20, 0), sara.Actor()));
}

TEST_F(KillStreakSet, TheSentrysPreviewAgainstAWallStaysRed) {
    ASSERT_TRUE(LoadLevel(world, "Sangar"));
    world.Frame();
    zv_SentryGunPlacement placement;
    placement.obstructionMask = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    // The vectors are the eye, the direction of view and the feet. The spot found lies on the
    // floor ahead, not at eye height.
    placement.Update(world, Vec3(0, 1.6f, -12), Vec3(0, 0, 1), Vec3(0, 0, -12));
    EXPECT_TRUE(placement.IsSafe);
    EXPECT_NEAR(placement.Spot.y, 0, 0.01);
    EXPECT_EQ(placement.Color(), "#00ff00");
    // Against the east wall one of the test's lines meets it.
    placement.Update(world, Vec3(27.6f, 1.6f, 0), Vec3(1, 0, 0), Vec3(27.6f, 0, 0));
    EXPECT_FALSE(placement.IsSafe);
    EXPECT_EQ(placement.Color(), "#ff0000");
    // On the low tower's edge the tower stands in the way.
    placement.Update(world, Vec3(22, 9.6f, -13), Vec3(0, 0, 1), Vec3(22, 8, -13));
    EXPECT_FALSE(placement.IsSafe);
}

}  // namespace
}  // namespace pelmix::shooter::testing

namespace pelmix::shooter::testing {
namespace {

// The ability HUD: a slot for each of the first equipped abilities, later ones first; the unlock notices one after
// the other, each for its entry and the data's time; an announcement while the pop-up shows is dropped.
TEST_F(KillStreakSet, TheAbilityHudCountsDownQueuesItsNoticesAndDropsABusyPopUp) {
    zv_KillStreakData& data = Data("9,5,6");
    data.abilitiesSlots = 2;
    zv_KillStreakAbilityUI ui;
    std::vector<std::string> played;
    ui.PlaySound = [&](const std::string& name) { played.push_back(name); };
    ui.Start(data, world.Service<zv_Input>());
    ASSERT_EQ(ui.Slots().size(), 2u) << "no more slots than the data's";
    // Two slots take the first two equipped abilities, the counter-UAV and the missile, and show
    // them in reverse: slot 0 is the missile, slot 1 the counter-UAV with its 3 kills to go.
    EXPECT_EQ(ui.Slots()[0].cached->abilityID, AbilityType::CruiseMissile) << "the later ability stands first";
    EXPECT_EQ(ui.Slots()[1].keyText, "3");
    // Nine kills against a need of three would give -6, so the text stops at 0. The slot stays
    // dimmed, because only the unlock itself makes it available.
    ui.RefreshCountdowns(9);
    EXPECT_EQ(ui.Slots()[1].keyText, "0") << "never below nothing";
    EXPECT_FLOAT_EQ(ui.Slots()[1].alpha, 0.4f);

    auto* uav = data.GetAbility(AbilityType::CounterUAV);
    auto* missile = data.GetAbility(AbilityType::CruiseMissile);
    // CheckKill isn't run here, so the flags are set by hand before OnUnlock; the slot shows its
    // key only for an ability that is available.
    uav->Available = missile->Available = true;
    ui.OnUnlock(*uav, 10);
    ui.OnUnlock(*missile, 10);
    EXPECT_FALSE(ui.Slots()[1].keyLabel.empty());
    EXPECT_EQ(ui.Slots()[1].keyText, ui.Slots()[1].keyLabel) << "its key once available";
    EXPECT_EQ(ReviseInputName("Alpha3"), "A3");
    EXPECT_EQ(ReviseInputName("Keypad1"), "K1");
    EXPECT_TRUE(ui.Slots()[1].availableUI);
    EXPECT_EQ(ui.UnlockNotifier().unlockNotifierText, "COUNTER UAV");
    // Pending counts the notices still waiting, not the one on screen.
    EXPECT_EQ(ui.Pending(), 1u);
    // A notice stays for its animation and the data's time together. The second starts when the
    // first ends, so it is gone at 10 + 2 * shown.
    const double shown = ui.UnlockNotifier().showUpAnimation + data.abilityUnlockNotifierTime;
    ui.Update(10 + shown - 0.01);
    EXPECT_EQ(ui.UnlockNotifier().unlockNotifierText, "COUNTER UAV");
    ui.Update(10 + shown);
    EXPECT_EQ(ui.UnlockNotifier().unlockNotifierText, "CRUISE MISSILE") << "the next in the queue";
    ui.Update(10 + 2 * shown);
    EXPECT_FALSE(ui.UnlockNotifier().isShowing);
    // With the override on, a new notice takes the screen at once and nothing is queued.
    data.overrideUnlockNotifier = true;
    ui.OnUnlock(*uav, 20);
    ui.OnUnlock(*missile, 20);
    EXPECT_EQ(ui.UnlockNotifier().unlockNotifierText, "CRUISE MISSILE") << "the second replaces the first at once";
    EXPECT_EQ(ui.Pending(), 0u);

    uav->Available = false;
    uav->Used = true;
    ui.OnConsumeAbility(*uav);
    EXPECT_FALSE(ui.Slots()[1].keyUI);
    EXPECT_FLOAT_EQ(ui.Slots()[1].alpha, 0.4f);

    ui.ShowExecuterNotifier("Enemy Counter UAV", false, *uav, 30);
    ui.ShowExecuterNotifier("Friendly Cruise Missile", true, *missile, 31);
    EXPECT_EQ(ui.ExecutionPopUp().mainText, "Enemy Counter UAV") << "not queued";
    EXPECT_TRUE(ui.ExecutionPopUp().enemyUI);
    // The time runs from the first announcement at 30; the one dropped at 31 doesn't extend it.
    ui.Update(30 + data.abilityExecutionPopUpTime);
    EXPECT_FALSE(ui.ExecutionPopUp().shown);
    // Two queued unlocks and two overriding ones make four sounds. The dropped announcement is
    // silent, so "execute" is heard once.
    EXPECT_EQ(played, (std::vector<std::string>{"unlock", "unlock", "unlock", "unlock", "execute"}));
}

// The loadout: tiers by kills, one equipped ability a tier, no more than the slots; what cannot be chosen is dimmed.
TEST_F(KillStreakSet, TheLoadoutHoldsOneAbilityATierAndNoMoreThanTheSlots) {
    zv_KillStreakData& data = Data("9,-1,-1");
    // A second ability of the counter-UAV's tier.
    zv_KillstreakAbilityInfo radar = *data.GetAbility(AbilityType::CounterUAV);
    // The copy keeps the counter-UAV's kills and so shares its tier; only the name and the id are
    // changed.
    radar.AbilityName = "Personal Radar";
    radar.abilityID = AbilityType::PersonalRadar;
    data.killStreaksAbilities.push_back(radar);
    // The new ability has to be in the data before the selector is built and opened. Four
    // abilities then fall into three tiers: 3, 5 and 7 kills.
    data.ResetAll();
    zv_KillStreakSelectorList list(data);
    list.Open();
    ASSERT_EQ(list.Groups().size(), 3u);
    EXPECT_EQ(list.Groups()[0].headerText, "3 Kills");
    EXPECT_EQ(list.Groups()[0].groupItems.size(), 2u);
    const auto item = [&](AbilityType id) { return static_cast<size_t>(list.ItemOf(id)); };
    EXPECT_TRUE(list.Items()[item(AbilityType::CounterUAV)].equippedIndicator);
    EXPECT_TRUE(list.Items()[item(AbilityType::PersonalRadar)].unselectable) << "its tier is taken";
    EXPECT_FALSE(list.Items()[item(AbilityType::SentryGun)].unselectable);

    list.OnSelect(item(AbilityType::SentryGun));
    EXPECT_EQ(list.Detail().selectedText, "Sentry Gun");
    // Selecting only marks the item and fills the detail text; nothing is equipped until Equip is
    // called.
    EXPECT_TRUE(list.Items()[item(AbilityType::SentryGun)].selectionIndicator);
    EXPECT_FALSE(list.Items()[item(AbilityType::CounterUAV)].selectionIndicator);

    // Another of the same tier takes the first one's place, both changes kept.
    list.Equip(item(AbilityType::PersonalRadar));
    EXPECT_FALSE(data.IsEquipped(AbilityType::CounterUAV));
    EXPECT_TRUE(data.IsEquipped(AbilityType::PersonalRadar));
    // The radar (10) took the very slot that the counter-UAV (9) left, so the other two stay
    // empty.
    EXPECT_EQ(PreferencesOf(world).GetString(zv_KillStreakData::PreferenceKey), "10,-1,-1");

    // Lowered to two only now, so that the radar and the sentry fill the set. The missile's own
    // tier is still free, which leaves the slot limit as the reason it can't be chosen.
    data.abilitiesSlots = 2;
    list.Equip(item(AbilityType::SentryGun));
    EXPECT_TRUE(list.Items()[item(AbilityType::CruiseMissile)].unselectable) << "the slots are full";
    EXPECT_FLOAT_EQ(list.Items()[item(AbilityType::CruiseMissile)].alpha, 0.3f);
    list.UnequipAll();
    EXPECT_FALSE(data.IsEquipped(AbilityType::PersonalRadar));
    // With nothing equipped neither a taken tier nor full slots hold an item back, so every one
    // can be chosen again.
    for (const auto& each : list.Items()) EXPECT_FALSE(each.unselectable);
}

}  // namespace
}  // namespace pelmix::shooter::testing
