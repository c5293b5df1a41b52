#include <gmock/gmock.h>

#include <QQuickItem>

#include "client/core/game_hand_off.h"
#include "games/cards/hearts/table/client_entry.h"
#include "games/cards/hearts/table/hearts_table.h"
#include "platform/json/json.h"
#include "protocol/notice_records.h"
#include "testing/client/offline_client.h"

namespace pelmix::hearts {
namespace {

const std::string Me = "1001";

Card C(Suit suit, int pip) {
    return {suit, pip};
}

// The viewer sits at seat 1: Nima on his right, Reza on top and Maryam on his left.
struct HeartsTableTest : testing::Test {
    HeartsTableTest() {
        app.LogIn();
        room =
            RunningRoom(GameKey, "555", {{"maryam", "مریم"}, {"1001", "سارا"}, {"nima", "Nima_77"}, {"reza", "رضا"}});
        for (const SessionUser& user : room.users)
            clients.push_back(
                {.Name = user.Profile.UserId, .Index = static_cast<int>(clients.size()), .CardCount = 13});
    }

    template <class Payload>
    void Send(HeartsServerAction action, const Payload& payload, bool watching = false) {
        HeartsServerMessage message{.RoomId = "555",
                                    .ClientId = watching ? "" : Me,
                                    .ClientIndex = watching ? -1 : 1,
                                    .Clients = clients,
                                    .TrackNumber = track,
                                    .Action = action,
                                    .ActionData = WriteJson(payload, Dialect::Plain),
                                    .IsSpectatorMessage = watching};
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = message});
    }
    // The table that a returning player, or a missed message, is sent: the cards on the felt, his hand and whose turn
    // it is, in the given trick.
    void Rejoin(std::vector<Card> played, const Cards& cards, int trick) {
        HeartsServerMessage message{.RoomId = "555",
                                    .ClientId = Me,
                                    .ClientIndex = 1,
                                    .Clients = clients,
                                    .TrackNumber = track,
                                    .Action = HeartsServerAction::Initialize,
                                    .ActionData = WriteJson(server_data::Initialize{.Clients = clients,
                                                                                    .PlayedCards = std::move(played),
                                                                                    .ClientCards = cards,
                                                                                    .CurrentTurn = 1,
                                                                                    .TargetPoints = 105},
                                                            Dialect::Plain),
                                    .SpectatorData = HeartsSpectatorExtraData{.TrickCount = trick, .CurrentTurn = 1}};
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = message});
    }
    void Start() {
        track = -1;
        Send(HeartsServerAction::Initialize, server_data::Initialize{.Clients = clients, .TargetPoints = 105});
        track = 0;
        Send(HeartsServerAction::StartRound, server_data::StartRound{hand});
        app.Loop.Advance(3s);  // The deal has gone round.
    }
    void Turn(int seat, std::optional<Suit> leading = std::nullopt, int trick = 2) {
        ++track;
        Send(HeartsServerAction::TurnChanged,
             server_data::TurnChanged{.CurrentTurn = seat, .LeadingSuit = leading, .TrickCount = trick, .Time = 10});
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& data : app.TakeSent<Net_HeartsData>()) {
            sent.push_back(std::to_string(static_cast<int>(data.clientActionData->Action)) + " " +
                           data.clientActionData->ActionData);
        }
        return sent;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    std::vector<ClientData> clients;
    int track = -1;
    // Without the two of clubs, which would be the only card that he may play.
    Cards hand = {C(Suit::Club, 7),  C(Suit::Club, 9),    C(Suit::Diamond, 4), C(Suit::Diamond, 13),
                  C(Suit::Heart, 3), C(Suit::Heart, 1),   C(Suit::Spade, 12),  C(Suit::Spade, 5),
                  C(Suit::Club, 11), C(Suit::Diamond, 1), C(Suit::Heart, 10),  C(Suit::Spade, 8),
                  C(Suit::Club, 6)};
};

TEST_F(HeartsTableTest, PassesThreeChosenCards) {
    Start();
    Send(HeartsServerAction::StartCardPassing, std::string());
    ui.WaitFor("passPanel/~Nima_77");  // Round 0 passes to the next seat, on his right.
    for (const char* card : {"del14", "pik12", "del10", "del10", "khesht13"}) ui.Click("hand/card:" + QString(card));
    ui.SavePicture("hearts-pass");
    ui.Click("pass");
    EXPECT_THAT(Sent(), testing::ElementsAre(testing::StartsWith("1 ")));
    EXPECT_FALSE(ui.IsShown("passPanel"));
}

TEST_F(HeartsTableTest, APassThatRanOutCountsDownAndLeavesItsOneNoticeToTheServer) {
    Start();
    Send(HeartsServerAction::StartCardPassing, std::string());
    ui.WaitFor("passPanel/passTime");
    app.Loop.Advance(8s);
    ui.WaitFor("passPanel/turnEnding");
    ++track;
    Send(HeartsServerAction::CardsPassed,
         server_data::CardsPassed{.PassedCards = Cards{C(Suit::Spade, 12), C(Suit::Heart, 1), C(Suit::Diamond, 13)},
                                  .ReceivedCards = Cards{C(Suit::Club, 3), C(Suit::Heart, 4), C(Suit::Spade, 10)}});
    EXPECT_FALSE(ui.IsShown("notice")) << "one text for one time-out";
    EXPECT_FALSE(ui.IsShown("passPanel"));
    ui.SavePicture("hearts-pass-ran-out");
}

TEST_F(HeartsTableTest, PlaysInItsTurnSeesTheTrickAndTheLeaderboard) {
    Start();
    Turn(0, std::nullopt, 1);
    ui.Click("hand/card:geshniz7");
    EXPECT_THAT(Sent(), testing::IsEmpty());  // Not his turn.
    Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Club, 3), 0});
    Turn(1, Suit::Club, 1);
    ui.WaitFor("seat0/turnBar");  // Maryam, on his left, led; now it is his turn.
    ui.WaitFor("place3/card:geshniz3");
    ui.WaitFor("tableBack");
    ui.SavePicture("hearts-table");
    ui.Resize(360, 640);
    ui.Click("hand/card:del3");
    EXPECT_THAT(Sent(), testing::IsEmpty()) << "a club was led";
    EXPECT_EQ(ui.TextOf("notice/noticeText"), "تا گشنیز دارید، باید گشنیز بازی کنید");
    ui.Click("hand/card:geshniz9");
    EXPECT_THAT(Sent(), testing::ElementsAre(testing::HasSubstr("\"Pip\":9")));
    ui.SavePicture("hearts-table-small");

    ++track;
    Send(HeartsServerAction::HeartsBroken, std::string());
    ui.WaitFor("brokenHeart");
    ui.WaitFor("brokenNotice");
    ui.SavePicture("hearts-broken");
    app.Loop.Advance(3s);
    EXPECT_FALSE(ui.IsShown("brokenNotice")) << "the notice goes after three seconds";
    ++track;
    Send(HeartsServerAction::UpdateLeaderboard,
         server_data::UpdateLeaderboard{{"nima", "1001", "maryam", "reza"}, {3, 5, 8, 10}});
    EXPECT_EQ(ui.TextOf("leaderboard/row1/points"), "5");
    ui.SavePicture("hearts-leaderboard");
    ui.Click("leaderboard/close");
    EXPECT_FALSE(ui.IsShown("leaderboard"));
    Send(HeartsServerAction::GameEnded, server_data::GameEnded{2});
    EXPECT_EQ(ui.TextOf("leaderboard/winner"), "بازیکن Nima_77 برنده بازی شد!");
}

TEST_F(HeartsTableTest, DealsToTheOthersRaisesWhatItReceivedAndSendsTheTrickToItsTaker) {
    track = -1;
    Send(HeartsServerAction::Initialize, server_data::Initialize{.Clients = clients, .TargetPoints = 105});
    track = 0;
    Send(HeartsServerAction::StartRound, server_data::StartRound{hand});
    ui.WaitFor("flying/flying:deal:0");
    app.Loop.Advance(3s);
    EXPECT_TRUE(ui.FindAll("flying/flying:deal:38").isEmpty()) << "the others' thirteen have reached them";

    ++track;
    Send(HeartsServerAction::CardsPassed,
         server_data::CardsPassed{.PassedCards = Cards{C(Suit::Heart, 1), C(Suit::Spade, 12), C(Suit::Heart, 10)},
                                  .ReceivedCards = Cards{C(Suit::Club, 3), C(Suit::Club, 4), C(Suit::Diamond, 2)},
                                  .PassDirection = PassDirection::Next});
    for (const char* card : {"geshniz3", "geshniz4", "khesht2"})
        EXPECT_TRUE(ui.Property("hand/card:" + QString(card), "playable").toBool()) << card;
    EXPECT_FALSE(ui.Property("hand/card:geshniz9", "playable").toBool());
    EXPECT_FALSE(ui.IsShown("hand/card:del14"));

    Turn(0, std::nullopt, 1);
    for (int seat = 0; seat < 4; ++seat)
        Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Club, 5 + seat), seat});
    EXPECT_FALSE(ui.Property("hand/card:geshniz3", "playable").toBool()) << "a card played lowers them again";
    // Nima, on his right, takes it: the cards leave that way.
    ++track;
    Send(HeartsServerAction::TrickWon, server_data::TrickWon{.WinnerIndex = 2, .Points = 0});
    for (int place = 0; place < 4; ++place) {
        const QQuickItem& trick = ui.WaitFor("trick/place" + QString::number(place));
        const QPointF to =
            trick.mapToScene(ui.Property("trick/place" + QString::number(place), "destination").toPointF());
        EXPECT_GT(to.x(), ui.WaitFor("trick").width() * 0.7) << place;
    }
}

// A card ends its player's turn, and the trick lies on the felt and is taken in a pause: nobody's turn bar runs until
// the server opens the next turn.
TEST_F(HeartsTableTest, TheTurnBarShowsOnlyWhileTheTurnIsOpen) {
    Start();
    for (int seat = 0; seat < 4; ++seat) {
        Turn(seat, seat == 0 ? std::nullopt : std::optional(Suit::Club), 1);
        EXPECT_EQ(ui.FindAll("turnBar").size(), 1u) << seat;
        Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Club, 3 + seat), seat});
        EXPECT_TRUE(ui.FindAll("turnBar").isEmpty()) << seat;
    }
    ++track;
    Send(HeartsServerAction::TrickWon, server_data::TrickWon{.WinnerIndex = 2, .Points = 0});
    EXPECT_TRUE(ui.FindAll("turnBar").isEmpty());
    Turn(2, std::nullopt, 2);
    ui.WaitFor("seat1/turnBar");
}

TEST_F(HeartsTableTest, ASpectatorWhoStaysSeesTheNextGameFromItsFirstState) {
    room.users[1].IsSpectator = true;
    track = 40;
    Send(HeartsServerAction::Initialize, server_data::Initialize{.Clients = clients, .TargetPoints = 105}, true);
    Send(HeartsServerAction::UpdateLeaderboard, server_data::UpdateLeaderboard{{"nima"}, {98}}, true);
    Send(HeartsServerAction::GameEnded, server_data::GameEnded{2}, true);
    ui.WaitFor("leaderboard/winner");

    // The room's next game, with Sara's seat taken by somebody else.
    clients[1].Name = "omid";
    room.users.push_back({});
    room.users.back().Profile = {.Name = "امید", .UserId = "omid"};
    track = -1;
    Send(HeartsServerAction::Initialize, server_data::Initialize{.Clients = clients, .TargetPoints = 50}, true);
    EXPECT_FALSE(ui.IsShown("leaderboard"));
    EXPECT_EQ(ui.TextOf("seat1/name"), "امید");
    EXPECT_EQ(ui.TextOf("target"), "پایان در 50 امتیاز");
}

TEST_F(HeartsTableTest, AReturningPlayerInHisTurnCanPlayAndAMissedMessageAsksForTheTable) {
    track = 7;
    Rejoin({C(Suit::Diamond, 7), Card(), Card(), Card()}, hand, 3);
    ui.WaitFor("hand/card:khesht4");
    // His turn, shortened by lapses and partly run, comes with the time that the server has left of it.
    const auto& table = dynamic_cast<const HeartsTable&>(app.Client.Games().TableOf(GameKey)->Panel());
    EXPECT_EQ(table.property("turnSeconds").toDouble(), 0) << "no clock guessed from the table alone";
    Send(HeartsServerAction::TurnChanged,
         server_data::TurnChanged{.CurrentTurn = 1, .LeadingSuit = Suit::Diamond, .TrickCount = 3, .Time = 3.5f});
    EXPECT_EQ(table.property("turnSeconds").toDouble(), 3.5);
    ui.Click("hand/card:khesht4");
    EXPECT_THAT(Sent(), testing::ElementsAre(testing::HasSubstr("\"Pip\":4")));
    track = 9;
    Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Diamond, 4), 1});
    EXPECT_THAT(Sent(), testing::ElementsAre("0 "));
}

// The table that a missed message asks for, sent while the trick that he closed is being taken: the trick is empty and
// the turn still names him, but the next trick is not open. A tap then plays nothing until his lead is given.
TEST_F(HeartsTableTest, AResyncInThePauseAfterHisTrickGivesNoTurnUntilTheServerOpensIt) {
    track = 7;
    const Cards left(hand.begin(), hand.begin() + 10);
    Rejoin(std::vector<Card>(SeatCount), left, 3);
    ui.Click("hand/card:khesht4");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_TRUE(ui.IsShown("hand/card:khesht4"));
    // The same table once the next trick is open and his to lead: his hand is as long as the last one's.
    Rejoin(std::vector<Card>(SeatCount), left, 4);
    ui.Click("hand/card:khesht4");
    EXPECT_THAT(Sent(), testing::ElementsAre(testing::HasSubstr("\"Pip\":4")));
}

// The card that a lapse played for him joins the trick, and the notice that says so stands clear of it, and of his
// seat, on the small phone.
TEST_F(HeartsTableTest, TheNoticeOfACardPlayedForHimLeavesThatCardInSight) {
    ui.Resize(360, 640);
    Start();
    Turn(0, std::nullopt, 1);
    Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Club, 3), 0});
    Turn(1, Suit::Club, 1);
    Send(HeartsServerAction::CardPlayed, server_data::CardPlayed{C(Suit::Club, 9), 1});
    app.Loop.Advance(1s);
    app.Receive(Net_ServerMessage{
        .Timer = 5,
        .msg =
            "زمانتان تمام شد و ۹ گشنیز به‌جای شما بازی شد. تا خودتان کارتی بازی نکنید، "
            "نوبت‌هایتان کوتاه‌تر می‌ماند."});
    ui.WaitFor("notice/toast");
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(600));
    ui.SavePicture("hearts-played-for-him-small");
    const QRectF notice = ui.SceneRect("notice/toast");
    for (const char* kept : {"place0", "seat0"}) {
        const QRectF place = ui.SceneRect(kept);
        EXPECT_FALSE(notice.intersects(place)) << kept << " at " << place.top() << "-" << place.bottom()
                                               << " under the notice at " << notice.top() << "-" << notice.bottom();
    }
}

}  // namespace
}  // namespace pelmix::hearts
