// A lobby on an offline client, with the test in the server's place, and the rooms that the tests send it.
#pragma once

#include <gmock/gmock.h>

#include "client/art/game_art.h"
#include "client/core/popups/popups.h"
#include "client/lobby/lobby.h"
#include "games/action/divoruzi/descriptor.h"
#include "games/cards/hokm/descriptor.h"
#include "games/cards/shelem/descriptor.h"
#include "games/dice/ludu/descriptor.h"
#include "games/mafia/model/descriptor.h"
#include "games/quiz/descriptor.h"
#include "games/shooter/descriptor.h"
#include "games/shooter/records.h"
#include "testing/client/offline_client.h"

namespace pelmix {

// The player's own id in the rooms that the tests build.
inline constexpr char Me[] = "1001";
inline constexpr char LongName[] = "امیرحسین شاهزادهٔ بزرگ قهرمان حکم خاورمیانه";

// Remembers one room and whether the microphone is closed. Joining leaves the microphone as it is,
// so a test can tell whether the code under test closed it.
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

inline std::vector<GameClientEntry> SomeGames() {
    // The order matters: the descriptors below are assigned by index, 0 for hokm up to 6 for the
    // shooter. A game inserted in the middle would give the later ones the wrong descriptors, so
    // add new ones at the end.
    const std::pair<const char*, const char*> games[] = {{"hokm", "حکم"},
                                                         {"mafia", "مافیا"},
                                                         {"shelem", "شلم"},
                                                         {"quiz", "کوئیز"},
                                                         {"ludu", "منچ"},
                                                         {"vurovur", "جنگ قلعه‌ها"},
                                                         {shooterroom::GameKey, "تیراندازی"}};
    std::vector<GameClientEntry> entries;
    for (const auto& [type, name] : games) {
        entries.push_back({.Bank = {.Type = type, .Name = name, .Icon = GameIconUrl(type)},
                           .MakeTable = [](ClientCode& client) { return std::make_unique<BlankTable>(client); }});
    }
    // Seven games bring their descriptors, and with them their forms, info lines and rules.
    entries[0].Game = hokm::Descriptor();
    entries[1].Game = mafia::Descriptor();
    entries[2].Game = shelem::Descriptor();
    entries[3].Game = quiz::Descriptor();
    entries[4].Game = ludu::Descriptor();
    entries[5].Game = divoruzi::Descriptor();
    entries[6].Game = shooterroom::Descriptor();
    return entries;
}

// Seat -1 means unseated. The level follows from the seat so that users differ: seat 0 gives 12,
// seat 1 gives 19 and seat 2 gives 40; an unseated user gets 19.
inline SessionUser Member(std::string id, std::string name, int seat = -1, bool ready = false) {
    return {.Profile = {.Name = std::move(name), .UserId = std::move(id), .Level = 12 + 7 * seat * seat},
            .SeatIndex = seat,
            .IsReady = ready};
}

/// The first user is the moderator.
inline RoomRecord Room(std::string id, std::vector<SessionUser> users, std::string type = "hokm", int capacity = 4) {
    RoomRecord room{.roomStatus = RoomStatus::InRoom, .users = std::move(users)};
    room.room = {.roomType = std::move(type), .Roomid = std::move(id), .numdast = 7, .PlayerGameCapacity = capacity};
    // A room without users is allowed and has no moderator; the room list tests use one as a room
    // that has closed.
    if (!room.users.empty()) {
        // The moderator is recorded twice, by id in the room and by a flag on the user. A test
        // that takes the role away has to change the one that the code under test reads.
        room.room.Modir = room.users.front().Profile.UserId;
        room.users.front().IsRoomCreator = true;
    }
    return room;
}

// Starts each test signed in on the home page, with the fake voice installed before the login.
// Whatever the client sends waits in the offline client until a helper takes it, so a test sees
// what was sent since the last take.
struct LobbyTest : testing::Test {
    LobbyTest() {
        client.Install(voice);
        client.AddPage(home, {.type = PageType::Home, .isProtected = true});
        app.LogIn();
        home.Show();
    }

    void Update(const RoomRecord& room) { app.Receive(Net_RoomOrGameData{.RoomData = room}); }

    /// Goes into the room and forgets what that sent.
    void Enter(const RoomRecord& room) {
        // The room is set before its screen shows, and the update then brings the same record the
        // way the server would.
        lobby.Room.SetRoomFromSession(room);
        lobby.Room.Show();
        Update(room);
        // Called for its side effect: it takes the room actions sent so far, so a later check
        // starts from none. Records of other types stay.
        Actions();
    }

    std::vector<RoomActionType> Actions() {
        std::vector<RoomActionType> types;
        for (const Net_UpdateRoom& action : app.TakeSent<Net_UpdateRoom>()) types.push_back(action.ActionType);
        return types;
    }

    // Takes all records of this type and expects exactly one. On a mismatch the test fails but
    // goes on, with the last record or a default one, so the caller can still read its fields.
    template <class Record>
    Record OnlySent() {
        std::vector<Record> sent = app.TakeSent<Record>();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Record() : sent.back();
    }

    static std::vector<std::string> Column(KeyedListModel* model, const char* role) {
        std::vector<std::string> values;
        for (int row = 0; row < model->rowCount(); ++row) {
            // Finds the role's number by its name and reads the value as text, so a bool compares
            // as "true" and a number as "1".
            values.push_back(ToStd(model->data(model->index(row), model->roleNames().key(role)).toString()));
        }
        return values;
    }

    // The order of these members matters. The client lives inside the app, and the home screen and
    // the lobby are built on it, so they come later and are destroyed first. The owner's id
    // differs from the player's, who thus has no owner's rights unless a test grants them.
    OfflineClient app{SomeGames(), {.OwnerId = "99999"}};
    ClientCode& client = app.Client;
    FakeVoice voice;
    ClientScreen home{client, "home", {}};
    Lobby lobby{client};
};

}  // namespace pelmix
