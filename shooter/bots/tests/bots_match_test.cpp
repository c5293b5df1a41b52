#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <set>

#include "platform/log/log_capture.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/hud_state.h"
#include "testing/shooter/bots_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class BotsMatchTest : public BotsTest {
protected:
    int Alive(Team team) {
        int alive = 0;
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) alive += bot->AITeam == team && !bot->isDeath;
        return alive;
    }
    // The whole match as the book and the clock tell it: who scored what, and when the goal came.
    std::string PlayToGoal(LogCapture& log) {
        AddProbe("Watcher");
        OpenAndStart(BotsRoom(10));
        EXPECT_TRUE(Until([&] { return Alive(Team::Team1) == 5 && Alive(Team::Team2) == 5; }, 30))
            << "the bots did not spawn";
        const double start = server->world.Time().Time;
        EXPECT_TRUE(Until(
            [&] {
                for (zv_AIShooterAgent* bot : server->Bots().Bots()) statesSeen.insert(bot->AgentState);
                return log.Contains("[TDM] Goal reached");
            },
            600))
            << "no goal in ten minutes";
        std::string digest = fmt::format("{:.2f}", server->world.Time().Time - start);
        for (const auto& bot : server->Bots().Roster().BotsStatistics) {
            digest += fmt::format("|{} {} {}/{}", bot.Name, static_cast<int>(bot.BotTeam), bot.Kills, bot.Deaths);
        }
        return digest;
    }
    std::set<AIAgentState> statesSeen;
};

TEST_F(BotsMatchTest, TenBotsFightATeamDeathmatchToItsGoal) {
    LogCapture log;
    const std::string digest = PlayToGoal(log);
    ShooterProbe& probe = *probes.front();
    int kills[4] = {};
    for (const auto& bot : server->Bots().Roster().BotsStatistics) kills[static_cast<int>(bot.BotTeam)] += bot.Kills;
    EXPECT_GT(kills[1], 0) << digest;
    EXPECT_GT(kills[2], 0) << digest;
    EXPECT_TRUE(Until([&] { return probe.Count(EventCode::MatchEndEvent) > 0; }, 5));
    // The bots fight on through the end's countdown, but the result stands as the goal left it.
    const auto scores = [&] {
        const PropertyTable& room = *probe.Session().RoomState.CurrentRoom()->CustomProperties;
        return std::pair{room.ReadInt32(Keys::Team1Score, 0), room.ReadInt32(Keys::Team2Score, 0)};
    };
    const auto final = scores();
    EXPECT_EQ(std::max(final.first, final.second), 10) << digest;
    RunFor(8);
    EXPECT_EQ(scores(), final) << digest;
    // Every bot that died came back under its name with a new view (kind 3), after the respawn time.
    int respawns = 0;
    for (const auto& arrival : probe.Recent()) {
        respawns += arrival.Code == EventCode::BotStatEvent && arrival.Table.ReadInt32("cmd", -1) == 3;
    }
    EXPECT_GT(respawns, 0);
    EXPECT_GT(probe.BotEntriesSeen(), 100);
    EXPECT_GT(probe.Count(EventCode::BotFireEvent), 0);
    EXPECT_GT(probe.Count(EventCode::BotGrenadeEvent), 0);
    // They followed, took cover and searched on the way.
    for (const AIAgentState state : {AIAgentState::Following, AIAgentState::Covering, AIAgentState::Searching}) {
        EXPECT_TRUE(statesSeen.contains(state)) << static_cast<int>(state);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.All();
}

TEST_F(BotsMatchTest, TheSameSeedPlaysTheSameMatch) {
    LogCapture first;
    const std::string once = PlayToGoal(first);
    probes.clear();
    server = std::make_unique<BotsServer>(loop, 7);
    LogCapture second;
    EXPECT_EQ(PlayToGoal(second), once);
}

// A bot whose walk was stopped (its agent off, or off the mesh) walks again at the next upkeep, within 5 s.
TEST_F(BotsMatchTest, ABotThatStoppedWalkingIsPutBackOnItsWay) {
    AddProbe("Watcher");
    OpenAndStart(BotsRoom(100));
    ASSERT_TRUE(Until([&] { return Alive(Team::Team1) + Alive(Team::Team2) == 10; }, 30));
    zv_AIShooterAgent* bot = server->Bots().Bots().front();
    bot->Agent->SetEnabled(false);
    RunFor(zv_BotsHost::UpkeepSeconds + 0.2);
    EXPECT_TRUE(bot->isDeath || bot->Agent->IsActiveAndEnabled());
    EXPECT_TRUE(bot->isDeath || bot->Agent->IsOnNavMesh());
}

TEST_F(BotsMatchTest, AClientShowsEveryBotWhereTheServerHasItAndItsDeath) {
    AddProbe("Watcher");
    OpenAndStart(BotsRoom(100));
    BotsClient& client = AddClient("Sima");
    auto everyBotShown = [&] {
        for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
            if (!bot->isDeath && !client.Bots().FindBot(bot->ViewId())) return false;
        }
        return true;
    };
    ASSERT_TRUE(Until(everyBotShown, 15)) << client.Bots().Bots().size();
    RunFor(3);
    // Each proxy is within a few steps of the authority's bot, and dead where it died.
    bool sawDeath = false, sawFallen = false, sawStride = false;
    // The poses of a bot in sight come at the full rate, twenty a second; a few more than that count as fresh.
    constexpr double FreshPoseSeconds = 0.25;
    int checkedFresh = 0;
    std::map<int32_t, int> deadSince;
    for (int second = 0; second < 30; ++second) {
        RunFor(1);
        for (zv_AIShooterAgent* proxy : client.Bots().Bots()) {
            EXPECT_TRUE(proxy->isLiteNetClientProxy) << proxy->AIName;
            EXPECT_EQ(proxy->NamePlateVisible, !proxy->isDeath && proxy->AITeam == client.Bots().LocalTeam())
                << proxy->AIName;
            zv_AIShooterAgent* bot = server->Bots().FindBot(proxy->ViewId());
            if (!bot) continue;
            EXPECT_EQ(proxy->AIName, bot->AIName);
            const auto* shirt = proxy->Object().Find("Torso", true)->GetComponent<Visual>();
            ASSERT_NE(shirt, nullptr);
            EXPECT_EQ(shirt->Color, bot->AITeam == Team::Team1 ? "#3f7fe0" : "#4fb548") << proxy->AIName;
            // Made from its team's bot template, as the server made it.
            const auto* helmet = proxy->Object().Find("Helmet", true)->GetComponent<Visual>();
            ASSERT_NE(helmet, nullptr);
            EXPECT_EQ(helmet->Color, bot->AITeam == Team::Team1 ? "#24406a" : "#3a5a2a") << proxy->AIName;
            if (proxy->isDeath) {
                sawDeath = sawDeath || proxy->Object().Name().ends_with(" (die)");
                const auto* ragdoll = proxy->Object().GetComponent<zv_PlayerRagdoll>();
                EXPECT_TRUE(ragdoll && ragdoll->Ragdolled()) << proxy->AIName;
                // A second after its death the body lies on the ground.
                const auto [since, first] = deadSince.try_emplace(proxy->ViewId(), second);
                // The boxes themselves fall, seen; the walking copy of their looks is gone.
                if (first) {
                    EXPECT_TRUE(shirt->Enabled()) << proxy->AIName;
                    EXPECT_FALSE(proxy->Object().Find("Skin", true)->ActiveSelf()) << proxy->AIName;
                }
                if (!first && second > since->second) {
                    EXPECT_LT(proxy->Object().Find("Head")->Position().y - proxy->Object().Position().y, 1.f);
                    sawFallen = true;
                }
                continue;
            }
            if (bot->isDeath) continue;
            // Where its client sees it: a bot behind walls or far off gets its poses at the forwarding's slower
            // rates (one a second when hidden), and its copy may be that long behind a bot that turned or flew a jump
            // pad meanwhile.
            const double poseAge = client.world.Time().Time - proxy->Network->lastLiteNetSnapshotAt;
            if (poseAge < FreshPoseSeconds) {
                ++checkedFresh;
                EXPECT_LT(Distance(proxy->Object().Position(), bot->Object().Position()), 1.5f)
                    << proxy->AIName << ", its pose " << poseAge << " s old";
            }
            // A walking bot swings its legs over boxes that stay where the server has them.
            GameObject* skin = proxy->Object().Find("Skin", true);
            ASSERT_NE(skin, nullptr);
            const GameObject* box = proxy->Object().Find("UpperLegLeft");
            EXPECT_LT(Angle(box->LocalRotation(), Quat::Identity()), 0.01f) << proxy->AIName;
            if (proxy->Network->Velocity.SqrLength() > 1) {
                sawStride = sawStride || Angle(skin->Find("UpperLegLeft")->LocalRotation(), Quat::Identity()) > 5;
            }
        }
    }
    EXPECT_GT(checkedFresh, 20);
    EXPECT_TRUE(sawDeath);
    EXPECT_TRUE(sawFallen);
    EXPECT_TRUE(sawStride);
    EXPECT_NE(client.Bots().LocalTeam(), Team::None);
    // Its book is the server's: the client's player took one bot's place when his team came.
    auto names = [](const BotRoster& book) {
        std::vector<std::string> list;
        for (const auto& bot : book.BotsStatistics) list.push_back(bot.Name);
        return list;
    };
    EXPECT_EQ(names(client.Bots().Roster()), names(server->Bots().Roster()));
    EXPECT_EQ(server->Bots().Roster().BotsStatistics.size(), 9u);
    EXPECT_EQ(client.Bots().Diagnostics().ResyncRequests, 0);

    // The server's word that his shot hurt a bot: the body flinches and he sees his hit. A bot may have brought him
    // down meanwhile: he sees his hits once he is back.
    ASSERT_TRUE(Until([&] { return client.world.Service<zv_GameManager>().LocalPlayer != nullptr; }, 10));
    zv_AIShooterAgent* hurt = nullptr;
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        if (!bot->isDeath) hurt = bot;
    }
    ASSERT_NE(hurt, nullptr);
    const int marks = client.world.Service<zv_PlayerHud>().HitMarks;
    PropertyTable damage;
    damage.Set("viewId", hurt->ViewId());
    damage.Set("damage", int32_t{10});
    damage.Set("actorViewId", int32_t{client.world.Service<zv_GameManager>().LocalPlayerViewID});
    damage.Set("fromBot", false);
    server->Bots().SendOthers(EventCode::BotDamageEvent, damage);
    zv_AIShooterAgent* shown = client.Bots().FindBot(hurt->ViewId());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Until([&] { return client.world.Service<zv_PlayerHud>().HitMarks > marks; }, 1));
    EXPECT_GT(Angle(shown->Object().Find("Skin", true)->LocalRotation(), Quat::Identity()), 1.f);
}

}  // namespace
}  // namespace pelmix::shooter::testing
