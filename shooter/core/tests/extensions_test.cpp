/*
 * Checks the helpers that read and write player and room properties, first on plain objects and
 * then across a real server and two clients. The plain tests pin defaults, strict parsing, damage
 * tables and delayed calls. The room tests poll the server and both clients by hand, so a write
 * made on one side is seen on another only after Until has pumped them. Fallbacks differ between
 * helpers that ask similar questions, and the tests keep those differences apart.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/async/system_clock.h"
#include "platform/async/virtual_loop.h"
#include "shooter/core/extensions.h"
#include "shooter/core/records.h"
#include "shooter/net/dedicated_server.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Fills the table that the player already holds and leaves the pointer to it alone.
PlayerPtr MakePlayer(int32_t actor, std::string nick, PropertyTable properties = {}) {
    auto player = std::make_shared<zv_LiteNetPlayer>();
    player->ActorNumber = actor;
    player->NickName = std::move(nick);
    *player->CustomProperties = std::move(properties);
    return player;
}

// A table with a single entry, for players that need just one property.
PropertyTable With(std::string key, PropertyValue value) {
    PropertyTable table;
    table.Set(std::move(key), std::move(value));
    return table;
}

TEST(ExtensionsTest, PlayerCountersReadAnyWidthAndTeamsReadStrictly) {
    const auto counters = MakePlayer(2, "Sara", With("Kills", int64_t{7}));
    // The counters are stored as 64 and 8 bits wide and must both read as plain numbers; the
    // score, never set, reads as 0.
    counters->CustomProperties->Set("Deaths", uint8_t{3});
    EXPECT_EQ(zv_Extensions::GetKills(*counters), 7);
    EXPECT_EQ(zv_Extensions::GetDeaths(*counters), 3);
    EXPECT_EQ(zv_Extensions::GetPlayerScore(*counters), 0);

    // The room operations count a stray team text as no team; a behaviour's question counts it as everybody's.
    const struct {
        std::optional<std::string> Stored;
        Team Strict;
    } teams[] = {{"Team1", Team::Team1}, {"Team2", Team::Team2}, {"All", Team::All},
                 {"None", Team::None},   {"team1", Team::None},  {std::nullopt, Team::None}};
    // Case counts: "Team1" names a team, "team1" none. The stored text is printed on failure to
    // tell the rows apart.
    for (const auto& row : teams) {
        const auto player = row.Stored ? MakePlayer(3, "P", With("Team", *row.Stored)) : MakePlayer(3, "P");
        EXPECT_EQ(zv_Extensions::GetPlayerTeam(*player), row.Strict) << row.Stored.value_or("absent");
    }

    EXPECT_EQ(zv_Extensions::NickNameAndRole(*MakePlayer(2, "Sara", With("UserRole", std::string("Admin")))),
              "<b>Admin</b> Sara");
    // A role of spaces only counts as no role, so no empty bold tag is put before the name.
    EXPECT_EQ(zv_Extensions::NickNameAndRole(*MakePlayer(2, "Sara", With("UserRole", std::string("  ")))), "Sara");
}

TEST(ExtensionsTest, HighestScoreTeamsAndModes) {
    const auto a = MakePlayer(2, "A", With("Score", 10));
    const auto b = MakePlayer(3, "B", With("Score", 30));
    const auto c = MakePlayer(4, "C", With("Score", 30));
    // B and C tie at 30; the first in the list wins. An empty list gives null.
    EXPECT_EQ(zv_Extensions::GetPlayerWithHighestScore({a, b, c}), b);
    EXPECT_EQ(zv_Extensions::GetPlayerWithHighestScore({a}), a);
    EXPECT_EQ(zv_Extensions::GetPlayerWithHighestScore({}), nullptr);

    a->CustomProperties->Set("Team", std::string("Team2"));
    c->CustomProperties->Set("Team", std::string("Team2"));
    EXPECT_EQ(zv_Extensions::GetPlayersInTeam({a, b, c}, Team::Team2), (std::vector<PlayerPtr>{a, c}));

    // With equal teams the third argument decides: 7 goes to Team2 and 8 to Team1. With unequal
    // ones the smaller team gets the player.
    EXPECT_EQ(zv_Extensions::ResolveBalancedTeam(3, 3, 7), Team::Team2);
    EXPECT_EQ(zv_Extensions::ResolveBalancedTeam(3, 3, 8), Team::Team1);
    EXPECT_EQ(zv_Extensions::ResolveBalancedTeam(4, 2, 7), Team::Team2);
    EXPECT_EQ(zv_Extensions::ResolveBalancedTeam(1, 2, 8), Team::Team1);
    EXPECT_EQ(zv_Extensions::OppsositeTeam(Team::Team1), Team::Team2);
    EXPECT_EQ(zv_Extensions::OppsositeTeam(Team::None), Team::All);

    zv_LiteNetRoom room;
    const struct {
        std::optional<PropertyValue> Stored;
        GameMode Mode;
    } modes[] = {{std::string("CTF"), GameMode::CTF},
                 {std::string(""), GameMode::TDM},
                 {std::string("Race"), GameMode::TDM},
                 {int32_t{2}, GameMode::TDM},
                 {std::nullopt, GameMode::TDM}};
    // Only a text that names a mode counts. An empty or unknown text, a bare number and a missing
    // key all fall back to TDM.
    for (const auto& row : modes) {
        // A new table for each row, so the key of the row before cannot stand in for an absent
        // one.
        room.CustomProperties = MakeTable();
        if (row.Stored) room.CustomProperties->Set("rGm", *row.Stored);
        EXPECT_EQ(zv_Extensions::GetGameMode(&room), row.Mode);
    }

    zv_GameData data;
    data.gameModes.push_back({.ModeName = "Capture the flag", .gameMode = GameMode::CTF});
    EXPECT_EQ(zv_Extensions::GetName(data, GameMode::CTF), "Capture the flag");
    // A mode with no entry in the game data still gets a text, built from its name.
    EXPECT_EQ(zv_Extensions::GetName(data, GameMode::KC), "Not define: KC");
    EXPECT_EQ(zv_Extensions::GetTeamName(data, Team::All), "Solo");
    EXPECT_EQ(zv_Extensions::GetTeamColor(data, Team::Team1), "#0000ffff");
    // Half of 255 is 127.5, which rounds up to 128, hex 80, as the last pair of digits.
    EXPECT_EQ(zv_Extensions::GetTeamColor(data, Team::None, 0.5f), "#ffffff80");

    // The second argument is the flag's value, not its bit number: 72 holds 8, and 64 does not.
    EXPECT_TRUE(zv_Extensions::IsEnumFlagPresent(64 | 8, 8));
    EXPECT_FALSE(zv_Extensions::IsEnumFlagPresent(64, 8));
    EXPECT_EQ(zv_Extensions::AsStringArray({50, 100}, " Kills"), (std::vector<std::string>{"50 Kills", "100 Kills"}));
    MemoryPreferences preferences;
    EXPECT_EQ(zv_Extensions::GetSavePlayerClass(preferences), 0);
    zv_Extensions::SavePlayerClass(preferences, 2);
    EXPECT_EQ(zv_Extensions::GetSavePlayerClass(preferences), 2);
    // Pins the key's text: under another key, choices already saved would no longer be found.
    EXPECT_TRUE(preferences.Has("Zorv.playerclass"));
}

// The name and player limit come from the room itself, the rest from its properties. With 0 stored
// under rMp, maxPing still comes out as 500, and the unknown mode gives TDM. The number 1 under
// rFf reads as true. A missing map name becomes "Map", while a missing scene stays empty.
TEST(ExtensionsTest, RoomSummaryTakesItsDefaults) {
    zv_LiteNetRoom room{.Name = "Yard", .MaxPlayers = 8};
    room.CustomProperties->Set("rMp", 0);
    room.CustomProperties->Set("rFf", int32_t{1});
    room.CustomProperties->Set("rGm", std::string("Nope"));
    const ZORVRoomInfo info = zv_Extensions::GetRoomInfo(room);
    EXPECT_EQ(info.roomName, "Yard");
    EXPECT_EQ(info.maxPlayers, 8);
    EXPECT_EQ(info.mapName, "Map");
    EXPECT_EQ(info.sceneName, "");
    EXPECT_EQ(info.maxPing, 500);
    EXPECT_EQ(info.roundStyle, RoundStyle::OneMacht);
    EXPECT_EQ(info.gameMode, GameMode::TDM);
    EXPECT_TRUE(info.friendlyFire);
    EXPECT_FALSE(info.withBots);
    EXPECT_EQ(info.time, 10);
    EXPECT_EQ(info.goal, 100);
}

TEST(ExtensionsTest, DamageTravelsAsATableAndNeedsItsKeys) {
    DamageData hit;
    hit.Damage = 35;
    hit.GunID = 302;
    hit.ActorViewID = 201000;
    hit.Cause = DamageCause::Vehicle;
    hit.From = "Sara";
    hit.isHeadShot = true;
    PropertyTable table = hit.GetAsHashtable();
    // A zero direction is left out to keep the table small for hits without one, which leaves the
    // five required keys.
    EXPECT_FALSE(table.Has("dr"));
    EXPECT_EQ(table.Size(), 5u);

    // The table carries only the view number of the one who hit; the function passed in turns that
    // number into a player.
    const auto back =
        DamageData::FromHashtable(table, [](int view) { return ZORVPlayer{.Name = "seen", .ActorViewID = view}; });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Damage, 35);
    EXPECT_EQ(back->GunID, 302);
    EXPECT_EQ(back->Cause, DamageCause::Vehicle);
    EXPECT_EQ(back->From, "Sara");
    // The head shot flag was set above but does not travel in the table, so it reads as false on
    // the other side.
    EXPECT_FALSE(back->isHeadShot);
    EXPECT_EQ(back->Direction, Vec3{});
    EXPECT_EQ(back->ZORVActor.ActorViewID, 201000);

    hit.Direction = {1, 2, -3};
    table = hit.GetAsHashtable();
    table.Set("c", int32_t{3});  // As a peer that sends the cause as a bare number.
    const auto aimed = DamageData::FromHashtable(table);
    ASSERT_TRUE(aimed);
    EXPECT_EQ(aimed->Direction, (Vec3{1, 2, -3}));
    EXPECT_EQ(aimed->Cause, DamageCause::Explosion);

    // Each of the five keys is needed: without any one of them the whole hit is refused and not
    // filled with defaults. The direction is not in the list, as the first round trip came back
    // without it.
    for (const char* key : {"d", "gi", "vi", "c", "f"}) {
        PropertyTable missing = hit.GetAsHashtable();
        missing.Erase(key);
        EXPECT_FALSE(DamageData::FromHashtable(missing)) << key;
    }
}

TEST(ExtensionsTest, ADelayedCallRunsOnceAfterItsTimeAndNotAfterItsBehaviourStops) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, ""}};
    // Sound sources serve only as behaviours that calls can be tied to.
    auto& kept = world.CreateObject("Kept").AddComponent<SoundSource>();
    auto& stopped = world.CreateObject("Stopped").AddComponent<SoundSource>();
    int calls = 0, lost = 0;
    zv_Extensions::InvokeAfter(kept, 0.5, [&] { ++calls; });
    zv_Extensions::InvokeAfter(stopped, 0.5, [&] { ++lost; });
    // An empty callback must be accepted and pass through the frames below without harm.
    zv_Extensions::InvokeAfter(kept, 0, nullptr);
    // Disabled before its time is up, so its call must be dropped and lost stays 0.
    stopped.SetEnabled(false);
    // 20 frames are 400 ms, too soon for a delay of half a second. Ten more make 600 ms, and the
    // call has then run once.
    for (int i = 0; i < 20; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 10; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lost, 0);

    // The pitch is random, so the range is checked over many draws.
    for (int i = 0; i < 50; ++i) {
        zv_Extensions::RandomizeAudioOutput(kept);
        EXPECT_GE(kept.Pitch, 0.92f);
        EXPECT_LE(kept.Pitch, 1.1f);
    }

    zv_GameData data;
    data.AllScenes.push_back({.ShowName = "Depot", .RealSceneName = "Depot01"});
    // The scene name is matched with RealSceneName, not with the name shown. The answer points
    // into the game data's own list, so it holds only while that list is unchanged.
    EXPECT_EQ(zv_Extensions::GetMapInfo(data, {.sceneName = "Depot01"}), &data.AllScenes[0]);
    EXPECT_EQ(zv_Extensions::GetMapInfo(data, {.sceneName = "Other"}), nullptr);
}

// A dedicated server with two clients in one room, all polled by the test.
class ExtensionsRoomTest : public ::testing::Test {
protected:
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    ExtensionsRoomTest() { EXPECT_TRUE(Bootstrap.StartDedicatedServer(Server)); }
    ~ExtensionsRoomTest() override {
        // The clients stop before the server that they talk to.
        Host.Session().Transport.Stop();
        Guest.Session().Transport.Stop();
        Server.Transport.Stop();
    }

    // Nothing moves unless it is updated here, so each round drives the server first and then both
    // clients. It gives up after ten seconds of real time.
    bool Until(const std::function<bool()>& condition) {
        return UntilInRealTime(condition, 10s, [&] {
            Server.Update();
            Host.Update();
            Guest.Update();
        });
    }

    // Each step waits for the one before: both clients registered, then the room made, then the
    // guest joining it. It ends only when the host too sees two players, so tests start with both
    // sides knowing each other.
    void Enter(GameMode mode) {
        Host.Connect("127.0.0.1", Server.Transport.Port());
        Guest.Connect("127.0.0.1", Server.Transport.Port());
        ASSERT_TRUE(Until([&] { return Host.Registered() && Guest.Registered(); }));
        Host.CreateRoom({.roomName = "Yard", .sceneName = "Sangar", .gameMode = mode});
        ASSERT_TRUE(Until([&] { return Host.Joined(); }));
        Guest.JoinRoom();
        ASSERT_TRUE(Until([&] { return Guest.Joined() && Host.Session().Network.PlayerList().size() == 2; }));
    }

    SystemClock Clock;
    IShooterWorld ServerWorld;
    // Port 0 lets the system choose a free one, which is why the clients ask the transport for its
    // port.
    zv_DedicatedServerBootstrap Bootstrap{{.port = 0}};
    zv_ShooterSession Server{Clock, Random(7), ServerWorld, {.DedicatedServer = true, .ListenAddress = "127.0.0.1"}};
    ShooterProbe Host{Clock, "Host", 1};
    ShooterProbe Guest{Clock, "Guest", 2};
};

TEST_F(ExtensionsRoomTest, OutsideARoomTheQuestionsHaveTheirFallbacks) {
    zv_RealtimeHelper helper(Host.Session().Network);
    EXPECT_FALSE(helper.isRoomReady());
    EXPECT_EQ(helper.LocalName(), "None");
    // The two ways to ask for the mode differ outside a room: the helper says FFA, the room's
    // resolution TDM. Code that swaps one for the other changes what happens there.
    EXPECT_EQ(helper.GetGameMode(), GameMode::FFA);
    EXPECT_EQ(helper.GetTeamEnum(Host.Session().Network.LocalPlayer()), Team::All);
    EXPECT_EQ(zv_Extensions::ResolveCurrentRoomGameMode(Host.Session().Network), GameMode::TDM);
}

TEST_F(ExtensionsRoomTest, WritesReachEveryMemberAndTheModeIsCached) {
    Enter(GameMode::FFA);
    auto& host = Host.Session().Network;
    auto& guest = Guest.Session().Network;
    // Kept for the whole test, as the checks further down depend on the mode that it caches here.
    zv_RealtimeHelper helper(guest);
    EXPECT_TRUE(helper.isRoomReady());
    EXPECT_EQ(helper.LocalName(), "Guest");
    EXPECT_EQ(helper.GetGameMode(), GameMode::FFA);
    EXPECT_TRUE(helper.isOneTeamMode());
    EXPECT_TRUE(zv_ZORV::RoomGameMode::IsOneTeamMode(guest));
    EXPECT_TRUE(zv_Extensions::IsFreeForAllRoom(guest));

    // A free-for-all room puts the local player on everybody's side.
    zv_ZORV facade;
    zv_Extensions::EnsureOneTeamForLocalPlayer(host, facade);
    EXPECT_EQ(facade.LocalPlayer.Team, Team::All);
    // Kills are the server's to write.
    const int32_t hostActor = Host.Actor();
    // Kills are added to those already there, 2 and 3 making 5. The guest's copy lags behind the
    // server, so the test waits until both the kills and the team have arrived.
    zv_Extensions::PostKill(Server.Network, Server.Network.GetPlayerByActor(hostActor), 2);
    zv_Extensions::PostKill(Server.Network, Server.Network.GetPlayerByActor(hostActor), 3);
    ASSERT_TRUE(Until([&] {
        const auto seen = guest.GetPlayerByActor(hostActor);
        return seen && zv_Extensions::GetKills(*seen) == 5 && zv_Extensions::GetPlayerTeam(*seen) == Team::All;
    }));
    const auto seenHost = guest.GetPlayerByActor(hostActor);
    EXPECT_EQ(zv_Extensions::GetPlayerTeam(*seenHost), Team::All);
    EXPECT_TRUE(zv_Extensions::isTeamMate(facade, *seenHost));
    EXPECT_TRUE(zv_ZORV::Utility::IsLocalPlayer(host, *seenHost));
    // A view number holds its owner's actor number in the hundred thousands: actor 2 has 201000.
    // The wrong name beside it shows that the view number is enough to find the player.
    const ZORVPlayer byView{.Name = "someone else", .ActorViewID = hostActor * 100000 + 1000};
    const ZORVPlayer byName{.Name = "Host"};
    const ZORVPlayer bot{.Name = "Host", .isRealPlayer = false};
    EXPECT_EQ(ZORVPlayerNetwork::GetNetworkPlayer(guest, byView), seenHost);
    EXPECT_EQ(ZORVPlayerNetwork::GetNetworkPlayer(guest, byName), seenHost);
    EXPECT_EQ(ZORVPlayerNetwork::GetPlayerPropertie(guest, byName, "Kills", -1), 5);
    // A bot gives 0 even though its name matches a real player, and not the -1 passed as the
    // fallback.
    EXPECT_EQ(ZORVPlayerNetwork::GetPlayerPropertie(guest, bot, "Kills", -1), 0);
    // The team is stored as text, so it cannot be read as a number and the fallback comes back.
    EXPECT_EQ(ZORVPlayerNetwork::GetPlayerPropertie(guest, byName, "Team", -1), -1);
    // The space before the name stays even when nothing stands in front of it.
    EXPECT_EQ(zv_ZORV::LocalPlayerState::FullNickName(zv_GameData(), guest), " Guest");
    EXPECT_FALSE(zv_ZORV::Utility::IsLocalPlayer(guest, *seenHost));

    // Team scores and the mode are the server's to write.
    auto& server = Server.Network;
    // A copy of the table and not of the pointer, or the comparison below would set the table
    // against itself. Scores for None and All must change nothing.
    const PropertyTable before = *server.CurrentRoom()->CustomProperties;
    zv_Extensions::SetTeamScore(server, server.CurrentRoom().get(), Team::None, 5);
    zv_Extensions::SetTeamScore(server, server.CurrentRoom().get(), Team::All, 5);
    EXPECT_EQ(*server.CurrentRoom()->CustomProperties, before);
    zv_Extensions::SetTeamScore(server, server.CurrentRoom().get(), Team::Team2, 4);
    ASSERT_TRUE(Until([&] { return zv_Extensions::GetRoomScore(guest.CurrentRoom().get(), Team::Team2) == 4; }));
    EXPECT_EQ(zv_Extensions::GetRoomScore(guest.CurrentRoom().get(), Team::Team1), 0);

    // A mode that names nothing leaves the cached one; a mode number counts for the room's resolution only.
    PropertyTable mode;
    mode.Set("rGm", std::string("Race"));
    // The helper keeps FFA from its cache while the room resolves to TDM. Its isOneTeamMode turns
    // false, so that answer follows the room and not the cache.
    server.SetRoomProperties(mode);
    ASSERT_TRUE(Until([&] { return guest.CurrentRoom()->CustomProperties->ReadString("rGm") == "Race"; }));
    EXPECT_EQ(helper.GetGameMode(), GameMode::FFA);
    EXPECT_EQ(zv_Extensions::ResolveCurrentRoomGameMode(guest), GameMode::TDM);
    EXPECT_FALSE(helper.isOneTeamMode());
    mode.Set("rGm", std::string("5"));
    server.SetRoomProperties(mode);
    ASSERT_TRUE(Until([&] { return guest.CurrentRoom()->CustomProperties->ReadString("rGm") == "5"; }));
    // The text "5" resolves to a mode by number for the room, but the helper's update does not
    // take it and keeps FFA.
    EXPECT_TRUE(zv_Extensions::IsGunRaceRoom(guest));
    EXPECT_EQ(helper.GetGameModeUpdated(), GameMode::FFA);

    zv_Extensions::SetPlayerTeam(guest, facade, guest.LocalPlayer(), Team::Team1);
    // The host is on All, so the guest is the only member of Team1 once its write has reached the
    // host.
    ASSERT_TRUE(Until([&] { return zv_RealtimeHelper(host).GetPlayersInTeam("Team1").size() == 1; }));
    EXPECT_EQ(helper.myTeam(), "Team1");
    // The facade is changed together with the network property, replacing the All that the host's
    // call left in it.
    EXPECT_EQ(facade.LocalPlayer.Team, Team::Team1);
}

}  // namespace
}  // namespace pelmix::shooter
