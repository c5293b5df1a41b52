/*
 * Runs capture the flag with a server and three scripted clients, each with its own world, over
 * real events on a virtual clock. SetUp sorts the clients into two reds and one blue; the tests
 * then move bodies onto flag bases with MoveTo and wait with Until for the state to reach the
 * machines. Everywhere compares the flag in the server's world and in the clients', so a test
 * passes when the peers agree, not when one of them has moved on alone. Deaths are handed straight
 * to the server's manager. The last test skips the network and feeds events to one client's mode.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/log/log_capture.h"
#include "shooter/core/extensions.h"
#include "shooter/match/capture_flag.h"
#include "shooter/match/kill_feed.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/match_fixture.h"

namespace pelmix::shooter::testing {
namespace {

using FlagState = zv_FlagPoint::FlagState;

class CaptureFlagTest : public MatchTest {
protected:
    // The order matters: the mode is set before the room opens, and the teams are read after each
    // client has a body of its own. The tests index red[0], red[1] and blue[0], so a split other
    // than two against one must stop here; a fatal failure in SetUp keeps the test body from
    // running.
    void SetUp() override {
        for (const char* nick : {"Dara", "Bahar", "Cyrus"}) AddPlayer(nick);
        ZORVRoomInfo room = SangarRoom(3);
        room.gameMode = GameMode::CTF;
        OpenRoom(room);
        StartMatch();
        ASSERT_TRUE(Until([&] {
            for (auto& player : players) {
                if (!player->Manager().LocalPlayer) return false;
            }
            return true;
        }));
        for (auto& player : players)
            (player->Manager().LocalTeam() == Team::Team1 ? red : blue).push_back(player.get());
        ASSERT_EQ(red.size(), 2u);
        ASSERT_EQ(blue.size(), 1u);
    }
    // Call this for a world whose manager already holds the capture mode, which is so after
    // StartMatch: the cast's result is used unchecked. Everywhere therefore asks InMatch first for
    // the clients.
    zv_CaptureOfFlag& Mode(World& world) {
        return *dynamic_cast<zv_CaptureOfFlag*>(world.Service<zv_GameManager>().GameModeLogic);
    }
    zv_FlagPoint& Flag(World& world, Team team) { return Mode(world).GetFlag(team); }
    // Puts a player's body there and tells everybody, as his snapshots would.
    void MoveTo(MatchPlayer& player, Vec3 at) {
        player.Manager().LocalPlayer->SetPosition(at);
        PropertyTable pose;
        // The id of an actor's body is built from his actor number plus 1000 within his own block
        // of ids, so the snapshot speaks for the sender's body and no other.
        pose.Set("viewId", player.Actor() * Keys::ViewIdsPerActor + 1000);
        pose.Set("px", at.x);
        pose.Set("py", at.y);
        pose.Set("pz", at.z);
        player.session->Transport.SendEvent(EventCode::PlayerSnapshotEvent, pose);
    }
    // The flag as every peer, the server among them, has it.
    bool Everywhere(Team team, FlagState state, int32_t carrier) {
        // State and carrier must both match. A flag on its way between two carriers would keep the
        // state PickUp while the actor differs.
        auto same = [&](World& world) {
            const zv_FlagPoint& flag = Flag(world, team);
            return flag.State == state && flag.Carrier == carrier;
        };
        if (!same(serverWorld)) return false;
        for (auto& player : players) {
            // A client that is not in the match yet is passed over, so a late joiner neither fails
            // the check nor is asked for a mode. Once in the match he is held to the same state as
            // the others.
            if (player->match.Host().InMatch() && !same(player->world)) return false;
        }
        return true;
    }
    bool FeedHas(MatchPlayer& player, const std::string& message) {
        for (const auto& line : player.world.Service<zv_KillFeed>().Lines) {
            if (line.Message == message) return true;
        }
        return false;
    }
    bool EveryoneSees(std::string_view key, int32_t value) {
        for (auto& player : players) {
            if (player->RoomInt(key) != value) return false;
        }
        return true;
    }
    // Plays a whole capture by a red carrier: onto the blue flag, then onto his own base. The
    // first wait is needed, since walking home before the pick-up has been granted would carry
    // nothing. The flag ends at home with carrier 0, which is also how it began, so the second
    // wait means something because the first one saw it taken.
    void PickUpAndCapture(MatchPlayer& carrier) {
        MoveTo(carrier, SangarTeam2FlagBase - Vec3(0, 1, 0));
        ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, carrier.Actor()); }, 3));
        MoveTo(carrier, SangarTeam1FlagBase - Vec3(0, 1, 0));
        ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::InHome, 0); }, 3));
    }

    std::vector<MatchPlayer*> red, blue;
};

TEST_F(CaptureFlagTest, APickUpACaptureADropAndTheServersReturnOnlyWhileThatDropStands) {
    // One drop is left to run out its 20 s and a second is cut short by a new pick-up, which tells
    // a timer tied to its own drop from one tied to the flag.
    MatchPlayer& dara = *red[0];
    // Each machine's own moments: the taking and the capture are the carrier's alone.
    std::map<const MatchPlayer*, std::pair<int, int>> moments;
    std::vector<HubEvent<>::Token> listening;
    for (auto& player : players) {
        const MatchPlayer* who = player.get();
        // The pointer is captured by value because the loop variable changes on the next turn,
        // while the map is shared by reference and counts for all the clients.
        listening.push_back(Mode(player->world).onPickUp.Add([&moments, who] { ++moments[who].first; }));
        listening.push_back(Mode(player->world).onCapture.Add([&moments, who] { ++moments[who].second; }));
    }
    PickUpAndCapture(dara);
    ASSERT_TRUE(Until([&] { return EveryoneSees(Keys::Team1Score, 1); }, 2));
    for (auto& player : players) {
        EXPECT_TRUE(FeedHas(*player, "Obtained at the Oghab flag"));
        EXPECT_TRUE(FeedHas(*player, "Has capture Flag"));
        // Clients whose hooks never fired have no entry yet; reading the map creates a zero pair,
        // which equals the expected {0, 0}.
        const auto expected = player.get() == &dara ? std::pair{1, 1} : std::pair{0, 0};
        EXPECT_EQ(moments[player.get()], expected) << player->session->Network.NickName();
    }
    // The capturer's score is the server's to write, as a client's own write of it is refused.
    const int32_t reward = Mode(serverWorld).scorePerCapture;
    // Equality with one reward also catches a capture that is paid twice. A client that does not
    // know the capturer yet counts as not ready, so the poll goes on.
    EXPECT_TRUE(Until(
        [&] {
            for (auto& player : players) {
                const PlayerPtr capturer = player->session->RoomState.GetPlayer(dara.Actor());
                if (!capturer || zv_Extensions::GetPlayerScore(*capturer) != reward) return false;
            }
            return true;
        },
        2));

    // Killed with the flag: it lies where he fell, and the server brings it home 20 s later.
    MoveTo(dara, SangarTeam2FlagBase - Vec3(0, 1, 0));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, dara.Actor()); }, 3));
    MoveTo(dara, Vec3(0, 0, 5));
    // Lets the snapshot from z = 5 reach the server and the others before the death is reported,
    // as the flag is to lie where the carrier was last seen. The blue client's flag is checked for
    // that z below.
    RunFor(0.3);
    serverWorld.Service<zv_GameManager>().OnActorDeath({.VictimActor = dara.Actor(), .KillerActor = blue[0]->Actor()});
    // Her body goes; she comes back at her base.
    dara.Manager().LocalPlayer->SetPosition(Vec3(10, 0, -25));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::Dropped, 0); }, 2));
    EXPECT_NEAR(Flag(blue[0]->world, Team::Team2).Position().z, 5, 0.01);
    // The two waits bracket the 20 s. After 19 s the flag still lies there, and within 2 s more,
    // by 21 s, it must be home.
    RunFor(19);
    EXPECT_TRUE(Everywhere(Team::Team2, FlagState::Dropped, 0));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::InHome, 0); }, 2));

    // Dropped again and taken by a new carrier before its time: the return of that drop does not fire.
    MatchPlayer& cyrus = *red[1];
    MoveTo(cyrus, SangarTeam2FlagBase - Vec3(0, 1, 0));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, cyrus.Actor()); }, 3));
    MoveTo(cyrus, Vec3(4, 0, 0));
    RunFor(0.3);
    serverWorld.Service<zv_GameManager>().OnActorDeath({.VictimActor = cyrus.Actor(), .KillerActor = blue[0]->Actor()});
    cyrus.Manager().LocalPlayer->SetPosition(Vec3(-10, 0, -25));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::Dropped, 0); }, 2));
    RunFor(5);
    MoveTo(dara, Vec3(4, 0, 0));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, dara.Actor()); }, 3));
    // With the 5 s before the new pick-up this makes 25 s since the drop, well past its 20 s. A
    // return that still fired would have taken the flag from the new carrier by now.
    RunFor(20);
    EXPECT_TRUE(Everywhere(Team::Team2, FlagState::PickUp, dara.Actor()));
}

TEST_F(CaptureFlagTest, TwoPickUpsInOneFrameLeaveOneCarrierAndALateJoinerSeesHim) {
    MatchPlayer& dara = *red[0];
    MatchPlayer& cyrus = *red[1];
    MoveTo(dara, SangarTeam2FlagBase - Vec3(0, 1, 0));
    // Half a metre from the other body and moved before any frame runs, so both clients meet the
    // flag at the same time.
    MoveTo(cyrus, SangarTeam2FlagBase - Vec3(0.5f, 1, 0));
    // Waits on the server alone, because either of the two may win. Its choice is then the measure
    // for the clients, including the one whose own pick-up lost.
    ASSERT_TRUE(Until([&] { return Flag(serverWorld, Team::Team2).State == FlagState::PickUp; }, 3));
    const int32_t carrier = Flag(serverWorld, Team::Team2).Carrier;
    EXPECT_TRUE(carrier == dara.Actor() || carrier == cyrus.Actor());
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, carrier); }, 2));
    // Gives the losing request time to arrive and be handled; it must not take the flag over
    // afterwards.
    RunFor(1);
    EXPECT_TRUE(Everywhere(Team::Team2, FlagState::PickUp, carrier));

    MatchPlayer& late = AddPlayer("Dana");
    late.session->Lobby.SetPendingClientJoin(true);
    late.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return late.match.Host().InMatch() && late.Manager().LocalPlayer; }, 10));
    // The newcomer was not there when the flag was taken, so he must have learned its state and
    // carrier on joining. He is in the match by now, so Everywhere includes him.
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, carrier); }, 2));
}

TEST_F(CaptureFlagTest, TheServerRefusesAFarPickUpAndACaptureInAnothersNameAndTheThirdCaptureEndsTheMatch) {
    MatchPlayer& dara = *red[0];
    MatchPlayer& cyrus = *red[1];
    LogCapture log;
    // Away from the blue base, with time for the server to receive this position before it judges
    // the request.
    MoveTo(cyrus, Vec3(0, 0, -10));
    RunFor(0.3);
    PropertyTable far;
    far.Set("cmd", 0);
    far.Set("state", static_cast<int32_t>(FlagState::PickUp));
    far.Set("team", static_cast<int32_t>(Team::Team2));
    far.Set("request", true);
    cyrus.session->Transport.SendEvent(EventCode::CaptureOfFlagMode, far);
    // Sent twice on purpose: both are refused, yet the log below holds a single line for this
    // actor.
    cyrus.session->Transport.SendEvent(EventCode::CaptureOfFlagMode, far);
    RunFor(0.5);
    EXPECT_TRUE(Everywhere(Team::Team2, FlagState::InHome, 0));
    EXPECT_EQ(log.Count(fmt::format("Dropped code 117 from actor {}", cyrus.Actor())), 1);

    MoveTo(dara, SangarTeam2FlagBase - Vec3(0, 1, 0));
    ASSERT_TRUE(Until([&] { return Everywhere(Team::Team2, FlagState::PickUp, dara.Actor()); }, 3));
    // Cyrus, at his own base, claims Dara's capture.
    MoveTo(cyrus, SangarTeam1FlagBase - Vec3(0, 1, 0));
    RunFor(0.3);
    PropertyTable claim;
    claim.Set("cmd", 0);
    claim.Set("state", static_cast<int32_t>(FlagState::Captured));
    claim.Set("team", static_cast<int32_t>(Team::Team2));
    claim.Set("player", dara.Actor());
    claim.Set("request", true);
    cyrus.session->Transport.SendEvent(EventCode::CaptureOfFlagMode, claim);
    RunFor(0.5);
    EXPECT_TRUE(Everywhere(Team::Team2, FlagState::PickUp, dara.Actor()));
    EXPECT_TRUE(EveryoneSees(Keys::Team1Score, 0));

    MoveTo(dara, SangarTeam1FlagBase - Vec3(0, 1, 0));
    ASSERT_TRUE(Until([&] { return EveryoneSees(Keys::Team1Score, 1); }, 3));
    // The score is 1 from the capture above; these two bring it to 2 and 3, the goal given to
    // SangarRoom in SetUp. Captures by different players count for the same team.
    PickUpAndCapture(dara);
    PickUpAndCapture(cyrus);
    ASSERT_TRUE(Until([&] { return EveryoneSees(Keys::Team1Score, 3); }, 3));
    EXPECT_TRUE(log.Contains("[CTF] Captures to win reached (goal=3, T1=3, T2=0)."));
    ASSERT_TRUE(Until(
        [&] {
            for (auto& player : players) {
                if (player->Manager().GameMatchState != MatchState::Finishing) return false;
            }
            return true;
        },
        2));
    // Kills are no points in this mode.
    EXPECT_TRUE(EveryoneSees(Keys::Team2Score, 0));
}

// Events naming actor 99, whom no player here has, go straight into one client's mode. The server
// and the other clients hear nothing of them, so the flag is checked in that mode alone and not
// with Everywhere.
TEST_F(CaptureFlagTest, AChangeForAPlayerNobodyKnowsMovesOnlyTheFlag) {
    MatchPlayer& dara = *red[0];
    zv_CaptureOfFlag& mode = Mode(dara.world);
    auto word = [&](FlagState state) {
        PropertyTable table;
        table.Set("cmd", 0);
        table.Set("state", static_cast<int32_t>(state));
        table.Set("team", static_cast<int32_t>(Team::Team2));
        table.Set("player", 99);
        mode.OnFlagEvent(table);
    };
    word(FlagState::PickUp);
    EXPECT_EQ(mode.GetFlag(Team::Team2).State, FlagState::PickUp);
    // The state follows the event though the actor cannot be found, and the carrier stays 0 rather
    // than becoming 99.
    EXPECT_EQ(mode.GetFlag(Team::Team2).Carrier, 0);
    word(FlagState::Captured);
    RunFor(0.5);
    EXPECT_EQ(mode.GetFlag(Team::Team2).State, FlagState::InHome);
    // Nobody here scored it, least of all the local player.
    EXPECT_FALSE(FeedHas(dara, "Has capture Flag"));
    EXPECT_EQ(zv_Extensions::GetPlayerScore(*dara.session->Network.LocalPlayer()), 0);
    EXPECT_TRUE(EveryoneSees(Keys::Team1Score, 0));
}

}  // namespace
}  // namespace pelmix::shooter::testing
