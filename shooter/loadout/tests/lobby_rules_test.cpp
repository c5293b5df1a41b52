/*
 * Checks the rules behind the lobby: matchmaking rooms, the room list and form, level and kick
 * pop-ups, and team graphics. Tests that need game data load GameData.json afresh and may edit
 * their own copy, so a change to a mode or map in one test does not reach another. Code that rolls
 * dice gets a Random with a fixed seed and is run repeatedly, which checks ranges and membership
 * rather than one exact roll. State that outlives a single call, such as the cached rooms, stored
 * preferences and kick marks, is carried through successive calls, so the order of the steps
 * inside those tests matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/files/files.h"
#include "shooter/loadout/lobby_rules.h"
#include "shooter/loadout/matchmaking.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby_controller.h"
#include "testing/shooter/memory_lobby_preferences.h"

namespace pelmix::shooter {
namespace {

// Parses the file again on each call and returns it by value, which lets a test clear or shrink
// lists freely. The result of ReadFile is dereferenced at once, so GameData.json has to exist in
// the content folder.
zv_GameData ContentGameData() {
    return zv_GameData::FromJson(JsonValue::Parse(*ReadFile(std::string(PELMIX_SHOOTER_CONTENT) + "/GameData.json")));
}

// Letters are counted, not bytes: the Persian nick keeps two letters, which take four bytes in
// UTF-8. A single letter is filled up with 0, and an empty or blank nick falls back to "Gu".
TEST(Matchmaking, TheRoomsNameTakesTwoLettersOfTheNick) {
    for (const auto& [nick, prefix] : std::vector<std::pair<std::string, std::string>>{
             {"Ali", "Al"}, {"A", "A0"}, {"", "Gu"}, {"   ", "Gu"}, {"علی", "عل"}}) {
        EXPECT_EQ(MatchmakingNamePrefix(nick), prefix) << nick;
    }
}

TEST(Matchmaking, ACreatedRoomFollowsTheModesOptions) {
    const zv_GameData data = ContentGameData();
    // One generator serves the whole loop, so the runs draw different rooms while the seed keeps a
    // failure repeatable.
    Random chance(7);
    for (int run = 0; run < 20; ++run) {
        const auto built = BuildMatchmakingRoom(data, {.Mode = GameMode::TDM, .Nick = "Ali"}, chance);
        // Stops the test when a warning text came back instead of a room, since std::get on the
        // other alternative would throw.
        ASSERT_TRUE(std::holds_alternative<ZORVRoomInfo>(built));
        const auto& room = std::get<ZORVRoomInfo>(built);
        ASSERT_TRUE(room.roomName.starts_with("[PUBLIC] Al")) << room.roomName;
        // "[PUBLIC] " takes 9 characters and "Al" 2, so the number starts at index 11. A nick with
        // multi-byte letters would move that index.
        const int number = std::stoi(room.roomName.substr(11));
        EXPECT_TRUE(number >= 0 && number <= 9998);
        EXPECT_TRUE(room.password.empty());
        EXPECT_EQ(room.maxPing, 1000);
        EXPECT_FALSE(room.friendlyFire);
        EXPECT_TRUE(room.withBots);
        // The test relies on TDM being the first mode in the content; the limits, times and goals
        // are compared with that entry's options.
        const GameModeSettings& tdm = data.gameModes[0];
        EXPECT_NE(std::ranges::find(tdm.maxPlayers, room.maxPlayers), tdm.maxPlayers.end());
        EXPECT_NE(std::ranges::find(tdm.timeLimits, room.time), tdm.timeLimits.end());
        EXPECT_NE(std::ranges::find(tdm.GameGoalsOptions, room.goal), tdm.GameGoalsOptions.end());
        EXPECT_TRUE(room.sceneName == "Sangar" || room.sceneName == "VehicleYard");
    }
    // A private room differs by its password of 7 characters; its name still carries the [PUBLIC]
    // tag.
    const auto hidden = BuildMatchmakingRoom(data, {.Mode = GameMode::TDM, .Nick = "A", .PrivateRoom = true}, chance);
    EXPECT_EQ(std::get<ZORVRoomInfo>(hidden).password.size(), 7u);
    EXPECT_TRUE(std::get<ZORVRoomInfo>(hidden).roomName.starts_with("[PUBLIC] A0"));
}

TEST(Matchmaking, MissingOptionsStopTheSearchWithTheirWarning) {
    zv_GameData data = ContentGameData();
    Random chance(1);
    // One empty option list is enough to refuse the mode, though its other lists are still filled.
    data.gameModes[0].timeLimits.clear();
    EXPECT_EQ(std::get<std::string>(BuildMatchmakingRoom(data, {.Mode = GameMode::TDM}, chance)),
              "Matchmaking mode TDM has incomplete room options.");
    // The map's list names the modes it refuses, so putting CTF on every map leaves that mode
    // nowhere to be played. The assignment also replaces whatever the content listed there.
    for (MapInfo& map : data.AllScenes) map.NoAllowedGameModes = {GameMode::CTF};
    EXPECT_EQ(std::get<std::string>(BuildMatchmakingRoom(data, {.Mode = GameMode::CTF}, chance)),
              "No compatible maps found for matchmaking mode CTF.");
    // Adds each mode to the refusals set above. CTF may then stand twice in a list, which must not
    // change the outcome: no map has a mode left to pick.
    for (MapInfo& map : data.AllScenes) {
        for (const GameModeSettings& mode : data.gameModes) map.NoAllowedGameModes.push_back(mode.gameMode);
    }
    EXPECT_TRUE(std::get<std::string>(PickRandomMatch(data, chance)).starts_with("No allowed game modes found"));
}

TEST(Matchmaking, ARandomMatchIsAModeItsMapAllows) {
    zv_GameData data = ContentGameData();
    // Refuses four modes on the first map and then drops the other maps, because one of them could
    // otherwise supply a different mode. GR is the answer expected from every roll.
    data.AllScenes[0].NoAllowedGameModes = {GameMode::TDM, GameMode::CTF, GameMode::ELIM, GameMode::DM};
    data.AllScenes.resize(1);
    Random chance(3);
    for (int run = 0; run < 10; ++run) {
        EXPECT_EQ(std::get<0>(PickRandomMatch(data, chance)).second, GameMode::GR);
    }
    EXPECT_EQ(MatchmakingTimeText(75), "01:15");
}

// Ties the two content sources together: a mode added to the game data without an entry in the
// settings fails here under its name.
TEST(Matchmaking, EachModeCardHasItsExtraInformation) {
    const zv_GameData data = ContentGameData();
    const zv_QuorlenSettings settings = zv_QuorlenSettings::Load(PELMIX_SHOOTER_CONTENT);
    for (const GameModeSettings& mode : data.gameModes) {
        EXPECT_TRUE(settings.Find(mode.gameMode)) << mode.ModeName;
    }
}

// An empty host leaves the host key unset, while the port is written even when it is 0. This gives
// the list rooms with no endpoint of their own and rooms with only half of one.
RoomListEntry Room(std::string name, std::string host, int32_t port) {
    RoomListEntry room{.Name = std::move(name)};
    if (!host.empty()) room.Properties->Set(std::string(Keys::MasterServerHostKey), host);
    room.Properties->Set(std::string(Keys::MasterServerPortKey), port);
    return room;
}

TEST(LobbyRooms, ProductionListsOnlyRoomsThatCanBeJoined) {
    zv_MasterServerSession directory;
    directory.UpdateRoomDirectory({{.host = "10.0.0.2", .port = 7000, .roomName = "known"}});
    // Each room stands for one case: "served" carries a full endpoint, "portless" has port 0,
    // "known" has an endpoint only in the directory, under its name, and "mine" is joinable but is
    // the room just created. They are given unsorted, and the rows come back ordered by name.
    const std::vector<RoomListEntry> rooms = {Room("served", "10.0.0.1", 7001), Room("portless", "10.0.0.1", 0),
                                              Room("known", "", 0), Room("mine", "10.0.0.1", 7002)};
    EXPECT_FALSE(HasValidJoinEndpoint(nullptr, &directory));
    zv_LobbyRoomList list;
    // Passes the rooms as a full list each time, so no view inherits rooms from the one before.
    const auto names = [&](const RoomListView& view) {
        list.SetRoomList(&rooms, true, view);
        std::vector<std::string> shown;
        for (const RoomListEntry* room : list.Rows()) shown.push_back(room->Name);
        return shown;
    };
    // "portless" falls out for its port and "mine" because the player is inside the room just
    // created.
    EXPECT_EQ(names({.JustCreatedRoom = "mine", .InsideRoom = true, .Production = true, .Directory = &directory}),
              (std::vector<std::string>{"known", "served"}));
    EXPECT_EQ(names({.JustCreatedRoom = "mine", .InsideRoom = false}),
              (std::vector<std::string>{"known", "mine", "portless", "served"}));
    // Rooms that are all left out show the no-rooms text, as an empty list does.
    EXPECT_TRUE(list.NoRoomText().empty());
    // Without a directory nothing supplies the endpoint of "known", so it goes; "mine" returns
    // because no room is named as just created.
    EXPECT_EQ(names({.Production = true}), (std::vector<std::string>{"mine", "served"}));
    const std::vector<RoomListEntry> unserved = {Room("portless", "10.0.0.1", 0)};
    list.SetRoomList(&unserved, true, {.Production = true, .Directory = &directory});
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(list.NoRoomText(), "THERE ARE NOT ROOMS CREATED YET, CREATE ONE TO PLAY.");
}

// Updates keep the rooms known before: a room is refreshed under its name and leaves once it closes or hides; a full
// list, or none, starts again.
TEST(LobbyRooms, UpdatesRefreshKeptRoomsAndClosedOnesLeave) {
    zv_LobbyRoomList list;
    // Puts the player count beside the name, so that a refreshed room can be told from a stale
    // one.
    const auto names = [&] {
        std::vector<std::string> shown;
        for (const RoomListEntry* room : list.Rows())
            shown.push_back(room->Name + ":" + std::to_string(room->PlayerCount));
        return shown;
    };
    // The room with an empty name is never listed, as the name is the key rooms are kept under.
    std::vector<RoomListEntry> rooms = {{.Name = "a"}, {.Name = "b"}, {.Name = ""}};
    list.SetRoomList(&rooms, false, {});
    EXPECT_EQ(names(), (std::vector<std::string>{"a:0", "b:0"}));
    // "a" is refreshed from 0 to 3 players, "b" leaves because it closed, and "c" arrives hidden
    // and so does not appear.
    rooms = {{.Name = "a", .PlayerCount = 3}, {.Name = "b", .IsOpen = false}, {.Name = "c", .IsVisible = false}};
    list.SetRoomList(&rooms, false, {});
    EXPECT_EQ(names(), (std::vector<std::string>{"a:3"}));
    rooms = {{.Name = "d"}};
    list.SetRoomList(&rooms, false, {});
    EXPECT_EQ(names(), (std::vector<std::string>{"a:3", "d:0"}));
    list.SetRoomList(&rooms, true, {});
    EXPECT_EQ(names(), (std::vector<std::string>{"d:0"}));
    // A null list empties the cache even though it is not marked as full.
    list.SetRoomList(nullptr, false, {});
    EXPECT_TRUE(list.cachedRoomList.empty());
    EXPECT_FALSE(list.NoRoomText().empty());
    // Fills the list first, so that ClearList has both a row and a cached room to remove.
    list.SetRoomList(&rooms, false, {});
    list.ClearList();
    EXPECT_TRUE(list.Rows().empty() && list.cachedRoomList.empty());
    EXPECT_FALSE(list.NoRoomText().empty());
}

TEST(LobbyRooms, TheRoomFormListsTheMapsModesAndTheirOptions) {
    zv_GameData data = ContentGameData();
    // Only the second map is made to refuse CTF. The form still offers both maps, but its modes
    // lack CTF.
    data.AllScenes[1].NoAllowedGameModes = {GameMode::CTF};
    const RoomFormChoices form = RoomForm(data, {100, 200}, 1, 1);
    EXPECT_EQ(form.Maps, (std::vector<std::string>{"Sangar Depot", "Vehicle Yard"}));
    EXPECT_EQ(form.Modes, (std::vector<GameMode>{GameMode::TDM, GameMode::ELIM, GameMode::DM, GameMode::GR}));
    EXPECT_EQ(form.Goals, (std::vector<int>{3, 5, 7}));
    Random chance(5);
    for (int run = 0; run < 50; ++run) {
        const std::string name = DefaultRoomName("Room", chance);
        // "Room " is 5 characters long, so the number starts at index 5; it runs from 10 to 9998.
        const int number = std::stoi(name.substr(5));
        EXPECT_TRUE(name.starts_with("Room ") && number >= 10 && number <= 9998) << name;
    }
    EXPECT_FALSE(AcceptsPlayerName(data, "[Admin]"));
    EXPECT_TRUE(AcceptsPlayerName(data, "Dara"));
}

// The level window shows a level once, for the account that reached it on this device, and never for a guest.
TEST(LobbyLevels, ANewLevelIsShownOnceForEachAccount) {
    MemoryLobbyPreferences store;
    struct Step {
        std::string Owner;
        int Level;
        std::optional<int> Shown;
    };
    // The first level seen for an account is only remembered: 2 for "17" and 5 for "9" show
    // nothing. A rise from 2 to 4 shows 4 once.
    for (const Step& step :
         {Step{"17", 2, std::nullopt}, Step{"17", 2, std::nullopt}, Step{"17", 4, 4}, Step{"17", 4, std::nullopt},
          Step{"17", 3, std::nullopt}, Step{"9", 5, std::nullopt}, Step{"", 6, std::nullopt}}) {
        EXPECT_EQ(NewLevelToShow(store, step.Owner, step.Level), step.Shown) << step.Owner << " " << step.Level;
    }
    // The later, lower level 3 has not overwritten the 4, so reaching 4 again would not show it
    // twice.
    EXPECT_EQ(store.Values.at("zorv.level.17"), "4");
}

// Back in the lobby each kick shows its pop-up once: the room's by the "Kick" key, which goes back to 0, the ping's
// and the idle check's by their marks, which clear.
TEST(LobbyKicks, EachKickShowsItsPopUpOnce) {
    MemoryLobbyPreferences store;
    KickMarks marks;
    // A store without the "Kick" key counts as no kick.
    EXPECT_FALSE(HasKickPopups(store, marks));
    EXPECT_TRUE(TakeKickPopups(store, marks).empty());
    store.Values["Kick"] = "1";
    marks = {.PingKick = true, .AFKKick = true};
    EXPECT_TRUE(HasKickPopups(store, marks));
    // The order is fixed: the room's kick, then the ping's, then the idle check's.
    EXPECT_EQ(TakeKickPopups(store, marks), (std::vector<std::string>{"kicked", "ping kick", "afk kick"}));
    EXPECT_EQ(store.Values["Kick"], "0");
    EXPECT_FALSE(HasKickPopups(store, marks));
    EXPECT_TRUE(TakeKickPopups(store, marks).empty());
}

// A team-coloured graphic takes the game data's colour without its alpha and the team's name in upper case; a
// one-team mode has no teams to show.
TEST(LobbyTeams, ATeamModeShowsBothTeamsInTheirColours) {
    const zv_GameData data = ContentGameData();
    const std::vector<zv_GraphicTeamColor> teams = ModeTeams(GameMode::CTF);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].Colour(data), "#3f7fe0");
    EXPECT_EQ(teams[0].TeamName(data), "SHIR");
    EXPECT_EQ(teams[1].Colour(data), "#4fb548");
    EXPECT_EQ(teams[1].TeamName(data), "OGHAB");
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ((zv_GraphicTeamColor{.team = Team::Team2, .applyTeamName = true, .toUpper = false}).TeamName(data),
              "Oghab");
    EXPECT_TRUE((zv_GraphicTeamColor{.team = Team::Team1, .applyColor = false}).Colour(data).empty());
    // The name is off unless asked for, whereas the colour has to be switched off.
    EXPECT_TRUE((zv_GraphicTeamColor{.team = Team::Team1}).TeamName(data).empty());
    EXPECT_TRUE(ModeTeams(GameMode::GR).empty());
    EXPECT_TRUE(ModeTeams(GameMode::FFA).empty());
}

}  // namespace
}  // namespace pelmix::shooter
