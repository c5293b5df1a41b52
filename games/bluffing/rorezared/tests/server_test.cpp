/*
 * Plays games against the server through a simulated room: a test starts a fresh bed, moves the
 * loop's clock by the game's own step times, sends actions as a player would and reads back what
 * each player was sent. Tests of the questioning get past the box with ToQuestioning, and those
 * that depend on roles then overwrite them with Deal, because idle passers are given random items.
 * Passing order is read from the room, not assumed from the seats. What players receive is either
 * a full view or an event, and LastView and Events separate the two.
 */
#include "games/bluffing/rorezared/server.h"

#include <gmock/gmock.h>

#include <memory>

#include "testing/games/room_bed.h"

namespace pelmix::rorezared {
namespace {

using testing::ElementsAre, testing::IsEmpty, testing::UnorderedElementsAre;
using enum CubaRolls;

const UserIds Five = {"god", "a", "b", "c", "d"};

class RoreZaredServerTest : public testing::Test {
public:
    // Replaces the whole bed, so a loop can call this once per game; references into the earlier
    // room are dead afterwards. The first seat becomes the godfather.
    void Start(const UserIds& seats = Five) {
        bed = std::make_unique<RoreZaredBed>();
        bed->StartGame({.roomType = GameKey}, seats);
    }
    bool Running() const { return bed->FindRoom() && bed->Room().GameServer(); }
    // Needs a game that still runs, since the pointer is dereferenced. After an end, read the sent
    // messages or the store instead.
    RoreZaredServer& Server() { return static_cast<RoreZaredServer&>(*bed->Room().GameServer()); }
    RoreZaredRoom& Room() { return Server().Truth().Room; }
    RoreZaredPlayer& Player(const std::string& id) { return *FindPlayer(Room(), id); }
    // The passers in the order in which the box comes to them.
    UserIds Passers() {
        UserIds ids;
        for (const RoreZaredPlayer& p : Room().Players) {
            if (p.Roll != Godfather) ids.push_back(p.UserId);
        }
        return ids;
    }
    // Covers everything sent since the start or since the last Hub.ClearSent, views and events
    // together.
    std::vector<RoreZaredAction> Received(const std::string& id) {
        std::vector<RoreZaredAction> got;
        for (const auto& carrier : bed->GameDataOf<Net_RoreZaredGame>(id)) got.push_back(carrier.RoreZaredGameData);
        return got;
    }
    RoreZaredAction LastView(const std::string& id) {
        std::vector<RoreZaredAction> got = Received(id);
        std::erase_if(got, [](const RoreZaredAction& a) { return !a.IsFullData; });
        // At least one full view must have arrived, as back() on an empty list is undefined.
        return got.back();
    }
    std::vector<Actions> Events(const std::string& id) {
        std::vector<Actions> codes;
        for (const RoreZaredAction& a : Received(id)) {
            if (!a.IsFullData) codes.push_back(a.Action);
        }
        return codes;
    }
    void Do(const std::string& from, Actions action, const std::string& target = "") {
        bed->Send(from, Net_RoreZaredGame{
                            {.RoomId = RoomBed::RoomId, .Action = action, .TargetId = target, .SenderId = from}});
    }
    // Through the box's steps to the questioning, with nobody taking.
    void ToQuestioning() {
        bed->Loop.Advance(ShowBoxToGodfatherTime + ShowBoxTime + MoveBoxTime * Passers().size());
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(Room().IsStartedGame);
    }
    // Gives the passers these roles, in passing order; a thief holds `diamonds`.
    void Deal(std::vector<CubaRolls> roles, int diamonds = 3) {
        const UserIds passers = Passers();
        // The box is refilled and then loses what the thieves get, so two thieves with 4 each
        // leave 15 - 8 = 7. Tokens in the box and the godfather's own diamonds stay as they were.
        // Call this after ToQuestioning, so that no box step changes the hands afterwards.
        Room().CurrentDiamond = AllDiamonds;
        for (size_t i = 0; i < passers.size(); ++i) {
            RoreZaredPlayer& p = Player(passers[i]);
            p.Roll = roles.at(i);
            p.DiamondCount = p.Roll == Thief ? diamonds : 0;
            if (p.Roll == Thief) Room().CurrentDiamond -= diamonds;
        }
    }
    std::vector<std::string> Winners() { return bed->Store.Credits.at(0).Winners; }
    // Gives the side and then the winners, as in "Thief:a;b;", or an empty text if no end was
    // sent. It reads messages only, so it works once the game is gone.
    std::string EndText(const std::string& id) {
        for (const RoreZaredAction& a : Received(id)) {
            if (a.Action == Actions::EndGame) return a.SenderId + ":" + a.TargetId;
        }
        return "";
    }

    struct RoreZaredBed : RoomBed {
        RoreZaredBed() : RoomBed({ServerEntry()}) {}
    };
    std::unique_ptr<RoreZaredBed> bed;
};

TEST_F(RoreZaredServerTest, TheBoxIsShownToTheGodfatherAloneThenTravelsEveryTenSeconds) {
    Start();
    bed->Watch("w");
    EXPECT_EQ(Room().Players.back().UserId, "god") << "the first seat's player is the godfather";
    const RoreZaredAction opening = LastView("god");
    EXPECT_EQ(opening.Action, Actions::ShowBoxToGodfather);
    EXPECT_EQ(opening.TargetId, "15;1;0;1;0;1/15;1;0;1;0;1");
    EXPECT_EQ(opening.Players.back().MyIndex, 5);
    EXPECT_TRUE(opening.Players[3].IsLastPlayer);
    for (const std::string& other : {"a", "b", "c", "d"}) {
        EXPECT_EQ(LastView(other).Action, Actions::ShowBoxToGodfather);
        // The others learn that the step runs, but their view must come without the box text.
        EXPECT_EQ(LastView(other).TargetId, "") << other;
    }

    bed->Loop.Advance(ShowBoxToGodfatherTime);
    EXPECT_EQ(LastView("a").Action, Actions::ShowBox);
    EXPECT_EQ(LastView("a").WaitTime, 5);
    bed->Loop.Advance(ShowBoxTime);
    const UserIds passers = Passers();
    // The holder moves on by one each step. SenderId carries the box text to him alone; even the
    // godfather and the watcher get it empty.
    for (const std::string& passer : passers) {
        for (const std::string& viewer : {"god", "a", "b", "c", "d", "w"}) {
            const RoreZaredAction view = LastView(viewer);
            EXPECT_EQ(view.Action, Actions::SendBox);
            EXPECT_EQ(view.TargetId, passer);
            EXPECT_EQ(view.WaitTime, 10);
            EXPECT_EQ(view.SenderId, viewer == passer ? BoxText(Room()) : "") << viewer << " at " << passer;
        }
        bed->Loop.Advance(MoveBoxTime);
    }
    EXPECT_TRUE(Room().IsStartedGame);
    EXPECT_THAT(Events("w"), testing::Contains(Actions::StartedGame));
}

TEST_F(RoreZaredServerTest, AnIdlePasserIsGivenAnItemButNeverALoyalTokenAndTheLastBecomesATramp) {
    // Repeated because the forced item is drawn at random, so one game would show only a few of
    // the outcomes.
    for (int game = 0; game < 20; ++game) {
        Start();
        const UserIds passers = Passers();
        ToQuestioning();
        EXPECT_EQ(Player(passers.back()).Roll, Tramp);
        for (const std::string& passer : passers) {
            const RoreZaredPlayer& p = Player(passer);
            EXPECT_NE(p.Roll, Loyal);
            EXPECT_NE(p.Roll, None);
            const std::vector<RoreZaredAction> got = Received(passer);
            const auto forced = std::ranges::find(got, Actions::ForceToSetRoll, &RoreZaredAction::Action);
            ASSERT_NE(forced, got.end()) << passer;
            // TargetId holds the number of diamonds and SenderId the item's name. For diamonds and
            // for the tramp that name reads as no role, hence None for those two.
            EXPECT_EQ(forced->TargetId, std::to_string(p.DiamondCount));
            EXPECT_EQ(GetRollByName(forced->SenderId), p.Roll == Thief || p.Roll == Tramp ? None : p.Roll);
        }
        EXPECT_EQ(Room().CurrentLoyalCount, 1);
        // The single FBI token is either still in the box or with one passer; a forced item must
        // neither copy nor lose it.
        EXPECT_EQ(
            Room().CurrentFBIRollCount + (std::ranges::count(passers, FBI, [&](auto& id) { return Player(id).Roll; })),
            1);
    }
}

TEST_F(RoreZaredServerTest, OnlyTheViewerAndTheRevealedShowTheirPockets) {
    Start();
    ToQuestioning();
    Deal({Thief, Loyal, Thief, Tramp});
    const UserIds passers = Passers();
    Do("god", Actions::GodWantsDiamonds, passers[0]);
    // One SearchTime stops just after the search, when the thief is revealed but the godfather's
    // diamonds are not yet counted.
    bed->Loop.Advance(SearchTime);
    for (const std::string& viewer : {"god", "a", "b", "c", "d"}) {
        for (const MiniMafiaCubaPlayer& entry : LastView(viewer).Players) {
            const bool seen = entry.UserId == viewer || entry.UserId == passers[0];
            EXPECT_EQ(entry.DiamondCount, seen ? Player(entry.UserId).DiamondCount : 0)
                << viewer << " sees " << entry.UserId;
            // The godfather's role is public, while his diamonds are hidden from the others.
            EXPECT_EQ(entry.Roll, seen || entry.UserId == "god" ? Player(entry.UserId).Roll : None);
        }
    }
}

// Each take in its step, and what must not be taken.
TEST_F(RoreZaredServerTest, TakesComeOnlyFromTheHolderInHisStep) {
    Start();
    const UserIds p = Passers();
    // The godfather's window: five diamonds at most, no tokens; a passer's take before his step.
    for (int i = 0; i < 6; ++i) Do("god", Actions::GetDiamond);
    Do("god", Actions::GetFBIGetone);
    Do(p[0], Actions::GetDiamond);
    // Six takes were sent and five count, which leaves 15 - 5 = 10 in the box.
    EXPECT_EQ(Player("god").DiamondCount, 5);
    EXPECT_EQ(Player(p[0]).DiamondCount, 0);
    EXPECT_EQ(Room().CurrentDiamond, 10);
    EXPECT_EQ(Room().CurrentFBIRollCount, 1);

    bed->Loop.Advance(ShowBoxToGodfatherTime + ShowBoxTime);
    // His window has closed, so he must stay at five.
    Do("god", Actions::GetDiamond);
    // The first passer removes one token, once; another may not.
    Do(p[1], Actions::HideDriverGetone);
    Do(p[0], Actions::HideDriverGetone);
    Do(p[0], Actions::HideFBIGetone);
    Do(p[0], Actions::GetDiamond);
    Do(p[0], Actions::GetDiamond);
    // His diamonds have made him a thief, so the loyal token is refused and stays in the box.
    Do(p[0], Actions::GetLoyalGetone);
    EXPECT_EQ(Room().CurrentDriverRollCount, 0);
    EXPECT_EQ(Room().CurrentFBIRollCount, 1);
    EXPECT_EQ(Room().CurrentLoyalCount, 1);
    EXPECT_EQ(Player(p[0]).Roll, Thief);
    EXPECT_EQ(Player(p[0]).DiamondCount, 2);
    EXPECT_EQ(Player("god").DiamondCount, 5);

    bed->Loop.Advance(MoveBoxTime);
    Do(p[0], Actions::GetDiamond);
    Do(p[1], Actions::GetLoyalGetone);
    // A token ends his choice: neither a diamond nor a second token may follow, and the box keeps
    // 10 - 2 = 8 diamonds.
    Do(p[1], Actions::GetDiamond);
    Do(p[1], Actions::GetFBIGetone);
    EXPECT_EQ(Player(p[0]).DiamondCount, 2);
    EXPECT_EQ(Player(p[1]).Roll, Loyal);
    EXPECT_EQ(Player(p[1]).DiamondCount, 0);
    EXPECT_EQ(Room().CurrentDiamond, 8);
    EXPECT_EQ(Room().CurrentFBIRollCount, 1);
}

struct Ending {
    const char* Name;
    std::vector<CubaRolls> Roles;  // Of the passers, in passing order.
    int Accused;                   // A passer's place; -1 for the godfather leaving.
    const char* Side;
    std::vector<int> Winners;  // Passers' places; 4 for the godfather.
};

TEST_F(RoreZaredServerTest, TheAccusedsRoleDecidesWhoWins) {
    // In the fourth row the caught thief's diamonds complete the godfather's, so the loyal and the
    // godfather win, and driver 3, who sits before the godfather, wins with them. In the first row
    // the same seat gains nothing, because the godfather lost. The order of places is checked too:
    // the fifth row has thieves 0 and 3 before tramp 2, and drivers come last.
    const Ending endings[] = {
        {"a loyal without smoke", {Thief, Loyal, Tramp, Driver}, 1, "Thief", {0, 2}},
        {"an agent", {Thief, FBI, Tramp, Loyal}, 1, "FBI", {1}},
        {"the driver's neighbour", {Thief, Driver, FBI, Tramp}, 2, "FBI", {2, 1}},
        {"the last thief", {Loyal, Tramp, Thief, Driver}, 2, "Godfather", {0, 4, 3}},
        {"the godfather's leaving", {Thief, Loyal, Tramp, Thief}, -1, "Thief", {0, 3, 2}},
    };
    for (const Ending& ending : endings) {
        Start();
        ToQuestioning();
        // A thief holds all 15, so catching one is enough to end the game.
        Deal(ending.Roles, AllDiamonds);
        const UserIds p = Passers();
        if (ending.Accused < 0) {
            bed->Act("god", RoomActionType::ExitGame);
        } else {
            Do("god", Actions::GodWantsDiamonds, p[ending.Accused]);
            // One SearchTime leads to the search and a second to the count of a caught thief's
            // diamonds. The other endings come after the first.
            bed->Loop.Advance(2 * SearchTime);
        }
        ASSERT_FALSE(Running()) << ending.Name;
        std::string winners;
        for (const int place : ending.Winners) winners += (place == 4 ? std::string("god") : p[place]) + ";";
        EXPECT_EQ(EndText("a"), std::string(ending.Side) + ":" + winners) << ending.Name;
        if (ending.Accused < 0) continue;
        EXPECT_EQ(bed->Store.Credits.at(0).GameIndex, 17);
        EXPECT_EQ(Winners().size(), ending.Winners.size()) << ending.Name;
    }
}

TEST_F(RoreZaredServerTest, ASmokeTokenForgivesALoyalAndACaughtThiefShortOfAllDiamondsIsOut) {
    Start({"god", "a", "b", "c", "d", "e", "f"});
    ToQuestioning();
    Deal({Loyal, Thief, Loyal, Tramp, Killer, Thief}, 2);
    const UserIds p = Passers();
    // The only living killer is searched at once; here he is not the accused, so he is woken.
    Do("god", Actions::GodWantsDiamonds, p[0]);
    // The timer bar shows the killers' window, which comes before the search.
    EXPECT_EQ(LastView("a").WaitTime, 10);
    bed->Loop.Advance(KillerTime + SearchTime);
    EXPECT_TRUE(Player(p[0]).ShowThisRollForOtherPlayers);
    // Seven players start with "1;1"; forgiving the loyal uses up the one token.
    EXPECT_EQ(LastView("a").Smoke, "0;1");
    Do("god", Actions::GodWantsDiamonds, p[1]);
    // The killers' window, the search and the count each take their time. The other thief still
    // holds 2 diamonds, so the godfather's 2 are not all and the game goes on.
    bed->Loop.Advance(KillerTime + 2 * SearchTime);
    ASSERT_TRUE(Running());
    EXPECT_TRUE(Player(p[1]).IsKilled);
    EXPECT_EQ(Player("god").DiamondCount, 2);
    EXPECT_EQ(Events("a").back(), Actions::ContinueGame);
}

TEST_F(RoreZaredServerTest, AKillerWhoKillsAnAccusedAgentWinsAndKillsOncePerAccused) {
    Start({"god", "a", "b", "c", "d", "e"});
    ToQuestioning();
    Deal({Killer, CIA, Tramp, Loyal, Thief});
    const UserIds p = Passers();
    Do("god", Actions::GodWantsDiamonds, p[1]);
    // The clock has not moved: killers are woken at once on the accusation.
    EXPECT_EQ(Events(p[0]).back(), Actions::WakeupKiller);
    Do(p[0], Actions::KilledByKiller);
    Do(p[0], Actions::KilledByKiller);
    // Neither the killer's second shot nor the tramp's is recorded, so one entry remains.
    Do(p[2], Actions::KilledByKiller);
    EXPECT_EQ(Room().killerInfos.size(), 1u);
    // The killer wins when the window closes, without a search of the agent.
    bed->Loop.Advance(KillerTime);
    ASSERT_FALSE(Running());
    EXPECT_EQ(EndText("god"), "Killer:" + p[0] + ";");
}

TEST_F(RoreZaredServerTest, AGodfatherWhoAccusesNobodyForThreeMinutesLosesAsIfHeHadLeft) {
    Start();
    ToQuestioning();
    Deal({Thief, Loyal, Driver, Tramp});
    const UserIds p = Passers();
    bed->Loop.Advance(QuestioningLimit - 1s);
    // Neither giving the floor nor a refused accusation of himself restarts his time, so the last
    // second still ends the game.
    Do("god", Actions::Mic, p[1]);
    Do("god", Actions::GodWantsDiamonds, "god");
    bed->Loop.Advance(1s);
    ASSERT_FALSE(Running());
    // The driver p[2] sits before the tramp p[3], who wins, and is listed after the thief and the
    // tramp.
    EXPECT_EQ(EndText("a"), "Thief:" + p[0] + ";" + p[3] + ";" + p[2] + ";");
}

TEST_F(RoreZaredServerTest, StickersAreCheckedAndSpaced) {
    Start();
    ToQuestioning();
    for (const char* index : {"3", "3", "12", "-1", "x"}) Do("a", Actions::Sticker, index);
    // A wait of exactly StickerSpacing is long enough.
    bed->Loop.Advance(StickerSpacing);
    Do("a", Actions::Sticker, "11");
    std::vector<std::string> shown;
    for (const RoreZaredAction& a : Received("b")) {
        if (a.Action == Actions::Sticker) shown.push_back(a.SenderId + ":" + a.TargetId);
    }
    EXPECT_THAT(shown, ElementsAre("a:3", "a:11"));
}

TEST_F(RoreZaredServerTest, TheFloorGoesToOnePlayerAtATime) {
    Start();
    ToQuestioning();
    Do("a", Actions::Mic, "b");
    Do("god", Actions::Mic, "b");
    Do("god", Actions::Mic, "c");
    Do("god", Actions::Mic, "c");
    EXPECT_FALSE(Player("b").IsOpenedMic || Player("c").IsOpenedMic);
    std::vector<std::string> told;
    for (const RoreZaredAction& a : Received("d")) {
        if (a.Action == Actions::OpenMic || a.Action == Actions::CloseMic) told.push_back(a.TargetId);
    }
    // There is no separate close for b: opening the floor to c takes it from him in the same step.
    EXPECT_THAT(told, ElementsAre("b", "c", "c"));
}

// One who comes back, or comes to watch, in the middle of a step is told which step runs.
TEST_F(RoreZaredServerTest, OneWhoReturnsOrComesToWatchIsShownTheStepThatRuns) {
    Start();
    bed->Loop.Advance(ShowBoxToGodfatherTime + ShowBoxTime + 3s);
    const std::string holder = Passers().front();
    bed->Disconnect(holder);
    // Cleared so that LastView can find only what the return itself brings.
    bed->Hub.ClearSent();
    bed->Login(holder);
    RoreZaredAction back = LastView(holder);
    EXPECT_EQ(back.Action, Actions::SendBox);
    EXPECT_EQ(back.TargetId, holder);
    EXPECT_EQ(back.SenderId, BoxText(Room())) << "the holder sees what is in the box";
    // The step lasts 10 s, of which 3 s have run.
    EXPECT_EQ(back.WaitTime, 7);

    // Called from 3 s into the first pass, this runs past the last passer and some way into the
    // questioning, within its time limit.
    ToQuestioning();
    Do("god", Actions::Mic, "b");
    bed->Disconnect("c");
    bed->Hub.ClearSent();
    bed->Login("c");
    bed->Watch("w");
    for (const std::string& viewer : {"c", "w"}) {
        back = LastView(viewer);
        EXPECT_EQ(back.Action, Actions::StartedGame) << viewer;
        EXPECT_EQ(back.Players.size(), Five.size());
    }
    EXPECT_THAT(Events("c"), ElementsAre(Actions::OpenMic)) << "the floor is b's";
    EXPECT_EQ(Received("c").back().TargetId, "b");
}

TEST_F(RoreZaredServerTest, AThiefWhoLeavesHandsOverHisDiamondsOnce) {
    Start();
    ToQuestioning();
    Deal({Thief, Thief, Loyal, Tramp}, 4);
    const UserIds p = Passers();
    Do("god", Actions::GodWantsDiamonds, p[0]);
    bed->Loop.Advance(2 * SearchTime);
    // He was caught and is out already, so his leaving must not hand over his 4 diamonds a second
    // time.
    bed->Act(p[0], RoomActionType::ExitGame);
    bed->Act(p[3], RoomActionType::ExitGame);
    ASSERT_TRUE(Running());
    EXPECT_EQ(Player("god").DiamondCount, 4);
    EXPECT_TRUE(Player(p[3]).IsKilled);
    EXPECT_EQ(LastView("god").Players[3].Roll, None) << "a leaver's role stays hidden";
    // The godfather now has 4 + 4 = 8, all that ever left the box; the 7 still inside do not hold
    // up the end.
    bed->Act(p[1], RoomActionType::ExitGame);
    EXPECT_FALSE(Running()) << "his diamonds complete the godfather's at once";
}

TEST_F(RoreZaredServerTest, NoGameWithFewerThanFiveAndNoQuickStart) {
    RoomBed room({ServerEntry()});
    room.StartGame({.roomType = GameKey}, {"god", "a", "b", "c"});
    EXPECT_FALSE(room.Room().GameServer()) << "the room refuses to start";
    room.MakeRoom("q",
                  {.roomType = GameKey, .Mode = RoomMode::QuickStart, .Roomid = "quick", .PlayerGameCapacity = 10});
    EXPECT_EQ(room.FindRoom("quick"), nullptr);
}

TEST_F(RoreZaredServerTest, TheCancelVoteCountsOnlyThoseStillInPlay) {
    Start();
    ToQuestioning();
    // No thief is dealt, so c's leaving cannot end the game through the diamonds, whatever place c
    // has.
    Deal({Loyal, Tramp, Driver, Tramp});
    bed->Act("c", RoomActionType::RequestCancel);
    bed->Act("c", RoomActionType::ExitGame);
    bed->Act("a", RoomActionType::RequestCancel);
    bed->Act("b", RoomActionType::RequestCancel);
    // If c's vote still counted, there would be three votes and the game would end here.
    EXPECT_TRUE(Running()) << "two of the four still in play";
    bed->Act("d", RoomActionType::RequestCancel);
    EXPECT_FALSE(Running());
    EXPECT_THAT(bed->Store.Credits, IsEmpty());
}

TEST_F(RoreZaredServerTest, TheCrashReportIsACopy) {
    Start();
    const AnyRecord dump = Server().GetCurrentGameData();
    // Changing the live room afterwards must not reach the report already taken.
    Room().CurrentDiamond = 0;
    EXPECT_EQ(dump.As<RoreZaredRoom>()->CurrentDiamond, AllDiamonds);
}

}  // namespace
}  // namespace pelmix::rorezared
