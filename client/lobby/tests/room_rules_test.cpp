#include "client/lobby/room/room_rules.h"

#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/records.h"
#include "games/bluffing/rorezared/descriptor.h"
#include "protocol/room_settings.h"
#include "testing/client/seat_picture.h"

namespace pelmix {
namespace {

const GameDescriptors& Games() {
    static const GameDescriptors games({rorezared::Descriptor(), arrowfell::Descriptor()});
    return games;
}

TEST(StartRule, FollowsTheGame) {
    // One character a seat: ready, sitting or free.
    const struct {
        const char* Type;
        std::string_view Seats;
        bool CanStart;
    } cases[] = {
        {"rorezared", "RRRRR.....", true},
        {"rorezared", ".RRRRR....", false},
        {"rorezared", "RRRRRRRRRR", false},
        {"arrowfell", ".RR.....", false},
        {"tank", "RRRRRR", true},
    };
    for (const auto& [type, picture, canStart] : cases) {
        EXPECT_EQ(CanStartGame(Games().Find(type), type, picture.size(), SeatsOf(picture)), canStart)
            << type << ' ' << picture;
    }
}

// A ready player is told what his game waits for.
TEST(StartRule, SaysWhatTheGameWaitsFor) {
    const struct {
        const char* Type;
        std::string_view Seats;
        const char* Moderator;
        std::string_view Said;
    } cases[] = {
        {"arrowfell", ".RR.....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «مدیر» بنشیند"},
        {"arrowfell", ".Rs.....", "مهسا", "منتظر آمادگی بقیهٔ بازیکن‌ها…"},
        {"arrowfell", "RR......", "مهسا", "منتظر شروع بازی به دست مدیر اتاق، مهسا…"},
        {"arrowfell", "RR......", "", "منتظر بقیهٔ بازیکن‌ها…"},
        {"rorezared", ".RRRRR....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «پدرخوانده» بنشیند"},
    };
    for (const auto& [type, picture, moderator, said] : cases) {
        EXPECT_EQ(WaitingFor(Games().Find(type), type, picture.size(), SeatsOf(picture), moderator), said)
            << type << ' ' << picture;
    }
}

TEST(SeatRules, FollowTheGame) {
    const struct {
        const char* Type;
        int Seat;
        std::string_view Label;
        bool Special;
    } seats[] = {
        {"rorezared", 0, "پدرخوانده", true},
        {"rorezared", 1, "بشین", false},
        {"arrowfell", 0, "مدیر", true},
    };
    for (const auto& [type, seat, label, special] : seats) {
        const SeatLabel shown = FreeSeatLabel(Games().Find(type), type, seat);
        EXPECT_EQ(shown.Text, label) << type << ' ' << seat;
        EXPECT_EQ(shown.IsSpecial, special) << type << ' ' << seat;
    }
    for (const char* type : {"rorezared"}) EXPECT_TRUE(HasRobots(Games().Find(type), type)) << type;
    for (const char* type : {"unheard"}) EXPECT_FALSE(HasRobots(Games().Find(type), type)) << type;
}

TEST(RoomSummary, FillsTheGamesLine) {
    const struct {
        Net_primaryRoom Room;
        const GameDescriptor* Game;
        const char* Line;
    } cases[] = {
        {{.roomType = "unheard", .numdast = 3}, nullptr, "G  3X  سطح:0"},
        {{.roomType = "godfather", .IntList = {0, 0, 0, 0, 0, 0, 2}}, nullptr, "شرلوک هولمز  سطح:0"},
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
