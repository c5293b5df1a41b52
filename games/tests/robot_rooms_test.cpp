// Every game that keeps robot rooms: a person who takes the free seat and says he is ready starts the game within
// seconds, whoever the moderator is and however the game starts elsewhere, plays it to its end, and starts the next
// one in the same room with his ready alone. Every robot on turn plays it, from his first turn on: none is moved for
// as an idler, nor has his move dropped.
#include <gmock/gmock.h>

#include "games/harness_drivers.h"
#include "games/kit/server/rules_game.h"
#include "games/server_games.h"
#include "protocol/game_types.h"
#include "server/rooms/room_context.h"
#include "testing/games/room_bed.h"

namespace pelmix {
namespace {

constexpr char Person[] = "player";

std::vector<std::string> RobotRoomKeys() {
    const GameCatalog served = ServerGames();
    std::vector<std::string> keys;
    for (const GameServerEntry& entry : served.Entries())
        if (entry.Game.RobotRooms) keys.push_back(entry.Game.Key);
    return keys;
}

class RobotRoom : public testing::TestWithParam<std::string> {};

TEST_P(RobotRoom, StartsOnItsPersonsReadyAndIsPlayedToItsEndTwice) {
    const std::unique_ptr<GameDriver> driver = DriverOf(GetParam());
    ASSERT_NE(driver, nullptr);
    RoomLayerSettings settings = RoomBed::QuietSettings();
    settings.RobotRooms.IsEnabled = true;
    RoomBed bed({driver->Entry()}, 1, settings);
    bed.Loop.Advance(5s);
    const std::vector<RoomPtr> rooms = bed.Master.Context().Registry.RoomsOfType(GetParam(), RoomStatus::InRoom);
    ASSERT_FALSE(rooms.empty());
    ActiveRoomSession& room = *rooms.front();
    const std::string roomId = room.room.Roomid;
    EXPECT_TRUE(IsRobotId(room.room.Modir.Str())) << "its first robot is its moderator";
    const int seat = room.room.PlayerGameCapacity - 1;
    ASSERT_TRUE(room.IsSeatFree(seat));

    bed.Join(Person, roomId);
    bed.Send(Person, Net_UpdateRoom{.ActionType = RoomActionType::SetSeat,
                                    .Profile = {.UserId = Person},
                                    .roomid = roomId,
                                    .PlayerNumber = seat});
    Random chance(7);
    for (int game = 0; game < 2; ++game) {
        bed.Send(Person, Net_UpdateRoom{
                             .ActionType = RoomActionType::SetReady, .Profile = {.UserId = Person}, .roomid = roomId});
        bed.Loop.Advance(3s);
        ASSERT_TRUE(room.IsInGame()) << "game " << game << " starts within seconds of his ready";
        // He plays whatever the driver finds for him; the robots play on the server.
        int robotLapses = 0;
        const auto countRobotLapses = [&] {
            if (const auto* count = dynamic_cast<const LapseCount*>(room.GameServer()))
                robotLapses = std::max(robotLapses, count->RobotLapses());
        };
        for (int step = 0; step < 50000 && room.IsInGame(); ++step) {
            if (const IGameServer* server = room.GameServer()) {
                if (AnyRecord move = driver->LegalMove({*server, room, chance}, Person)) bed.Send(Person, move);
            }
            countRobotLapses();
            bed.Loop.Advance(250ms);
            countRobotLapses();
        }
        ASSERT_FALSE(room.IsInGame()) << "game " << game << " comes to its end";
        EXPECT_EQ(robotLapses, 0) << "game " << game << ": a robot on turn did not play";
        EXPECT_EQ(bed.Store.Credits.size(), std::size_t(game + 1)) << "game " << game << " has a result";
        bed.Loop.Advance(10s);
        ASSERT_EQ(bed.FindRoom(roomId), &room) << "the room stays for its person";
        EXPECT_TRUE(room.IsUserSeated(Person));
        EXPECT_EQ(room.GetReadyCount(), room.room.PlayerGameCapacity - 1) << "its robots stay ready";
    }
    EXPECT_THAT(bed.CrashReports(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RobotRoom, testing::ValuesIn(RobotRoomKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pelmix
