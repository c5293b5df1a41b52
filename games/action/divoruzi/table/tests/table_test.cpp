/*
 * Plays the table through an offline client, as a player at the window would. A test fills in a
 * game state, Send delivers it as a server message, clicks and drags act on the window, and Sent
 * gives back what the table sent in answer. No server replies by itself, so a test that needs its
 * answer changes the state and sends it again. The card ordering is tested apart, as a plain
 * function without a window.
 */
#include <gmock/gmock.h>

#include "client/core/game_hand_off.h"
#include "games/action/divoruzi/table/client_entry.h"
#include "games/action/divoruzi/table/divoruzi_table.h"
#include "platform/ui/preferences.h"
#include "testing/client/offline_client.h"

namespace pelmix::divoruzi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The viewer's own user id: the team of the player listed under it decides from which end the
// board is seen.
const std::string Me = "1001";

TEST(DivOruziHand, TheLastGamesUsesOrderItWhenMoreThanFiveWerePlayed) {
    const struct {
        std::map<int, int> Uses, LastUses;
        std::vector<int> Order;
        // The counts expected in lastUses afterwards. In the second case 4 + 2 = 6 uses replace
        // the old counts, so card 6 drops from 3 to 0, though that 3 still puts it third in the
        // order. In the third case 3 uses are too few, and 14 and 11 keep their 2 and 1.
        std::map<int, int> LastAfter;
    } cases[] = {
        // Nothing counted: the order stays.
        {{}, {}, {11, 14, 13, 1, 6}, {}},
        // Six uses: the most used first, the unused after a card used only the game before, ties reversed.
        {{{13, 4}, {1, 2}}, {{6, 3}}, {13, 1, 6, 14, 11}, {{13, 4}, {1, 2}, {6, 0}, {11, 0}, {14, 0}}},
        // Three uses: the ordering of the game before holds.
        {{{13, 3}}, {{14, 2}, {11, 1}}, {14, 11, 6, 1, 13}, {{14, 2}, {11, 1}, {13, 0}, {1, 0}, {6, 0}}},
    };
    // Bound by value, because SortCards changes both maps in place and the table of cases is
    // const.
    for (auto [uses, lastUses, order, lastAfter] : cases) {
        EXPECT_EQ(SortCards({11, 14, 13, 1, 6}, uses, lastUses), order);
        // Indexing a map adds a missing card as 0, so an expected 0 holds for a card that was
        // stored as 0 and for one never stored.
        for (const auto& [card, count] : lastAfter) EXPECT_EQ(lastUses[card], count) << card;
        // The uses are back at 0 even when they were too few to reorder the hand, so they don't
        // add up over several games.
        for (const auto& [card, count] : uses) EXPECT_EQ(count, 0) << card;
    }
}

// Sets the viewer on team 0 against one opponent on team 1, with both castles at 1000 and the
// battle not yet started. The table learns of changes to `room` and `game` only through Send, so a
// test may alter several fields and deliver them as one state.
struct DivOruziBoardTest : testing::Test {
    DivOruziBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
        game.RoomID = "555";
        game.Players = {{.UserID = Me, .Team = 0}, {.UserID = "reza", .Team = 1}};
        game.CastleOneHealth = game.CastleTwoHealth = 1000;
    }
    // The whole game goes out each time, not a change to it, so units and flags from earlier steps
    // stay in force until a test alters them.
    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game}); }
    // The cast is unchecked and rests on GameKey naming this game's table.
    DivOruziTable& Table() { return static_cast<DivOruziTable&>(*app.Client.Games().TableOf(GameKey)); }
    // Taking the messages also empties the store, so each call gives what was sent since the last
    // call. A later check for IsEmpty relies on this, and a list that is examined more than once
    // must be kept in a variable.
    std::vector<DivOruziClientSendedData> Sent() {
        std::vector<DivOruziClientSendedData> sent;
        for (const auto& carrier : app.TakeSent<Net_VurOvurData>()) sent.push_back(carrier.divOruziClientSendedData);
        return sent;
    }
    void AddUnit(int id, CharacterType type, int team, int band, double at,
                 CharacterState state = CharacterState::Moving) {
        // The general type and the health come from the catalogue's row for the kind, so the unit
        // agrees with its type; it starts at 0.7 of its full health, alive but hurt.
        const DivOruziCharacterInformation& row = BuiltInCatalogue().GetCharacterInformation(type);
        game.SpawnedCharacter[id] = AsItsKind({.ID = id,
                                               .Team = team,
                                               .Type = type,
                                               .CharacterGeneralType = row.CharactergeneralType,
                                               .State = state,
                                               .Health = row.StartHealth * 0.7,
                                               .Position1D = at,
                                               .Band = band});
    }
    // A tap on the board at a band's lane fraction.
    void TapLane(int band, double fraction) {
        // BoardPointOf answers in board pixels while ClickAt takes shares of the item's size,
        // hence the division. Going through the table's own camera keeps the tap on the lane
        // whichever end the board is seen from.
        const QPointF at = Table().BoardPointOf(band, fraction);
        ui.ClickAt("board", {at.x() / BoardCamera::Width, at.y() / BoardCamera::Height});
    }

    // Must be declared before `ui`: the window is built on this client and, as the later member,
    // is destroyed before it.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    DivOruziGame game;
};

TEST_F(DivOruziBoardTest, FiveChosenCardsMakeThePlayerReadyAndBecomeTheHand) {
    Send();
    ui.WaitFor("card:11");
    // The fireball's card shows the ball in its burst, not stuck at the card's top edge.
    EXPECT_EQ(ui.Property("card:7/fireball", "y").toDouble(), -8);
    // Ready can't be pressed while slots are empty.
    EXPECT_FALSE(ui.CanClick("ready"));
    EXPECT_TRUE(ui.IsShown("selectionTime")) << "the choice's clock, which starts the battle unasked";
    for (int card : {12, 14, 1, 7, 31}) ui.Click(QString("card:%1").arg(card));
    ui.Click("card:20");  // every slot is full
    // Slots count from 0, so this is the fifth and last; still holding 31, it shows that the sixth
    // card replaced nothing.
    EXPECT_EQ(ui.Property("slot:4", "card"), 31);
    ui.Click("ready");
    ASSERT_THAT(Sent(), ElementsAre(testing::Field(&DivOruziClientSendedData::Reday, true)));
    // Stands in for the server's answer: the ready mark comes back to the table in the next state.
    game.Players[0].Reday = true;
    Send();
    ui.SavePicture("divoruzi-selection");
    ui.Resize(640, 360);
    ui.SavePicture("divoruzi-selection-small");
    ui.Resize(810, 405);
    // A change to the hand withdraws the ready.
    ui.Click("slot:0");
    EXPECT_THAT(Sent(), ElementsAre(testing::Field(&DivOruziClientSendedData::Reday, false)));
    // Fills the slot emptied above, so the battle begins with the same five cards.
    ui.Click("card:12");

    game.GameStarted = true;
    game.Players[1].Reday = true;
    Send();
    ui.WaitForGone("selection");
    // Compared without order, since the hand may be sorted by use rather than by choice.
    EXPECT_THAT(Table().HandCards(), testing::UnorderedElementsAre(12, 14, 1, 7, 31));
    ui.WaitFor("hand:31");

    // The phone starts again on the same data folder, whose settings it keeps, and comes back to the battle: its hand
    // is the one that was chosen, not the one that a newcomer is given.
    OfflineClient again{{ClientEntry()}};
    again.LogIn();
    // The hand is stored under a key that ends in the room's id, here 555. This one setting is all
    // that the second client takes over from the first.
    const std::string kept = "divoruzi.hand.555";
    again.Client.Prefs().SetString(kept, app.Client.Prefs().GetString(kept));
    ClientWindow window{again.Client};
    again.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game});
    window.WaitFor("hand:31");
    EXPECT_THAT(static_cast<DivOruziTable&>(*again.Client.Games().TableOf(GameKey)).HandCards(),
                testing::UnorderedElementsAre(12, 14, 1, 7, 31));
}

TEST_F(DivOruziBoardTest, ATapOnALanePlaysTheChosenCardWithinItsZone) {
    game.GameStarted = true;
    game.WorkerMode = true;
    game.Players[0].Gold = 30;
    AddUnit(0, CharacterType::SwordMan, 0, 0, 0.3);
    AddUnit(1, CharacterType::Giant, 1, 0, 0.36, CharacterState::Attacking);
    AddUnit(2, CharacterType::Dragon1, 1, 2, 0.6);
    AddUnit(3, CharacterType::Archer, 0, 1, 0.45, CharacterState::Attacking);
    AddUnit(4, CharacterType::Cannon, 1, 1, 0.62);
    game.SpawnedPotion[5] = {.PotionType = PotionType::Rage, .Team = 0, .Position1D = 0.3, .Band = 0};
    game.SpawnedTraps[6] = {.Team = 0, .Position1D = 0.15, .Band = 2};
    game.SpawnedWorker[7] = {.ID = 7, .Team = 0, .Position1D = 0.24, .Band = 1, .isInPosition = true, .WorkSide = -1};
    game.SpawnedWorker[8] = {.ID = 8, .Team = 1, .Position1D = 0.85, .Band = 0, .WorkSide = 1};
    game.pointAttackDatas = {{.PointAttackType = PointAttackType::Arrows, .Position1D = 0.6f, .Band = 1, .Team = 0}};
    Send();
    ui.WaitFor("unit:4");
    // No card was chosen in this test, so this is the hand given to a newcomer; the steps below
    // need its cards 11 and 6.
    ui.WaitFor("hand:11");
    EXPECT_EQ(ui.Property("goldCount", "text"), "30");
    app.Loop.Advance(600ms);
    ui.SavePicture("divoruzi-battle");

    ui.Click("hand:11");
    TapLane(1, 0.2);
    std::vector<DivOruziClientSendedData> sent = Sent();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].Type, ClientDataType::SpawnCharacter);
    EXPECT_EQ(sent[0].SpawnedCharacterType, CharacterType::SwordMan);
    EXPECT_EQ(sent[0].SpawnedBand, 1);
    // -1 means that the unit has no place to hold; a real place is a lane fraction from 0 to 1.
    EXPECT_EQ(sent[0].CampPosition, -1);
    // Rebuilding: a second tap selects nothing.
    ui.Click("hand:11");
    TapLane(1, 0.2);
    EXPECT_THAT(Sent(), IsEmpty());

    // A point attack past the own half is refused on the table.
    ui.Click("hand:6");
    ui.WaitFor("glow:1");
    TapLane(1, 0.8);
    EXPECT_THAT(Sent(), IsEmpty());
    // The serial counts the refusals, so the first one makes it 1.
    EXPECT_EQ(Table().property("noticeSerial").toInt(), 1);
    ASSERT_TRUE(WaitUntil([&] {
        return ui.Property("placementNotice", "opacity").toDouble() > 0.5 &&
               ui.Property("placementNotice", "scale").toDouble() > 0.8;
    }));
    ui.SavePicture("divoruzi-refused");
    // Card 6 stays chosen after the refusal, so a tap at 0.3, within the own half, plays it
    // without another click on the hand.
    TapLane(1, 0.3);
    sent = Sent();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].Type, ClientDataType::SpawnPointAttack);
    // The fraction has gone to pixels and back, so it returns only nearly equal.
    EXPECT_NEAR(sent[0].PotionPosition1D, 0.3, 0.01);

    ui.Click("hire");
    EXPECT_THAT(Sent(), ElementsAre(testing::Field(&DivOruziClientSendedData::Type, ClientDataType::SpawnWorker)));
    ui.Resize(640, 360);
    ui.SavePicture("divoruzi-battle-small");
}

TEST_F(DivOruziBoardTest, ABoxRoundOnesUnitsOrdersThemToAdvanceOrToHoldAPlace) {
    game.GameStarted = true;
    game.ControllSoldier = true;
    AddUnit(1, CharacterType::SwordMan, 0, 1, 0.6, CharacterState::Attacking);
    AddUnit(2, CharacterType::Barbar, 0, 1, 0.6, CharacterState::Attacking);
    AddUnit(3, CharacterType::Giant, 1, 1, 0.62, CharacterState::Attacking);
    Send();
    ui.WaitFor("unit:3");
    ui.Click("orders");
    // From the middle of the board, right and up: round the two on the middle lane.
    ui.Drag("board", {120, -40});
    ui.WaitFor("orderPanel");
    ui.SavePicture("divoruzi-orders");
    ui.Click("attack");
    std::vector<DivOruziClientSendedData> sent = Sent();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].Type, ClientDataType::SoldierCommand);
    // 0 is the order to advance; 1, further down, is the order to hold the place in CampPosition.
    EXPECT_EQ(sent[0].CommandType, 0);
    // The Giant, unit 3, stands close by at 0.62 but is on the other team, so it takes no part in
    // the order.
    EXPECT_THAT(sent[0].SelectedSoldier, testing::UnorderedElementsAre(1, 2));
    // The selection stays for a second order: hold a place tapped on their lane.
    ui.Click("campHere");
    TapLane(1, 0.4);
    sent = Sent();
    ASSERT_THAT(sent, SizeIs(1));
    EXPECT_EQ(sent[0].CommandType, 1);
    EXPECT_NEAR(sent[0].CampPosition, 0.4, 0.01);
    // Holding a place ends the choice of units, where the advance above left the panel open.
    ui.WaitForGone("orderPanel");
}

TEST_F(DivOruziBoardTest, TeamOneLooksFromItsOwnEndAndSeesOnlyItsTraps) {
    game.GameStarted = true;
    game.Players = {{.UserID = "reza", .Team = 0}, {.UserID = Me, .Team = 1}};
    game.SpawnedTraps[1] = {.Team = 0, .Position1D = 0.1, .Band = 0};
    game.SpawnedTraps[2] = {.Team = 1, .Position1D = 0.9, .Band = 0};
    AddUnit(3, CharacterType::Bear, 1, 1, 0.8);
    Send();
    ui.WaitFor("piece:t2");
    // Checked only after t2 has appeared: before the first rows are drawn, t1 would be absent in
    // any case.
    EXPECT_FALSE(ui.IsShown("piece:t1"));
    EXPECT_TRUE(Table().Red());
    // Its own units walk towards the left of its picture, from its castle on the left.
    EXPECT_LT(Table().BoardPointOf(1, 0.9).x(), Table().BoardPointOf(1, 0.1).x());
}

TEST_F(DivOruziBoardTest, ASpectatorWatchesFromTeamZerosSideAndSendsNothing) {
    // The first user of the room is the viewer, who is also left out of the players below and so
    // has no team.
    room.users[0].IsSpectator = true;
    game.GameStarted = true;
    game.Players = {{.UserID = "reza", .Gold = 20, .Team = 0}, {.UserID = "nima", .Gold = 20, .Team = 1}};
    game.SpawnedTraps[1] = {.Team = 0, .Position1D = 0.1, .Band = 0};
    game.CastleTwoHealth = 640;
    AddUnit(3, CharacterType::Bear, 0, 1, 0.4);
    AddUnit(4, CharacterType::Giant, 1, 2, 0.7);
    Send();
    // The battle as it stands: both castles and what both sides have in play, but no hand, which nobody sends.
    ui.WaitFor("unit:3");
    ui.WaitFor("unit:4");
    // A spectator on team 0's side sees that team's trap, which a player of team 1 does not.
    EXPECT_TRUE(ui.IsShown("piece:t1"));
    // The second castle belongs to team 1, which is the enemy as seen from team 0's side.
    EXPECT_THAT(Table().property("enemyCastle").toString().toStdString(), testing::HasSubstr("640"));
    EXPECT_TRUE(ui.IsShown("watching"));
    EXPECT_FALSE(ui.IsShown("hand:11"));
    EXPECT_FALSE(Table().Red());
    EXPECT_FALSE(ui.IsShown("gold")) << "a spectator has no gold of his own";
    TapLane(0, 0.1);
    EXPECT_THAT(Sent(), IsEmpty());
    ui.SavePicture("divoruzi-spectator");
    ui.Resize(640, 360);
    ui.SavePicture("divoruzi-spectator-small");
}

TEST_F(DivOruziBoardTest, ACancelledBattleGoesBackWithoutTheFall) {
    game.GameStarted = true;
    AddUnit(0, CharacterType::SwordMan, 0, 0, 0.3);
    Send();
    ui.WaitFor("unit:0");
    game.EndGmae = true;
    // The battle has ended but no team has won, so no castle falls and the unit neither cheers nor
    // dies.
    game.WinnerTeam = -1;
    Send();
    EXPECT_EQ(Table().property("fallen").toString(), "");
    EXPECT_EQ(ui.Property("unit:0", "mode").toString(), "walk");
}

TEST_F(DivOruziBoardTest, TheFallenCastleAndTheCheeringWinners) {
    game.GameStarted = true;
    AddUnit(0, CharacterType::SwordMan, 0, 0, 0.97, CharacterState::Attacking);
    AddUnit(1, CharacterType::Skeleton, 1, 1, 0.5);
    game.CastleTwoHealth = 0;
    game.EndGmae = true;
    game.WinnerTeam = 0;
    Send();
    ui.WaitFor("unit:1");
    EXPECT_EQ(Table().property("fallen").toString(), "enemy");
    // Unit 1 is still in the state; it dies because its side has lost, not because it is missing.
    EXPECT_EQ(ui.Property("unit:1", "mode").toString(), "die");
    EXPECT_EQ(app.Notice(), "قلعهٔ حریف فرو ریخت؛ بردید!");
    app.Loop.Advance(2s);
    ui.SavePicture("divoruzi-won");
}

TEST_F(DivOruziBoardTest, AWinByTheOthersWalkingOutSaysSo) {
    game.GameStarted = true;
    game.EndGmae = true;
    game.WinnerTeam = 0;
    // Both castles still have the fixture's 1000. The end flag and the winner are the same as when
    // a castle falls, so the standing castle is what leads to the other notice.
    Send();
    EXPECT_EQ(app.Notice(), "حریف بازی را ترک کرد؛ بردید!") << "his castle still stands";
}

}  // namespace
}  // namespace pelmix::divoruzi
