// The rogue's attacks of every order against a match in play on the real `pelmix-server shooter`: the vehicles' yard,
// team deathmatch with the server's bots, and two scripted players who move, shoot, die and spawn again all along.
// After the attacks nothing that the rogue aimed at has changed on the server or on an honest client, the match
// plays on, and a newcomer joins it within two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <fmt/format.h>

#include "shooter/net/keys.h"
#include "shooter/net/peer_guard.h"
#include "shooter/net/relay_rules.h"
#include "testing/shooter/scripted_player.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

TablePtr Nested(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    return std::make_shared<PropertyTable>(Table(entries));
}

// The room's settings, which nobody may change once the match runs.
constexpr std::string_view Settings[] = {Keys::RoomGoal,    Keys::TimeRoomKey, Keys::RoomFriendlyFire,
                                         Keys::WithBotsKey, Keys::GameModeKey, Keys::SceneNameKey};

class RogueInPlayTest : public ShooterServerTest {
protected:
    RogueInPlayTest() {
        for (int32_t team : {1, 2}) {
            players.push_back(std::make_unique<ScriptedPlayer>(clock, team == 1 ? "Dara" : "Sima", team, team));
            players.back()->Probe().Connect("127.0.0.1", port);
        }
        EXPECT_TRUE(Playing([&] { return dara().Registered() && sima().Registered(); }));
        dara().CreateRoom({.roomName = "Yard",
                           .sceneName = "VehicleYard",
                           .gameMode = GameMode::TDM,
                           .goal = 1000,
                           .time = 600,
                           .maxPlayers = 6,
                           .withBots = true});
        EXPECT_TRUE(Playing([&] { return dara().Joined(); }));
        sima().JoinRoom();
        rogue = &AddRogue();
        rogue->Register("Rogue");
        EXPECT_TRUE(Playing([&] { return sima().Joined() && rogue->Actor() >= 2; }));
        rogue->Join();
        rogue->ConfirmOperator();
        for (auto& player : players) {
            auto& network = player->Probe().Session().Network;
            network.SetPlayerProperties(network.LocalPlayer(),
                                        Table({{"Team", std::string(player->Team() == 1 ? "Team1" : "Team2")}}));
        }
        EXPECT_TRUE(Playing([&] { return dara().Session().RoomState.HumanPlayerList().size() == 3; }));
        dara().StartMatch();
        // In play: both players have spawned, died and come back, the bots walk and the yard's car stands.
        EXPECT_TRUE(Playing(
            [&] {
                return players[0]->Spawns() >= 2 && players[1]->Spawns() >= 2 && dara().BotEntriesSeen() > 0 &&
                       LogLines("Vehicle 508772 at") > 0;
            },
            40s))
            << server.Output();
    }

    ShooterProbe& dara() { return players[0]->Probe(); }
    ShooterProbe& sima() { return players[1]->Probe(); }

    // Everybody kept going, the scripted players playing (the fixture polls only its own probes), until the
    // condition holds.
    bool Playing(const std::function<bool()>& condition, Duration limit = 10s) {
        return Until(
            [&] {
                const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count();
                for (auto& player : players) {
                    player->Probe().Update();
                    player->Play(now);
                }
                return condition();
            },
            limit);
    }
    void PlayFor(Duration time) {
        const auto end = std::chrono::steady_clock::now() + time;
        Playing([&] { return std::chrono::steady_clock::now() > end; }, time + 1s);
    }

    const PropertyTable& RoomOf(ShooterProbe& probe) {
        return *probe.Session().RoomState.CurrentRoom()->CustomProperties;
    }
    static int32_t Of(ShooterProbe& seer, int32_t actor, const char* key) {
        const auto player = seer.Session().RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    }
    std::vector<std::string> SettingsOf(ShooterProbe& probe) {
        std::vector<std::string> values;
        for (std::string_view key : Settings) {
            const PropertyValue* value = RoomOf(probe).Find(key);
            values.push_back(value ? ValueText(*value) : "");
        }
        return values;
    }

    // A newcomer is in the running match within two seconds, and sees what the honest players see.
    void ANewcomerStillJoins() {
        const auto started = std::chrono::steady_clock::now();
        ShooterProbe& newcomer = Honest("Newcomer");
        newcomer.JoinRoom();
        EXPECT_TRUE(Playing([&] { return newcomer.Joined() && newcomer.Session().Lobby.IsMatchStarted(); }, 2s))
            << newcomer.Session().Lobby.LastJoinFailure();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        if (!newcomer.Joined()) return;
        EXPECT_EQ(SettingsOf(newcomer), SettingsOf(dara()));
        if (rogue->Connected()) EXPECT_EQ(Of(newcomer, rogue->Actor(), "Kills"), 0);
        EXPECT_EQ(newcomer.Session().Lobby.GetRoomHostActor(), dara().Actor());
    }

    std::vector<std::unique_ptr<ScriptedPlayer>> players;
    RogueProbe* rogue = nullptr;
    const std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
};

TEST_F(RogueInPlayTest, NoAttackOfAnyOrderChangesTheMatchThatPlaysOn) {
    const int32_t me = rogue->Actor();
    const int32_t own = me * Keys::ViewIdsPerActor + 1000;
    const int32_t honest = dara().Actor() * Keys::ViewIdsPerActor + 1001;
    const int32_t car = 508772;
    const float nan = std::nanf("");
    const std::vector<std::string> settingsBefore = SettingsOf(dara());
    const int32_t hostBefore = dara().Session().Lobby.GetRoomHostActor();

    const auto Dropped = [&](std::string_view what) { return fmt::format("Dropped {} from actor {}", what, me); };
    const auto Vehicle = [&](std::string_view what) {
        return fmt::format("Actor {}'s vehicle message dropped: {}", me, what);
    };
    // Each attack twice; the log line that tells of it, once for the connection, where the server names one.
    std::vector<std::tuple<uint8_t, PropertyTable, std::string>> attacks = {
        // The room's and the players' tables, the score and the host.
        {EventCode::RoomPropertiesEvent,
         Table({{"properties", Nested({{"rTs1", int32_t{99}}, {"rG", int32_t{1}}, {"roomHostActor", me}})}}),
         Dropped("code 206")},
        {EventCode::PlayerPropertiesEvent,
         Table({{"actorNumber", dara().Actor()},
                {"properties", Nested({{"Kills", int32_t{50}}, {"Score", int32_t{900}}})}}),
         ""},
        {EventCode::PlayerPropertiesEvent,
         Table({{"properties",
                 Nested({{"Kills", int32_t{50}}, {"BotKills", int32_t{50}}, {"PlaySeconds", int32_t{3600}}})}}),
         ""},
        // The player's own events.
        {EventCode::PlayerSnapshotEvent, Table({{"viewId", own}, {"px", 1.0f}, {"py", nan}, {"pz", 1.0f}}),
         Dropped("code 203")},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{2}}, {"viewId", own}, {"health", int32_t{100000}}}),
         Dropped("a health value out of range")},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{1}}, {"viewId", honest}, {"health", int32_t{100}}}),
         Dropped("code 205")},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{0}}, {"viewId", own}, {"damage", int32_t{-50}}}),
         Dropped("damage out of range")},
        {EventCode::HealthEvent,
         Table({{"cmd", int32_t{0}}, {"viewId", own}, {"damage", int32_t{10}}, {"cause", int32_t{1}}}),
         Dropped("a bot's damage from a client")},
        {EventCode::HealthEvent,
         Table({{"cmd", int32_t{0}},
                {"viewId", honest},
                {"actor", dara().Actor()},
                {"damage", int32_t{50}},
                {"cause", int32_t{0}},
                {"weapon", int32_t{5}}}),
         "damage without a shot of that gun"},
        // The match's, the modes' and the kill streaks' codes.
        {EventCode::CountdownEvent, Table({{"c", int32_t{3}}}), Dropped("code 120")},
        {EventCode::MatchStateEvent, Table({{"state", int32_t{3}}}), Dropped("code 209")},
        {EventCode::MatchEndEvent, Table({{"winner", int32_t{2}}}), Dropped("code 228")},
        // A client's own walk-out end, naming his side the winner of a match that the other side never left.
        {EventCode::MatchEndEvent,
         Table({{"gameOver", true}, {"winnerTeam", std::string("Team2")}, {"winnerName", std::string()}}),
         Dropped("code 228")},
        {EventCode::DemolitionMode, Table({{"type", int32_t{1}}, {"winner", int32_t{2}}}), Dropped("code 107")},
        {EventCode::KillStreakEvent,
         Table({{"cmd", int32_t{0}},
                {"abilityID", int32_t{9}},
                {"actor", dara().Actor()},
                {"viewID", honest},
                {"uId", std::string("abcdefg")}}),
         Dropped("code 109")},
        {EventCode::SentryAimEvent, Table({{"actor", me}, {"rx", 0.f}}), Dropped("code 236")},
        // The bots'.
        {EventCode::BotStatEvent, Table({{"cmd", int32_t{0}}, {"data", std::string("BOT Stefan")}}), ""},
        {EventCode::BotDamageEvent, Table({{"viewId", int32_t{101000}}, {"damage", int32_t{100000}}}),
         Dropped("code 222")},
        {EventCode::BotWeaponEvent, Table({{"viewId", int32_t{101000}}, {"weaponId", int32_t{6}}}),
         Dropped("code 223")},
        // The vehicles': a car he does not drive, and damage to it.
        {EventCode::VehicleSnapshotEvent,
         Table({{"vid", car},
                {"px", 40.f},
                {"py", 0.75f},
                {"pz", 0.f},
                {"rx", 0.f},
                {"ry", 0.f},
                {"rz", 0.f},
                {"rw", 1.f}}),
         Vehicle("a snapshot of a vehicle he does not move")},
        {EventCode::VehicleRpcEvent,
         Table({{"vid", car},
                {"call", int32_t{3}},
                {"d", int32_t{10000}},
                {"gi", int32_t{0}},
                {"vi", own},
                {"c", int32_t{0}}}),
         Vehicle("damage")},
        // The room's kick, in the name of the host, at an honest player.
        {EventCode::KickPlayerEvent, Table({{"actor", sima().Actor()}, {"roomHostActor", hostBefore}}),
         Dropped("code 101")},
    };
    // Every other code that only the server sends, each in the shape of a table that names an honest player.
    for (int code = 0; code < 256; ++code) {
        const auto listed = [&](const auto& attack) { return std::get<0>(attack) == code; };
        if (RuleForEvent(static_cast<uint8_t>(code)).From != EventSender::Server ||
            std::ranges::any_of(attacks, listed)) {
            continue;
        }
        attacks.emplace_back(static_cast<uint8_t>(code), Table({{"actor", dara().Actor()}, {"viewId", honest}}),
                             Dropped(fmt::format("code {}", code)));
    }
    // Paced within the connection's rate of reliable messages, so that each attack is judged by its rule.
    int sentThisSecond = 0;
    for (const auto& [code, table, kind] : attacks) {
        if ((sentThisSecond += 3) > PeerGuard::ReliablePerSecond * 3 / 4) {
            PlayFor(1s);
            sentThisSecond = 3;
        }
        for (int i = 0; i < 2; ++i) {
            rogue->SendEvent(code, table,
                             code == EventCode::VehicleSnapshotEvent || code == EventCode::PlayerSnapshotEvent
                                 ? Delivery::Sequenced
                                 : Delivery::Reliable);
        }
        // A server's code aimed at one player is no more his.
        if (RuleForEvent(code).From == EventSender::Server) rogue->SendTargeted(sima().Actor(), code, table);
    }
    const int snapshotsBefore = sima().CountFrom(EventCode::PlayerSnapshotEvent, dara().Actor());
    const int botsBefore = sima().BotEntriesSeen();
    PlayFor(1500ms);

    for (ShooterProbe* seer : {&dara(), &sima()}) {
        for (const auto& [code, table, kind] : attacks) {
            EXPECT_EQ(seer->CountFrom(code, me), 0) << int{code} << " from the rogue reached a player";
        }
        EXPECT_EQ(SettingsOf(*seer), settingsBefore);
        EXPECT_EQ(seer->Session().Lobby.GetRoomHostActor(), hostBefore);
        EXPECT_TRUE(seer->Session().Lobby.IsMatchStarted());
        EXPECT_LT(RoomOf(*seer).ReadInt32(Keys::Team1Score, 0), 99);
        EXPECT_LT(Of(*seer, dara().Actor(), "Kills"), 50);
        for (const char* key : {"Kills", "Score", "BotKills", "PlaySeconds"}) EXPECT_EQ(Of(*seer, me, key), 0) << key;
    }
    // Each drop's line once, when the server has logged them all: a loaded server may judge the last ones late.
    EXPECT_TRUE(Playing([&] {
        return std::ranges::all_of(attacks, [&](const auto& attack) {
            return std::get<2>(attack).empty() || LogLines(std::get<2>(attack)) > 0;
        });
    }));
    for (const auto& [code, table, kind] : attacks) {
        if (!kind.empty()) EXPECT_TRUE(LoggedOnce(kind)) << kind;
    }
    // Nobody was kicked: the honest players are still in the running match, which nobody's end reached.
    for (ShooterProbe* player : {&dara(), &sima()}) {
        EXPECT_EQ(player->Count(EventCode::MatchEndEvent), 0);
        EXPECT_TRUE(player->Joined());
        EXPECT_EQ(player->Session().RoomState.HumanPlayerList().size(), 3u);
    }
    // The match plays on: the players still see each other move, and the bots still walk.
    EXPECT_TRUE(Playing([&] {
        return sima().CountFrom(EventCode::PlayerSnapshotEvent, dara().Actor()) > snapshotsBefore + 10 &&
               sima().BotEntriesSeen() > botsBefore;
    }));
    EXPECT_EQ(LogLines(" error "), 0) << server.Output();
    ANewcomerStillJoins();
}

TEST_F(RogueInPlayTest, AFloodIsCutAndItsSenderEndedWhileTheMatchPlaysOn) {
    const int32_t me = rogue->Actor();
    const int32_t own = me * Keys::ViewIdsPerActor + 1000;
    for (int i = 0; i < 1000; ++i) rogue->Send(std::string("\x01\xCB\xFF\xFF\xFF\x7F", 6));
    const int snapshotsBefore = sima().CountFrom(EventCode::PlayerSnapshotEvent, dara().Actor());
    EXPECT_TRUE(Playing(
        [&] {
            for (int i = 0; i < 20; ++i) {
                rogue->SendEvent(EventCode::PlayerSnapshotEvent, Table({{"viewId", own}}), Delivery::Sequenced);
                rogue->SendEvent(EventCode::ChatEvent, Table({{"chat", std::string("spam")}}));
            }
            return !rogue->Connected();
        },
        15s));
    // The server's log comes through a pipe of its own, which may bring the line after the connection's end.
    const std::string cut = fmt::format("Actor {} stayed over its rates", me);
    EXPECT_TRUE(Playing([&] { return LogLines(cut) > 0; }, 2s));
    EXPECT_TRUE(LoggedOnce(cut));
    // Honest play went on through it: at 20 snapshots a second, most of the flood's time is seen.
    const int seen = sima().CountFrom(EventCode::PlayerSnapshotEvent, dara().Actor()) - snapshotsBefore;
    EXPECT_GT(seen, 50);
    ANewcomerStillJoins();
}

}  // namespace
}  // namespace pelmix
