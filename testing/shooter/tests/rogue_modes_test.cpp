// A rogue in a running round mode against the real `pelmix-server shooter` on the loopback address: whatever he
// sends of a round's start, result, sync or the bomb, the honest players hear only the server's word.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <tuple>

#include <fmt/format.h>

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

// Runs a room with two honest players and a rogue, and judges the server by what the honest ones
// receive. Play sets the match up, the callbacks that Honest installs append to the shared heard
// list, and ServersOwn and HeardFrom filter that list by listener, code and sender. Sender 0
// stands for the server, so an event that passed under the rogue's own number can be told from one
// that the server took up and sent as its own. The tests clear the list between phases, so that a
// check sees just what came after the step before it.
class RogueModesTest : public ShooterServerTest {
protected:
    // Hides the fixture's method of the same name, so that an honest player made in these tests is
    // recorded from the start, before he joins a room.
    ShooterProbe& Honest(const std::string& nick) {
        ShooterProbe& probe = ShooterServerTest::Honest(nick);
        // The modes' events go to the facade's subscribers alone.
        for (const uint8_t code :
             {EventCode::DemolitionMode, EventCode::DemolitionBombEvent, EventCode::EliminationMode,
              EventCode::KillStreakEvent, EventCode::SentryAimEvent, EventCode::SentryDamageEvent}) {
            // The probe's address and the fixture are captured for later calls, so both must
            // outlive the subscription. The code is captured by value because the loop's variable
            // is gone by then.
            probe.Session().Network.AddCallback(code, [this, &probe, code](const PropertyTable& table) {
                // A table without a sender key is stored with sender 0 and so counts as the
                // server's.
                heard.push_back({&probe, code, table.ReadInt32(SenderActorKey, 0), table});
            });
        }
        return probe;
    }

    void Settle(Duration time = 700ms) { ShooterServerTest::Settle(time); }
    // The change goes through the probe's own connection and names its local player, so everyone
    // picks his side for himself.
    static void TakeTeam(ShooterProbe& probe, const char* team) {
        PropertyTable properties;
        properties.Set(std::string(Keys::TeamKey), std::string(team));
        probe.Session().Network.SetPlayerProperties(probe.Session().Network.LocalPlayer(), properties);
    }
    // Two honest players, one a team, and the rogue, in a started match of the mode.
    void Play(GameMode mode) {
        // The tests take the host as probes[0] and Dara as probes[1], so these two must be made in
        // this order.
        ShooterProbe& host = Honest("Host");
        host.CreateRoom({.roomName = "Rounds", .sceneName = "Sangar", .gameMode = mode, .goal = 3, .time = 120});
        ASSERT_TRUE(Until([&] { return host.Joined(); }));
        ShooterProbe& dara = Honest("Dara");
        dara.JoinRoom();
        ASSERT_TRUE(Until([&] { return dara.Joined(); }));
        rogue = &AddRogue();
        rogue->Register("Rogue");
        ASSERT_TRUE(Until([&] { return rogue->Actor() >= 2; }));
        rogue->Join();
        rogue->ConfirmOperator();
        // The host must see all three before the match starts, or the rogue could still be on his
        // way in when the first round begins.
        ASSERT_TRUE(Until([&] { return host.Session().RoomState.HumanPlayerList().size() == 3; }));
        // The host is alone in Team1 and Dara alone in Team2, while the rogue is given no team
        // here. The round tests rest on this: one death empties a side.
        TakeTeam(host, "Team1");
        TakeTeam(dara, "Team2");
        // Nothing is polled for the teams, so this pause gives them time to reach the server
        // before the start.
        Settle(300ms);
        host.StartMatch();
    }
    // One event that goes to everybody makes one entry for each recorded probe. The table is held
    // by value, as the callback has it by reference.
    struct Heard {
        const ShooterProbe* Probe;
        uint8_t Code;
        int32_t Sender;
        PropertyTable Table;
    };
    // The server's own events of that code that an honest player heard.
    std::vector<PropertyTable> ServersOwn(const ShooterProbe& probe, uint8_t code) const {
        // The copies come in order of arrival and stay valid after heard is cleared. The result is
        // empty when nothing matched.
        std::vector<PropertyTable> tables;
        for (const auto& each : heard) {
            if (each.Probe == &probe && each.Code == code && each.Sender == 0) tables.push_back(each.Table);
        }
        return tables;
    }
    int HeardFrom(const ShooterProbe& probe, uint8_t code, int32_t sender) const {
        int count = 0;
        for (const auto& each : heard) count += each.Probe == &probe && each.Code == code && each.Sender == sender;
        return count;
    }

    // Null until Play has added the rogue.
    RogueProbe* rogue = nullptr;
    std::vector<Heard> heard;
};

// The key varies with the event: "cmd" for elimination, kill streaks and health, "type" for
// demolition and the bomb, and now and then a plain field such as "actor".
PropertyTable Command(const char* key, int32_t value) {
    PropertyTable table;
    table.Set(key, value);
    return table;
}

// In the elimination events of these tests cmd 0 starts a round, 1 tells of a death, 2 gives the
// result and 3 syncs a player with the round.
TEST_F(RogueModesTest, AnEliminationRoundIsTheServersToStartCountAndEnd) {
    Play(GameMode::ELIM);
    ShooterProbe& host = *probes[0];
    ShooterProbe& dara = *probes[1];
    // The server starts the first round once the countdown is over.
    ASSERT_TRUE(Until([&] { return !ServersOwn(host, EventCode::EliminationMode).empty(); }, 15s));
    // Drops the server's genuine start, so that what is checked below came after the forgeries.
    heard.clear();

    // The forged result claims 5 rounds for the first team, above the goal of 3 that Play sets.
    PropertyTable finish = Command("cmd", 2);
    finish.Set("t1", int32_t{5});
    finish.Set("mo", int32_t{1});
    PropertyTable start = Command("cmd", 0);
    start.Set("round", int32_t{9});
    // Shaped like the server's announcement, with "name", and not like a player's report of his
    // own death, which has "sname" and "request".
    PropertyTable death = Command("cmd", 1);
    death.Set("name", std::string("Dara"));
    death.Set("team", int32_t{2});
    death.Set("round", int32_t{1});
    for (const auto& table : {finish, start, Command("cmd", 3), death}) {
        rogue->SendEvent(EventCode::EliminationMode, table);
    }
    Settle();
    EXPECT_EQ(HeardFrom(host, EventCode::EliminationMode, rogue->Actor()), 0);
    EXPECT_EQ(HeardFrom(dara, EventCode::EliminationMode, rogue->Actor()), 0);
    // A count of 0 from the rogue is not enough: the server could have believed him and spread the
    // news under its own sender 0.
    for (const PropertyTable& table : ServersOwn(host, EventCode::EliminationMode)) {
        EXPECT_NE(table.ReadString("name"), "Dara") << "a death may name only its sender";
        EXPECT_NE(table.ReadInt32("cmd", -1), 2) << "no round ended";
    }
    const auto room = host.Session().RoomState.CurrentRoom();
    EXPECT_EQ(room->CustomProperties->ReadInt32(Keys::Team1Score, 0), 0);
    // Four messages were sent, but the server logs a dropped code once for a connection.
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 115 from actor {}", rogue->Actor())));
}

TEST_F(RogueModesTest, TheRealServerEndsAnEliminationRoundAndStartsTheNext) {
    Play(GameMode::ELIM);
    ShooterProbe& host = *probes[0];
    ShooterProbe& dara = *probes[1];
    // Finds the first such command since the last clear. Both returns spell out the optional
    // because the lambda's return type is deduced from them and must agree.
    auto heardCommand = [&](int32_t command) {
        for (const PropertyTable& table : ServersOwn(host, EventCode::EliminationMode)) {
            if (table.ReadInt32("cmd", -1) == command) return std::optional<PropertyTable>(table);
        }
        return std::optional<PropertyTable>();
    };
    ASSERT_TRUE(Until([&] { return heardCommand(0).has_value(); }, 15s));
    EXPECT_EQ(heardCommand(0)->ReadInt32("round", 0), 1);
    heard.clear();
    // Dara, the second team alone, tells of her own death.
    PropertyTable death = Command("cmd", 1);
    death.Set("sname", std::string("Dara"));
    death.Set("round", int32_t{1});
    death.Set("request", true);
    dara.SendEvent(EventCode::EliminationMode, death);
    ASSERT_TRUE(Until([&] { return heardCommand(2).has_value(); }, 3s));
    EXPECT_EQ(heardCommand(1)->ReadString("name"), "Dara");
    // Dara's death empties Team2, so Team1 goes from 0 to 1, which is short of the goal of 3, and
    // another round follows.
    EXPECT_EQ(heardCommand(2)->ReadInt32("t1", 0), 1);
    EXPECT_EQ(heardCommand(2)->ReadInt32("mo", -1), 0);
    // The goal in this line is the one from Play and must change along with it.
    EXPECT_TRUE(LoggedOnce("[ELIM] Round finished (from packet), winner=Team1, winGoal=3, T1=1 T2=0"));
    // The server counts the next round down itself and starts it 6 s later.
    const auto finished = std::chrono::steady_clock::now();
    heard.clear();
    ASSERT_TRUE(Until([&] { return heardCommand(0).has_value(); }, 10s));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - finished).count();
    // The clock starts when the result is seen here, not when the server sent it, so 5.5 to 6.5 s
    // is accepted.
    EXPECT_NEAR(waited, 6, 0.5);
    EXPECT_EQ(heardCommand(0)->ReadInt32("round", 0), 2);
    EXPECT_EQ(heardCommand(0)->ReadInt32("state", 0), 1);
}

// A player who comes into a round in progress watches it: the server counts him among its dead, so the round still
// ends when the others of his team have fallen, and he plays from the next round on.
TEST_F(RogueModesTest, ALateJoinerWaitsForTheNextEliminationRound) {
    Play(GameMode::ELIM);
    ShooterProbe& host = *probes[0];
    ShooterProbe& dara = *probes[1];
    // Takes the probe as well, since Kian's view is read besides the host's.
    auto heardCommand = [&](const ShooterProbe& probe, int32_t command) {
        for (const PropertyTable& table : ServersOwn(probe, EventCode::EliminationMode)) {
            if (table.ReadInt32("cmd", -1) == command) return std::optional<PropertyTable>(table);
        }
        return std::optional<PropertyTable>();
    };
    ASSERT_TRUE(Until([&] { return heardCommand(host, 0).has_value(); }, 15s));
    Settle(1s);
    ShooterProbe& kian = Honest("Kian");
    kian.JoinRoom();
    ASSERT_TRUE(Until([&] { return kian.Joined(); }));
    // The choice of Team2 is what gives the test its force: were he counted among the living,
    // Dara's death would leave a player standing and no result would come.
    TakeTeam(kian, "Team2");
    // The server tells him of the round he came into, with him among its dead.
    ASSERT_TRUE(Until([&] { return heardCommand(kian, 3).has_value(); }, 5s));
    const PropertyTable sync = *heardCommand(kian, 3);
    EXPECT_TRUE(sync.ReadTrue("roundInProgress"));
    Settle(1s);
    heard.clear();
    // Dara, the second team's one player of the round, falls: the first team takes it.
    PropertyTable death = Command("cmd", 1);
    death.Set("sname", std::string("Dara"));
    death.Set("round", int32_t{1});
    death.Set("request", true);
    dara.SendEvent(EventCode::EliminationMode, death);
    ASSERT_TRUE(Until([&] { return heardCommand(host, 2).has_value(); }, 3s)) << server.Output();
    EXPECT_EQ(heardCommand(host, 2)->ReadInt32("winner", 0), 1);
    // The next round is his too.
    heard.clear();
    ASSERT_TRUE(Until([&] { return heardCommand(kian, 0).has_value(); }, 10s));
    EXPECT_EQ(heardCommand(kian, 0)->ReadInt32("round", 0), 2);
}

TEST_F(RogueModesTest, TheRealServerTakesThePlantAndTheDefuseItChecked) {
    Play(GameMode::DM);
    ShooterProbe& host = *probes[0];
    ShooterProbe& dara = *probes[1];
    ASSERT_TRUE(Until([&] { return !ServersOwn(host, EventCode::DemolitionMode).empty(); }, 15s));
    // One counter serves both players, so the numbers of either still rise: Dara's five poses get
    // 1 to 5 and the host's gets 6.
    int32_t sequence = 0;
    auto stand = [&](ShooterProbe& probe, Vector3 at) {
        PropertyTable pose;
        pose.Set("viewId", probe.ViewId());
        pose.Set("seq", ++sequence);
        pose.Set("px", at.x);
        pose.Set("py", at.y);
        pose.Set("pz", at.z);
        probe.SendEvent(EventCode::PlayerSnapshotEvent, pose);
        Settle(300ms);
    };
    // Type 1 asks for the pick-up, 3 for the plant and 4 for the defuse, and the server's news of
    // each has the same type. The request holds no position, so the pose must have been sent and
    // settled first.
    auto request = [&](ShooterProbe& probe, int32_t type) {
        PropertyTable table = Command("type", type);
        table.Set("request", true);
        probe.SendEvent(EventCode::DemolitionBombEvent, table);
        Settle(300ms);
    };
    auto bombNews = [&](int32_t type) {
        for (const PropertyTable& table : ServersOwn(host, EventCode::DemolitionBombEvent)) {
            if (table.ReadInt32("type", 0) == type) return std::optional<PropertyTable>(table);
        }
        return std::optional<PropertyTable>();
    };
    // Dara of the attackers takes the bomb at their base, walks to zone A and plants it there.
    stand(dara, {2, 0, 21});
    request(dara, 1);
    ASSERT_TRUE(bombNews(1).has_value());
    EXPECT_EQ(bombNews(1)->ReadInt32("carrierID", 0), dara.Actor());
    // Legs of about 8.5 units or less, 300 ms or so apart, in place of one jump of about 30 from
    // the base.
    for (const Vector3 at : {Vector3{-4, 0, 15}, Vector3{-10, 0, 9}, Vector3{-16, 0, 3}, Vector3{-20, 0, 0}}) {
        stand(dara, at);
    }
    request(dara, 3);
    ASSERT_TRUE(bombNews(3).has_value());
    // The request named no zone, so "A" is the server's own finding.
    EXPECT_EQ(bombNews(3)->ReadString("zone"), "A");
    // The defender beside it defuses it: the defenders' round.
    stand(host, {-19, 0, 1});
    // The host stands about 1.4 units from where Dara planted.
    request(host, 4);
    ASSERT_TRUE(bombNews(4).has_value());
    ASSERT_TRUE(Until([&] { return LogLines("[DM] PublishRoundFinish winner=Team1 T1=1 T2=0 cause=1") == 1; }, 3s))
        << server.Output();
}

TEST_F(RogueModesTest, TheBombAndDemolitionsRoundsAreTheServersWord) {
    Play(GameMode::DM);
    ShooterProbe& host = *probes[0];
    ASSERT_TRUE(Until([&] { return !ServersOwn(host, EventCode::DemolitionMode).empty(); }, 15s));
    heard.clear();

    PropertyTable bombEnd = Command("type", 6);
    bombEnd.Set("winner", int32_t{2});
    bombEnd.Set("finalType", int32_t{1});
    PropertyTable result = Command("type", 1);
    result.Set("winner", int32_t{2});
    result.Set("team2Score", int32_t{3});
    PropertyTable carrier = Command("type", 0);
    carrier.Set("carrierID", rogue->Actor());
    // Five forgeries under one code, which make a single log line below.
    for (const auto& table : {bombEnd, result, carrier, Command("type", 2), Command("type", 5)}) {
        rogue->SendEvent(EventCode::DemolitionMode, table);
    }
    PropertyTable plant = Command("type", 3);
    plant.Set("position", Vector3{-20, 0, 0});
    plant.Set("zone", std::string("A"));
    // Pick-up, plant and defuse in the order of a real round, so that a later one would have its
    // forerunner if the server took any.
    for (const auto& table : {Command("type", 1), plant, Command("type", 4)}) {
        rogue->SendEvent(EventCode::DemolitionBombEvent, table);
    }
    Settle();
    EXPECT_EQ(HeardFrom(host, EventCode::DemolitionMode, rogue->Actor()), 0);
    EXPECT_TRUE(ServersOwn(host, EventCode::DemolitionBombEvent).empty()) << "no pick-up, plant or defuse was taken";
    for (const PropertyTable& table : ServersOwn(host, EventCode::DemolitionMode)) {
        EXPECT_NE(table.ReadInt32("type", -1), 1) << "no round ended";
    }
    const auto room = host.Session().RoomState.CurrentRoom();
    EXPECT_EQ(room->CustomProperties->ReadInt32(Keys::Team2Score, 0), 0);
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 107 from actor {}", rogue->Actor())));
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 108 from actor {}", rogue->Actor())));
}

TEST_F(RogueModesTest, KillStreaksPassOnlyAsTheSendersOwn) {
    Play(GameMode::TDM);
    ShooterProbe& host = *probes[0];
    ShooterProbe& dara = *probes[1];
    ASSERT_TRUE(Until([&] { return host.Session().Lobby.IsMatchStarted(); }, 5s));
    Settle();
    heard.clear();
    // The view id follows from the actor, so a forged execution is wrong in one respect alone: the
    // ability, the actor or the key's length.
    auto execution = [&](int32_t ability, int32_t actor, std::string key) {
        PropertyTable table = Command("cmd", 0);
        table.Set("abilityID", ability);
        table.Set("actor", actor);
        table.Set("viewID", actor * Keys::ViewIdsPerActor + 1000);
        table.Set("uId", std::move(key));
        return table;
    };
    // An ability without a record, another's execution, a short key; a turret's aim and damage without a turret.
    for (const auto& table : {execution(99, rogue->Actor(), "abcdefg"), execution(9, dara.Actor(), "abcdefg"),
                              execution(9, rogue->Actor(), "abc")}) {
        rogue->SendEvent(EventCode::KillStreakEvent, table);
    }
    // This same table is sent again once the turret stands, so the turret is what makes the
    // difference between refused and passed.
    PropertyTable aim = Command("actor", rogue->Actor());
    aim.Set("rx", 0.f);
    rogue->SendEvent(EventCode::SentryAimEvent, aim);
    PropertyTable damage = Command("dmg", 100000);
    damage.Set("bot", int32_t{5000});
    damage.Set("owner", rogue->Actor() * Keys::ViewIdsPerActor + 1000);
    rogue->SendEvent(EventCode::SentryDamageEvent, damage);
    // A turret's bullet and a missile's blast on Dara, with neither of his own.
    for (const auto& [weapon, amount, cause] : {std::tuple{304, 100, 0}, std::tuple{305, 1000, 3}}) {
        PropertyTable hit = Command("cmd", 0);
        hit.Set("viewId", dara.Actor() * Keys::ViewIdsPerActor + 1000);
        hit.Set("weapon", int32_t{weapon});
        hit.Set("damage", int32_t{amount});
        hit.Set("cause", int32_t{cause});
        rogue->SendEvent(EventCode::HealthEvent, hit);
    }
    Settle();
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped a kill streak's damage from actor {}", rogue->Actor())));
    EXPECT_TRUE(heard.empty()) << "nobody heard an execution, an aim or a hit";
    for (const int code : {109, 236, 237}) {
        EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code {} from actor {}", code, rogue->Actor()))) << code;
    }
    // His own counter-UAV passes, under the server's word.
    rogue->SendEvent(EventCode::KillStreakEvent, execution(9, rogue->Actor(), "abcdefg"));
    // The sender is now 0, while the table's "actor" still names the rogue.
    ASSERT_TRUE(Until([&] { return !ServersOwn(dara, EventCode::KillStreakEvent).empty(); }, 3s));
    EXPECT_EQ(ServersOwn(dara, EventCode::KillStreakEvent)[0].ReadInt32("actor", 0), rogue->Actor());

    // With a turret of his own placed, its aim reaches the others as the server's; an aim for Dara's, who has
    // none, does not.
    PropertyTable turret = Command("actor", rogue->Actor());
    turret.Set(std::string(Keys::SpawnTemplateKey), std::string("SentryGun"));
    turret.Set("viewId", rogue->Actor() * Keys::ViewIdsPerActor + 1001);
    turret.Set("team", int32_t{2});
    turret.Set("bot", int32_t{0});
    turret.Set("prop", int32_t{1});
    // Placed at the origin without rotation: with rw at 1 the quaternion is the identity.
    for (const char* axis : {"px", "py", "pz", "rx", "ry", "rz"}) turret.Set(axis, 0.f);
    turret.Set("rw", 1.f);
    rogue->SendEvent(EventCode::SpawnEvent, turret);
    Settle();
    heard.clear();
    rogue->SendEvent(EventCode::SentryAimEvent, aim);
    PropertyTable forgedAim = Command("actor", dara.Actor());
    rogue->SendEvent(EventCode::SentryAimEvent, forgedAim);
    ASSERT_TRUE(Until([&] { return !ServersOwn(host, EventCode::SentryAimEvent).empty(); }, 3s));
    // The first aim ended the wait, so the forged one needs this time to show up before a count of
    // one means anything.
    Settle();
    const auto aims = ServersOwn(host, EventCode::SentryAimEvent);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0].ReadInt32("actor", 0), rogue->Actor());
}

}  // namespace
}  // namespace pelmix
