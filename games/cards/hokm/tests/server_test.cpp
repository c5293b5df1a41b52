/*
 * Runs the game's server inside a test room whose clock moves only when a test advances it. Tests
 * send records as a user and then compare two things: `Game`, the server's own full state, and
 * `View`, the last record that a given user was sent. Moves, timeouts, votes and exits pass
 * through the room, so the tests cover what each user may see and do as well as the rules.
 */
#include "games/cards/hokm/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::hokm {
namespace {

using testing::IsEmpty, testing::SizeIs;

class HokmServerTest : public testing::Test, public RoomBed {
protected:
    HokmServerTest() : RoomBed({ServerEntry()}) {}

    // By default one point wins, so the first scored hand ends the game. An empty id leaves its
    // seat without a player.
    void Start(const UserIds& seats = {"a", "b", "c", "d"}, int numdast = 1) {
        StartGame({.roomType = GameKey, .numdast = numdast}, seats);
    }
    // Refers to the live state, which changes as the clock runs, so copy what must be compared
    // later. It needs a running game: after a start that fell through the room has no game server.
    const hokmdavar& Game() { return static_cast<HokmServer&>(*Room().GameServer()).Truth().Game; }
    Net_HokmCompleteGir View(const std::string& userId) { return GameDataOf<Net_HokmCompleteGir>(userId).back(); }
    // Sent by the hakem in his own name, whoever that is in this game.
    void NameTrump(const char* key) { Send(Game().hokmhakem, Net_activehokmselect{Game().hokmhakem, RoomId, key}); }
};

TEST_F(HokmServerTest, OnlyTheHakemSeesCardsUntilTheTrumpIsNamed) {
    // Zero leaves the points to win unset, and the server then plays to seven.
    Start({"a", "b", "c", "d"}, 0);
    EXPECT_EQ(Game().numdast, 7);
    for (const std::string& player : Game().PlayerGame) {
        const bool isHakem = player == Game().hokmhakem;
        EXPECT_EQ(View(player).selectHokmPanel, isHakem);
        EXPECT_THAT(View(player).playervaraqlist, SizeIs(isHakem ? 5 : 0));
    }
    NameTrump("pik");
    EXPECT_THAT(View("a").playervaraqlist, SizeIs(13));
    EXPECT_EQ(View("a").forceSpwan, 1);
    EXPECT_EQ(View("a").hokmnobat, Game().hokmhakem);
}

// The refused key at nine seconds leaves the deadline at ten, so one more second names a suit. The
// lead then has a full ten seconds of its own: nothing is played at 9.999, and the first dealt
// card goes at 10.
TEST_F(HokmServerTest, AnIdlePlayerHasTenSecondsWhichARefusedMoveDoesNotRenew) {
    Start();
    Loop.Advance(9s);
    NameTrump("saras");
    EXPECT_EQ(Game().hokmvaraq, "");
    Loop.Advance(1s);
    EXPECT_TRUE(IsSuit(Game().hokmvaraq));

    const std::string firstDealt = HandOf(Game(), Game().hokmhakem).front();
    Loop.Advance(9999ms);
    EXPECT_THAT(Game().bargrozamin, IsEmpty());
    Loop.Advance(1ms);
    EXPECT_EQ(Game().bargrozamin, Cards{firstDealt});
}

TEST_F(HokmServerTest, TheLastTrickRevealsTheHandsAndTheWinnersAreCredited) {
    Start({"a", "robot1", "robot2", "robot3"});
    Watch("watcher");
    // Player a never moves, so the clock plays for him while the robots play for themselves.
    ASSERT_TRUE(Loop.AdvanceUntil([&] { return !Room().IsInGame(); }, 10min));

    const auto views = GameDataOf<Net_HokmCompleteGir>("a");
    // The bindings refer into `views`, which must therefore stay a named local. Counted from the
    // end, the records are the deciding card, its scored trick, the cleared table and the end.
    const auto& [played, resolved, cleared, ended] =
        std::tie(views.end()[-4], views.end()[-3], views.end()[-2], views.back());
    EXPECT_THAT(played.vm, SizeIs(4));
    // The points to win are still withheld at the deciding card, and the client gives its end
    // message by that field.
    EXPECT_EQ(played.numdast, 0);
    EXPECT_EQ(resolved.vm.at(1).pv, played.vm[1].pv);
    EXPECT_THAT(resolved.bargrozamin, SizeIs(4));
    EXPECT_THAT(resolved.playervaraqlist, IsEmpty());
    EXPECT_THAT(cleared.bargrozamin, IsEmpty());
    EXPECT_TRUE(ended.endGame && !cleared.endGame && ended.hokmnobat.IsNull());
    EXPECT_TRUE(View("watcher").endGame && View("watcher").IsSpectatorData);

    // Partners sit two seats apart. One point decides this game, so a side with any point has won.
    const UserIds first = {"a", "robot2"}, second = {"robot1", "robot3"};
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, ended.numkoltem1 > 0 ? first : second);
    EXPECT_EQ(Store.Credits[0].Losers, ended.numkoltem1 > 0 ? second : first);
}

TEST_F(HokmServerTest, AStartWithThreePlayersGoesBackToTheWaitingRoom) {
    // The start is refused for the empty seat: no game server remains and the players count as in
    // the room again.
    Start({"a", "b", "c", ""});
    EXPECT_EQ(Room().roomStatus, RoomStatus::InRoom);
    EXPECT_EQ(Room().GameServer(), nullptr);
    EXPECT_EQ(Hub.PresenceOf("b"), PelmixPlayerStatus::InRoom);
}

// The answer keeps the order of the deal, while the view after a reconnect is compared without
// regard to order.
TEST_F(HokmServerTest, TheAnswerToAHandRequestIsNotWhatAReconnectShows) {
    Start();
    NameTrump("del");
    Send("a", Net_hokmvaraqlistbefrest{RoomId, "a"});
    const Cards sent = GameDataOf<Net_sendtouservaraqlist>("a").at(0).varaqlist;
    const Cards dealt = HandOf(Game(), "a");
    EXPECT_EQ(sent, dealt) << "in the order it was dealt";
    // Guards the comparison above: if the deal happened to be sorted, a sorted answer would pass
    // as well.
    EXPECT_FALSE(std::ranges::is_sorted(dealt)) << "a deal that shows the order";

    Disconnect("a");
    // Without this `View` could read a record from before the disconnection.
    Hub.ClearSent();
    Login("a");
    EXPECT_THAT(View("a").playervaraqlist, testing::UnorderedElementsAreArray(sent));
}

TEST_F(HokmServerTest, NoClientPlaysInARobotsName) {
    Start({"a", "robot1", "robot2", "robot3"});
    ASSERT_TRUE(
        Loop.AdvanceUntil([&] { return Game().hokmmarhale == Phase::Play && Game().hokmnobat == "robot1"; }, 1min));
    const Cards table = Game().bargrozamin;
    // The card is a legal one for robot1 on its turn, so the sender is the reason why the table
    // stays as it was.
    Send("a", Net_hokmremovevaraq{"robot1", GetLegalMoves(HandOf(Game(), "robot1"), table).front(), RoomId});
    EXPECT_EQ(Game().bargrozamin, table);
}

TEST_F(HokmServerTest, ThreeStandingVotesOrOneLeaverCancelTheGame) {
    Start();
    Watch("watcher");
    // The spectator's vote does not count, and b's second request takes back his first. After c
    // votes, a and c stand, so the game goes on; d makes the third. Had b's vote stood, c would
    // already have ended it.
    for (const char* voter : {"a", "b", "watcher", "b"}) Act(voter, RoomActionType::RequestCancel);
    EXPECT_EQ(Hub.Last<Net_UpdateRoom>("d")->ActionType, RoomActionType::CancelRequest);
    Act("c", RoomActionType::RequestCancel);
    EXPECT_TRUE(Room().IsInGame());
    Act("d", RoomActionType::RequestCancel);
    EXPECT_FALSE(Room().IsInGame());

    // The room survives the cancellation, and a new game starts once the four are ready again.
    // This one ends by b's exit, and neither game credits anyone.
    for (const char* player : {"a", "b", "c", "d"}) Act(player, RoomActionType::SetReady);
    ASSERT_TRUE(Room().IsInGame());
    Act("b", RoomActionType::ExitGame);
    EXPECT_EQ(Hub.Last<Net_RoomOrGameData>("a")->RoomData.roomStatus, RoomStatus::BackToRoom);
    EXPECT_THAT(Store.Credits, IsEmpty());
}

}  // namespace
}  // namespace pelmix::hokm
