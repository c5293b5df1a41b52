/*
 * Derives the start button, the use of robots, the waiting hint and the seat labels from a game's
 * descriptor. The functions keep no state and accept a null descriptor, which means no start, no
 * robots and the plain label. WaitingFor asks CanStartGame, so the hint and the button follow one
 * rule.
 */
#include "client/lobby/room/room_rules.h"

#include <algorithm>

#include "protocol/game_descriptor.h"

namespace pelmix {

bool CanStartGame(const GameDescriptor* game, int capacity, const std::vector<TakenSeat>& seats) {
    // An empty list passes this test, so for an empty room the game's own rule decides.
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady)) return false;
    const StartButtonRule rule = game ? game->StartButton : nullptr;
    if (!rule) return false;
    std::vector<int> taken;
    for (const TakenSeat& seat : seats) taken.push_back(seat.Index);
    return rule({.Capacity = capacity, .Seats = taken});
}

bool HasRobots(const GameDescriptor* game) {
    return game && game->ModeratorAddsRobots;
}

std::string WaitingFor(const GameDescriptor* game, int capacity, const std::vector<TakenSeat>& seats,
                       const std::string& moderatorName) {
    if (!std::ranges::all_of(seats, &TakenSeat::IsReady))
        return "منتظر آمادگی بقیهٔ بازیکن‌ها…";
    const auto taken = [&](int seat) { return std::ranges::find(seats, seat, &TakenSeat::Index) != seats.end(); };
    for (int seat = 0; seat < capacity; ++seat) {
        const SeatLabel label = FreeSeatLabel(game, seat);
        if (!label.IsSpecial || taken(seat)) continue;
        // Tries the seat with a ready player in it. It is named just when that turns a refusal
        // into a start: with seat 0 special and free, the rule must refuse seats 1 to 4 but accept
        // 0 to 4.
        std::vector<TakenSeat> filled = seats;
        filled.push_back({seat, true});
        if (CanStartGame(game, capacity, filled) && !CanStartGame(game, capacity, seats))
            return "بازی وقتی شروع می‌شود که کسی روی صندلی «" +
                   std::string(label.Text) + "» بنشیند";
    }
    if (CanStartGame(game, capacity, seats) && !moderatorName.empty())
        return "منتظر شروع بازی به دست مدیر اتاق، " + moderatorName + "…";
    return "منتظر بقیهٔ بازیکن‌ها…";
}

SeatLabel FreeSeatLabel(const GameDescriptor* game, int seat) {
    // Special seats come first: with a Count of 1, seat 0 has the special label and seat 1 the
    // plain one.
    if (game && game->Special && seat < game->Special->Count) return {game->Special->Label, true};
    return {"بشین"};
}

}  // namespace pelmix
