/*
 * Checks how room settings, server options and a client's id fall back when a value is missing,
 * blank or of another kind. The room tests fill a PropertyTable and either read it as a
 * ZORVRoomInfo or have EnsureWaitingRoomProperties complete it in place. The server tests lay
 * command-line words or a JSON asset over the defaults of a zv_DedicatedServerConfig. The identity
 * tests pass Initialize an id from the settings, from the arguments or from a data folder, and
 * then look at the names made with it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shooter/net/client_identity.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {
namespace {

// A key that is missing or unreadable costs its own field alone, while the fields beside it are
// still read.
TEST(RoomInfo, ACreateRequestFallsBackKeyByKey) {
    PropertyTable payload;
    payload.Set("roomName", std::string("Only"));
    const ZORVRoomInfo info = DeserializeRoomInfo(&payload);
    EXPECT_EQ(info.sceneName, "Sangar");
    EXPECT_EQ(info.mapName, "Map");
    EXPECT_EQ(info.maxPlayers, 16);
    EXPECT_EQ(info.time, 10);
    EXPECT_EQ(info.goal, 100);
    EXPECT_EQ(info.maxPing, 500);
    EXPECT_EQ(info.roundStyle, RoundStyle::OneMacht);
    EXPECT_EQ(info.gameMode, GameMode::TDM);
    EXPECT_FALSE(info.withBots || info.friendlyFire || info.autoTeamSelection);

    // A round style that is given but is not the default's name reads as Rounds, whereas a missing
    // one reads as OneMacht. The integer 1 counts as true, and a text where a number belongs
    // leaves the 16 players in place.
    payload.Set("roundStyle", std::string("many"));
    payload.Set("withBots", int32_t{1});
    payload.Set("gameMode", std::string("GR"));
    payload.Set("maxPlayers", std::string("lots"));
    const ZORVRoomInfo other = DeserializeRoomInfo(&payload);
    EXPECT_EQ(other.roundStyle, RoundStyle::Rounds);
    EXPECT_TRUE(other.withBots);
    EXPECT_EQ(other.gameMode, GameMode::GR);
    EXPECT_EQ(other.maxPlayers, 16);

    const ZORVRoomInfo made{.roomName = "R", .password = "p", .gameMode = GameMode::ELIM, .withBots = true};
    // Out and back again: the table has an entry even for fields that were left at their defaults,
    // hence 13. The password survives the trip, and the room read back counts as private.
    const PropertyTable wire = SerializeRoomInfo(made);
    EXPECT_EQ(wire.Size(), 13u);
    const ZORVRoomInfo back = DeserializeRoomInfo(&wire);
    EXPECT_EQ(back.gameMode, GameMode::ELIM);
    EXPECT_EQ(back.password, "p");
    EXPECT_TRUE(back.isPrivate());
}

TEST(RoomInfo, ARoomTableIsCompletedWithTheDefaults) {
    // The second mode's first limit, 20, is below 30 on purpose: it must not be used as a time.
    const ShooterGameData data{.SceneNames = {"Dust"},
                               .GameModes = {{GameMode::FFA, {300, 600}}, {GameMode::TDM, {20}}}};
    struct Case {
        PropertyValue Time;
        std::string Mode;
        int32_t Expected;
    } cases[] = {
        {int32_t{29}, "FFA", 300},      {int32_t{30}, "FFA", 30},
        {std::monostate(), "FFA", 300}, {int32_t{10}, "TDM", 600},  // A first limit below 30 gives 600.
        {int32_t{10}, "CTF", 600},
    };
    // With FFA, 29 is too short and gives way to the mode's first limit, 300, while 30 is kept. A
    // time that holds no value also gives 300. CTF has no limits in this data, so its 10 becomes
    // 600.
    for (const auto& [time, mode, expected] : cases) {
        PropertyTable table;
        table.Set(std::string(Keys::GameModeKey), mode);
        table.Set(std::string(Keys::TimeRoomKey), time);
        EnsureWaitingRoomProperties(data, &table);
        EXPECT_EQ(table.ReadInt32(Keys::TimeRoomKey, 0), expected) << mode;
        EXPECT_EQ(table.ReadString(Keys::SceneNameKey), "Dust");
        EXPECT_EQ(table.ReadString(Keys::CustomSceneName), "Dust");
        EXPECT_EQ(*table.Find(Keys::WithBotsKey), PropertyValue(false));
        EXPECT_EQ(*table.Find(Keys::RoomRoundKey), PropertyValue(int32_t{1}));
        // The -1 tells a missing entry from a stored 0.
        EXPECT_EQ(table.ReadInt32(Keys::WaitingState, -1), 0);
    }
    PropertyTable bare;
    // With no scene to choose from, the built-in scene name is used.
    EnsureWaitingRoomProperties({.SceneNames = {}}, &bare);
    EXPECT_EQ(bare.ReadString(Keys::CustomSceneName), "Sangar");
    // A room without a table counts as having bots, unlike a create request without the key, which
    // reads as false.
    EXPECT_TRUE(RoomInfoFromRoom("R", 8, nullptr).withBots);
}

// An unusable value is passed over and the search goes on: "abc" is no port, so the later 7000
// counts. A closing "-room" without a value changes nothing, and of two usable rooms the first,
// "Main", is taken. A mode may also be a number: 42 is kept as it is, though it is not checked
// against a name.
TEST(DedicatedServerConfig, TheFirstUsableOptionWins) {
    struct Case {
        std::vector<std::string> Arguments;
        int32_t Port;
        GameMode Mode;
        bool Bots;
        std::string Room;
        int32_t MaxPlayers;
    } cases[] = {
        {{"-port", "7777", "-noBots", "-mode", "ctf", "-maxPlayers", "10"},
         7777,
         GameMode::CTF,
         false,
         "Dedicated Room",
         10},
        {{"-port", "abc", "-port", "7000", "-room"}, 7000, GameMode::TDM, true, "Dedicated Room", 16},
        {{"-mode", "42", "-room", "Main", "-room", "Other"}, 9051, static_cast<GameMode>(42), true, "Main", 16},
    };
    for (const auto& [arguments, port, mode, bots, room, maxPlayers] : cases) {
        zv_DedicatedServerConfig config;
        // Starts from false so that the true expected without "-noBots" must come from the
        // overrides themselves.
        config.withBots = false;
        config.ApplyCommandLineOverrides(arguments);
        EXPECT_EQ(config.port, port);
        EXPECT_EQ(config.gameMode, mode);
        EXPECT_EQ(config.withBots, bots);
        EXPECT_EQ(config.roomName, room);
        EXPECT_EQ(config.maxPlayers, maxPlayers);
    }
    // TakeOptions moves the server's own options out of the list, each with its value, so "1" goes
    // along with "-port". "-autoStart" takes no value, so the "--bind" behind it stays for whoever
    // reads the rest.
    std::vector<std::string> arguments = {"--log-level", "debug", "-port", "1", "-autoStart", "--bind", "x"};
    EXPECT_EQ(zv_DedicatedServerConfig::TakeOptions(arguments), (std::vector<std::string>{"-port", "1", "-autoStart"}));
    EXPECT_EQ(arguments, (std::vector<std::string>{"--log-level", "debug", "--bind", "x"}));
}

TEST(DedicatedServerConfig, TheAssetSetsWhatItHoldsAndTheRestKeepsItsDefault) {
    // The mode is given in lower case and still found, and the scene, which the asset leaves out,
    // stays at its default.
    const auto config = zv_DedicatedServerConfig::FromJson(JsonValue::Parse(
        R"({"port": 9100, "serverDisplayName": "Kavir", "gameMode": "ctf", "maxPlayers": "ten", "withBots": false})"));
    EXPECT_EQ(config.port, 9100);
    EXPECT_EQ(config.serverDisplayName, "Kavir");
    EXPECT_EQ(config.gameMode, GameMode::CTF);
    EXPECT_EQ(config.maxPlayers, 16) << "a value of another kind";
    EXPECT_FALSE(config.withBots);
    EXPECT_EQ(config.sceneName, "Sangar");
    // The server's own entries, and only they, start with its name.
    for (const auto& [nick, own] : {std::pair{"kavir 2", true}, std::pair{"KAVIR", true}, std::pair{"Kavi", false},
                                    std::pair{"", false}, std::pair{"Player Kavir", false}}) {
        // Case does not matter, but the whole name must stand at the front: "Kavi" is too short,
        // and "Player Kavir" has it in the wrong place.
        EXPECT_EQ(zv_DedicatedServerConfig::IsDedicatedSimulationName(nick, "Kavir"), own) << nick;
    }
}

TEST(ClientIdentity, SuffixesEverythingWithTheClientId) {
    zv_ClientIdentity identity;
    // The id is trimmed, and the argument wins over the configured one.
    identity.Initialize("configured", {"-clientId", "  p2 "});
    EXPECT_EQ(identity.ClientId(), "p2");
    EXPECT_EQ(identity.DeviceId("dev"), "dev_p2");
    EXPECT_EQ(identity.GetPlayerPrefsKey("k"), "k.p2");
    EXPECT_EQ(identity.ResolveNetworkNickName("Guest"), "Guest_p2");
    // A nickname that already ends in the suffix does not get it twice.
    EXPECT_EQ(identity.ResolveNetworkNickName("Guest_p2"), "Guest_p2");
    // A blank argument counts as none, so the configured id is used; with no id at all, names stay
    // unchanged.
    identity.Initialize("configured", {"-clientId", " "});
    EXPECT_EQ(identity.ClientId(), "configured");
    identity.Initialize("", {});
    EXPECT_EQ(identity.ResolveNetworkNickName("Guest"), "Guest");
}

// A development copy of the data folder is marked by its ".clone" and numbered by its name; the same folder without
// the mark, or an id given otherwise, wins over it.
TEST(ClientIdentity, ADataFolderMarkedAsACopyGivesItsNumber) {
    // The process id keeps test runs that go on side by side out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("identity-" + std::to_string(getpid()));
    struct Case {
        std::string Folder;
        bool Marked;
        bool InAssets;
        std::string Id;
    };
    // A copy without a number gets "clone0", and a marked folder whose name does not follow the
    // pattern gets plain "clone". That case also passes the inner Assets folder, so the mark has
    // to be found one level up.
    for (const Case& each :
         {Case{"pelmix_clone_2", true, false, "clone_2"}, Case{"pelmix_clone", true, false, "clone0"},
          Case{"player-2", true, true, "clone"}, Case{"pelmix_clone_3", false, false, ""}}) {
        const std::filesystem::path folder = root / each.Folder;
        std::filesystem::create_directories(folder / "Assets");
        // The temporary stream is closed at the end of this statement, so the mark is on disk
        // before Initialize looks for it.
        if (each.Marked) std::ofstream(folder / ".clone").put('\n');
        zv_ClientIdentity identity;
        identity.Initialize("", {}, each.InAssets ? folder / "Assets" : folder);
        EXPECT_EQ(identity.ClientId(), each.Id) << each.Folder;
    }
    zv_ClientIdentity configured;
    // The folder still carries its mark from the loop, so "p3" really does win over a copy's
    // number. It must therefore run before the clean-up.
    configured.Initialize(" p3 ", {}, root / "pelmix_clone_2");
    EXPECT_EQ(configured.ClientId(), "p3");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pelmix::shooter
