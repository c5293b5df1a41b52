/*
 * Checks that a server works out who won a handed-off match from its own room and signs that
 * result. MatchEnd builds a server session, puts scores, players and a roster into its room, and
 * returns the match-end table after AddSignedResult has worked on it. The test reads the result
 * back from that table and compares the winners, the losers, the match id and the signature.
 */
#include <gtest/gtest.h>

#include "platform/async/system_clock.h"
#include "protocol/ticket/match_result.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

constexpr char Secret[] = "the shared ticket secret";

// One player as a case describes him; a case that leaves out the kills means none.
struct Player {
    std::string User;  // Empty for a player who came without one.
    std::string Team;
    int32_t Kills = 0;
};

// What the server's end of a handed-off match says of the room it holds.
PropertyTable MatchEnd(GameMode mode, int32_t team1, int32_t team2, const std::vector<Player>& players,
                       bool bridged = true) {
    SystemClock clock;
    IShooterWorld world;
    zv_ShooterSession server(clock, Random(1), world,
                             {.DedicatedServer = true, .ListenAddress = "127.0.0.1", .TicketSecret = Secret});
    // Port 0 lets the system pick a free one, so the test cannot clash with a server that is
    // already running.
    EXPECT_TRUE(server.Transport.StartServer(0));
    // The room's name comes back as the result's match id.
    server.RoomState.CreateRoom(
        {.roomName = "0123456789abcdef0123456789abcdef", .sceneName = "Sangar", .gameMode = mode}, 2);
    PropertyTable scores;
    scores.Set(std::string(Keys::Team1Score), team1);
    scores.Set(std::string(Keys::Team2Score), team2);
    server.RoomState.SetRoomProperties(scores, false);
    BridgeRoster roster;
    // Clients are numbered from 2 up, as the transport does it.
    int32_t actor = 2;
    for (const Player& player : players) {
        // Admitted first, then looked up by the same number to receive his properties.
        server.Lobby.AdmitPlayerToRoom(actor);
        PropertyTable properties;
        if (!player.User.empty()) properties.Set(std::string(Keys::BridgeUserIdKey), player.User);
        properties.Set(std::string(Keys::TeamKey), player.Team);
        properties.Set(std::string(Keys::KillsKey), player.Kills);
        server.RoomState.SetPlayerProperties(server.RoomState.GetPlayer(actor++), properties, false);
        // Any team but Team1 goes into the roster's second list, so everybody in an FFA case
        // stands there. The winner of such a match must therefore come from the kills and not from
        // the roster's sides.
        if (!player.User.empty()) (player.Team == "Team1" ? roster.Team1 : roster.Team2).push_back(player.User);
    }
    // The roster is what makes this a handed-off match; without it no result is added.
    if (bridged) server.Lobby.SetBridgeRoster(roster);
    PropertyTable end;
    end.Set("gameOver", true);
    server.Lobby.AddSignedResult(end);
    server.Transport.Stop();
    return end;
}

// In the team case b has the most kills, 9, and still loses, since the team scores of 60 to 50
// decide. In the FFA case the player without a user has 9 kills, yet a wins with 7 and the
// nameless one is in neither list.
TEST(SignedResult, TheServerWorksTheResultOutFromItsRoomAndSignsIt) {
    using Ids = std::vector<std::string>;
    const struct {
        const char* Name;
        GameMode Mode;
        int32_t Team1, Team2;
        std::vector<Player> Players;
        Ids Winners, Losers;
    } cases[] = {
        {"a team wins 60 to 50",
         GameMode::TDM,
         60,
         50,
         {{"a", "Team1", 1}, {"b", "Team2", 9}, {"c", "Team1", 0}},
         {"a", "c"},
         {"b"}},
        {"a draw: everybody loses", GameMode::TDM, 50, 50, {{"a", "Team1"}, {"b", "Team2"}}, {}, {"a", "b"}},
        {"the most kills win alone",
         GameMode::FFA,
         0,
         0,
         {{"a", "All", 7}, {"b", "All", 5}, {"", "All", 9}},
         {"a"},
         {"b"}},
        {"a tie at the top: nobody wins",
         GameMode::FFA,
         0,
         0,
         {{"a", "All", 5}, {"b", "All", 5}, {"c", "All", 3}},
         {},
         {"a", "b", "c"}},
    };
    for (const auto& match : cases) {
        SCOPED_TRACE(match.Name);
        const auto result = ReadSignedResult(MatchEnd(match.Mode, match.Team1, match.Team2, match.Players));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Winners, match.Winners);
        EXPECT_EQ(result->Losers, match.Losers);
        EXPECT_EQ(result->MatchId, "0123456789abcdef0123456789abcdef");
        // The signature is worked out anew from the expected lists, so it covers the match id and
        // both lists, and not merely the presence of some signature.
        EXPECT_EQ(result->Signature, SignMatchResult(Secret, result->MatchId, match.Winners, match.Losers));
    }
    // A room of the server's own lobby has no result to sign.
    EXPECT_FALSE(ReadSignedResult(MatchEnd(GameMode::TDM, 1, 0, {{"a", "Team1"}}, false)));
}

}  // namespace
}  // namespace pelmix::shooter
