/*
 * Plays whole photo pairs games through a room bed and checks both the server's own state and the
 * messages each user was sent. A test seats its users with Start, sends moves with Pick and moves
 * time on with Loop.Advance, so clocks and robot delays need no real waiting. Game() reaches the
 * live table, which lets a test find matching cards that the views keep blank. Views() gives the
 * tables sent to one user in order, so its size shows how many messages a pick caused.
 */
#include "games/memory/photo/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::photo {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class PhotoServerTest : public testing::Test, public RoomBed {
protected:
    PhotoServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"p0", "p1"}, int numdast = 25) {
        StartGame({.roomType = GameKey, .numdast = numdast}, seats);
    }
    PhotoServer& Server() { return static_cast<PhotoServer&>(*Room().GameServer()); }
    PairsGame& Game() { return Server().Truth().Game; }
    std::vector<Net_PhotoGame> Views(const std::string& userId) { return GameDataOf<Net_PhotoGame>(userId); }
    int Up() {
        int up = 0;
        // Adds Show itself, so the sum is a count of cards only while Show is 0 or 1.
        for (const PhotoHide& card : Game().State.PhotoHide) up += card.Show;
        return up;
    }
    // The other card of the picture at `index`.
    int PartnerOf(int index) {
        for (const PhotoHide& card : Game().State.PhotoHide) {
            if (card.index != index && card.Name == Game().State.PhotoHide[index].Name) return card.index;
        }
        return -1;
    }
    // A face-down card of another picture.
    int OtherPicture(int index) {
        for (const PhotoHide& card : Game().State.PhotoHide) {
            // Skipping cards with Show set means a found pair or a card just turned is not offered
            // again.
            if (card.Show == 0 && card.Name != Game().State.PhotoHide[index].Name) return card.index;
        }
        return -1;
    }
    void Pick(const std::string& userId, int index, const std::string& first, const std::string& second = "") {
        Send(userId, Net_PlayPhotoGame{
                         .RoomId = RoomId, .index = index, .Select1 = first, .Select2 = second, .Player = userId});
    }
};

TEST_F(PhotoServerTest, ViewsNameOnlyFaceUpCardsAndSpectatorsGetNoMemory) {
    Start();
    Watch("watcher");
    const Net_PhotoGame first = Views("p1").at(0);
    EXPECT_THAT(first.PhotoHide, SizeIs(30)) << "numdast 25 deals 30";
    EXPECT_EQ(first.TimerP1, 90);
    EXPECT_EQ(first.Nobat, "p0");
    for (const PhotoHide& card : first.PhotoHide) EXPECT_EQ(card.Name, "") << card.index;

    Pick("p0", 4, "forged");
    const Net_PhotoGame turned = Views("p1").back();
    // The pick sent "forged", yet the view carries the dealt name: the server takes the picture
    // from its own table.
    EXPECT_EQ(turned.Select1, Game().State.PhotoHide[4].Name);
    EXPECT_EQ(turned.PhotoHide[4].Name, Game().State.PhotoHide[4].Name);
    EXPECT_THAT(turned.PhotoHideForRobot, SizeIs(1));
    const Net_PhotoGame watched = Views("watcher").back();
    EXPECT_EQ(watched.PhotoHide[4].Name, Game().State.PhotoHide[4].Name);
    EXPECT_THAT(watched.PhotoHideForRobot, IsEmpty());
}

TEST_F(PhotoServerTest, AMatchKeepsTheTurnAMismatchPassesItAndRefusedPicksSendNothing) {
    Start();
    const int a = 0, b = PartnerOf(0), c = OtherPicture(0);
    const std::string name = Game().State.PhotoHide[a].Name;
    Pick("p0", a, name);
    Pick("p0", b, name, name);
    EXPECT_EQ(Game().State.NumPlayer1, 1);
    EXPECT_EQ(Game().State.Nobat, "p0");

    // Refused picks are proved by this count standing still, since the state alone would not show
    // a stray message.
    const size_t sent = Views("p1").size();
    Pick("p1", c, "1 (1)");  // out of turn
    Pick("p0", a, "1 (1)");  // a found card
    Pick("p0", 1000, "1 (1)");
    // The table has cards 0 to 29, so 30 is the first index past its end.
    Pick("p0", 30, "1 (1)");
    EXPECT_EQ(Views("p1").size(), sent);
    EXPECT_EQ(Up(), 2);

    Pick("p0", c, "x");
    // Card c is face up by now, and the helper passes over it and the found pair, so this pick is
    // a sure mismatch.
    Pick("p0", OtherPicture(c), "x", "x");
    EXPECT_EQ(Views("p1").size(), sent + 3) << "the first card, the second, then the judged table";
    EXPECT_EQ(Game().State.Nobat, "p1");
    // Only the found pair is still up; the two mismatched cards were turned back.
    EXPECT_EQ(Up(), 2);
}

TEST_F(PhotoServerTest, OnlyTheMoversClockRunsAndARunOutClockLosesEvenWhenAhead) {
    Start();
    Loop.Advance(10s);
    EXPECT_NEAR(Game().State.TimerP1, 80, 0.15);
    EXPECT_EQ(Game().State.TimerP2, 90);
    // Puts p0 ahead by hand, so that a win for p1 can only come from the clock.
    Game().State.NumPlayer1 = 5;
    // With the 10 s above this makes 91 s, just past the 90 s that p0 started with.
    Loop.Advance(81s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(Views("p0").back().barande, "p1");
    const Net_PhotoGame last = Views("p0").back();
    for (const PhotoHide& card : last.PhotoHide) EXPECT_FALSE(card.Name.empty());
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"p1"});
}

TEST_F(PhotoServerTest, TheRobotPicksSevenTenthsAfterItsTurnComesAndItsSecondCardNineTenthsLater) {
    Start({"p0", "robot1"}, 20);
    Pick("p0", 0, "x");
    // The mismatch hands the turn to robot1, and its delay counts from here.
    Pick("p0", OtherPicture(0), "x", "x");
    ASSERT_EQ(Game().State.Nobat, "robot1");
    const size_t sent = Views("p0").size();
    Loop.Advance(690ms);
    EXPECT_EQ(Up(), 0);
    // 690 ms and 10 ms make the 700 ms at which the first card turns; 890 and 10 below do the same
    // for 900 ms.
    Loop.Advance(10ms);
    EXPECT_EQ(Up(), 1);
    Loop.Advance(890ms);
    EXPECT_EQ(Views("p0").size(), sent + 1);
    Loop.Advance(10ms);
    EXPECT_EQ(Views("p0").size(), sent + 3) << "its first card, its second, then the judged table";
}

TEST_F(PhotoServerTest, AStartWithoutTwoPlayersAndAnExitEndWithoutAResult) {
    Start({"p0", ""});
    EXPECT_FALSE(Room().IsInGame());
    Start({"a", "b"});
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    // Covers both games above, the one that never began and the one p1's seat, here "b", walked
    // out of.
    EXPECT_THAT(Store.Credits, IsEmpty());
}

}  // namespace
}  // namespace pelmix::photo
