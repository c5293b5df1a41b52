/*
 * Checks the lobby's rules against this game's descriptor: whether a room may start, which text is
 * shown while waiting, and how a free seat is labelled. Seats are written as pictures, one
 * character for each of the eight.
 */
#include <gtest/gtest.h>

#include "client/lobby/room/room_rules.h"
#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/records.h"
#include "testing/client/seat_picture.h"

namespace pelmix::arrowfell {
namespace {

TEST(ArrowfellLobby, SeatsAndStart) {
    const StartCase cases[] = {
        {".RR.....", false},
    };
    for (const auto& [picture, canStart] : cases) EXPECT_EQ(CanStartBy(Descriptor(), picture), canStart) << picture;
    // The first picture is the one refused above: with seat 0 free, the text asks for someone on
    // the moderator's seat. The last two differ in the moderator's name alone; without it the text
    // names nobody.
    const WaitCase waits[] = {
        {".RR.....", "مهسا",
         "بازی وقتی شروع می‌شود که کسی روی صندلی «مدیر» بنشیند"},
        {".Rs.....", "مهسا", "منتظر آمادگی بقیهٔ بازیکن‌ها…"},
        {"RR......", "مهسا", "منتظر شروع بازی به دست مدیر اتاق، مهسا…"},
        {"RR......", "", "منتظر بقیهٔ بازیکن‌ها…"},
    };
    for (const auto& [picture, moderator, said] : waits) {
        EXPECT_EQ(WaitingFor(&Descriptor(), picture.size(), SeatsOf(picture), moderator), said) << picture;
    }
    const struct {
        int Seat;
        std::string_view Label;
        bool Special;
    } seats[] = {
        {0, "مدیر", true},
    };
    for (const auto& [seat, label, special] : seats) {
        const SeatLabel shown = FreeSeatLabel(&Descriptor(), seat);
        EXPECT_EQ(shown.Text, label) << seat;
        EXPECT_EQ(shown.IsSpecial, special) << seat;
    }
}

}  // namespace
}  // namespace pelmix::arrowfell
