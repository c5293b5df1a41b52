#include "client/lobby/room/room_rules.h"

#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "protocol/game_descriptor.h"
#include "protocol/room_settings.h"
#include "testing/client/seat_picture.h"

namespace pelmix {
namespace {

// A stand-in game whose first seat is its host's, who must sit before the moderator may start it with two ready.
const GameDescriptors& Games() {
    static const GameDescriptors games(
        {{.Key = "hosted",
          .Seats = 8,
          .FewestPlayers = 1,
          .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2 && s.IsTaken(0); },
          .Special = SpecialSeats{.Count = 1, .Label = "مدیر"},
          .RobotPlayers = false,
          .ModeratorAddsRobots = false}});
    return games;
}

TEST(StartRule, FollowsTheGame) {
    // One character a seat: ready, sitting or free.
    const struct {
        const char* Type;
        std::string_view Seats;
        bool CanStart;
    } cases[] = {
        {"hosted", ".RR.....", false},
        {"hosted", "RRR.....", true},
        {"unheard", "RRRRRR", false},
    };
    for (const auto& [type, picture, canStart] : cases) {
        EXPECT_EQ(CanStartBy(Games().Find(type), picture), canStart) << type << ' ' << picture;
    }
}

// A ready player is told what his game waits for.
TEST(StartRule, SaysWhatTheGameWaitsFor) {
    const WaitCase cases[] = {
        {".RR.....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «مدیر» بنشیند"},
        {".Rs.....", "مهسا", "منتظر آمادگی بقیهٔ بازیکن‌ها…"},
        {"RR......", "مهسا", "منتظر شروع بازی به دست مدیر اتاق، مهسا…"},
        {"RR......", "", "منتظر بقیهٔ بازیکن‌ها…"},
    };
    for (const auto& [picture, moderator, said] : cases) {
        EXPECT_EQ(WaitingLineBy(*Games().Find("hosted"), picture, moderator), said) << picture;
    }
}

TEST(SeatRules, FollowTheGame) {
    EXPECT_EQ(FreeSeatBy(*Games().Find("hosted"), 0), std::pair(std::string_view("مدیر"), true));
    for (const char* type : {"hosted", "unheard"}) EXPECT_FALSE(HasRobots(Games().Find(type))) << type;
}

TEST(RoomSummary, FillsTheGamesLine) {
    const struct {
        Net_primaryRoom Room;
        const GameDescriptor* Game;
        const char* Line;
    } cases[] = {
        {{.roomType = "unheard", .numdast = 3}, nullptr, "G  3X  سطح:0"},
    };
    for (const auto& [room, game, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", game), line);
    }
}

// A match that splits its seated players by halves puts the first half, in seat order, on side 1 and the rest on side
// 2; the seats show it, and an odd number of players, whose match cannot start, shows no sides yet. A mode without
// teams, and a game whose descriptor splits no sides so, shows none.
TEST(RoomSeats, ShowTheSideThatTheMatchGivesThem) {
    const GameDescriptors games({{.Key = "halves", .Seats = 8, .SidesByHalves = true}, {.Key = "whole", .Seats = 8}});
    struct Case {
        std::string Type;
        std::vector<int> Taken;
        std::string Sides;
        std::string Mode = "TDM";
    } cases[] = {{"halves", {0, 1}, "12......"},        {"halves", {0, 3, 5, 6}, "1..1.22."},
                 {"halves", {2, 4, 7}, "........"},     {"halves", {0, 3, 5, 6}, "........", "GR"},
                 {"halves", {0, 1}, "........", "FFA"}, {"whole", {0, 3, 5, 6}, "........"}};
    for (const auto& [type, taken, sides, mode] : cases) {
        EXPECT_EQ(SidesShown(games, type, taken, mode), sides) << type << ' ' << mode;
    }
}

}  // namespace
}  // namespace pelmix
