// A rogue who goes on firing once the match has ended, against the real `pelmix-server shooter` on the loopback
// address: the match's end closes its count, so that the hits he sends after it kill nobody and credit him nothing,
// while the honest players' own traffic still goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include <fmt/format.h>

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr int32_t Rifle = 0, RifleType = 1, RifleDamage = 24;
// The match state that the server sends when the countdown is over.
constexpr int32_t PlayingState = 1;

class LateHitsRogueTest : public ShooterServerTest {
protected:
    // Dara and Sima on one side, the rogue alone on the other, in a team deathmatch that one kill ends; everybody
    // spawned on his side once the countdown is over.
    LateHitsRogueTest() : dara(Honest("Dara")), sima(Honest("Sima")), rogue(Honest("Rogue")) {
        dara.CreateRoom({.roomName = "Arena", .sceneName = "Sangar", .gameMode = GameMode::TDM, .goal = 1});
        EXPECT_TRUE(Until([&] { return dara.Joined(); }));
        sima.JoinRoom();
        rogue.JoinRoom();
        EXPECT_TRUE(Until([&] { return sima.Joined() && rogue.Joined(); }));
        for (auto [probe, team] : {std::pair{&dara, "Team2"}, std::pair{&sima, "Team2"}, std::pair{&rogue, "Team1"}}) {
            PropertyTable properties;
            properties.Set(std::string(Keys::TeamKey), std::string(team));
            probe->Session().Network.SetPlayerProperties(probe->Session().Network.LocalPlayer(), properties);
        }
        EXPECT_TRUE(Until([&] { return dara.Session().RoomState.HumanPlayerList().size() == 3; }));
        Settle(300ms);
        dara.StartMatch();
        EXPECT_TRUE(Until([&] { return InPlay(dara) && InPlay(sima) && InPlay(rogue); }, 20s)) << server.Output();
        rogue.SendSpawn(rogue.ViewId(), 1, {0, 0, -25});
        dara.SendSpawn(dara.ViewId(), 2, {-4, 0, 25}, {0, 1, 0, 0});
        sima.SendSpawn(sima.ViewId(), 2, {4, 0, 25}, {0, 1, 0, 0});
        Settle();
    }

    static bool InPlay(const ShooterProbe& probe) {
        return std::ranges::any_of(probe.Recent(), [](const ShooterProbe::Arrival& arrival) {
            return arrival.Code == EventCode::MatchStateEvent && arrival.Sender == 0 &&
                   arrival.Table.ReadInt32("state", -1) == PlayingState;
        });
    }
    // A rifle's shot and the hit on that player that its client reports, as an honest client sends them.
    void Hit(const ShooterProbe& victim) {
        rogue.SendFire(Rifle, RifleType);
        rogue.SendDamage(victim.ViewId(), RifleDamage, Rifle, 0);
    }
    // The rogue fires at the rifle's pace until the condition holds or the limit has passed.
    bool FiringAt(const ShooterProbe& victim, const std::function<bool()>& condition, Duration limit) {
        auto next = std::chrono::steady_clock::now();
        return Until(
            [&] {
                if (std::chrono::steady_clock::now() >= next) {
                    Hit(victim);
                    next += 250ms;
                }
                return condition();
            },
            limit);
    }
    // Where the player stands, still, as his client's snapshot tells it.
    static void Stand(ShooterProbe& probe, Vector3 at) {
        PropertyTable table;
        table.Set("viewId", probe.ViewId());
        table.Set("state", int32_t{1});
        table.Set("grounded", true);
        table.Set("gun", uint8_t{Rifle});
        for (const auto& [key, value] : {std::pair{"px", at.x},
                                         {"py", at.y},
                                         {"pz", at.z},
                                         {"rx", 0.f},
                                         {"ry", 1.f},
                                         {"rz", 0.f},
                                         {"rw", 0.f},
                                         {"hx", at.x},
                                         {"hy", at.y + 1.6f},
                                         {"hz", at.z - 1},
                                         {"vx", 0.f},
                                         {"vy", 0.f},
                                         {"vz", 0.f}}) {
            table.Set(key, value);
        }
        probe.SendEvent(EventCode::PlayerSnapshotEvent, table);
    }
    // A player's count of that key as the seer's room shows it.
    static int32_t Count(ShooterProbe& seer, const ShooterProbe& whose, std::string_view key) {
        const auto player = seer.Session().RoomState.GetPlayer(whose.Actor());
        return player && player->CustomProperties ? player->CustomProperties->ReadInt32(key, 0) : -1;
    }

    ShooterProbe& dara;
    ShooterProbe& sima;
    ShooterProbe& rogue;
};

// His hits on Dara kill her and end the match; the hits on Sima that he fires on after the end, more than her health
// bears, reach nobody, kill her nowhere and credit him nothing, and are logged once for his connection.
TEST_F(LateHitsRogueTest, HitsFiredAfterTheMatchsEndCountNothing) {
    const std::string dropped = fmt::format("Dropped code 205 from actor {}", rogue.Actor());
    ASSERT_TRUE(FiringAt(
        dara, [&] { return Count(sima, dara, Keys::DeathsKey) == 1; }, 15s))
        << "the rogue's hits before the end kill as anybody's do";
    ASSERT_TRUE(Until([&] {
        return dara.Count(EventCode::MatchEndEvent) > 0 && sima.Count(EventCode::MatchEndEvent) > 0;
    })) << "one kill ends the match";
    ASSERT_TRUE(Until([&] { return LogLines("Match ended") > 0; })) << server.Output();
    EXPECT_EQ(LogLines(dropped), 0) << "no hit before the end was dropped";
    const int hitsBefore = sima.CountFrom(EventCode::HealthEvent, rogue.Actor());
    const int snapshotsBefore = dara.CountFrom(EventCode::PlayerSnapshotEvent, sima.Actor());

    // Ten hits of the rifle over two and a half seconds, twice what kills her.
    FiringAt(sima, [] { return false; }, 2500ms);
    // The honest players' own traffic still goes.
    auto nextSnapshot = std::chrono::steady_clock::now();
    EXPECT_TRUE(Until([&] {
        if (std::chrono::steady_clock::now() >= nextSnapshot) {
            Stand(sima, {4, 0, 25});
            nextSnapshot += 50ms;
        }
        return dara.CountFrom(EventCode::PlayerSnapshotEvent, sima.Actor()) > snapshotsBefore + 5;
    }));
    Settle();

    for (ShooterProbe* seer : {&dara, &sima, &rogue}) {
        EXPECT_EQ(Count(*seer, sima, Keys::DeathsKey), 0) << seer->Session().Network.NickName();
        EXPECT_EQ(Count(*seer, rogue, Keys::KillsKey), 1) << seer->Session().Network.NickName();
        EXPECT_EQ(Count(*seer, dara, Keys::DeathsKey), 1) << seer->Session().Network.NickName();
        EXPECT_EQ(seer->Session().RoomState.CurrentRoom()->CustomProperties->ReadInt32(Keys::Team1Score, 0), 1);
    }
    EXPECT_EQ(sima.CountFrom(EventCode::HealthEvent, rogue.Actor()), hitsBefore) << "a late hit reached her";
    EXPECT_TRUE(LoggedOnce(dropped));
    for (ShooterProbe* player : {&dara, &sima}) EXPECT_TRUE(player->Joined());
}

}  // namespace
}  // namespace pelmix
