// The real room layer on a virtual clock, with no network and no database, and the steps that clients take in it.
#pragma once

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/session_master.h"
#include "testing/games/fake_room_store.h"
#include "testing/hub/fake_hub.h"

namespace pelmix {

// Every step returns once the server has done all that it causes without time passing.
class RoomBed {
public:
    // The user id with the owner's rights, and the room that the steps mean unless they are told another.
    static constexpr char Owner[] = "owner";
    static constexpr char RoomId[] = "room";
    // The name filter refuses it.
    static constexpr char ForbiddenWord[] = "forbidden";

    class ObservedHub final : public FakeHub {
    public:
        using FakeHub::FakeHub;
        // When set, it is shown each record at the moment of sending, and nothing is kept.
        std::function<void(const std::string& userId, const AnyRecord& record)> OnSend;

    private:
        void Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) override;
    };

    // Without robot rooms.
    static RoomLayerSettings QuietSettings();

    // Robots think on `thinking`, or on the loop when it is null.
    explicit RoomBed(std::vector<GameServerEntry> games, uint64_t seed = 1,
                     RoomLayerSettings settings = QuietSettings(), Executor* thinking = nullptr);

    void Login(const std::string& userId);
    void Disconnect(const std::string& userId);

    // These sign the user in first, if he is not.
    void Send(const std::string& userId, const AnyRecord& record);
    // With `Modir` set to the user, and `Roomid` to `RoomId` unless it is given.
    void MakeRoom(const std::string& userId, Net_primaryRoom record);
    void Act(const std::string& userId, RoomActionType action, const std::string& target = "");
    void Join(const std::string& userId, const std::string& roomId = RoomId);
    // Joins too.
    void Sit(const std::string& userId, int seat);
    void AddRobot(const std::string& robotId, int seat);
    // Seats a robot as the server itself does for a quick start, in a game whose maker may not seat one.
    void SeatServersRobot(const std::string& robotId, int seat);
    void Watch(const std::string& userId, const std::string& roomId = RoomId);
    // Makes the room, seats the users by their position (an empty id leaves the seat free) and starts the game. The
    // first person is the moderator; he seats the robots where the game lets him, and the server does elsewhere.
    void StartGame(Net_primaryRoom record, const UserIds& seats);

    // Null when there is no such room.
    ActiveRoomSession* FindRoom(const std::string& roomId = RoomId) const;
    // Throws when there is no such room.
    ActiveRoomSession& Room(const std::string& roomId = RoomId) const;
    // The game data of type T that the user has been sent, in order.
    template <class T>
    std::vector<T> GameDataOf(const std::string& userId) const {
        std::vector<T> states;
        for (const auto& sent : Hub.SentOf<Net_RoomOrGameData>(userId)) {
            if (const T* state = sent.GameData.template As<T>()) states.push_back(*state);
        }
        return states;
    }
    std::vector<std::filesystem::path> CrashReports() const;

    VirtualLoop Loop;
    ObservedHub Hub;
    FakeRoomStore Store;
    const GameCatalog Games;
    const TemporaryFolder BugFolder;
    SessionMaster Master;
};

// Hands a client's record to the call of `SessionMaster` that the server's dispatch would choose.
void DispatchToRooms(SessionMaster& master, const std::string& userId, const AnyRecord& record);

}  // namespace pelmix
