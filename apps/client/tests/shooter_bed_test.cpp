// A room's match in the whole app as the program starts it, played by the windows' input alone, from the home page
// through the room list and the waiting room's buttons to the match, its end board and the lobby again.
#include <gmock/gmock.h>

#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "testing/app/shooter_bed.h"

namespace pelmix {
namespace {

struct ShooterRoomBed : ShooterBed {};

TEST_F(ShooterRoomBed, ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBack) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara);
    Seat(dara, room);
    sara.WaitFor("zorvLobby/zorvWaitingRoom/players/ready");
    EXPECT_EQ(sara.TextOf("zorvLobby/zorvWaitingRoom/readyText"), "1/2");
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    sara.SavePicture("shooter-bed-match");

    // She takes the match's keys by a click on it, and the pointer she moves is held: hidden, and put back at the
    // middle by the match each time it has gone a quarter of the view, so that it never leaves the window.
    sara.ClickOnto("matchHost");
    EXPECT_TRUE(sara.PointerHidden());
    const QPoint middle = sara.Pointer();
    sara.MovePointer(400, 0);
    EXPECT_LE(std::abs(sara.Pointer().x() - middle.x()), sara.Window().width() / 4 + 20)
        << "the match puts the pointer back";

    AwaitEndBoard(sara);
    AwaitEndBoard(dara);
    dara.SavePicture("shooter-bed-end-board");
    EXPECT_FALSE(sara.PointerHidden()) << "the end board gives the pointer back";
    AwaitLobby(sara);
    AwaitLobby(dara);
    EXPECT_TRUE(dara.IsShown("zorvLobby/rooms"));
    // The summary's count and its sounds came out of the speaker, not only its silence.
    EXPECT_TRUE(std::ranges::any_of(sara.Heard(), [](float sample) { return std::abs(sample) > 0.01f; }))
        << "the speaker plays the app's sound, " << sara.Heard().size() << " samples of silence";
}

}  // namespace
}  // namespace pelmix
