/*
 * Drives the whole table through an offline client, the way a player meets it. A test edits the
 * one game record of the fixture, hands it over with the room as a server message, then reads the
 * window by object paths and compares the taps with the requests that went out. The record lives
 * on through a test, so each step changes only what differs from the state before it, and the
 * order of the steps matters. Waits and animations run on the test's own loop, which is advanced
 * by hand. The last test asks the menu's rules directly, without a window.
 */
#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/bluffing/coup/rules.h"
#include "games/bluffing/coup/table/client_entry.h"
#include "games/bluffing/coup/table/coup_table.h"
#include "testing/client/offline_client.h"

namespace pelmix::coup {
namespace {

using testing::ElementsAre;

const std::string Me = "1001";

// Flattens each request to one line: request number, sender and room, then the target, the card
// index and the selected cards where they apply. A tax reads "2,1001,777", a ransom of Maryam
// "3,1001,777,to maryam".
std::vector<std::string> Requests(std::vector<Net_CoupGameData> sent) {
    std::vector<std::string> out;
    for (const Net_CoupGameData& data : sent) {
        const CoupClientSendedData& c = data.clientData;
        std::string line = std::to_string(static_cast<int>(c.Request)) + "," + c.Name + "," + c.RoomID;
        if (!c.TargetPlayer.empty()) line += ",to " + c.TargetPlayer;
        // The request type decides whether the index is printed, not its value, because 0 is a
        // real choice: the first card goes out as "card 0".
        if (c.Request == RequestType::DestroyCard || c.Request == RequestType::SelectSendedToBazrasCard)
            line += ",card " + std::to_string(c.CardID);
        for (const std::string& card : c.SelectedCard) line += "," + card;
        out.push_back(line);
    }
    return out;
}

// Sara (the viewer) sits second: Reza, then Sara, then Nima and Maryam.
struct CoupTableTest : testing::Test {
    // Leaves the game on the viewer's turn, so that a bare Send() already shows the action menu.
    // The body can use the window's client because both members are built before it runs.
    CoupTableTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "777",
                           {{"reza", "رضا"},
                            {"1001", "سارا"},
                            {"nima", "نیما"},
                            {"maryam", "مریم‌السادات حسینی‌نژاد"}});
        for (const SessionUser& user : room.users) {
            CoupPlayer& player = game.Players.emplace_back();
            player.Name = user.Profile.UserId;
            // The new player is already counted, so size() - 1 is his index: Reza 0, Sara 1, Nima
            // 0, Maryam 1. The ransom test relies on Sara and Maryam sharing a side.
            player.Faction = static_cast<int>(game.Players.size() - 1) % 2;
        }
        game.RoomID = "777";
        game.Nobat = Me;
        Player(Me).Cards = {"D", "S"};
    }

    // The menu rises before its buttons can be pressed.
    bool Pressable(const char* path) {
        // Waits for the button instead of asking once, as it may be on screen while it still
        // refuses clicks.
        return WaitUntil([&] { return ui.CanClick(path); });
    }
    // The id must belong to somebody in game.Players, since the result is dereferenced unchecked.
    // The reference points into that list and does not outlive a change of its size.
    CoupPlayer& Player(const std::string& id) { return *FindPlayer(game, id); }
    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game}); }
    // Takes the requests out of the client, so a second call in a test lists only what was sent
    // after the first.
    std::vector<std::string> Sent() { return Requests(app.TakeSent<Net_CoupGameData>()); }
    // For what the window does not show, such as the turn counter, and for calls that go past the
    // buttons. The cast is unchecked and holds as long as GameKey's panel is a CoupTable.
    CoupTable& Table() { return static_cast<CoupTable&>(app.Client.Games().TableOf(GameKey)->Panel()); }
    // A claim by another player, as the server announces it.
    void Claim(const std::string& who, const char* role, const std::string& target = "") {
        // Sets the claim and nothing else: a block in UsedRole2, the challenge fields and the
        // others' Confirm keep what an earlier step gave them, so a test that goes on from those
        // has to clear them itself.
        game.State = GameState::WaitForConfirm;
        game.ActivePlayer = who;
        game.UsedRole1 = role;
        game.TargetPlayer = target;
        game.NewTime = true;
        game.ActionState = 1;
        game.Nobat = who;
        Player(who).Confirm = true;
    }

    // Declared before the window, which is built from its client: members are made in this order
    // and destroyed in reverse.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    CoupGame game;
};

TEST_F(CoupTableTest, OnItsTurnThePlayerChoosesAnActionAndItsTarget) {
    Send();
    for (const char* button : {"do:Encome", "do:ForeignAid", "do:Tax", "do:Ransom", "do:ChangeCard"})
        EXPECT_TRUE(Pressable(button)) << button;
    // The fixture gives nobody coins, so the viewer has the two that a new player record starts
    // with.
    EXPECT_FALSE(ui.CanClick("do:Assault")) << "two coins";
    EXPECT_FALSE(ui.CanClick("do:Coup"));
    EXPECT_FALSE(ui.IsShown("do:options:7")) << "no anarchist in this room";
    EXPECT_EQ(ui.TextOf("seat:nima/name"), "نیما");
    EXPECT_EQ(ui.TextOf("caption"), "نوبت شماست؛ یک حرکت را انتخاب کنید");
    ui.SavePicture("coup-turn");
    ui.Click("myCard:0");
    EXPECT_THAT(ui.TextOf("help/~مالیات"), testing::HasSubstr("خزانه‌دار"));
    ui.SavePicture("coup-help");
    ui.Click("help");

    ui.Click("do:Tax");
    // Unlike the tax before it, this tap sends nothing yet: the request waits until a seat is
    // pressed and then goes out once, with that player as its target.
    ui.Click("do:Ransom");
    EXPECT_TRUE(ui.IsShown("selectTarget"));
    ui.Click("seat:maryam/choose");
    EXPECT_FALSE(ui.IsShown("selectTarget"));
    EXPECT_THAT(Sent(), ElementsAre("2,1001,777", "3,1001,777,to maryam"));

    // Enough for the coup, whose button refused the click at two coins.
    Player(Me).Coin = 7;
    Player("nima").Cards.clear();
    Player("nima").Alive = false;
    Player("nima").DestryedCards = {"A", "B"};
    Send();
    ui.Click("do:Coup");
    EXPECT_FALSE(ui.CanClick("seat:nima/choose")) << "he is out";
    ui.Resize(360, 640);
    ui.SavePicture("coup-target-small");
    ui.Click("seat:reza/choose");
    // Only the coup is listed, because the check before it has already taken the tax and the
    // ransom.
    EXPECT_THAT(Sent(), ElementsAre("11,1001,777,to reza"));
}

TEST_F(CoupTableTest, BackAsksWhetherToLeaveTheGame) {
    Send();
    EXPECT_TRUE(app.LeavesByBack(ui));
}

TEST_F(CoupTableTest, TheOptionsAddTheirPagesAndButtons) {
    game.Plus = game.Bazras = game.Anarshist = true;
    Player(Me).Coin = 5;
    Send();
    ui.SavePicture("coup-turn-options");
    ui.Resize(360, 640);
    ui.SavePicture("coup-turn-options-small");
    for (const char* button : {"do:ChangeMyFaction", "do:ChangeOtherFactions", "do:options:7", "do:options:9"})
        EXPECT_TRUE(Pressable(button)) << button;
    EXPECT_TRUE(ui.IsShown("myFaction"));
    EXPECT_TRUE(ui.IsShown("seat:nima/faction"));

    ui.Click("do:options:9");
    // The panel goes down and comes up again before it shows the other page, so the loop has to
    // run before that page's button can be tapped.
    app.Loop.Advance(1s);
    ui.Click("do:Bazras");
    ui.Click("seat:nima/choose");
    ui.Click("do:back");
    ui.Click("do:options:7");
    app.Loop.Advance(1s);
    ui.Click("do:Anarshist");
    ui.Click("seat:reza/choose");
    // Faction 1 is Sara's: with factions a ransom spares her side, Maryam, while Reza and Nima play.
    ui.Click("do:back");
    ui.Click("do:Ransom");
    EXPECT_FALSE(ui.CanClick("seat:maryam/choose"));
    ui.Click("seat:nima/choose");
    // Turning pages and going back are the table's own business: of all these taps only the three
    // with a target reach the server.
    EXPECT_THAT(Sent(), ElementsAre("20,1001,777,to nima", "17,1001,777,to reza", "3,1001,777,to nima"));
}

TEST_F(CoupTableTest, AnAssaultOnThePlayerOffersTheBlockAndShowsTheBanner) {
    Claim("reza", "Assault", Me);
    Player("nima").Confirm = true;
    Send();
    for (const char* button : {"do:HaveB", "do:Challenge", "do:Confirm"}) EXPECT_TRUE(Pressable(button)) << button;
    EXPECT_FALSE(ui.IsShown("do:Tax"));
    EXPECT_EQ(ui.TextOf("banner/title"), "سوقصد");
    EXPECT_EQ(ui.TextOf("seat:nima/bubble"), "قبول");
    EXPECT_FALSE(ui.IsShown("seat:reza/bubble")) << "the claimer says nothing";
    ui.SavePicture("coup-assault");
    ui.Click("do:HaveB");
    // The block names no target; the claim in force already tells what it answers.
    EXPECT_THAT(Sent(), ElementsAre("6,1001,777"));

    // Nima blocks it; the others may doubt his guard.
    game.UsedRole2 = "HaveB";
    game.ActivePlayer = "nima";
    // The block opens a new round of answers, so Nima's "accept" to the assault must not linger.
    // His bubble now has to come from UsedRole2.
    for (CoupPlayer& p : game.Players) p.Confirm = false;
    Send();
    EXPECT_EQ(ui.TextOf("seat:nima/bubble"), "نگهبان دارم");
    EXPECT_TRUE(ui.IsShown("do:Challenge"));
    EXPECT_FALSE(ui.IsShown("do:HaveB"));
}

// The caption says what a claim does to its target in words that read as Persian.
TEST_F(CoupTableTest, TheCaptionNamesTheTargetOfAClaim) {
    const struct {
        const char* Role;
        const char* Caption;
    } cases[] = {
        {"Ransom", "رضا: باج گیری از نیما"},
        {"Assault", "رضا: سوقصد به نیما"},
        {"Coup", "رضا علیه نیما کودتا کرد"},
    };
    for (const auto& [role, caption] : cases) {
        // All three claims go through the same table, each replacing the one before, so a caption
        // that was not redrawn would fail the next case.
        Claim("reza", role, "nima");
        Send();
        EXPECT_EQ(ui.TextOf("caption"), caption) << role;
    }
}

// Once the others have let the claim pass, its claimer or target makes a choice of his own, which reaches him alone:
// the others' bar runs anew for that wait rather than standing empty.
TEST_F(CoupTableTest, TheOthersClockRunsWhileOneMakesAChoiceOfHisOwn) {
    for (const char* role : {"Assault", "ChangeCard"}) {
        // Role is a plain C string; the std::string makes this compare the text rather than two
        // addresses. The assault's choice falls to its target, the card change's to the claimer,
        // so the latter names nobody.
        Claim("reza", role, role == std::string("Assault") ? "nima" : "");
        Send();
        const int turn = Table().property("turn").toInt();
        // Uses up part of the first clock. Without this a bar that merely ran on would also show
        // the full TimerSeconds below, and the check could not tell it from a new one.
        app.Loop.Advance(8s);
        // The server announces no new time here: the closed window, ActionState 3, is all the
        // table has to start the others' clock from.
        game.NewTime = false;
        game.ActionState = 3;
        Send();
        EXPECT_EQ(ui.TextOf("caption"), "در انتظار انتخاب کارت…") << role;
        EXPECT_TRUE(ui.IsShown("timer")) << role;
        EXPECT_EQ(Table().property("turn").toInt(), turn + 1) << role;
        EXPECT_EQ(Table().property("turnSecondsLeft").toDouble(), std::chrono::duration<double>(TimerSeconds).count())
            << role;
        EXPECT_FALSE(Table().property("turnIsMine").toBool()) << role;
        // A second send of the closed window is the same wait.
        Send();
        EXPECT_EQ(Table().property("turn").toInt(), turn + 1) << role;
    }
}

// A bluff found out by a challenge, and a coup on a target of two cards, end in a card that its loser picks, which
// reaches him alone: the others' bar runs for his choice once the reveal or the fall is over.
TEST_F(CoupTableTest, TheOthersClockRunsWhileTheLoserOfAChallengeOrACoupPicksHisCard) {
    // The given turn is the counter read before the hidden choice. Exactly one more, with the full
    // time left and not the viewer's, means that one new clock was started for somebody else.
    const auto expectTheirClock = [&](const char* wait, int turn) {
        EXPECT_TRUE(WaitUntil([&] { return ui.IsShown("timer"); })) << wait;
        EXPECT_EQ(Table().property("turn").toInt(), turn + 1) << wait;
        EXPECT_EQ(Table().property("turnSecondsLeft").toDouble(), std::chrono::duration<double>(TimerSeconds).count())
            << wait;
        EXPECT_FALSE(Table().property("turnIsMine").toBool()) << wait;
    };
    Claim("reza", "Tax");
    Send();
    game.State = GameState::Callenge;
    game.Challenge = true;
    game.ChallengeStarter = "nima";
    game.ChallengeTarget = "reza";
    Send();
    int turn = Table().property("turn").toInt();
    EXPECT_FALSE(ui.IsShown("timer")) << "the reveal";
    // The same state is sent again a second before the reveal ends. If that restarted the reveal,
    // RevealSeconds - 1s would still be left after the last second, and the timer would stay
    // hidden.
    app.Loop.Advance(RevealSeconds - 1s);
    game.NewTime = false;
    Send();
    EXPECT_FALSE(ui.IsShown("timer")) << "the reveal, sent again";
    app.Loop.Advance(1s);
    expectTheirClock("the bluffer's card", turn);

    game.State = GameState::WaitForConfirm;
    // The challenge is cleared by hand, since the same record now has to stand for a plain coup.
    game.Challenge = false;
    game.ChallengeStarter = game.ChallengeTarget = "";
    game.UsedRole1 = "Coup";
    // With no active player there is nobody whose claim could be doubted, so the viewer gets no
    // turn to answer.
    game.ActivePlayer = "";
    game.TargetPlayer = "nima";
    game.NewTime = true;
    Send();
    EXPECT_FALSE(Table().property("turnIsMine").toBool()) << "nobody answers a coup";
    turn = Table().property("turn").toInt();
    app.Loop.Advance(CoupSeconds);
    expectTheirClock("the coup's target's card", turn);

    // A state that comes before the fall calls it off.
    Send();
    // The coup was just sent once more, which sets the others' clock to follow its fall. The end
    // of the turn arrives before that time is up.
    game.State = GameState::EndNobat;
    game.ActionState = 2;
    game.NewTime = false;
    Send();
    turn = Table().property("turn").toInt();
    // Runs past the moment when the follow-up was due; had it survived, the counter would have
    // gone up by one.
    app.Loop.Advance(CoupSeconds + 1s);
    EXPECT_EQ(Table().property("turn").toInt(), turn);
}

TEST_F(CoupTableTest, AChallengeIsShownAndAProvenTaxFliesItsCoins) {
    Claim("reza", "Tax");
    Send();
    game.State = GameState::Callenge;
    game.Challenge = true;
    game.ChallengeStarter = "nima";
    game.ChallengeTarget = "reza";
    Send();
    EXPECT_EQ(ui.TextOf("seat:nima/bubble"), "چالش!");
    EXPECT_TRUE(ui.IsShown("challengeBanner"));
    EXPECT_FALSE(ui.IsShown("menu/do:Confirm"));
    ui.SavePicture("coup-challenge");
    ui.Resize(360, 640);
    ui.SavePicture("coup-challenge-small");

    game.State = GameState::WaitForConfirm;
    game.NewTime = false;
    // The winner is the one who was challenged, so the claim was true and the banner shows result
    // 1; a win for Nima would be 0.
    game.ChallengeWinner = "reza";
    game.ChallngeWinnerShowedCard = "D";
    game.WinnerOfChallenge = {{"reza", "D"}};
    Send();
    EXPECT_TRUE(ui.IsShown("challengeBanner/result1"));

    game.State = GameState::EndNobat;
    game.ActionState = 2;
    game.LastActionResult = true;
    // Two coins and the three of the tax. The seat goes on showing 2 until the flying coins reach
    // it, though the state already says 5.
    Player("reza").Coin = 5;
    Player("nima").Cards = {"A"};
    Player("nima").DestryedCards = {"F"};
    Send();
    EXPECT_TRUE(ui.IsShown("banner/verified"));
    EXPECT_EQ(ui.TextOf("seat:reza/coins"), "2") << "the coins land first";
    app.Loop.Advance(3s);
    ui.SavePicture("coup-coins");
    ASSERT_TRUE(WaitUntil([&] { return ui.TextOf("seat:reza/coins") == "5"; }));
    EXPECT_TRUE(WaitUntil([&] { return !ui.IsShown("banner"); }));
    // Each coin's row has to go once it has landed, or it would stay on the table after the banner
    // has closed.
    EXPECT_FALSE(ui.IsShown("coin"));
}

TEST_F(CoupTableTest, TheCardChoicesReachThePlayerAlone) {
    Claim("reza", "Assault", Me);
    // Turns the claim into the wait that follows it: the role and the target stay, as the reason
    // for the lost card is read from them.
    game.NewTime = false;
    game.ActionState = 0;
    game.State = GameState::WaitForSelectDestroyedCard;
    Send();
    EXPECT_EQ(ui.TextOf("choice/reason"), "علیه شما سوقصد شده است");
    ui.SavePicture("coup-lose-card");
    ui.Click("choice/card:1");
    EXPECT_FALSE(ui.IsShown("choice"));

    game.State = GameState::WaitForSelectCards;
    game.UsedRole1 = "ChangeCard";
    game.ActivePlayer = Me;
    // The slots hold the own cards first, then the offered ones: D 0, S 1, B 2, A 3. As many must
    // be chosen as the player has cards, here two.
    game.ServerSendedCards = {"B", "A"};
    Send();
    ui.Click("choice/slot:3");
    ui.Click("choice/slot:3");
    EXPECT_FALSE(ui.Property("choice/slot:3", "chosen").toBool()) << "a second tap unchooses";
    ui.Click("choice/slot:2");
    ui.Resize(360, 640);
    ui.SavePicture("coup-exchange-small");
    // The second choice completes the exchange and sends it without a further button. The cards go
    // in slot order, not in the order of the taps: slot 2 and then slot 0 give "D,B".
    ui.Click("choice/slot:0");

    // One card left: the first chosen is kept.
    Player(Me).Cards = {"S"};
    Player(Me).DestryedCards = {"D"};
    Send();
    // With only S in hand the slots move up: S 0, B 1, A 2. One card is to be kept, so this single
    // tap sends B.
    ui.Click("choice/slot:1");

    game.Bazras = true;
    game.UsedRole1 = "Bazras";
    game.State = GameState::WaitForSelectCardToSendBazras;
    game.ActivePlayer = "reza";
    game.TargetPlayer = Me;
    Send();
    // The answer to the inspector carries both the card's index and its name, "card 0,S".
    ui.Click("choice/card:0");

    // The roles turn round: the viewer is now the inspector and sees the card that Nima has sent.
    game.State = GameState::WaitForBazras;
    game.ActivePlayer = Me;
    game.TargetPlayer = "nima";
    game.BazrasSendedCard = "S";
    Send();
    EXPECT_TRUE(ui.IsShown("choice/card:0"));
    ui.SavePicture("coup-inspect-small");
    ui.Click("choice/seen");
    // The inspector's reply travels in the field for the target, hence "to Ok" although no player
    // has that name.
    EXPECT_THAT(Sent(), ElementsAre("14,1001,777,card 1", "15,1001,777,D,B", "15,1001,777,B", "21,1001,777,card 0,S",
                                    "22,1001,777,to Ok"));
}

TEST_F(CoupTableTest, TheBombHolderMovesOrDefusesIt) {
    game.Anarshist = true;
    Claim("reza", "Anarshist", Me);
    game.AnarshistUsedPlayers = {Me};
    Send();
    for (const char* button : {"do:TransferBomb", "do:NeutralizeBomb", "do:Confirm"})
        EXPECT_TRUE(Pressable(button)) << button;
    EXPECT_TRUE(ui.IsShown("bombCard"));
    EXPECT_EQ(ui.Property("timer", "seconds").toInt(), 15) << "a live bomb waits longer";
    ui.SavePicture("coup-bomb");
    ui.Click("do:TransferBomb");
    ui.Click("seat:maryam/choose");
    EXPECT_THAT(Sent(), ElementsAre("18,1001,777,to maryam"));

    // The list grows as the bomb moves, and the newest name holds it. TargetPlayer still says
    // Sara, so the menu and the bomb's mark must go by this list.
    game.AnarshistUsedPlayers = {Me, "maryam"};
    Send();
    EXPECT_FALSE(ui.IsShown("menu/do:Confirm")) << "only the holder answers the bomb";
    EXPECT_TRUE(ui.IsShown("seat:maryam/bomb"));
}

TEST_F(CoupTableTest, ASpectatorSeesEveryPlayerOnTopAndSendsNothing) {
    room.users[1].IsSpectator = true;
    // Players were filled in the order of the room's users, so index 1 is Sara in both. From here
    // on Player(Me) would find nobody.
    game.Players.erase(game.Players.begin() + 1);
    game.Players[0].Coin = 6;
    game.Nobat = "reza";
    Send();
    EXPECT_TRUE(ui.IsShown("watching"));
    EXPECT_FALSE(ui.IsShown("myCoins")) << "the foot holds nobody's coins";
    for (const char* seat : {"seat:reza", "seat:nima", "seat:maryam"}) EXPECT_TRUE(ui.IsShown(seat)) << seat;
    EXPECT_EQ(ui.TextOf("seat:reza/coins"), "6");
    ui.SavePicture("coup-spectator");
    EXPECT_FALSE(ui.IsShown("do:Encome"));
    // Goes past the hidden menu on purpose: the table itself must drop a spectator's request, not
    // just hide the buttons.
    Table().Send(static_cast<int>(RequestType::Encome));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CoupTableTest, TheEndNamesTheWinnerAndReturnsToTheRoom) {
    game.EndGame = true;
    game.WinnerPlayer = "nima";
    for (const char* id : {"reza", "maryam"}) {
        Player(id).Alive = false;
        Player(id).DestryedCards = {"A", "F"};
    }
    Player(Me).Alive = false;
    Player(Me).Cards.clear();
    Player(Me).DestryedCards = {"D", "S"};
    Send();
    EXPECT_EQ(ui.TextOf("ending/endText"), "نیما برنده شد");
    // The panel alone names him: no timed notice says it again over it.
    EXPECT_EQ(app.Notice(), "");
    EXPECT_EQ(ui.TextOf("caption"), "");
    ui.SavePicture("coup-end");
}

// The page of menu one for a viewer, Sara, by the claim in force.
TEST(CoupMenu, ThePageFollowsTheClaimAndTheViewer) {
    struct Case {
        const char* role1;
        const char* role2;
        const char* target;
        bool plus;
        MenuPage page;
    };
    // A claim that hits Sara gives her its own page, and the same claim on Nima only the one for
    // doubting. Once UsedRole2 names a block, the block is what can be doubted, even for the
    // target herself.
    const Case cases[] = {
        {"Assault", "", "sara", false, MenuPage::AssaultTarget},
        {"Assault", "", "nima", false, MenuPage::Doubt},
        {"Ransom", "", "sara", false, MenuPage::RansomTarget},
        {"Ransom", "HaveS", "sara", false, MenuPage::Doubt},
        {"ForeignAid", "", "", false, MenuPage::ForeignAid},
        {"ForeignAid", "HaveD", "", false, MenuPage::Doubt},
        {"Tax", "", "", true, MenuPage::SameSide},
        {"Tax", "", "", false, MenuPage::Doubt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.role1) + "/" + c.role2);
        CoupGame game;
        game.Plus = c.plus;
        for (const char* id : {"reza", "sara", "nima"}) game.Players.push_back({.Name = id, .Faction = 0});
        // Reza and Sara share side 0, Nima is on 1. Sides count only with Plus: Reza's tax gives
        // Sara the SameSide page with it and Doubt without it.
        game.Players[2].Faction = 1;
        game.State = GameState::WaitForConfirm;
        game.UsedRole1 = c.role1;
        game.UsedRole2 = c.role2;
        game.ActivePlayer = "reza";
        game.TargetPlayer = c.target;
        const MenuState menu = MenuFor(game, "sara", false);
        EXPECT_TRUE(menu.Open);
        EXPECT_EQ(menu.Page, c.page);
        // Nothing else changes, so the closed menu is due to ActionState alone.
        game.ActionState = 3;
        EXPECT_FALSE(MenuFor(game, "sara", false).Open) << "the window has closed";
    }
}

}  // namespace
}  // namespace pelmix::coup
