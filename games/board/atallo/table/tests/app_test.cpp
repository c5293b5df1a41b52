// Atallo in a room of robots as a person meets it: played by taps to its end on the real server, then the room that
// he comes back to, with its seats and robots as they were, and the next game started by his ready alone.
#include <gmock/gmock.h>

#include <QQuickItem>
#include <atomic>

#include "apps/testbed/test_app.h"
#include "server/hub/server_code.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/session_master.h"

namespace pelmix::atallo {
namespace {

TEST(AtalloApp, AGameWithARobotIsPlayedByTapsToItsEndAndTheRoomStartsTheNextOnHisReady) {
    TestApp app(TestApp::WithRobotRooms());
    TestPlayer& sara = app.Join("سارا");
    sara.Resize(360, 640);
    app.SitWithRobots(sara, "atallo", 1);
    const QString roomId = ToQt(sara.App.Lobby.Room.RoomId());
    ASSERT_FALSE(roomId.isEmpty());
    app.HurryUntil([&] { return sara.IsShown("atalloTable/board"); });

    // Her move is a tap on one of the marked houses; the robot plays its own.
    int taps = 0;
    bool pictured = false;
    app.HurryUntil([&] {
        if (!sara.IsShown("atalloTable")) return true;
        if (QQuickItem* house = FirstShownNamed(sara.Find("atalloTable/board"), "hint:")) {
            if (sara.CanClick(house->objectName())) {
                sara.Click(house->objectName());
                ++taps;
            }
        }
        if (!pictured && sara.IsShown("atalloTable/result")) {
            sara.SavePicture("atallo-robots-end-small");
            pictured = true;
        }
        return false;
    });
    EXPECT_GT(taps, 5);
    EXPECT_TRUE(pictured) << "the result shows on the table before the room";

    // The room as it stands after the game: the same room, her seat and the robot's, and her ready to start again.
    app.HurryUntil([&] {
        return sara.IsShown("Room") && sara.CanClick("setReady") && ToQt(sara.App.Lobby.Room.RoomId()) == roomId;
    });
    const RoomPtr room = app.Server.Code().Rooms().Context().Registry.GetRoom(ToStd(roomId));
    ASSERT_TRUE(room);
    std::atomic<int> taken = 0;
    room->Run([&, room] { taken = !room->IsSeatFree(0) + !room->IsSeatFree(1) + 10 * room->IsInGame(); });
    app.HurryUntil([&] { return taken.load() != 0; });
    EXPECT_EQ(taken.load(), 2) << "both keep their seats, and the game is over";
    sara.SavePicture("atallo-robots-room-after-small");
    sara.Click("setReady");
    app.HurryUntil(
        [&] { return sara.IsShown("atalloTable/board") && FirstShownNamed(sara.Find("atalloTable/board"), "hint:"); });
    sara.SavePicture("atallo-robots-again-small");
}

}  // namespace
}  // namespace pelmix::atallo
