// A match server's end (228) reported to the account server through the account door: each signed-in user's own
// counts from the server's room, credited once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "protocol/ticket/ticket.h"
#include "services/shooter-accounts/accounts_server.h"
#include "shooter/accounts/user_record.h"
#include "shooter/net/account_door.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "testing/postgres/postgres_cluster.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view Secret = "ticket-secret";

// The account server, and a match server whose room Ali (team 1, actor 2) and Sara (team 2, actor 3) are seated in
// by the account door.
class MatchReportBed : public ::testing::Test {
protected:
    MatchReportBed() {
        for (const char* user : {"u-ali", "u-sara"}) {
            Post("/zv_Register", {{"appAuth", "app"},
                                  {"ticket", tickets.Sign({user})},
                                  {"nick", std::string(user) == "u-ali" ? "Ali_1" : "Sara_1"}});
        }
        EXPECT_TRUE(server.Transport.StartServer(0));
        server.RoomState.CreateRoom({.roomName = "Arena", .sceneName = "Sangar", .gameMode = GameMode::TDM}, 2);
        Scores(3, 1);
    }
    ~MatchReportBed() override { server.Transport.Stop(); }

    HttpResponse Post(const std::string& path, HttpPairs form) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        request.PeerAddress = "127.0.0.1";
        return accounts.Serve(request);
    }
    LoginUserInfo Record(const char* user) {
        LoginUserInfo info;
        const auto data =
            ParseLoginData(Post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}}).Body);
        EXPECT_TRUE(data && info.ParseFullData(*data));
        return info;
    }
    void Scores(int32_t first, int32_t second) {
        PropertyTable scores;
        scores.Set(std::string(Keys::Team1Score), first);
        scores.Set(std::string(Keys::Team2Score), second);
        server.RoomState.SetRoomProperties(scores, false);
    }
    struct Seat {
        const char* User;
        const char* Team;
        int32_t Kills, Deaths, Score;
    };
    // Both sign in and sit in the room with these counts, and the account server gives each his seat.
    void SitDown(const Seat& ali, const Seat& sara) {
        int32_t actor = 2;
        for (const Seat& seat : {ali, sara}) {
            server.Lobby.CompleteSignIn(actor, seat.User);
            server.Lobby.AdmitPlayerToRoom(actor);
            Counts(actor++, seat);
        }
        for (const auto start = std::chrono::steady_clock::now();
             !(door.FactsOf(2) && door.FactsOf(3)) && std::chrono::steady_clock::now() - start < 10s;) {
            std::this_thread::sleep_for(1ms);
            loop.RunUntilIdle();
        }
        ASSERT_TRUE(door.FactsOf(2) && door.FactsOf(3));
    }
    void Counts(int32_t actor, const Seat& seat) {
        PropertyTable counts;
        counts.Set(std::string(Keys::BridgeUserIdKey), std::string(seat.User));
        counts.Set(std::string(Keys::TeamKey), std::string(seat.Team));
        counts.Set(std::string(Keys::KillsKey), seat.Kills);
        counts.Set(std::string(Keys::DeathsKey), seat.Deaths);
        counts.Set(std::string(Keys::ScoreKey), seat.Score);
        server.RoomState.SetPlayerProperties(server.RoomState.GetPlayer(actor), counts, false);
    }
    // The room's start, as the waiting room's host asks it, and its return to waiting after a match.
    void Waiting(int32_t state) {
        PropertyTable waiting;
        waiting.Set(std::string(Keys::WaitingState), state);
        server.RoomState.SetRoomProperties(waiting, false);
    }
    // The match's end, and the account server's credit of Ali's account by it.
    void EndMatch() {
        const int64_t before = Record("u-ali").Score;
        PropertyTable end;
        end.Set("gameOver", true);
        server.Transport.SendEvent(EventCode::MatchEndEvent, &end);
        ASSERT_TRUE(loop.WaitUntil([&] { return Record("u-ali").Score != before; }, 10s));
        loop.WaitUntil([&] { return requests.IsIdle(); }, 2s);
    }
    int32_t Own(int32_t actor, std::string_view key) {
        return server.RoomState.GetPlayer(actor)->CustomProperties->ReadInt32(key, -1);
    }

    VirtualLoop loop;
    ShooterAccountsServer accounts{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                    .Content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                    .TicketSecret = std::string(Secret),
                                    .ServerKey = "door-key"},
                                   loop};
    const TicketSigner tickets{loop, std::string(Secret)};
    IShooterWorld world;
    zv_ShooterSession server{loop, Random(1), world, {.DedicatedServer = true, .ListenAddress = "127.0.0.1"}};
    ThreadPool requests{1, "door"};
    zv_WorkerMasterHttp http{requests};
    zv_AccountDoor door{server, http, loop, loop, accounts.Address(), "door-key"};
};

TEST_F(MatchReportBed, TheServersEndOfAMatchCreditsEachSignedInUserOnce) {
    // Sara walked out of an earlier match on this server, which no end reported.
    server.Lobby.CompleteSignIn(9, "u-sara");
    loop.Advance(300s);
    SitDown({"u-ali", "Team1", 3, 1, 200}, {"u-sara", "Team2", 1, 3, 50});
    loop.Advance(61s);

    EndMatch();
    // A round's end that is not the match's reports nothing.
    PropertyTable round;
    server.Transport.SendEvent(EventCode::MatchEndEvent, &round);
    loop.WaitUntil([&] { return requests.IsIdle(); }, 2s);

    const LoginUserInfo ali = Record("u-ali");
    // 200, the win's 500 and a point a second for 61 s.
    EXPECT_EQ(ali.Score, 761);
    EXPECT_EQ(ali.Kills, 3);
    EXPECT_EQ(ali.Deaths, 1);
    EXPECT_EQ(ali.PlayTime, 2);
    EXPECT_EQ(ali.Coins.front(), 500 + 7);
    EXPECT_EQ(ali.metaData.rawData.SeasonData.PassXP, 76);
    const LoginUserInfo sara = Record("u-sara");
    EXPECT_EQ(sara.Score, 50 + 61) << "no win for the other side, nor the time of the match she left";
    // The credited total is his level in the room's next match.
    EXPECT_TRUE(loop.WaitUntil([&] { return Own(2, Keys::TotalScoreKey) == 761; }, 5s));
}

TEST_F(MatchReportBed, OnlyTheMatchsOwnTimeIsTimePlayedNotTheWaitInTheRoomBeforeItOrBetweenTwo) {
    // Ten minutes in the room before its host starts a match of 61 s that nobody scores in: a level's worth of time
    // that nobody played.
    SitDown({"u-ali", "Team1", 0, 0, 0}, {"u-sara", "Team2", 0, 0, 0});
    Scores(0, 0);
    loop.Advance(600s);
    Waiting(1);
    loop.Advance(61s);
    EndMatch();
    EXPECT_EQ(Own(2, Keys::PlaySecondsKey), 61);
    EXPECT_EQ(Record("u-ali").Score, 61);
    EXPECT_EQ(Record("u-sara").Score, 61);

    // The room waits again, twenty minutes over the summary and the lobby, and its next match lasts 90 s.
    Waiting(0);
    loop.Advance(1200s);
    Waiting(1);
    loop.Advance(90s);
    EndMatch();
    EXPECT_EQ(Own(2, Keys::PlaySecondsKey), 90);
    EXPECT_EQ(Record("u-ali").Score, 61 + 90);
    EXPECT_EQ(Record("u-sara").Score, 61 + 90);
}

}  // namespace
}  // namespace pelmix::shooter
