// A lobby on an offline client, with the test in the server's place, and the rooms that the tests send it. Its games
// are stand-ins that name no game, each with what the lobby does for one kind of game; a game's own tests of its
// screens in the lobby add its descriptor to them (`GameLobbyTest<Descriptor>`).
#pragma once

#include <gmock/gmock.h>

#include "client/art/game_art.h"
#include "client/core/popups/popups.h"
#include "client/lobby/lobby.h"
#include "protocol/game_descriptor.h"
#include "testing/client/offline_client.h"

namespace pelmix {

inline constexpr char Me[] = "1001";
inline constexpr char LongName[] = "امیرحسین شاهزادهٔ بزرگ قهرمان حکم خاورمیانه";

struct FakeVoice : IVoice {
    void JoinRoom(const std::string& roomId) override { Room = roomId; }
    void Disconnect() override { Room.clear(); }
    bool IsConect(const std::string& roomId) const override { return Room == roomId; }
    void OpenMic() override { Muted = false; }
    void CloseMic() override { Muted = true; }

    std::string Room;
    bool Muted = true;
};

/// A table without a view, which takes any game data.
struct BlankTable : IGameTable {
    explicit BlankTable(ClientCode& client) : Table(client, "table", {}) {}
    Screen& Panel() override { return Table; }
    void OnGameDataReceived(const Net_RoomOrGameData&) override {}

    ClientScreen Table;
};

/// A game of the lobby's tests, whose table takes any game data.
inline GameClientEntry BlankGame(GameDescriptor game) {
    if (game.Icon.empty()) game.Icon = OtherGameIcon;
    return {.Game = std::move(game),
            .MakeTable = [](ClientCode& client) { return std::make_unique<BlankTable>(client); }};
}

/// "foursome" seats four, all of whom must be ready, and its form has a slider and a switch; "pairs" starts with two
/// ready players at the moderator's hand; "scored" has a choice that follows its first switch; "hidden" has hidden
/// roles, two overseers' seats and its own voice; the list of games to change to gives "renamed" a name of its own.
/// "coming" is a game still to come, a row without a table, whose form is kept while its rooms are not offered.
inline std::vector<GameClientEntry> StandInGames() {
    using enum RoomField;
    FormControl score = form::Choice(NumDast, "امتیاز", form::Numbers({100, 200}));
    score.ChoicesWithFirstSwitch = form::Numbers({500, 800});
    std::vector<GameClientEntry> games;
    games.push_back(BlankGame({.Key = "foursome",
                               .Name = "چهارنفره",
                               .Seats = 4,
                               .FewestPlayers = 4,
                               .ChangeGamePlace = 0,
                               .RobotRooms = RobotRoomRule{.Robots = 3},
                               .QuickMatch = true,
                               .Form = RoomFormRow{.Controls = {form::Slider(NumDast, "تعداد دست", {1, 7}, 7),
                                                                form::Switch(Boolian, "کلید")}},
                               .Info = {.Text = "{0}  {1}X  سطح:{2}  کلید:{3}",
                                        .Values = {{InfoField::NumDast}, {InfoField::Level}, {InfoField::Boolian}}}}));
    games.push_back(BlankGame({.Key = "pairs",
                               .Name = "دونفره",
                               .Seats = 4,
                               .FewestPlayers = 2,
                               .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
                               .ChangeGamePlace = 4,
                               .Form = RoomFormRow{.Controls = {form::Switch(BoolianList, "مسیر")}}}));
    games.push_back(
        BlankGame({.Key = "scored",
                   .Name = "امتیازی",
                   .Seats = 4,
                   .FewestPlayers = 4,
                   .ChangeGamePlace = 14,
                   .Form = RoomFormRow{.Controls = {form::Switch(BoolianList, "کارت‌های ویژه"),
                                                    form::Switch(BoolianList, "شروع ویژه"), std::move(score)}}}));
    games.push_back(BlankGame({.Key = "hidden",
                               .Name = "نقش‌ها",
                               .Seats = 12,
                               .StartedByHand = true,
                               .Special = SpecialSeats{.Count = 2, .Label = "ناظر"},
                               .Voice = AccessLevel::None,
                               .OwnVoice = true,
                               .HiddenRoles = true,
                               .ClanGame = true,
                               .ChangeGamePlace = 15,
                               .RobotPlayers = false,
                               .SavedGames = true}));
    games.push_back(BlankGame({.Key = "renamed",
                               .Name = "لشکرها",
                               .Seats = 6,
                               .ChangeGamePlace = 28,
                               .ChangeGameName = "سپاه‌ها",
                               .RobotPlayers = false,
                               .ModeratorAddsRobots = false}));
    games.push_back({.Game = {.Key = "coming",
                              .Icon = OtherGameIcon,
                              .Seats = 8,
                              .Form = RoomFormRow{.Controls = {form::Friendly()}},
                              .RoomsOffered = false}});
    return games;
}

/// The stand-ins and a real game.
inline std::vector<GameClientEntry> WithGame(const GameDescriptor& game) {
    std::vector<GameClientEntry> games = StandInGames();
    games.push_back(BlankGame(game));
    return games;
}

inline SessionUser Member(std::string id, std::string name, int seat = -1, bool ready = false) {
    return {.Profile = {.Name = std::move(name), .UserId = std::move(id), .Level = 12 + 7 * seat * seat},
            .SeatIndex = seat,
            .IsReady = ready};
}

/// The first user is the moderator.
inline RoomRecord Room(std::string id, std::vector<SessionUser> users, std::string type = "foursome",
                       int capacity = 4) {
    RoomRecord room{.roomStatus = RoomStatus::InRoom, .users = std::move(users)};
    room.room = {.roomType = std::move(type), .Roomid = std::move(id), .numdast = 7, .PlayerGameCapacity = capacity};
    if (!room.users.empty()) {
        room.room.Modir = room.users.front().Profile.UserId;
        room.users.front().IsRoomCreator = true;
    }
    return room;
}

struct LobbyTest : testing::Test {
    explicit LobbyTest(std::vector<GameClientEntry> games = StandInGames())
        : app(std::move(games), {.OwnerId = "99999"}) {
        client.Install(voice);
        client.AddPage(home, {.type = PageType::Home, .isProtected = true});
        app.LogIn();
        home.Show();
    }

    void Update(const RoomRecord& room) { app.Receive(Net_RoomOrGameData{.RoomData = room}); }

    /// Goes into the room and forgets what that sent.
    void Enter(const RoomRecord& room) {
        lobby.Room.SetRoomFromSession(room);
        lobby.Room.Show();
        Update(room);
        Actions();
    }

    std::vector<RoomActionType> Actions() {
        std::vector<RoomActionType> types;
        for (const Net_UpdateRoom& action : app.TakeSent<Net_UpdateRoom>()) types.push_back(action.ActionType);
        return types;
    }

    template <class Record>
    Record OnlySent() {
        std::vector<Record> sent = app.TakeSent<Record>();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Record() : sent.back();
    }

    void Report(std::vector<RoomRecord> rooms) { app.Receive(Net_getroomtoserver{.AllSessions = std::move(rooms)}); }
    /// The room list's rows in their order; the row of a room that has left the list ends in "~".
    std::vector<std::string> Listed() {
        std::vector<std::string> ids = Column(lobby.RoomList.Rooms(), "roomId");
        const std::vector<std::string> gone = Column(lobby.RoomList.Rooms(), "gone");
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (gone[i] == "true") ids[i] += "~";
        }
        return ids;
    }

    static std::vector<std::string> Column(KeyedListModel* model, const char* role) {
        std::vector<std::string> values;
        for (int row = 0; row < model->rowCount(); ++row) {
            values.push_back(ToStd(model->data(model->index(row), model->roleNames().key(role)).toString()));
        }
        return values;
    }

    OfflineClient app;
    ClientCode& client = app.Client;
    FakeVoice voice;
    ClientScreen home{client, "home", {}};
    Lobby lobby{client};
};

/// A lobby whose games are the stand-ins and the one that `Describe` gives, for that game's own screens.
template <const GameDescriptor& (*Describe)()>
struct GameLobbyTest : LobbyTest {
    GameLobbyTest() : LobbyTest(WithGame(Describe())) {}
};

}  // namespace pelmix
