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

TEST(MatchReport, TheServersEndOfAMatchCreditsEachSignedInUserOnce) {
    VirtualLoop loop;
    ShooterAccountsServer accounts({.Database = PostgresCluster::Shared().FreshDatabase(),
                                    .Content = AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                    .TicketSecret = std::string(Secret),
                                    .ServerKey = "door-key"},
                                   loop);
    const TicketSigner tickets(loop, std::string(Secret));
    const auto post = [&](const std::string& path, HttpPairs form) {
        HttpRequest request{"POST", path, {}, BuildQuery(form)};
        request.PeerAddress = "127.0.0.1";
        return accounts.Serve(request);
    };
    for (const char* user : {"u-ali", "u-sara"}) {
        post("/zv_Register", {{"appAuth", "app"},
                              {"ticket", tickets.Sign({user})},
                              {"nick", std::string(user) == "u-ali" ? "Ali_1" : "Sara_1"}});
    }
    const auto record = [&](const char* user) {
        LoginUserInfo info;
        const auto data =
            ParseLoginData(post("/zv_Login", {{"appAuth", "app"}, {"ticket", tickets.Sign({user})}}).Body);
        EXPECT_TRUE(data && info.ParseFullData(*data));
        return info;
    };

    IShooterWorld world;
    zv_ShooterSession server(loop, Random(1), world, {.DedicatedServer = true, .ListenAddress = "127.0.0.1"});
    ASSERT_TRUE(server.Transport.StartServer(0));
    ThreadPool requests{1, "door"};
    zv_WorkerMasterHttp http{requests};
    zv_AccountDoor door(server, http, loop, loop, accounts.Address(), "door-key");
    server.RoomState.CreateRoom({.roomName = "Arena", .sceneName = "Sangar", .gameMode = GameMode::TDM}, 2);
    PropertyTable scores;
    scores.Set(std::string(Keys::Team1Score), 3);
    scores.Set(std::string(Keys::Team2Score), 1);
    server.RoomState.SetRoomProperties(scores, false);
    struct Seat {
        const char* User;
        const char* Team;
        int32_t Kills, Deaths, Score;
    };
    // Sara walked out of an earlier match on this server, which no end reported.
    server.Lobby.CompleteSignIn(9, "u-sara");
    loop.Advance(300s);
    int32_t actor = 2;
    for (const Seat& seat : {Seat{"u-ali", "Team1", 3, 1, 200}, Seat{"u-sara", "Team2", 1, 3, 50}}) {
        server.Lobby.CompleteSignIn(actor, seat.User);
        server.Lobby.AdmitPlayerToRoom(actor);
        PropertyTable counts;
        counts.Set(std::string(Keys::BridgeUserIdKey), std::string(seat.User));
        counts.Set(std::string(Keys::TeamKey), std::string(seat.Team));
        counts.Set(std::string(Keys::KillsKey), seat.Kills);
        counts.Set(std::string(Keys::DeathsKey), seat.Deaths);
        counts.Set(std::string(Keys::ScoreKey), seat.Score);
        server.RoomState.SetPlayerProperties(server.RoomState.GetPlayer(actor++), counts, false);
    }
    // The account server has answered for each of them and given his seat.
    for (const auto start = std::chrono::steady_clock::now();
         !(door.FactsOf(2) && door.FactsOf(3)) && std::chrono::steady_clock::now() - start < 10s;) {
        std::this_thread::sleep_for(1ms);
        loop.RunUntilIdle();
    }
    ASSERT_TRUE(door.FactsOf(2) && door.FactsOf(3));
    loop.Advance(61s);

    PropertyTable end;
    end.Set("gameOver", true);
    server.Transport.SendEvent(EventCode::MatchEndEvent, &end);
    // A round's end that is not the match's reports nothing.
    PropertyTable round;
    server.Transport.SendEvent(EventCode::MatchEndEvent, &round);
    ASSERT_TRUE(loop.WaitUntil([&] { return record("u-ali").Kills == 3; }, 10s));
    loop.WaitUntil([&] { return requests.IsIdle(); }, 2s);

    const LoginUserInfo ali = record("u-ali");
    // 200, the win's 500 and a point a second for 61 s.
    EXPECT_EQ(ali.Score, 761);
    EXPECT_EQ(ali.Deaths, 1);
    EXPECT_EQ(ali.PlayTime, 2);
    EXPECT_EQ(ali.Coins.front(), 500 + 7);
    EXPECT_EQ(ali.metaData.rawData.SeasonData.PassXP, 76);
    const LoginUserInfo sara = record("u-sara");
    EXPECT_EQ(sara.Score, 50 + 61) << "no win for the other side, nor the time of the match she left";
    // The credited total is his level in the room's next match.
    EXPECT_TRUE(loop.WaitUntil(
        [&] { return server.RoomState.GetPlayer(2)->CustomProperties->ReadInt32(Keys::TotalScoreKey, 0) == 761; }, 5s));
    server.Transport.Stop();
}

}  // namespace
}  // namespace pelmix::shooter
